#include "../document_form_fixture.h"
#include "features/documents/form/preview_scheduler.h"

#include <gtest/gtest.h>

using namespace pv;
using namespace pv::documents;
using namespace std::chrono_literals;

namespace {

class PreviewSchedulerTest : public test::DocumentFormFixture
{
protected:
    const DocumentTypeMeta &invoice() const { return *DocumentTypeMeta::bySlugOrId(QStringLiteral("invoices"), 2); }

    int posts() const { return int(form->previewBodies.size()); }
    // Lets the loopback exchange run until the scheduler has nothing in flight.
    bool settle(PreviewScheduler &s)
    {
        test::FakeClock::settle();
        return waitUntil([&] { return !s.loading(); });
    }
    void edit(DocumentFormController &c, const QString &text)
    {
        c.object.setText(text);
        c.touch();
    }
    static std::string lastField(const std::vector<Json> &bodies, const char *key)
    {
        return bodies.empty() ? std::string() : bodies.back().value(key, std::string());
    }
};

// A burst of edits gives one request, a while after the last edit; edits
// made while a request runs give exactly one more, built from the latest form.
TEST_F(PreviewSchedulerTest, FoldsEditsIntoOneRequestAndOneRerun)
{
    auto &c = loaded(invoice());
    PreviewScheduler s(&c, repos.get(), std::nullopt);
    clock.advance(0ms);
    ASSERT_TRUE(settle(s));
    ASSERT_EQ(posts(), 1) << "the first preview is asked at once";
    ASSERT_TRUE(s.bytes().has_value());

    for (int i = 0; i < 5; ++i) {
        edit(c, QStringLiteral("Objet %1").arg(i));
        clock.advance(200ms);
    }
    // Last edit at 800 ms: the request leaves 900 ms after it.
    clock.advance(699ms);
    settle(s);
    EXPECT_EQ(posts(), 1);
    clock.advance(1ms);
    ASSERT_TRUE(settle(s));
    EXPECT_EQ(posts(), 2);
    EXPECT_EQ(lastField(form->previewBodies, "object"), "Objet 4");
    EXPECT_EQ(s.version(), 2);

    // An edit while the request is in flight: one more request when it ends.
    server.addFault("POST", "/document-preview/{type}", StandinFault::delayed(300ms).times(1));
    edit(c, QStringLiteral("En vol"));
    clock.advance(900ms);
    ASSERT_TRUE(waitUntil([&] { return s.loading(); }));
    edit(c, QStringLiteral("Dernier 1"));
    clock.advance(900ms);
    edit(c, QStringLiteral("Dernier 2"));
    clock.advance(900ms);
    ASSERT_TRUE(waitUntil([&] { return posts() == 4 && !s.loading(); }));
    settle(s);
    EXPECT_EQ(posts(), 4);
    EXPECT_EQ(lastField(form->previewBodies, "object"), "Dernier 2");

    // An unchanged form is not posted again; "Actualiser" posts it anyway.
    c.touch();
    clock.advance(2000ms);
    settle(s);
    EXPECT_EQ(posts(), 4);
    s.refresh();
    clock.advance(0ms);
    ASSERT_TRUE(settle(s));
    EXPECT_EQ(posts(), 5);
}

// A change made during a request and undone before it ends sends nothing more.
TEST_F(PreviewSchedulerTest, RerunSkipsAFormBackToWhatWasSent)
{
    auto &c = loaded(invoice());
    PreviewScheduler s(&c, repos.get(), std::nullopt);
    clock.advance(0ms);
    ASSERT_TRUE(settle(s));
    server.addFault("POST", "/document-preview/{type}", StandinFault::delayed(300ms).times(1));
    s.refresh();
    clock.advance(0ms);
    ASSERT_TRUE(waitUntil([&] { return s.loading(); }));
    const QString sent = c.object.text();
    edit(c, QStringLiteral("Changé"));
    clock.advance(900ms);
    edit(c, sent);
    ASSERT_TRUE(settle(s));
    settle(s);
    EXPECT_EQ(posts(), 2);
}

TEST_F(PreviewSchedulerTest, BodyCarriesLinesAsTextAndTheOverrides)
{
    auto &c = loaded(invoice());
    auto *line = c.lines.isEmpty() ? c.addProductLine() : c.lines.first();
    line->title.setText(QStringLiteral("Conseil"));
    line->quantity.setText(QStringLiteral("2"));
    line->unitPrice.setText(QStringLiteral("50"));
    c.communication.setText(QStringLiteral("  +++090/9337/55493+++  "));

    PreviewScheduler withId(&c, repos.get(), 77);
    const auto body = withId.body();
    ASSERT_TRUE(body.has_value());
    EXPECT_FALSE(body->contains("lines"));
    ASSERT_TRUE(body->contains("lines_json"));
    const Json lines = Json::parse(body->at("lines_json").get<std::string>());
    ASSERT_TRUE(lines.is_array());
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(body->value("communication", std::string()), "+++090/9337/55493+++");
    EXPECT_EQ(body->value("document_id", qint64(0)), 77);

    struct Row
    {
        const char *name;
        Json body;
        const char *key;
    };
    const Row rows[] = {
        {"template only", Json{{"document_template_id", 3}}, "3|-"},
        {"preview wins", Json{{"document_template_id", 3}, {"preview_template_id", 5}}, "5|-"},
        {"null design", Json{{"document_template_id", 3}, {"design_id", nullptr}}, "3|null"},
        {"design", Json{{"design_id", 9}}, "|9"},
        {"nothing", Json::object(), "|-"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PreviewScheduler::appearanceOf(row.body), QString::fromLatin1(row.key));
    }
}

// Choosing another template previews it soon, and says so meanwhile.
TEST_F(PreviewSchedulerTest, TemplateChangeSwitchesAppearanceQuickly)
{
    auto &c = loaded(invoice());
    ASSERT_FALSE(c.refs.templates.isEmpty());
    PreviewScheduler s(&c, repos.get(), std::nullopt);
    clock.advance(0ms);
    ASSERT_TRUE(settle(s));
    std::optional<qint64> other;
    for (const auto &t : c.refs.templates)
        if (t.id != c.refs.selectedTemplateId)
            other = t.id;
    ASSERT_TRUE(other.has_value());
    server.addFault("POST", "/document-preview/{type}", StandinFault::delayed(200ms).times(1));
    c.selectTemplate(other);
    EXPECT_TRUE(s.switching());
    clock.advance(149ms);
    settle(s);
    EXPECT_EQ(posts(), 1);
    clock.advance(1ms);
    ASSERT_TRUE(waitUntil([&] { return s.loading(); }));
    EXPECT_EQ(s.statusText(), QStringLiteral("Application du modèle…"));
    ASSERT_TRUE(settle(s));
    EXPECT_FALSE(s.switching());
    EXPECT_EQ(form->previewBodies.back().value("preview_template_id", qint64(0)), *other);
    EXPECT_TRUE(s.statusText().startsWith(QStringLiteral("À jour · ")));
}

// A failure keeps the last preview and names the cause.
TEST_F(PreviewSchedulerTest, FailuresKeepThePreviousPreview)
{
    struct Row
    {
        const char *name;
        StandinFault fault;
        QString expected;
    };
    const Row rows[] = {
        {"server refusal", StandinFault::answer(500, Json{{"message", "Rendu impossible"}}),
         QStringLiteral("Rendu impossible")},
        {"dropped", StandinFault::dropped(), QStringLiteral("Aperçu indisponible (hors ligne ?)")},
    };
    auto &c = loaded(invoice());
    PreviewScheduler s(&c, repos.get(), std::nullopt);
    clock.advance(0ms);
    ASSERT_TRUE(settle(s));
    const QByteArray first = *s.bytes();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server.addFault("POST", "/document-preview/{type}", row.fault);
        s.refresh();
        clock.advance(0ms);
        ASSERT_TRUE(settle(s));
        EXPECT_EQ(s.requestsStarted(), 1 + int(&row - rows) + 1);
        EXPECT_EQ(s.statusText(), row.expected);
        EXPECT_TRUE(s.statusIsError());
        ASSERT_TRUE(s.bytes().has_value());
        EXPECT_EQ(*s.bytes(), first);
        EXPECT_EQ(s.version(), 1);
        server.clearFaults();
    }
    s.refresh();
    clock.advance(0ms);
    ASSERT_TRUE(settle(s));
    EXPECT_FALSE(s.error().has_value());
    EXPECT_EQ(s.version(), 2);
}

} // namespace
