#include "core/async/detach.h"
#include "features/common/list_columns/list_cells.h"
#include "features/common/list_columns/list_columns_button.h"
#include "features/common/list_columns/list_preset_scope.h"
#include "features/common/list_columns/list_presets.h"
#include "support/signed_in_session.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"
#include "ui/components/toast.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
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
        // Toasts of earlier tests may still be leaving; these tests count their own.
        PvToast::discardAll();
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
    EXPECT_TRUE(PvToast::list().empty()) << PvToast::list().front()->message.toStdString();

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
    EXPECT_TRUE(PvToast::list().empty()) << PvToast::list().front()->message.toStdString();
}

TEST_F(ListColumnsButtonTest, PresetScopeRebuildsWithThePresetOfItsKey)
{
    route("GET", "/list-presets/customers", Json{{"data", Json{{"columns", Json::array({Json{{"id", "vat"}, {"visible", true}}})}}}});
    QList<std::optional<PvColumnPreset>> built;
    auto *scope = new ListPresetScope(
        QStringLiteral("suppliers"),
        [&built](QWidget *, const std::optional<PvColumnPreset> &preset) {
            built << preset;
            return new QLabel(QString::number(built.size()));
        },
        presets.get(), window.get());
    ASSERT_EQ(built.size(), 1);
    EXPECT_FALSE(built.back());

    PvColumnPreset chosen;
    chosen.columns = {PvColumnPrefItem{QStringLiteral("city"), true}};
    runTask(presets->save(window.get(), QStringLiteral("suppliers"), chosen));
    ASSERT_GE(built.size(), 2);
    ASSERT_TRUE(built.back());
    EXPECT_EQ(built.back()->columns, chosen.columns);

    // A new key is opened (fetched, the last fetch being older than the
    // quiet period only for "suppliers") and built with its own preset.
    scope->setListKey(QStringLiteral("customers"));
    for (int i = 0; i < 100 && requests("GET", "/list-presets/customers") == 0; ++i)
        QTest::qWait(5);
    for (int i = 0; i < 100 && !presets->of(QStringLiteral("customers")); ++i)
        QTest::qWait(5);
    EXPECT_EQ(requests("GET", "/list-presets/customers"), 1u);
    ASSERT_TRUE(built.back());
    EXPECT_EQ(built.back()->columns, (QList<PvColumnPrefItem>{{QStringLiteral("vat"), true}}));
    processEvents();
    EXPECT_EQ(scope->findChildren<QLabel *>().size(), 1) << "the previous content is gone";
}

TEST_F(ListColumnsButtonTest, TextCellsShowTheTrimmedValueOrAFaintDash)
{
    const PvTheme &theme = PvTheme::of(window.get());
    struct Row
    {
        std::optional<QString> value;
        ListTextCellOptions options;
        QString text;
        QColor ink;
        Qt::Alignment align;
    };
    const Row rows[] = {
        {QStringLiteral("  Dupont  "), {}, QStringLiteral("Dupont"), theme.textSecondary, Qt::AlignLeft},
        {QStringLiteral("12,50"), {false, true}, QStringLiteral("12,50"), theme.text, Qt::AlignRight},
        {QStringLiteral("   "), {false, false}, QStringLiteral("-"), theme.textFaint, Qt::AlignLeft},
        {std::nullopt, {true, true}, QStringLiteral("-"), theme.textFaint, Qt::AlignRight},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.value.value_or(QStringLiteral("(none)")).toStdString());
        std::unique_ptr<QWidget> cell(listTextCell(window.get(), row.value, row.options));
        auto *label = qobject_cast<PvLabel *>(cell.get());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), row.text);
        EXPECT_EQ(label->currentStyle().size, 13);
        EXPECT_EQ(label->currentStyle().color, row.ink);
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, row.align);
    }
}

TEST_F(ListColumnsButtonTest, CopyEntryCopiesTheValueAndSaysSo)
{
    EXPECT_FALSE(copyMenuItem(window.get(), QStringLiteral("Copier l'e-mail"), std::nullopt));
    EXPECT_FALSE(copyMenuItem(window.get(), QStringLiteral("Copier l'e-mail"), QStringLiteral("  ")));

    const auto item = copyMenuItem(window.get(), QStringLiteral("Copier l'e-mail"), QStringLiteral("an@example.be"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->hint, QStringLiteral("an@example.be"));
    EXPECT_EQ(item->icon, listCopyIcon());
    QGuiApplication::clipboard()->clear();
    item->onTap();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("an@example.be"));
    ASSERT_EQ(PvToast::list().size(), 1u);
    EXPECT_EQ(PvToast::list().front()->message, QStringLiteral("Copié"));

    // Once the page is gone the value is still copied, without a toast.
    auto page = std::make_unique<QWidget>(window.get());
    const auto late = copyMenuItem(page.get(), QStringLiteral("Copier"), QStringLiteral("BE68 5390 0754 7034"),
                                   PvIconData{0xE14D});
    ASSERT_TRUE(late);
    EXPECT_EQ(late->icon, (PvIconData{0xE14D}));
    page.reset();
    late->onTap();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("BE68 5390 0754 7034"));
    EXPECT_EQ(PvToast::list().size(), 1u);
}

} // namespace
} // namespace pv::test
