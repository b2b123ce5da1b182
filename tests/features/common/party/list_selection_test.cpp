#include "core/async/detach.h"
#include "core/links/url_launcher.h"
#include "core/links/web_addresses.h"
#include "features/common/party/list/list_chrome.h"
#include "features/common/party/list/list_selection.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"
#include "ui/views/bars/toolbar_button.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace pv;
using namespace pv::party;

namespace list_selection_test {

QColor red() { return PvFixed::color(PvFixed::red500); }
QColor blue() { return PvFixed::color(PvFixed::blue500); }

BulkActionButton *bulk(const QString &label, std::function<void()> run = [] {})
{
    return new BulkActionButton(PvIconData{0xE14D}, label, std::move(run), blue(), PvFixed::color(PvFixed::blue100));
}

TEST(ListSelection, PrimaryButtonShowsItsLabelFrom500Pixels)
{
    struct Row
    {
        int windowWidth;
        bool label;
    };
    for (const Row &row : {Row{1280, true}, Row{500, true}, Row{499, false}, Row{390, false}}) {
        SCOPED_TRACE(row.windowWidth);
        QWidget window;
        window.resize(row.windowWidth, 400);
        int taps = 0;
        auto *button = new ToolbarPrimaryButton(QStringLiteral("Créer"), PvIconData{0xE145}, [&taps] { ++taps; }, &window);
        EXPECT_EQ(button->labelShown(), row.label);
        // Without the label only the icon and its padding remain.
        EXPECT_EQ(button->sizeHint().width() > 60, row.label);
        EXPECT_EQ(button->sizeHint().height(), 32);
        button->resize(button->sizeHint());
        window.show();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(taps, 1);
    }
}

TEST(ListSelection, SegmentedLinksReportTheClickedValueAndFillTheCurrentOne)
{
    PvMotion::setReduced(true);
    QStringList picked;
    SegmentedLinks links({{QStringLiteral("all"), QStringLiteral("Tous"), blue()},
                          {QStringLiteral("vat"), QStringLiteral("Listing TVA des clients"), red()}},
                         QStringLiteral("all"), [&picked](const QString &v) { picked << v; });
    links.resize(600, 80);
    links.show();
    QCoreApplication::processEvents();
    ASSERT_NE(links.linkWidget(QStringLiteral("vat")), nullptr);
    EXPECT_EQ(links.linkWidget(QStringLiteral("none")), nullptr);
    QTest::mouseClick(links.linkWidget(QStringLiteral("vat")), Qt::LeftButton);
    QTest::mouseClick(links.linkWidget(QStringLiteral("all")), Qt::LeftButton);
    EXPECT_EQ(picked, (QStringList{QStringLiteral("vat"), QStringLiteral("all")}));
    // The page decides what is current: a click alone does not move the fill.
    EXPECT_EQ(links.current(), QStringLiteral("all"));
    links.setCurrent(QStringLiteral("vat"));
    EXPECT_EQ(links.current(), QStringLiteral("vat"));
    const QImage shot = links.grab().toImage();
    const QPoint vatCentre = links.linkWidget(QStringLiteral("vat"))->geometry().center();
    const QColor filled = shot.pixelColor(vatCentre.x() - 30, vatCentre.y() - 8);
    EXPECT_EQ(filled.rgb(), red().rgb());
}

TEST(ListSelection, StatusPillTable)
{
    struct Row
    {
        bool archived;
        const char *label;
        PvBadgeVariant variant;
    };
    for (const Row &row : {Row{false, "Actif", PvBadgeVariant::success}, Row{true, "Archivé", PvBadgeVariant::neutral}}) {
        SCOPED_TRACE(row.label);
        std::unique_ptr<PvBadge> pill(statusPill(row.archived));
        EXPECT_EQ(pill->label(), QString::fromUtf8(row.label));
        PvBadge reference(QString::fromUtf8(row.label), PvBadgeOptions{.variant = row.variant});
        EXPECT_EQ(pill->background(), reference.background());
        EXPECT_EQ(pill->textColor(), reference.textColor());
    }
}

TEST(ListSelection, PanelGridPlacesActionsTwoPerRow)
{
    struct Row
    {
        int actions;
        QPoint last;
    };
    for (const Row &row : {Row{1, {0, 0}}, Row{2, {1, 0}}, Row{4, {1, 1}}, Row{5, {0, 2}}}) {
        SCOPED_TRACE(row.actions);
        MultiSelectPanelOptions o;
        for (int i = 0; i < row.actions; ++i)
            o.actions << bulk(QStringLiteral("Dupliquer"));
        MultiSelectPanel panel(o);
        panel.resize(320, 400);
        panel.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(panel.actionCell(row.actions - 1), row.last);
        EXPECT_EQ(panel.actionCell(row.actions), QPoint(-1, -1));
        // Each action takes half the width (less the 8 between them), even alone on its row.
        auto *first = panel.findChildren<BulkActionButton *>().value(0);
        ASSERT_NE(first, nullptr);
        const QMargins m = panel.layout()->contentsMargins();
        EXPECT_NEAR(first->width(), (panel.width() - m.left() - m.right() - 8) / 2, 1);
        EXPECT_FALSE(panel.hasTileRow());
    }
}

TEST(ListSelection, PanelRunsTheActionsOfItsParts)
{
    QStringList ran;
    MultiSelectPanelOptions o;
    o.tiles = {new QuickSelectTile(PvIconData{0xE86C}, PvFixed::color(PvFixed::green500), QStringLiteral("Sélectionner actifs"),
                                   [&ran] { ran << QStringLiteral("actifs"); }, PvFixed::color(PvFixed::green50)),
               new QuickSelectTile(PvIconData{0xE149}, PvFixed::color(PvFixed::gray500), QStringLiteral("Sélectionner archivés"),
                                   [&ran] { ran << QStringLiteral("archivés"); }, PvFixed::color(PvFixed::gray100))};
    o.onSelectAll = [&ran] { ran << QStringLiteral("tout"); };
    o.onReset = [&ran] { ran << QStringLiteral("reset"); };
    o.actions = {bulk(QStringLiteral("Dupliquer"), [&ran] { ran << QStringLiteral("dupliquer"); }),
                 new BulkActionButton(PvIconData{0xE872}, QStringLiteral("Supprimer"), [&ran] { ran << QStringLiteral("supprimer"); },
                                      red(), PvFixed::color(PvFixed::red50))};
    MultiSelectPanel panel(o);
    panel.resize(320, 400);
    panel.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel.hasTileRow());
    const auto tiles = panel.findChildren<QuickSelectTile *>();
    ASSERT_EQ(tiles.size(), 2);
    // The tiles share the row equally.
    EXPECT_NEAR(tiles[0]->width(), tiles[1]->width(), 1);
    QTest::mouseClick(tiles[1], Qt::LeftButton);
    QTest::mouseClick(panel.selectAllButton(), Qt::LeftButton);
    QTest::mouseClick(panel.resetLink(), Qt::LeftButton);
    const auto actions = panel.findChildren<BulkActionButton *>();
    ASSERT_EQ(actions.size(), 2);
    QTest::mouseClick(actions[1], Qt::LeftButton);
    EXPECT_EQ(ran, (QStringList{QStringLiteral("archivés"), QStringLiteral("tout"), QStringLiteral("reset"),
                                QStringLiteral("supprimer")}));
}

TEST(ListSelection, ScaffoldMarginsFollowTheWindowWidth)
{
    struct Row
    {
        int width;
        int side;
    };
    for (const Row &row : {Row{1280, 24}, Row{1024, 24}, Row{1023, 16}, Row{768, 16}, Row{767, 8}, Row{390, 8}}) {
        SCOPED_TRACE(row.width);
        QWidget window;
        window.resize(row.width, 600);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(QMargins());
        auto *scaffold = new ListPageScaffold({new QWidget});
        layout->addWidget(scaffold);
        window.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(scaffold->column()->contentsMargins(), QMargins(row.side, row.side, row.side, 72 + row.side));
    }
}

// Opens the notice, presses "Ouvrir sur le web" twice and "Fermer" once.
TEST(ListSelection, WebOnlyNoticeOpensTheWebPathEachTimeAndClosesOnFermer)
{
    const QUrl previous = WebAddresses::webBase();
    ASSERT_TRUE(WebAddresses::setWebBase(QUrl(QStringLiteral("https://app.pelvaro.be"))));
    QList<QUrl> opened;
    UrlLauncher::setBackend([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    QWidget window;
    window.resize(1280, 800);
    window.show();
    auto closed = std::make_shared<bool>(false);
    auto run = [](QWidget *w, std::shared_ptr<bool> flag) -> QCoro::Task<void> {
        co_await showWebOnlyModal(w, QStringLiteral("La duplication en masse est disponible sur la version web."),
                                  QStringLiteral("Dupliquer"), QStringLiteral("/customers"));
        *flag = true;
    };
    detach(run(&window, closed), QStringLiteral("web-only test"));
    QCoreApplication::processEvents();
    PvButton *open = nullptr;
    PvButton *close = nullptr;
    for (PvButton *b : window.findChildren<PvButton *>()) {
        if (b->label() == QLatin1String("Ouvrir sur le web"))
            open = b;
        if (b->label() == QLatin1String("Fermer"))
            close = b;
    }
    ASSERT_NE(open, nullptr);
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(open, Qt::LeftButton);
    QCoreApplication::processEvents();
    QTest::mouseClick(open, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(*closed);
    EXPECT_EQ(opened, (QList<QUrl>{QUrl(QStringLiteral("https://app.pelvaro.be/customers")),
                                   QUrl(QStringLiteral("https://app.pelvaro.be/customers"))}));
    QTest::mouseClick(close, Qt::LeftButton);
    for (int i = 0; i < 20 && !*closed; ++i)
        QTest::qWait(10);
    EXPECT_TRUE(*closed);
    UrlLauncher::setBackend({});
    WebAddresses::setWebBase(previous);
}

TEST(ListSelection, WebOnlyAddressTable)
{
    const QUrl previous = WebAddresses::webBase();
    ASSERT_TRUE(WebAddresses::setWebBase(QUrl(QStringLiteral("https://app.pelvaro.be"))));
    struct Row
    {
        const char *path;
        const char *url;
    };
    for (const Row &row : {Row{"/customers", "https://app.pelvaro.be/customers"}, Row{"products", "https://app.pelvaro.be/products"}}) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(webOnlyAddress(QString::fromUtf8(row.path)), QUrl(QString::fromUtf8(row.url)));
    }
    WebAddresses::setWebBase(QUrl());
    EXPECT_TRUE(webOnlyAddress(QStringLiteral("/customers")).isEmpty());
    WebAddresses::setWebBase(previous);
}

// The quick-selection panel, segmented links, pills and the web-only notice,
// light and dark, wide and narrow (gallery_partykit/).
TEST(ListSelectionGallery, PanelLinksAndNotice)
{
    PvMotion::setReduced(true);
    PvFonts::loadBundled();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_partykit");
    QDir().mkpath(folder);
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const auto &[name, size] : std::vector<std::pair<QString, QSize>>{{QStringLiteral("wide"), QSize(1280, 800)},
                                                                               {QStringLiteral("narrow"), QSize(390, 844)}}) {
            const QString suffix = QLatin1Char('_') + name + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"));
            SCOPED_TRACE(suffix.toStdString());
            QWidget window;
            window.resize(size);
            auto *outer = new QVBoxLayout(&window);
            outer->setContentsMargins(QMargins());
            auto *scaffold = new ListPageScaffold;
            outer->addWidget(scaffold);
            ListHeaderCardOptions h;
            h.title = QStringLiteral("Clients");
            h.subtitle = QStringLiteral("Gérez vos clients et leurs coordonnées");
            h.leading = {new SegmentedLinks({{QStringLiteral("all"), QStringLiteral("Tous"), PvFixed::color(PvFixed::deepPurple)},
                                             {QStringLiteral("vat"), QStringLiteral("Listing TVA des clients"), blue()},
                                             {QStringLiteral("intra"), QStringLiteral("Listing clients intracommunautaires"), red()}},
                                            QStringLiteral("all"), [](const QString &) {})};
            h.trailing = {new ToolbarPrimaryButton(QStringLiteral("Créer"), PvIconData{0xE145}, [] {})};
            scaffold->addChild(new ListHeaderCard(h));
            auto *pills = new QWidget;
            auto *pillRow = new QHBoxLayout(pills);
            pillRow->addWidget(statusPill(false));
            pillRow->addWidget(statusPill(true));
            pillRow->addStretch(1);
            scaffold->addChild(pills);
            MultiSelectPanelOptions o;
            o.tiles = {new QuickSelectTile(PvIconData{0xE86C}, PvFixed::color(PvFixed::green500), QStringLiteral("Sélectionner actifs"),
                                           [] {}, PvFixed::withOpacity(PvFixed::green500, 0.1)),
                       new QuickSelectTile(PvIconData{0xE149}, PvFixed::color(PvFixed::gray500), QStringLiteral("Sélectionner archivés"),
                                           [] {}, PvFixed::withOpacity(PvFixed::gray500, 0.1))};
            o.onSelectAll = [] {};
            o.onReset = [] {};
            o.actions = {new BulkActionButton(PvIconData{0xE14D}, QStringLiteral("Dupliquer"), [] {}, blue(),
                                              PvFixed::withOpacity(PvFixed::blue500, 0.1)),
                         new BulkActionButton(PvIconData{0xE872}, QStringLiteral("Supprimer"), [] {}, red(),
                                              PvFixed::withOpacity(PvFixed::red500, 0.1)),
                         new BulkActionButton(PvIconData{0xE2C4}, QStringLiteral("Exporter"), [] {}, blue(),
                                              PvFixed::withOpacity(PvFixed::blue500, 0.1))};
            auto *panel = new MultiSelectPanel(o);
            panel->setMaximumWidth(320);
            scaffold->addChild(panel);
            window.show();
            QCoreApplication::processEvents();
            EXPECT_TRUE(window.grab().save(QDir(folder).filePath(QStringLiteral("list_selection") + suffix + QStringLiteral(".png"))));

            detach(showWebOnlyModal(&window, QStringLiteral("La duplication en masse est disponible sur la version web."),
                                    QStringLiteral("Dupliquer"), QStringLiteral("/customers")),
                   QStringLiteral("gallery web-only"));
            QTest::qWait(20);
            EXPECT_TRUE(window.grab().save(QDir(folder).filePath(QStringLiteral("web_only_notice") + suffix + QStringLiteral(".png"))));
            for (PvButton *b : window.findChildren<PvButton *>())
                if (b->label() == QLatin1String("Fermer"))
                    PvOverlayEntry::popFrom(b, std::nullopt);
            QCoreApplication::processEvents();
        }
    }
    PvThemeHost::instance().apply(false);
}

} // namespace list_selection_test
