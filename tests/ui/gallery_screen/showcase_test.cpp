#include "../components/component_test_support.h"

#include "core/async/detach.h"
#include "theme/pv_theme_controller.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/modal.h"
#include "ui/components/toast.h"
#include "ui/components/toggles.h"
#include "ui/gallery_screen/gallery_layout.h"
#include "ui/gallery_screen/gallery_money.h"
#include "ui/gallery_screen/pv_gallery.h"
#include "ui/views/date_range/date_range.h"
#include "ui/views/layout/layout_primitives.h"
#include "ui/components/select.h"
#include "ui/views/pagination/pagination.h"
#include "ui/views/table/data_table.h"

#include <QScrollArea>
#include <map>

namespace pv::test {

namespace {

class MemoryThemePrefs : public PvThemePrefs
{
public:
    std::map<QString, QString> values;
    QCoro::Task<std::optional<QString>> getString(QString key) override
    {
        auto it = values.find(key);
        co_return it == values.end() ? std::nullopt : std::optional<QString>(it->second);
    }
    QCoro::Task<void> setString(QString key, QString value) override
    {
        values[key] = value;
        co_return;
    }
};

// The labels of the toasts on screen, oldest first.
QStringList toastMessages()
{
    QStringList messages;
    for (const auto &toast : PvToast::list())
        messages << toast->message;
    return messages;
}

} // namespace

TEST(ShowcaseMoney, GroupsWithPlainSpacesAndRoundsAsWritten)
{
    const std::pair<double, const char *> money[] = {
        {0, "0,00 €"},          {999.999, "1 000,00 €"}, {1234567.891, "1 234 567,89 €"},
        {1306.8, "1 306,80 €"}, {42.1, "42,10 €"},       {6490.22, "6 490,22 €"},
        {254.92, "254,92 €"},   {-1306.8, "-1 306,80 €"}};
    for (const auto &[amount, text] : money) {
        SCOPED_TRACE(amount);
        EXPECT_EQ(pvGalleryMoney(amount), QString::fromUtf8(text));
    }
    const std::pair<double, const char *> whole[] = {{999.5, "1 000 €"}, {4924.7, "4 925 €"}, {5287.7, "5 288 €"},
                                                     {193, "193 €"},      {0.5, "1 €"},        {-2.5, "-3 €"},
                                                     {1560.9, "1 561 €"}};
    for (const auto &[amount, text] : whole) {
        SCOPED_TRACE(amount);
        EXPECT_EQ(pvGalleryMoneyInt(amount), QString::fromUtf8(text));
    }
}

class ShowcaseTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        controller = std::make_unique<PvThemeController>(&prefs);
        PvThemeHost::instance().follow(controller.get());
    }
    void TearDown() override
    {
        PvToast::discardAll();
        page = nullptr;
        WindowTest::TearDown();
        PvThemeHost::instance().follow(nullptr);
        controller.reset();
        PvThemeHost::instance().apply(false);
    }
    PvGallery *open(int width, int height = 900)
    {
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        page = new PvGallery(*controller);
        layout->addWidget(page);
        resize(width, height);
        settle();
        return page;
    }
    // Lets the page rebuild the sections a change touched.
    static void rebuilt()
    {
        QApplication::processEvents();
        settle();
    }
    MemoryThemePrefs prefs;
    std::unique_ptr<PvThemeController> controller;
    PvGallery *page = nullptr;
};

TEST_F(ShowcaseTest, FrameHasTheEighteenSectionsPaddingAndNoticeByWidth)
{
    EXPECT_EQ(PvGallery::sectionTitles().size(), 18);
    EXPECT_EQ(PvGallery::sectionTitles().front(), QStringLiteral("Buttons"));
    EXPECT_EQ(PvGallery::sectionTitles().back(), QStringLiteral("Auth (zeltra)"));
    struct Row
    {
        int width;
        int padding;
        bool notice;
    };
    open(1200);
    for (const Row &row : {Row{1200, 32, true}, Row{800, 32, true}, Row{390, 16, false}}) {
        SCOPED_TRACE(row.width);
        resize(row.width, 900);
        settle();
        EXPECT_EQ(page->sidePadding(), row.padding);
        EXPECT_EQ(page->notice()->isVisible(), row.notice);
        for (int i = 0; i < 18; ++i)
            EXPECT_NE(page->sectionContent(i), nullptr) << i;
    }
}

TEST_F(ShowcaseTest, NoticeConfiguresWithAToastAndLeavesOnLaterOrClose)
{
    for (const QString &how : {QStringLiteral("Plus tard"), QStringLiteral("close")}) {
        SCOPED_TRACE(how.toStdString());
        open(1200);
        PvFloatingNotice *notice = page->notice();
        ASSERT_TRUE(notice->isVisible());
        for (PvButton *b : notice->findChildren<PvButton *>()) {
            if (b->label() == QStringLiteral("Configurer"))
                click(b);
        }
        EXPECT_TRUE(toastMessages().contains(QStringLiteral("Configurer")));
        EXPECT_TRUE(notice->isVisible());
        QWidget *dismiss = notice->closeButton();
        if (how != QLatin1String("close")) {
            for (PvButton *b : notice->findChildren<PvButton *>())
                if (b->label() == how)
                    dismiss = b;
        }
        click(dismiss);
        EXPECT_FALSE(page->state().noticeShown);
        EXPECT_FALSE(notice->isVisible());
        resize(1300, 900);
        EXPECT_FALSE(notice->isVisible());
        delete page;
        delete window->layout();
        PvToast::discardAll();
    }
}

// From the system mode the switch shows off and turns dark; then it moves
// between dark and light, never back to the system mode.
TEST_F(ShowcaseTest, DarkSwitchFlipsTheApplicationThroughTheController)
{
    detach(controller->setMode(PvThemeMode::system), QStringLiteral("test theme"));
    settle();
    open(1200);
    PvSwitch *dark = page->darkSwitch();
    EXPECT_FALSE(dark->value());
    const PvThemeMode expected[] = {PvThemeMode::dark, PvThemeMode::light, PvThemeMode::dark};
    for (const PvThemeMode mode : expected) {
        click(dark);
        rebuilt();
        EXPECT_EQ(controller->mode(), mode);
        EXPECT_EQ(dark->value(), mode == PvThemeMode::dark);
        EXPECT_EQ(PvTheme::of(page).isDark, mode == PvThemeMode::dark);
    }
}

TEST_F(ShowcaseTest, SimplifiedModeSwitchesMoveTogetherInOppositePositions)
{
    open(1200);
    auto switches = [this] {
        return page->sectionContent(3)->findChildren<PvSwitch *>(QStringLiteral("simplified"));
    };
    ASSERT_EQ(switches().size(), 2);
    for (int which : {0, 1, 0}) {
        SCOPED_TRACE(which);
        const bool before = page->state().simplifiedMode;
        click(switches()[which]);
        rebuilt();
        EXPECT_EQ(page->state().simplifiedMode, !before);
        const auto now = switches();
        EXPECT_NE(now[0]->value(), now[1]->value());
        EXPECT_EQ(now[0]->value(), page->state().simplifiedMode);
    }
    // The indeterminate checkbox keeps its mark.
    for (PvCheckbox *box : page->sectionContent(3)->findChildren<PvCheckbox *>()) {
        if (box->accessibleName() == QStringLiteral("Indéterminé")) {
            click(box);
            EXPECT_FALSE(box->value().has_value());
        }
    }
}

// At 1024 px of width the three list cards stand side by side; at 1023 they
// are stacked, 40 px between the last of them and the zones card.
TEST(ShowcaseLists, CardsSideBySideFrom1024)
{
    for (const int width : {1024, 1023}) {
        SCOPED_TRACE(width);
        QList<QWidget *> cards;
        for (int i = 0; i < 3; ++i) {
            auto *card = new QWidget;
            card->setFixedHeight(300);
            cards << card;
        }
        auto *zones = new QWidget;
        zones->setFixedHeight(300);
        auto *bottom = new QWidget;
        bottom->setFixedHeight(100);
        PvGalleryListsBlock block(cards, zones, bottom);
        block.resize(width, 2000);
        block.show();
        QApplication::processEvents();
        block.resize(width, 2001);
        QApplication::processEvents();
        const bool side = width >= 1024;
        EXPECT_EQ(block.sideBySide(), side);
        if (side) {
            EXPECT_EQ(cards[0]->y(), cards[2]->y());
            EXPECT_NEAR(cards[0]->width(), (width - 40) / 3.0, 1);
            EXPECT_EQ(zones->y() - cards[0]->geometry().bottom() - 1, 20);
        } else {
            EXPECT_LT(cards[0]->y(), cards[1]->y());
            EXPECT_EQ(cards[0]->width(), width);
            EXPECT_EQ(zones->y() - cards[2]->geometry().bottom() - 1, 40);
        }
    }
}

TEST_F(ShowcaseTest, TableStoresSelectionAndSortAndRowTapsToast)
{
    open(1280, 900);
    auto table = [this] { return page->sectionContent(11)->findChild<PvDataTable *>(QStringLiteral("invoices")); };
    ASSERT_TRUE(table());
    table()->selectAll();
    rebuilt();
    EXPECT_EQ(page->state().selectedRows.size(), 6);
    for (const char *number : {"F2026-0014", "F2026-0013", "F2026-0012", "F2026-0011", "F2026-0010", "F2026-0009"})
        EXPECT_TRUE(page->state().selectedRows.contains(QVariant(QString::fromLatin1(number)))) << number;
    table()->clickHeader(0);
    rebuilt();
    ASSERT_TRUE(page->state().tableSort);
    const PvSort first = *page->state().tableSort;
    table()->clickHeader(0);
    rebuilt();
    ASSERT_TRUE(page->state().tableSort);
    EXPECT_EQ(page->state().tableSort->key, first.key);
    EXPECT_NE(page->state().tableSort->ascending, first.ascending);
    // The rows keep their order whatever the sort.
    EXPECT_EQ(table()->keyOf(table()->options().rows.front()), QVariant(QStringLiteral("F2026-0014")));
    table()->clickRow(0, {});
    EXPECT_TRUE(toastMessages().contains(QStringLiteral("Ouvrir F2026-0014")));

    // Page 3, then the size 50: the size is stored and the page goes back to 1.
    auto pager = [&] { return page->sectionContent(11)->findChildren<PvPagination *>().front(); };
    click(pager()->navigation()->findChild<QWidget *>(QStringLiteral("page-3")));
    rebuilt();
    EXPECT_EQ(page->state().tablePage, 3);
    pager()->sizeSelect()->open();
    settle();
    ASSERT_NE(top(), nullptr);
    const auto options = top()->findChildren<QWidget *>(QStringLiteral("pvSelectOption"));
    ASSERT_EQ(options.size(), 4);
    click(options[1]);
    rebuilt();
    EXPECT_EQ(page->state().tablePageSize, 50);
    EXPECT_EQ(page->state().tablePage, 1);
}

TEST_F(ShowcaseTest, DangerConfirmationToastsItsAnswer)
{
    open(1200);
    const std::pair<bool, const char *> rows[] = {{true, "Supprimé"}, {false, "Annulé"}};
    for (const auto &[confirm, toast] : rows) {
        SCOPED_TRACE(toast);
        PvToast::discardAll();
        for (PvButton *b : page->sectionContent(13)->findChildren<PvButton *>())
            if (b->label() == QStringLiteral("Confirm danger"))
                click(b);
        settle();
        ASSERT_NE(top(), nullptr);
        const QString wanted = confirm ? QStringLiteral("Supprimer") : QStringLiteral("Annuler");
        PvButton *answer = nullptr;
        for (PvButton *b : top()->findChildren<PvButton *>())
            if (b->label() == wanted)
                answer = b;
        ASSERT_NE(answer, nullptr);
        click(answer);
        rebuilt();
        EXPECT_TRUE(toastMessages().contains(QString::fromUtf8(toast))) << toastMessages().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(ShowcaseTest, WalletCannotBeChosenAndOtherEntriesMoveTheSelection)
{
    open(1280);
    auto nav = [this] { return page->sectionContent(16)->findChild<PvSettingsNav *>(QStringLiteral("settingsNav")); };
    auto item = [&](const QString &id) { return nav()->findChild<QWidget *>(QStringLiteral("nav-") + id); };
    const std::pair<const char *, const char *> rows[] = {{"wallet", "general"}, {"bce", "bce"}, {"wallet", "bce"}};
    for (const auto &[id, selected] : rows) {
        SCOPED_TRACE(id);
        QWidget *target = item(QString::fromLatin1(id));
        ASSERT_NE(target, nullptr);
        click(target);
        rebuilt();
        EXPECT_EQ(page->state().settingsEntry, QString::fromLatin1(selected));
        EXPECT_EQ(nav()->selectedId(), QString::fromLatin1(selected));
    }
}

// A range applied in the inline picker reaches the bound buttons of the date
// section and the button of the dashboard header.
TEST_F(ShowcaseTest, DateRangeIsSharedByTheButtonsAndThePicker)
{
    open(1280);
    auto *picker = page->sectionContent(15)->findChild<PvDateRangePicker *>();
    ASSERT_TRUE(picker);
    picker->pickPreset(PvDatePreset::lastMonth);
    ASSERT_TRUE(picker->start() && picker->end());
    const PvOptionalRange expected = PvDateRange{*picker->start(), *picker->end()};
    EXPECT_NE(expected, page->state().dateRange);
    QWidget *apply = picker->findChild<QWidget *>(QStringLiteral("apply"));
    ASSERT_TRUE(apply);
    click(apply);
    rebuilt();
    EXPECT_EQ(page->state().dateRange, expected);
    const auto bound = page->sectionContent(15)->findChildren<PvDateRangeButton *>(QStringLiteral("boundRange"));
    ASSERT_EQ(bound.size(), 2);
    for (auto *button : bound)
        EXPECT_EQ(button->range(), expected);
    auto *header = page->sectionContent(4)->findChild<PvDateRangeButton *>();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->range(), expected);
}

} // namespace pv::test
