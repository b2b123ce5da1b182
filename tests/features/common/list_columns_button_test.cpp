#include "core/async/detach.h"
#include "features/common/list_columns/list_columns_button.h"
#include "features/common/list_columns/list_presets.h"
#include "support/signed_in_session.h"
#include "theme/pv_theme_host.h"
#include "ui/components/button.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"
#include "ui/components/toast.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace pv::test {
namespace {

// The column chooser of list pages against the stand-in: what the user
// answers reaches the list presets and the server.
class ListColumnsButtonTest : public SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        PvMotion::setReduced(true);
        PvThemeHost::instance().apply(false);
        presets = std::make_unique<ListPresets>();
        presets->setPreferenceStore(prefs.get());
        route("GET", "/list-presets", Json{{"data", Json::object()}});
        route("GET", "/list-presets/suppliers", Json{{"data", nullptr}});
        route("PUT", "/list-presets/suppliers", Json{{"success", true}});
        route("DELETE", "/list-presets/suppliers", Json{{"success", true}});
        signIn();
        window = std::make_unique<QWidget>();
        window->resize(1100, 800);
        session->provideTo(window.get());
        window->show();
        processEvents();
        runTask(presets->open(window.get(), QStringLiteral("suppliers")));
    }
    void TearDown() override
    {
        PvToast::discardAll();
        window.reset();
        presets.reset();
        SignedInFixture::TearDown();
    }

    QList<PvColumnOption> options() const
    {
        return {{QStringLiteral("name"), QStringLiteral("Nom"), false, true},
                {QStringLiteral("vat"), QStringLiteral("TVA"), true, true},
                {QStringLiteral("city"), QStringLiteral("Ville"), true, false}};
    }
    // Presses a button of the open chooser and lets the answer travel.
    void press(const QString &label)
    {
        auto *top = PvOverlayHost::of(window.get())->top();
        ASSERT_NE(top, nullptr);
        for (auto *b : top->findChildren<PvButton *>())
            if (b->label() == label) {
                QTest::mouseClick(b, Qt::LeftButton);
                for (int i = 0; i < 50 && PvOverlayHost::of(window.get())->top(); ++i)
                    processEvents();
                // The save or reset reaches the stand-in over loopback.
                for (int i = 0; i < 100; ++i) {
                    QTest::qWait(5);
                    if (!presets->isDirty(QStringLiteral("suppliers")))
                        break;
                }
                return;
            }
        FAIL() << label.toStdString();
    }

    std::unique_ptr<ListPresets> presets;
    std::unique_ptr<QWidget> window;
};

TEST_F(ListColumnsButtonTest, SaveStoresThePresetAndResetConfirmsWithAToast)
{
    detach(openListColumns(window.get(), options(), QStringLiteral("suppliers"), presets.get()), QStringLiteral("test"));
    processEvents();
    press(QStringLiteral("Enregistrer"));
    const auto saved = presets->of(QStringLiteral("suppliers"));
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->columns.size(), 3);
    EXPECT_EQ(saved->columns.at(2), (PvColumnPrefItem{QStringLiteral("city"), false}));
    EXPECT_EQ(requests("PUT", "/list-presets/suppliers"), 1u);
    EXPECT_TRUE(PvToast::list().empty());

    detach(openListColumns(window.get(), options(), QStringLiteral("suppliers"), presets.get()), QStringLiteral("test"));
    processEvents();
    press(QStringLiteral("Réinitialiser"));
    EXPECT_FALSE(presets->of(QStringLiteral("suppliers")));
    EXPECT_EQ(requests("DELETE", "/list-presets/suppliers"), 1u);
    ASSERT_EQ(PvToast::list().size(), 1u);
    EXPECT_EQ(PvToast::list().front()->message, QStringLiteral("Colonnes par défaut rétablies."));
}

TEST_F(ListColumnsButtonTest, CancelAndAClosedPageChangeNothing)
{
    ListColumnsButton button(QStringLiteral("suppliers"), [this] { return options(); }, presets.get(), window.get());
    button.open();
    processEvents();
    press(QStringLiteral("Annuler"));
    EXPECT_FALSE(presets->of(QStringLiteral("suppliers")));
    EXPECT_EQ(requests("PUT", "/list-presets/suppliers"), 0u);

    auto *page = new QWidget(window.get());
    detach(openListColumns(page, options(), QStringLiteral("suppliers"), presets.get()), QStringLiteral("test"));
    processEvents();
    auto *top = PvOverlayHost::of(window.get())->top();
    ASSERT_NE(top, nullptr);
    PvButton *reset = nullptr;
    for (auto *b : top->findChildren<PvButton *>())
        if (b->label() == QStringLiteral("Réinitialiser"))
            reset = b;
    delete page; // the page goes before the user answers
    QTest::mouseClick(reset, Qt::LeftButton);
    processEvents();
    EXPECT_EQ(requests("DELETE", "/list-presets/suppliers"), 0u);
    EXPECT_TRUE(PvToast::list().empty());
}

} // namespace
} // namespace pv::test
