#include "editor_fixture.h"
#include "features/documents/form/document_form_controller.h"
#include "features/documents/form/lines_card.h"
#include "features/documents/form/template_apply.h"
#include "ui/components/button.h"

#include <gtest/gtest.h>

using namespace pv;
using namespace pv::documents;
using namespace std::chrono_literals;

namespace {

class EditorSave : public test::EditorFixture
{
protected:
    // A demo customer, a catalogue line and a free line.
    void fill(DocumentFormController &c)
    {
        ASSERT_FALSE(c.refs.parties.isEmpty());
        c.setParty(c.refs.parties.first().id);
        ASSERT_FALSE(c.refs.products.isEmpty());
        LineDraft *first = c.lines.isEmpty() ? c.addProductLine() : c.lines.first();
        c.pickProduct(*first, c.refs.products.first());
        LineDraft *free = c.addLine(LineKind::product);
        free->title.setText(QStringLiteral("Déplacement"));
        free->quantity.setText(QStringLiteral("2"));
        free->unitPrice.setText(QStringLiteral("40"));
        c.touch();
    }
    void pressSave()
    {
        QTest::keyClick(page->linesCard(), Qt::Key_S, Qt::ControlModifier);
    }
};

TEST_F(EditorSave, CreatesOnceWithBothLinesAndOpensTheDocument)
{
    auto &p = openPage();
    fill(p.controller());
    window->activateWindow();
    p.linesCard()->setFocus();
    pressSave();
    ASSERT_TRUE(waitUntil([&] { return !locations.isEmpty(); }));
    ASSERT_EQ(documentPosts(), 1);
    const Json body = Json::parse(server.journalFor("POST", QStringLiteral("/documents")).front().body.toStdString());
    ASSERT_TRUE(body.contains("lines"));
    EXPECT_EQ(body["lines"].size(), 2u);
    EXPECT_EQ(body.value("customer_id", qint64(0)), p.controller().refs.parties.first().id);
    ASSERT_EQ(form->saved.size(), 1u);
    const qint64 id = form->saved.begin()->first;
    EXPECT_EQ(locations.last(), QStringLiteral("/documents/invoices/%1").arg(id));
    // The saved document is a list row with the server's number, party name and total.
    bool listed = false;
    for (const Json &row : form->invoices)
        if (row.value("id", qint64(0)) == id) {
            listed = true;
            EXPECT_FALSE(row.value("document_number", std::string()).empty());
            EXPECT_FALSE(row.value("customer_name", std::string()).empty());
            EXPECT_GT(row.value("amount_ttc", 0.0), 80.0);
        }
    EXPECT_TRUE(listed);
    EXPECT_FALSE(p.saving());
}

// The guard is up before the first wait: presses during the hook send nothing more.
TEST_F(EditorSave, SecondPressWhileBeforeSaveWaitsSendsOnce)
{
    int hookRuns = 0;
    test::FakeClock *fake = &clock;
    DocumentFormPageOptions options;
    options.beforeSave = [&hookRuns, fake]() -> QCoro::Task<bool> {
        ++hookRuns;
        co_await fake->sleep(500ms);
        co_return true;
    };
    auto &p = openPage(std::nullopt, 1700, 1000, options);
    fill(p.controller());
    window->activateWindow();
    p.linesCard()->setFocus();
    pressSave();
    pressSave();
    const auto third = p.save();
    EXPECT_TRUE(p.saving());
    clock.advance(500ms);
    test::FakeClock::settle();
    ASSERT_TRUE(waitUntil([&] { return !locations.isEmpty(); }));
    QTest::qWait(50);
    EXPECT_EQ(hookRuns, 1);
    EXPECT_EQ(documentPosts(), 1);
}

TEST_F(EditorSave, RefusalsSendNothingOrReportTheServer)
{
    struct Row
    {
        const char *name;
        std::function<void(DocumentFormController &)> prepare;
        std::optional<StandinFault> fault;
        int posts;
        QString status;
        QString code;
    };
    const Row rows[] = {
        {"no party", [](DocumentFormController &c) { c.partyId.reset(); }, std::nullopt, 0,
         QStringLiteral("Choisissez un client."), QString()},
        {"unreadable price",
         [](DocumentFormController &c) { c.lines.last()->unitPrice.setText(QStringLiteral("12,5,3")); },
         std::nullopt, 0, QStringLiteral("Nombre illisible."), QString()},
        {"vat regime refused", nullptr,
         StandinFault::answer(422, Json{{"success", false}, {"code", "vat_regime"},
                                        {"message", "Régime TVA incompatible"}}),
         1, QStringLiteral("Erreur : Régime TVA incompatible"), QStringLiteral("vat_regime")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearJournal();
        locations.clear();
        auto &p = openPage();
        fill(p.controller());
        if (row.prepare)
            row.prepare(p.controller());
        if (row.fault)
            server.addFault("POST", "/documents", *row.fault);
        const auto saved = test::runTask(p.save());
        EXPECT_FALSE(saved.has_value());
        EXPECT_EQ(documentPosts(), row.posts);
        EXPECT_EQ(p.status(), row.status);
        EXPECT_TRUE(p.statusError());
        EXPECT_EQ(p.lastErrorCode(), row.code);
        EXPECT_TRUE(locations.isEmpty());
        EXPECT_FALSE(p.saving());
        server.clearFaults();
    }
}

// The company's template follows the one chosen for the document, once.
TEST_F(EditorSave, TemplateApplyFollowsTheChosenTemplate)
{
    struct Row
    {
        const char *name;
        bool pickOther;
        bool withDesign;
        int selects;
    };
    const Row rows[] = {{"same template", false, false, 0}, {"other template", true, false, 1},
                        {"custom design wins", true, true, 0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearJournal();
        auto &c = loaded(DocumentTypeMeta::invoices());
        if (row.pickOther)
            for (const auto &t : c.refs.templates)
                if (t.id != c.refs.selectedTemplateId)
                    c.selectTemplate(t.id);
        if (row.withDesign)
            c.designId = 42;
        const bool changed = test::runTask(applyDocumentTemplateIfChanged(repos.get(), &c));
        EXPECT_EQ(changed, row.selects == 1);
        EXPECT_EQ(int(server.journalFor("POST", QStringLiteral("/document-templates/select")).size()), row.selects);
    }
}

} // namespace

namespace {

// A paid document opens locked: the banner says why, and no save goes out.
TEST_F(EditorSave, LockedDocumentSendsNothing)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        PvThemeHost::instance().apply(dark);
        server.clearJournal();
        auto &p = openPage(503, 1280, 800);
        ASSERT_TRUE(p.controller().readOnly);
        EXPECT_FALSE(p.saveButton()->isVisible());
        const auto saved = test::runTask(p.save());
        EXPECT_FALSE(saved.has_value());
        EXPECT_EQ(server.journalFor("PUT", QStringLiteral("/documents/{id}")).size(), 0u);
        shoot(window.get(), dark ? QStringLiteral("editor_locked_dark") : QStringLiteral("editor_locked_light"));
    }
}

} // namespace
