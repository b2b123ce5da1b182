#include "core/async/detach.h"
#include "features/common/party/list/list_chrome.h"
#include "features/common/party/list/list_filters_dialog.h"
#include "support/fake_clock.h"
#include "support/run_task.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_fonts.h"
#include "theme/pv_space.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/button.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"
#include "ui/components/text_field.h"
#include "ui/views/bars/toolbar_button.h"
#include "ui/views/pagination/pagination.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::party;

namespace list_chrome_test {

FilterSection statusSection()
{
    FilterSection s;
    s.key = QStringLiteral("status");
    s.label = QStringLiteral("Statut");
    s.icon = PvIconData{0xE86C};
    s.type = FilterSectionType::checkbox;
    s.color = filterGreen();
    s.options = {{QStringLiteral("active"), QStringLiteral("Actif"), PvFixed::color(PvFixed::green500), std::nullopt, 12},
                 {QStringLiteral("archived"), QStringLiteral("Archivé"), std::nullopt, PvIconData{0xE149}, 3}};
    return s;
}

FilterSection vatSection(int options)
{
    FilterSection s;
    s.key = QStringLiteral("vat");
    s.label = QStringLiteral("TVA");
    s.type = FilterSectionType::checkbox;
    s.color = filterGreen();
    const QStringList labels = {QStringLiteral("Avec numéro de TVA"), QStringLiteral("Sans numéro de TVA"),
                                QStringLiteral("Intracommunautaire"), QStringLiteral("Belgique"),
                                QStringLiteral("Hors UE"), QStringLiteral("Exonéré")};
    for (int i = 0; i < options; ++i)
        s.options.append({QStringLiteral("v%1").arg(i), labels[i], std::nullopt, std::nullopt, std::nullopt});
    return s;
}

FilterSection sortSection()
{
    FilterSection s;
    s.key = QStringLiteral("sort");
    s.label = QStringLiteral("Tri");
    s.type = FilterSectionType::radio;
    s.options = {{QStringLiteral("company_asc"), QStringLiteral("Nom (A-Z)"), {}, {}, {}},
                 {QStringLiteral("company_desc"), QStringLiteral("Nom (Z-A)"), {}, {}, {}}};
    return s;
}

FilterSection priceSection()
{
    FilterSection s;
    s.key = QStringLiteral("price");
    s.label = QStringLiteral("Chiffre d'affaires");
    s.type = FilterSectionType::range;
    s.note = QStringLiteral("Les prix sont en TTC");
    s.color = {PvFixed::color(PvFixed::blue100), PvFixed::color(PvFixed::blue700), PvFixed::color(PvFixed::blue100),
               PvFixed::color(PvFixed::blue600)};
    return s;
}

FilterValues defaults()
{
    FilterValues f;
    f.set(QStringLiteral("sort")) = {QStringLiteral("company_asc")};
    return f;
}

TEST(ListFilterTags, ChipsFollowTheSectionsAndSkipSort)
{
    FilterValues v = defaults();
    v.set(QStringLiteral("status")) = {QStringLiteral("archived"), QStringLiteral("ghost")};
    v.set(QStringLiteral("price")) = {QStringLiteral("min:10"), QStringLiteral("max:"), QStringLiteral("min:1:2"),
                                      QStringLiteral("upto:50")};
    v.set(QStringLiteral("unknown")) = {QStringLiteral("x")};
    v.set(QStringLiteral("vat")) = {};
    const QList<FilterTag> tags = filterTags({sortSection(), statusSection(), priceSection(), vatSection(3)}, v);
    struct Row
    {
        const char *key;
        const char *value;
        const char *label;
    };
    const std::vector<Row> rows = {{"status", "archived", "Archivé"},
                                   {"status", "ghost", "ghost"}, // no option knows it: raw text
                                   {"price", "min:10", "≥ 10 €"},
                                   {"price", "upto:50", "≤ 50 €"}}; // only "min" reads as a lower bound
    ASSERT_EQ(tags.size(), qsizetype(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].value);
        EXPECT_EQ(tags[i].key, QString::fromUtf8(rows[i].key));
        EXPECT_EQ(tags[i].value, QString::fromUtf8(rows[i].value));
        EXPECT_EQ(tags[i].label, QString::fromUtf8(rows[i].label));
    }
    EXPECT_EQ(activeFilterCount(priceSection(), v), 2);
    EXPECT_EQ(activeFilterCount(statusSection(), v), 2);
    EXPECT_EQ(activeFilterCount(vatSection(3), v), 0);
    // copyFilters is a deep copy.
    FilterValues copy = copyFilters(v);
    copy.set(QStringLiteral("status")).clear();
    EXPECT_EQ(v.find(QStringLiteral("status"))->size(), 2);
}

TEST(ListFiltersPanel, EditsItsOwnCopy)
{
    FilterValues page = defaults();
    page.set(QStringLiteral("price")) = {QStringLiteral("max:200")};
    ListFiltersPanel panel(defaults(), {statusSection(), vatSection(6), priceSection(), vatSection(5)}, page);
    panel.resize(900, 420);

    // Search field from six options on; the search ignores case.
    struct Row
    {
        int section;
        bool search;
    };
    for (const Row &row : std::vector<Row>{{0, false}, {1, true}, {3, false}}) {
        SCOPED_TRACE(row.section);
        panel.selectSection(row.section);
        EXPECT_EQ(panel.searchShown(), row.search);
        EXPECT_EQ(panel.findChild<PvTextField *>(QStringLiteral("optionSearch")) != nullptr, row.search);
    }
    panel.selectSection(1);
    panel.setOptionSearch(QStringLiteral("tva"));
    ASSERT_EQ(panel.visibleOptions().size(), 2);
    EXPECT_EQ(panel.visibleOptions().first().label, QStringLiteral("Avec numéro de TVA"));
    panel.selectSection(0);
    EXPECT_TRUE(panel.optionSearch().isEmpty()); // switching clears the search

    // Checkbox rows toggle; an emptied section answers an empty set.
    panel.toggleOption(QStringLiteral("active"));
    panel.toggleOption(QStringLiteral("archived"));
    panel.toggleOption(QStringLiteral("active"));
    EXPECT_EQ(*panel.values().find(QStringLiteral("status")), QStringList{QStringLiteral("archived")});
    panel.toggleOption(QStringLiteral("archived"));
    EXPECT_TRUE(panel.values().find(QStringLiteral("status"))->isEmpty());

    // Range fields start from the stored bound and keep their text across sections.
    panel.selectSection(2);
    EXPECT_EQ(panel.rangeText(QStringLiteral("max")), QStringLiteral("200"));
    panel.setRangeText(QStringLiteral("min"), QStringLiteral(" 10 "));
    panel.setRangeText(QStringLiteral("max"), QString());
    panel.selectSection(0);
    panel.selectSection(2);
    EXPECT_EQ(panel.rangeText(QStringLiteral("min")), QStringLiteral(" 10 "));
    EXPECT_EQ(*panel.values().find(QStringLiteral("price")), QStringList{QStringLiteral("min:10")});

    // Reset returns to the defaults and empties the range fields; the page's
    // values never changed.
    panel.reset();
    EXPECT_TRUE(panel.rangeText(QStringLiteral("min")).isEmpty());
    EXPECT_EQ(*panel.values().find(QStringLiteral("sort")), QStringList{QStringLiteral("company_asc")});
    EXPECT_FALSE(panel.values().find(QStringLiteral("status")));
    EXPECT_EQ(*page.find(QStringLiteral("price")), QStringList{QStringLiteral("max:200")});
}

QCoro::Task<void> openInto(QWidget *window, std::optional<std::optional<FilterValues>> *got)
{
    QList<FilterSection> sections;
    sections.append(statusSection());
    std::optional<FilterValues> answer = co_await showListFilters(window, defaults(), sections, defaults());
    *got = std::move(answer);
}

TEST(ListFiltersDialog, AnswersOnApplyOnly)
{
    PvMotion::setReduced(true);
    QWidget window;
    window.resize(1100, 800);
    window.show();
    struct Row
    {
        const char *button;
        bool answered;
    };
    for (const Row &row : std::vector<Row>{{"Appliquer", true}, {"Annuler", false}}) {
        SCOPED_TRACE(row.button);
        std::optional<std::optional<FilterValues>> got;
        detach(openInto(&window, &got), QStringLiteral("test filters"));
        QCoreApplication::processEvents();
        auto *panel = PvOverlayHost::of(&window)->top()->findChild<ListFiltersPanel *>();
        ASSERT_NE(panel, nullptr);
        panel->toggleOption(QStringLiteral("active"));
        for (auto *b : panel->findChildren<PvButton *>())
            if (b->label() == QString::fromUtf8(row.button))
                QTest::mouseClick(b, Qt::LeftButton);
        for (int i = 0; i < 50 && !got; ++i)
            QTest::qWait(5);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->has_value(), row.answered);
        if (row.answered) {
            EXPECT_EQ(*(*got)->find(QStringLiteral("status")), QStringList{QStringLiteral("active")});
        }
    }
}

TEST(ListChrome, MeasuresFollowTheWindow)
{
    for (const auto &[width, pad] : std::vector<std::pair<int, int>>{{1280, 24}, {1024, 24}, {1023, 16}, {768, 16}, {767, 8}}) {
        SCOPED_TRACE(width);
        EXPECT_EQ(listPagePadding(width), pad);
    }
    for (const auto &[width, filter] : std::vector<std::pair<int, int>>{{1200, 188}, {600, 120}, {2000, 200}}) {
        SCOPED_TRACE(width);
        EXPECT_EQ(SearchFilterRow::filterWidthFor(width), filter);
    }
    struct Home
    {
        const char *path;
        bool reachable;
        const char *message;
        bool offered;
    };
    const std::vector<Home> homes = {{"/dashboard", false, "Connexion impossible. Vérifiez votre réseau.", false},
                                     {"/customers", false, "Erreur serveur (500).", true},
                                     {"/customers", true, "Erreur serveur (500).", false},
                                     {"/customers", true, "Connexion impossible. Vérifiez votre réseau.", true}};
    for (const Home &h : homes) {
        SCOPED_TRACE(std::string(h.path) + " " + h.message);
        EXPECT_EQ(ListErrorState::homeRelevant(QString::fromUtf8(h.path), h.reachable, QString::fromUtf8(h.message)), h.offered);
    }
    ListHeaderCardOptions bare;
    bare.title = QStringLiteral("Clients");
    EXPECT_FALSE(ListHeaderCard(bare).hasToolbar());
}

TEST(ToolbarButton, CompactLabelCountAndDelayedTooltip)
{
    pv::test::FakeClock clock;
    QWidget window;
    auto *compact = new ToolbarButton({QStringLiteral("Colonnes"), PvIconData{0xE8EC}, [] {}, false, false, 0,
                                       std::nullopt, true, QStringLiteral("Choisir les colonnes du tableau")},
                                      &window);
    auto *plain = new ToolbarButton({QStringLiteral("Exporter"), PvIconData{0xE2C4}, [] {}}, &window);
    for (const auto &[width, shown] : std::vector<std::pair<int, bool>>{{900, true}, {899, false}}) {
        SCOPED_TRACE(width);
        window.resize(width, 200);
        EXPECT_EQ(compact->labelShown(), shown);
        EXPECT_TRUE(plain->labelShown());
    }
    const QSize bare = plain->sizeHint();
    plain->setCount(0);
    EXPECT_EQ(plain->sizeHint(), bare);
    plain->setCount(3);
    EXPECT_GT(plain->sizeHint().width(), bare.width());

    window.show();
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(compact, &enter);
    clock.advance(std::chrono::milliseconds(599));
    pv::test::FakeClock::settle();
    EXPECT_FALSE(compact->tooltipShown());
    clock.advance(std::chrono::milliseconds(1));
    pv::test::FakeClock::settle();
    EXPECT_TRUE(compact->tooltipShown());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(compact, &leave);
    EXPECT_FALSE(compact->tooltipShown());
    // A short hover shows nothing.
    QCoreApplication::sendEvent(compact, &enter);
    clock.advance(std::chrono::milliseconds(300));
    QCoreApplication::sendEvent(compact, &leave);
    clock.advance(std::chrono::milliseconds(600));
    pv::test::FakeClock::settle();
    EXPECT_FALSE(compact->tooltipShown());
}

// The list chrome and the filter dialog, light and dark, wide and narrow, as
// PNG files beside the test executable (gallery_partykit/).
TEST(ListChromeGallery, ChromeAndFilterDialog)
{
    PvMotion::setReduced(true);
    PvFonts::loadBundled();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_partykit");
    QDir().mkpath(folder);
    FilterValues active = defaults();
    active.set(QStringLiteral("status")) = {QStringLiteral("active")};
    active.set(QStringLiteral("price")) = {QStringLiteral("min:100"), QStringLiteral("max:5000")};
    const QList<FilterSection> sections = {sortSection(), statusSection(), vatSection(6), priceSection()};
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        const PvTheme &theme = PvTheme::forDark(dark);
        for (const auto &[name, size] : std::vector<std::pair<QString, QSize>>{{QStringLiteral("wide"), QSize(1280, 800)},
                                                                               {QStringLiteral("narrow"), QSize(390, 844)}}) {
            const QString suffix = QLatin1Char('_') + name + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"));
            SCOPED_TRACE(suffix.toStdString());
            QScrollArea page;
            page.setWidgetResizable(true);
            page.resize(size);
            auto *body = new QWidget;
            body->setAutoFillBackground(true);
            QPalette pal = body->palette();
            pal.setColor(QPalette::Window, theme.background);
            body->setPalette(pal);
            auto *col = new QVBoxLayout(body);
            const int pad = listPagePadding(size.width());
            col->setContentsMargins(pad, pad, pad, 72 + pad);
            col->setSpacing(PvSpace::s4);
            ListHeaderCardOptions h;
            h.icon = PvIconData{0xE7EF};
            h.title = QStringLiteral("Clients");
            h.subtitle = QStringLiteral("Gérez vos clients et leurs coordonnées");
            h.tinted = true;
            h.leading = {new ToolbarButton({QStringLiteral("Exporter"), PvIconData{0xE2C4}, [] {}, true}),
                         new ToolbarButton({QStringLiteral("Importer"), PvIconData{0xE2C6}, [] {}}),
                         new ToolbarButton({QStringLiteral("Colonnes"), PvIconData{0xE8EC}, [] {}, false, false, 0,
                                            std::nullopt, true, QStringLiteral("Choisir les colonnes du tableau")}),
                         new ToolbarGroup({new ToolbarButton({QStringLiteral("Sélection"), PvIconData{0xE834}, [] {},
                                                              false, true, 3, std::nullopt, true})})};
            PvButtonOptions primary;
            primary.icon = PvIconData{0xE145};
            primary.color = PvFixed::color(PvFixed::deepPurple);
            primary.pill = true;
            h.trailing = {new PvButton(QStringLiteral("Nouveau client"), [] {}, primary)};
            col->addWidget(new ListHeaderCard(h));
            col->addWidget(new SearchFilterRow(QStringLiteral("Rechercher un client..."), [](const QString &) {}, [] {},
                                               activeFilterTotal(sections, active)));
            col->addWidget(new FilterTagsStrip(filterTags(sections, active), [](const FilterTag &) {}));
            col->addWidget(new PaginationCard(2, 25, 132, [](int) {}, [](int) {}));
            col->addWidget(new ListErrorState(QStringLiteral("Connexion impossible. Vérifiez votre réseau."),
                                              QStringLiteral("Chargement impossible"), [] {}, [] {}));
            col->addStretch(1);
            page.setWidget(body);
            page.show();
            QCoreApplication::processEvents();
            EXPECT_TRUE(page.grab().save(QDir(folder).filePath(QStringLiteral("list_chrome") + suffix + QStringLiteral(".png"))));

            QWidget window;
            window.resize(size);
            window.setAutoFillBackground(true);
            window.setPalette(pal);
            window.show();
            detach(showListFilters(&window, defaults(), sections, active), QStringLiteral("gallery filters"));
            QCoreApplication::processEvents();
            auto *panel = PvOverlayHost::of(&window)->top()->findChild<ListFiltersPanel *>();
            ASSERT_NE(panel, nullptr);
            panel->selectSection(2);
            QTest::qWait(20);
            EXPECT_TRUE(window.grab().save(QDir(folder).filePath(QStringLiteral("filter_dialog") + suffix + QStringLiteral(".png"))));
            PvOverlayEntry::popFrom(panel, std::nullopt);
            QCoreApplication::processEvents();
        }
    }
    PvThemeHost::instance().apply(false);
}

} // namespace list_chrome_test
