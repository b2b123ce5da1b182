#include "ui/components/component_test_support.h"

#include "ui/components/select.h"
#include "ui/views/pagination/pagination.h"

namespace pv::test {
namespace {

TEST(Pagination, RowsShownAndPageCount)
{
    struct Case
    {
        int page, size, total, from, to, pages;
    };
    const Case cases[] = {
        {1, 25, 0, 0, 0, 1},       // nothing: 0 to 0 of 0, a single page
        {6, 25, 137, 126, 137, 6}, // last partial page
        {1, 25, 50, 1, 25, 2},
        {1, 25, 25, 1, 25, 1},
        {3, 0, 5, 3, 3, 5},        // a size below 1 counts as 1, never a division by zero
        {0, 10, 30, 1, 10, 3},     // a page below 1 counts as page 1
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.page << "/" << c.size << "/" << c.total);
        const PvPageMath m(c.page, c.size, c.total);
        EXPECT_EQ(m.from(), c.from);
        EXPECT_EQ(m.to(), c.to);
        EXPECT_EQ(m.pageCount(), c.pages);
    }
}

TEST(Pagination, PageWindowFillsLoneGapsAndMarksLongerOnes)
{
    EXPECT_EQ(pvPageWindow(1, 20), (QList<int>{1, 2, 3, 0, 20}));
    EXPECT_EQ(pvPageWindow(5, 20), (QList<int>{1, 2, 3, 4, 5, 6, 7, 0, 20}));
    EXPECT_EQ(pvPageWindow(10, 20), (QList<int>{1, 0, 8, 9, 10, 11, 12, 0, 20}));
    EXPECT_EQ(pvPageWindow(6, 6), (QList<int>{1, 0, 4, 5, 6}));
    EXPECT_EQ(pvPageWindow(1, 2), (QList<int>{1, 2}));
}

class PaginationTest : public WindowTest
{
};

TEST_F(PaginationTest, NavigationCallsTheOwnerAndSinglePagesShowNone)
{
    QList<int> asked;
    PvPaginationOptions o;
    o.onPage = [&](int p) { asked << p; };
    o.pageSizes = {25, 50, 100, 500};
    auto *pager = new PvPagination(6, 25, 137, o, window.get());
    pager->resize(900, 60);
    pager->show();
    settle();
    EXPECT_EQ(pager->rangeText(), QStringLiteral("Affichage de 126 à 137 sur 137 résultats"));
    ASSERT_TRUE(pager->navigation()->isVisible());
    QWidget *next = nullptr, *previous = nullptr, *first = nullptr;
    for (auto *w : pager->navigation()->findChildren<QWidget *>()) {
        if (w->toolTip() == QStringLiteral("Suivant"))
            next = w;
        if (w->toolTip() == QStringLiteral("Précédent"))
            previous = w;
        if (w->toolTip() == QStringLiteral("Première page"))
            first = w;
    }
    ASSERT_TRUE(next && previous && first);
    click(next); // disabled on the last page
    click(previous);
    click(first);
    click(pager->navigation()->findChild<QWidget *>(QStringLiteral("page-4")));
    EXPECT_EQ(asked, (QList<int>{5, 1, 4}));

    pager->setState(1, 25, 25);
    settle();
    EXPECT_FALSE(pager->navigation()->isVisible());
    EXPECT_TRUE(pager->singlePageLabel()->isVisible());
}

TEST_F(PaginationTest, SizeSelectChangesNothingWithoutItsCallback)
{
    auto *pager = new PvPagination(1, 25, 80, {}, window.get());
    pager->show();
    settle();
    pager->sizeSelect()->open();
    settle();
    EXPECT_TRUE(pager->sizeSelect()->isOpen());
    EXPECT_EQ(pager->sizeSelect()->value()->toInt(), 25);

}

TEST_F(PaginationTest, CardIsEmptyWithoutRows)
{
    auto *empty = new PaginationCard(1, 25, 0, nullptr, nullptr, window.get());
    EXPECT_EQ(empty->pagination(), nullptr);
    EXPECT_EQ(empty->sizeHint().height(), 0);
    auto *card = new PaginationCard(2, 10, 95, nullptr, nullptr, window.get());
    ASSERT_NE(card->pagination(), nullptr);
    EXPECT_EQ(card->pagination()->math().pageCount(), 10);
}

} // namespace
} // namespace pv::test
