#include "ui/components/component_test_support.h"

#include "support/fake_clock.h"
#include "theme/pv_control_height.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/toast.h"
#include "ui/views/api_docs/api_docs.h"
#include "ui/views/bars/search_bars.h"
#include "ui/views/layout/layout_primitives.h"
#include "ui/views/page/page_header.h"
#include "ui/views/phone/mobile_controls.h"
#include "ui/views/phone/mobile_form_style.h"
#include "ui/views/phone/mobile_pages.h"
#include "ui/views/phone/tile_grid.h"
#include "ui/views/selection/selection_bars.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace pv::test {
namespace {

using Row = QList<PvFormCell>;

TEST(LayoutPrimitives, FormGridRowsSpansAndCollapse)
{
    EXPECT_EQ(pvFormGridRows({false, false, false, false, false}, 2),
              (QList<Row>{{{0, 1}, {1, 1}}, {{2, 1}, {3, 1}}, {{4, 1}, {-1, 1}}}));
    EXPECT_EQ(pvFormGridRows({false, true, false}, 2),
              (QList<Row>{{{0, 1}, {-1, 1}}, {{1, 2}}, {{2, 1}, {-1, 1}}}));
    EXPECT_EQ(pvFormGridColumns(560, 2, 560), 2);
    EXPECT_EQ(pvFormGridColumns(559, 2, 560), 1);
}

TEST(LayoutPrimitives, SettingsBarAndGlyphGeometry)
{
    EXPECT_EQ(PvSettingsNavBar::progressFor(-10), 0);
    EXPECT_EQ(PvSettingsNavBar::progressFor(12), 0.5);
    EXPECT_EQ(PvSettingsNavBar::progressFor(100), 1);
    EXPECT_EQ(PvSettingsNavBar::contentTop(44), 104);
    EXPECT_DOUBLE_EQ(pvSettingsGlyphSize(28, PvIconData{0xF013, PvIconData::Font::faSolid}), 12.6);
    EXPECT_DOUBLE_EQ(pvSettingsGlyphSize(28, PvIconData{0xE8B8}), 14.7);
    EXPECT_EQ(PvShellCard::sideInset(1200), 24);
    EXPECT_EQ(PvShellCard::sideInset(800), 16);
    EXPECT_EQ(PvShellCard::sideInset(400), 8);
    EXPECT_EQ(pvPageHeaderActionsWidth(700, true), 394);
    EXPECT_EQ(pvPageHeaderActionsWidth(251, false), 0);
    EXPECT_EQ(pvPageHeaderActionsWidth(305, true), 0);
}

TEST(LayoutPrimitives, LinkSpanSitsInsideARichSentenceAsPlainText)
{
    const PvTextSpan terms = PvLink::span();
    EXPECT_EQ(terms.text, QStringLiteral("conditions générales de vente"));
    EXPECT_EQ(terms.style.size, 12);
    EXPECT_EQ(terms.style.weight, 600);
    EXPECT_TRUE(terms.style.underline);
    EXPECT_EQ(terms.style.color.rgba(), 0xFF4F46E5u);

    PvTextSpan markup = terms;
    markup.text = QStringLiteral("<b>gras</b> & co");
    for (const PvTextSpan &span : {terms, markup}) {
        SCOPED_TRACE(span.text.toStdString());
        QTextDocument sentence;
        sentence.setHtml(QStringLiteral("J'accepte les ") + span.html() + QStringLiteral("."));
        EXPECT_EQ(sentence.toPlainText(), QStringLiteral("J'accepte les ") + span.text + QStringLiteral("."));
        QTextCursor inSpan(&sentence);
        inSpan.setPosition(int(QStringLiteral("J'accepte les ").size()) + 1);
        const QTextCharFormat format = inSpan.charFormat();
        EXPECT_TRUE(format.fontUnderline());
        EXPECT_EQ(format.fontWeight(), 600);
        EXPECT_EQ(format.font().pixelSize(), 12);
        EXPECT_EQ(format.foreground().color().rgba(), 0xFF4F46E5u);
        QTextCursor before(&sentence);
        before.setPosition(3);
        EXPECT_FALSE(before.charFormat().fontUnderline());
    }
}

TEST(PhoneShell, SameTitleAndGeometry)
{
    EXPECT_TRUE(PvMobileShellTitle::sameTitle(QStringLiteral("Factures"), QStringLiteral(" factures de vente")));
    EXPECT_FALSE(PvMobileShellTitle::sameTitle(QString(), QStringLiteral("Factures")));
    EXPECT_FALSE(PvMobileShellTitle::sameTitle(QStringLiteral("Clients"), QStringLiteral("Factures")));
    EXPECT_EQ(PvMobileGeometry::barBottom(47), 103);
    EXPECT_EQ(PvMobileGeometry::topInset(47), 117);
    EXPECT_EQ(PvMobileGeometry::bottomInset(34), 124);
    EXPECT_EQ(PvMobileDetailPage::listBottomPadding(true, 80.0), 148);
    EXPECT_EQ(PvMobileDetailPage::listBottomPadding(true, std::nullopt), 36);
    EXPECT_EQ(pvStatsGridRows(5, 2), (QList<QList<int>>{{0, 1}, {2, 3}, {4, -1}}));
    EXPECT_EQ(pvTileDelayMs(0), 0);
    EXPECT_EQ(pvTileDelayMs(3), 120);
    EXPECT_EQ(pvTileDelayMs(20), 480);
    EXPECT_EQ(PvMobileFormStyle::fill(PvTheme::light(), false).rgba(), QColor::fromRgba(0x06312E81).rgba());
}

class ChromeTest : public WindowTest
{
protected:
    template<typename W>
    W *place(W *w, QSize size = {390, 200})
    {
        w->setParent(window.get());
        w->resize(size);
        w->show();
        settle();
        return w;
    }
    FakeClock clock;
};

TEST_F(ChromeTest, SearchBarDebouncesAndItsPendingCallDiesWithIt)
{
    QStringList inputs, changes;
    PvSearchBarOptions o;
    o.hint = QStringLiteral("Rechercher...");
    o.onInput = [&](const QString &t) { inputs << t; };
    o.onChanged = [&](const QString &t) { changes << t; };
    auto *bar = place(new PvSearchBar(o));
    bar->input()->setFocus();
    QTest::keyClicks(bar->input(), QStringLiteral("abc"));
    EXPECT_EQ(inputs, (QStringList{"a", "ab", "abc"}));
    EXPECT_TRUE(changes.isEmpty());
    clock.advance(std::chrono::milliseconds(299));
    EXPECT_TRUE(changes.isEmpty());
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(changes, (QStringList{"abc"}));

    // Clearing cancels a pending call and reports the empty text at once.
    QTest::keyClicks(bar->input(), QStringLiteral("d"));
    bar->clear();
    EXPECT_EQ(changes, (QStringList{"abc", ""}));
    clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(changes.size(), 2);
    EXPECT_TRUE(bar->input()->hasFocus());

    QTest::keyClicks(bar->input(), QStringLiteral("e"));
    EXPECT_TRUE(bar->hasPendingChange());
    delete bar;
    clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(changes.size(), 2);
}

TEST_F(ChromeTest, ControlHeightWinsAndFilterCountsShowAsABadge)
{
    auto *search = new PvSearchBar({.hint = QStringLiteral("Rechercher...")});
    auto *none = new PvFilterButton({.count = 0});
    auto *many = new PvFilterButton({.count = 120});
    place(new PvSearchFilterBar(search, {none, many}, 40, 8), QSize(900, 60));
    EXPECT_EQ(search->height(), 40);
    EXPECT_EQ(none->height(), 40);
    EXPECT_EQ(none->badge(), nullptr);
    ASSERT_NE(many->badge(), nullptr);
    EXPECT_EQ(static_cast<PvCountBadge *>(many->badge())->text(), QStringLiteral("99+"));
    auto *bar = place(new PvSearchFilterBar(new PvSearchBar({}), {}, 46, 8, QString()), QSize(900, 60));
    EXPECT_EQ(bar->infoLine(), nullptr);
}

TEST_F(ChromeTest, SelectionBarsCountAndExplainDisabledActions)
{
    EXPECT_EQ(PvSelectionHeader::countText(0), QStringLiteral("0 sélectionné"));
    EXPECT_EQ(PvSelectionHeader::countText(1), QStringLiteral("1 sélectionné"));
    EXPECT_EQ(PvSelectionHeader::countText(2), QStringLiteral("2 sélectionnés"));
    auto *empty = place(new PvSelectionActionBar({}));
    EXPECT_EQ(empty->sizeHint(), QSize(0, 0));
    auto *bar = place(new PvSelectionActionBar(
        {{QStringLiteral("print"), PvIconData{0xE8AD}, QStringLiteral("Imprimer"), nullptr, false,
          QStringLiteral("Indisponible hors ligne")}}));
    click(bar->actionWidget(QStringLiteral("print")));
    ASSERT_FALSE(PvToast::list().empty());
    EXPECT_EQ(PvToast::list().back()->message, QStringLiteral("Indisponible hors ligne"));
    EXPECT_EQ(PvToast::list().back()->options.type, PvToastType::info);
    PvToast::discardAll();
}

TEST_F(ChromeTest, PhoneChipsSegmentsAndTiles)
{
    std::optional<QVariant> picked = QVariant(QStringLiteral("unset"));
    int calls = 0;
    const QList<PvMobileChip> chips{{QStringLiteral("all"), QStringLiteral("Tous")},
                                    {QStringLiteral("open"), QStringLiteral("Ouverts")}};
    PvMobileChips keep(chips, QVariant(QStringLiteral("all")), [&](std::optional<QVariant> v) {
        picked = v;
        ++calls;
    });
    keep.tap(0);
    EXPECT_EQ(calls, 0);
    keep.tap(1);
    EXPECT_EQ(picked, QVariant(QStringLiteral("open")));
    PvMobileChips deselect(chips, QVariant(QStringLiteral("all")), [&](std::optional<QVariant> v) { picked = v; }, true);
    deselect.tap(0);
    EXPECT_FALSE(picked);
    EXPECT_EQ(deselect.fillOf(0), pvMobileAccent(&deselect));

    int changed = 0;
    PvMobileSegmented segments(chips, QStringLiteral("all"), [&](QVariant) { ++changed; });
    segments.tap(0);
    EXPECT_EQ(changed, 0);
    segments.tap(1);
    EXPECT_EQ(changed, 1);

    QString tapped;
    auto *grid = place(new PvMobileTileGrid({{QStringLiteral("profile"), QStringLiteral("Profil"), PvIconData{0xE7FD}},
                                             {QStringLiteral("security"), QStringLiteral("Sécurité"), PvIconData{0xE897}}},
                                            [&](const QString &id) { tapped = id; }),
                                       QSize(390, 200));
    EXPECT_FALSE(grid->tiles().at(1)->entranceStarted());
    clock.advance(std::chrono::milliseconds(40));
    EXPECT_TRUE(grid->tiles().at(1)->entranceStarted());
    click(grid->tiles().at(1));
    EXPECT_EQ(tapped, QStringLiteral("security"));
}

TEST_F(ChromeTest, PhonePagesPublishTitlesForTheirDestinationOnly)
{
    auto &published = PvMobileShellTitle::published();
    published = {};
    auto *page = new QWidget;
    auto *scope = place(new PvMobileShellTitle(QStringLiteral("Ventes"), QStringLiteral("/invoices"), page));
    Q_UNUSED(scope);
    EXPECT_TRUE(PvMobileShellTitle::ownsHeader(page));
    PvMobileShellTitle::publish(page, QStringLiteral("Factures de vente"));
    EXPECT_FALSE(published.title); // written after the current event
    settle();
    EXPECT_EQ(PvMobileShellTitle::titleFor(QStringLiteral("/invoices"), QStringLiteral("Ventes")),
              QStringLiteral("Factures de vente"));
    EXPECT_EQ(PvMobileShellTitle::titleFor(QStringLiteral("/quotes"), QStringLiteral("Devis")), QStringLiteral("Devis"));
    const int writes = published.titleWrites;
    PvMobileShellTitle::publish(page, QStringLiteral("Factures de vente"));
    settle();
    EXPECT_EQ(published.titleWrites, writes); // unchanged titles never notify

    // A blank title leaves the shell's own; losing all actions clears them.
    PvMobileShellTitle::publish(page, QStringLiteral("  "));
    settle();
    EXPECT_EQ(PvMobileShellTitle::titleFor(QStringLiteral("/invoices"), QStringLiteral("Ventes")), QStringLiteral("Ventes"));
    auto *action = new QLabel(QStringLiteral("+"), window.get());
    PvMobileShellTitle::publishActions(page, {action});
    settle();
    EXPECT_EQ(PvMobileShellTitle::actionsFor(QStringLiteral("/invoices")).size(), 1);
    PvMobileShellTitle::publishActions(page, {});
    settle();
    EXPECT_TRUE(PvMobileShellTitle::actionsFor(QStringLiteral("/invoices")).isEmpty());

    // A page pushed on its own draws its own header.
    page->setProperty("pvPlainRoute", true);
    EXPECT_FALSE(PvMobileShellTitle::ownsHeader(page));
    published = {};
}

TEST_F(ChromeTest, AlertSlotGoesAfterTheChipsOrFirst)
{
    auto *chips = new PvMobileChips({}, std::nullopt, nullptr);
    auto *spacer = new QWidget;
    spacer->setProperty("pvSpacer", true);
    auto *row = new QLabel;
    EXPECT_EQ(pvAlertSlotIndex({row, chips, spacer, row}), 3);
    EXPECT_EQ(pvAlertSlotIndex({row, chips, row}), 2);
    EXPECT_EQ(pvAlertSlotIndex({row, row}), 0);
    auto *slot = new PvListAlertSlot;
    EXPECT_EQ(pvAlertSlotIndex({slot, row}), std::nullopt);
    delete chips;
    delete spacer;
    delete row;
    delete slot;
}

TEST_F(ChromeTest, PageHeaderActionsAndEmbeddedForm)
{
    auto *header = place(new PvPageHeader(QStringLiteral("Clients"),
                                          {.subtitle = QStringLiteral("Vos clients"),
                                           .icon = PvIconData{0xE7FD},
                                           .actions = {new PvButton(QStringLiteral("Nouveau client"), [] {})}}),
                         QSize(1000, 100));
    ASSERT_NE(header->actionsArea(), nullptr);
    EXPECT_FALSE(header->reduced());
    EXPECT_LE(header->actionsArea()->maximumWidth(), int(pvPageHeaderActionsWidth(1000 - 32, true)));
}

TEST_F(ChromeTest, ApiDocSectionsToggleAndReadTheirFlagOnce)
{
    auto *open = place(new ApiDocSection(PvIconData{0xE897}, QStringLiteral("Authentification"),
                                         QStringLiteral("Bearer"), new QLabel(QStringLiteral("corps")), true),
                       QSize(600, 300));
    EXPECT_TRUE(open->isOpen());
    click(open->header());
    EXPECT_FALSE(open->isOpen());
    auto *tile = place(apiDocInfoTile(QStringLiteral("URL de base"), QStringLiteral("https://api.example/v1")));
    auto *value = tile->findChild<QLabel *>(QStringLiteral("value"));
    ASSERT_NE(value, nullptr);
    EXPECT_TRUE(value->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_EQ(value->textFormat(), Qt::PlainText);
}

TEST_F(ChromeTest, SettingsNavSelectsByIdOnly)
{
    QString chosen;
    auto *nav = place(new PvSettingsNav({{QString(), QStringLiteral("Entreprise"), std::nullopt, std::nullopt, true},
                                         {QStringLiteral("identity"), QStringLiteral("Identité"), PvIconData{0xE7FD}},
                                         {QStringLiteral("bank"), QStringLiteral("Banque"), PvIconData{0xE84F}}},
                                        QStringLiteral("nothing"), [&](const QString &id) { chosen = id; }),
                      QSize(260, 300));
    ASSERT_EQ(nav->items().size(), 2);
    for (auto *item : nav->items())
        EXPECT_FALSE(item->property("selected").toBool());
    click(nav->items().at(1));
    EXPECT_EQ(chosen, QStringLiteral("bank"));
}

} // namespace
} // namespace pv::test
