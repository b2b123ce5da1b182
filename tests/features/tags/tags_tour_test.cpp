#include "core/async/detach.h"
#include "core/clock.h"
#include "features/common/demo/demo_handle_registry.h"
#include "features/common/demo/demo_target_registry.h"
#include "features/common/demo/demo_tour_registry.h"
#include "features/common/search/global_search_demo_handle.h"
#include "features/common/search/universal_search_panel.h"
#include "features/tags/register_tags.h"
#include "features/tags/tag_form_view.h"
#include "features/tags/tags_demo_handles.h"
#include "features/tags/tags_page.h"
#include "features/tags/tags_page_controller.h"
#include "features/tags/tags_tour.h"
#include "support/fake_clock.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"
#include "ui/components/text_field.h"
#include "ui/navigation/page_registry.h"
#include "tags_fixture.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::tags;
using namespace pv::test;

namespace tags_tour_test {

// The parts of the demo engine a tour's callbacks use: handles from the
// shared registry, the window as the root context.
class Host : public demo::DemoTourHost
{
public:
    explicit Host(QWidget *root) : _root(root) {}
    void navigate(const QString &location) override { _where = location; }
    QString location() const override { return _where; }
    QObject *handleObject(const QString &name) const override { return demo::DemoHandleRegistry::find(name); }
    void toast(const QString &, bool, bool) override {}
    void trackCreated(const demo::DemoCreated &) override {}
    Repositories *repositories() const override { return nullptr; }
    QWidget *rootContext() const override { return _root; }

private:
    QWidget *_root;
    QString _where = QStringLiteral("/tags");
};

class TagsTourTest : public TagsFixture
{
protected:
    void SetUp() override
    {
        TagsFixture::SetUp();
        Clock::setInstance(&clock);
        PvMotion::setReduced(true);
        server.collection(QStringLiteral("tags")).insert(tagJson(1, "Fidèle"));
    }
    void TearDown() override
    {
        Clock::setInstance(nullptr);
        TagsFixture::TearDown();
    }
    // Runs one step callback to its end on the fake clock; the failure's text, if any.
    std::optional<QString> run(const demo::DemoAction &action, demo::DemoStepContext context)
    {
        auto outcome = std::make_shared<std::optional<std::optional<QString>>>();
        detach([](demo::DemoAction act, demo::DemoStepContext ctx,
                  std::shared_ptr<std::optional<std::optional<QString>>> out) -> QCoro::Task<void> {
            std::optional<QString> failure;
            try {
                co_await act(ctx);
            } catch (const std::exception &error) {
                failure = QString::fromStdString(error.what());
            }
            *out = failure;
        }(action, context, outcome), QStringLiteral("tour step test"));
        for (int i = 0; i < 400 && !outcome->has_value(); ++i) {
            clock.advance(std::chrono::milliseconds(50));
            FakeClock::settle();
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(outcome->has_value()) << "the step never ended";
        return outcome->value_or(std::nullopt);
    }
    static int formsOpen(QWidget &window)
    {
        int open = 0;
        for (PvOverlayEntry *entry : PvOverlayHost::of(&window)->entries())
            open += !entry->isClosed() && entry->findChild<TagFormView *>() ? 1 : 0;
        return open;
    }
    static bool searchOpen() { return demo::DemoHandleRegistry::find(QStringLiteral("tags.globalSearch")) != nullptr; }

    FakeClock clock;
};

TEST_F(TagsTourTest, TheTourIsRegisteredWithItsSteps)
{
    PageRegistry registry;
    registerTagsPages(registry);
    const std::optional<demo::DemoTour> tour = demo::DemoTourRegistry::byId(QStringLiteral("tags_search"));
    ASSERT_TRUE(tour.has_value());
    EXPECT_FALSE(tour->writes);
    EXPECT_EQ(tour->durationMinutes, 2);
    ASSERT_EQ(tour->steps.size(), 7);
    const struct
    {
        const char *target;
        bool route;
        bool interactive;
        bool onEnter;
        bool onNext;
    } rows[] = {
        {"tags.list", true, true, false, false},          {"tags.filters", true, true, false, false},
        {"tags.create", true, false, false, true},        {"tags.form.name", false, false, true, true},
        {"shell.globalSearch", false, false, true, true}, {"globalSearch.field", false, true, true, false},
        {"globalSearch.panel", false, true, true, true},
    };
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const demo::DemoStep &step = tour->steps[i];
        EXPECT_EQ(step.targetId, std::optional<QString>(QString::fromLatin1(rows[i].target)));
        EXPECT_EQ(step.route.has_value(), rows[i].route);
        EXPECT_EQ(step.interactive, rows[i].interactive);
        EXPECT_EQ(bool(step.onEnter), rows[i].onEnter);
        EXPECT_EQ(bool(step.onNext), rows[i].onNext);
        EXPECT_EQ(step.delay, std::chrono::milliseconds(250));
    }
}

// The tour drives the real page, form and search through their handles: it
// fails plainly without the page, never opens a second form, closes the form
// without saving, types into the search and its clean-up leaves nothing open.
TEST_F(TagsTourTest, TheStepsDriveThePageTheFormAndTheSearch)
{
    const demo::DemoTour &tour = tagsSearchTour();
    QWidget window;
    window.resize(1280, 800);
    window.show();
    Host host(&window);
    const demo::DemoStepContext context(&host);

    // No tags page on screen: the step says so and opens nothing.
    const std::optional<QString> failure = run(tour.steps[2].onNext, context);
    EXPECT_EQ(failure, std::optional<QString>(QStringLiteral("La page Tags n'est pas ouverte.")));
    EXPECT_EQ(formsOpen(window), 0);

    auto *layout = new QVBoxLayout(&window);
    auto *page = new TagsPage(*repos->tags);
    UniversalSearchDeps deps;
    deps.api = client.get();
    QPointer<TagsPage> where(page);
    page->setOpenSearch([where, deps] {
        if (where)
            detach(showUniversalSearch(where, deps), QStringLiteral("tags page search"));
    });
    layout->addWidget(page);
    QTRY_VERIFY(!page->controller().loading());
    for (const char *target : {"tags.list", "tags.filters", "tags.create"}) {
        SCOPED_TRACE(target);
        EXPECT_TRUE(demo::DemoTargetRegistry::rectOf(QString::fromLatin1(target)).has_value());
    }

    server.clearJournal();
    EXPECT_EQ(run(tour.steps[2].onNext, context), std::nullopt);
    EXPECT_EQ(formsOpen(window), 1);
    auto *form = window.findChild<TagFormView *>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->nameField()->text(), QStringLiteral("Client fidèle (démo)"));
    EXPECT_TRUE(demo::DemoTargetRegistry::rectOf(QStringLiteral("tags.form.name")).has_value());
    // Back to the step and Next again: the open form is kept.
    EXPECT_EQ(run(tour.steps[2].onNext, context), std::nullopt);
    EXPECT_EQ(run(tour.steps[3].onEnter, context), std::nullopt);
    EXPECT_EQ(formsOpen(window), 1);
    EXPECT_EQ(run(tour.steps[3].onNext, context), std::nullopt);
    EXPECT_EQ(formsOpen(window), 0);
    EXPECT_EQ(count("POST", QStringLiteral("/tags")), 0u);

    // The search opens through the page, then takes the steps' texts.
    EXPECT_EQ(run(tour.steps[5].onEnter, context), std::nullopt);
    ASSERT_TRUE(searchOpen());
    auto *field = window.findChild<QLineEdit *>(QStringLiteral("pv-search-field"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("fact"));
    EXPECT_TRUE(demo::DemoTargetRegistry::rectOf(QStringLiteral("globalSearch.field")).has_value());
    EXPECT_EQ(run(tour.steps[6].onEnter, context), std::nullopt);
    EXPECT_EQ(window.findChildren<QLineEdit *>(QStringLiteral("pv-search-field")).size(), 1);
    EXPECT_EQ(field->text(), QStringLiteral("#"));

    // The clean-up with the form open over the page, then with the search open.
    EXPECT_EQ(run(tour.steps[6].onNext, context), std::nullopt);
    EXPECT_FALSE(searchOpen());
    EXPECT_EQ(run(tour.steps[3].onEnter, context), std::nullopt);
    EXPECT_EQ(formsOpen(window), 1);
    EXPECT_EQ(run(tour.cleanup, context), std::nullopt);
    EXPECT_EQ(formsOpen(window), 0);
    EXPECT_EQ(run(tour.steps[4].onNext, context), std::nullopt);
    EXPECT_TRUE(searchOpen());
    EXPECT_EQ(run(tour.cleanup, context), std::nullopt);
    EXPECT_FALSE(searchOpen());
    EXPECT_EQ(count("POST", QStringLiteral("/tags")), 0u);
}

} // namespace tags_tour_test
