#include "editor_fixture.h"
#include "features/documents/form/document_draft_store.h"
#include "features/documents/form/document_form_controller.h"
#include "features/documents/form/editor_layout.h"
#include "features/documents/form/line_cells.h"
#include "features/documents/form/lines_card.h"
#include "ui/components/text_field.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollArea>

#include <limits>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::documents;
using namespace std::chrono_literals;

namespace {

class LinesCardTest : public test::EditorFixture
{
protected:
    LinesCard &card(DocumentFormController &c, int width)
    {
        window = std::make_unique<QWidget>();
        auto *box = new QVBoxLayout(window.get());
        box->setContentsMargins(0, 0, 0, 0);
        auto *made = new LinesCard(c, [this] { ++saves; }, window.get());
        box->addWidget(made);
        box->addStretch(1);
        window->resize(width, 700);
        window->show();
        QTest::qWait(10);
        return *made;
    }
    int saves = 0;
};

// Typing changes a row's own cells; reordering moves the same row widgets.
TEST_F(LinesCardTest, RowsAreKeptByLineAndMovedOnReorder)
{
    auto &c = loaded(DocumentTypeMeta::invoices());
    c.addLine(LineKind::product);
    c.addLine(LineKind::section);
    auto &lines = card(c, 1200);
    ASSERT_EQ(lines.rows().size(), c.lines.size());
    QList<LineRow *> before = lines.rows();
    LineRow *first = before.first();
    ASSERT_NE(first->titleField(), nullptr);
    QLineEdit *input = first->titleField()->input();
    input->setFocus();
    QTest::keyClicks(input, QStringLiteral("Conseil"));
    EXPECT_EQ(c.lines.first()->title.text(), QStringLiteral("Conseil"));
    EXPECT_EQ(lines.rows(), before) << "a keystroke rebuilt rows";
    EXPECT_EQ(first->titleField()->input(), input);
    EXPECT_TRUE(input->hasFocus());

    c.moveLine(0, c.lines.size() - 1);
    QList<LineRow *> after = lines.rows();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.indexOf(first), c.lines.indexOf(first->line())) << "the moved line kept its row";
    EXPECT_NE(after, before);
    for (int i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after.at(i)->line(), c.lines.at(i));
    }
    const qint64 removed = c.lines.first()->uid;
    c.removeLine(c.lines.first());
    QTest::qWait(5);
    EXPECT_EQ(lines.rowFor(removed), nullptr);
    EXPECT_EQ(lines.rows().size(), c.lines.size());
    EXPECT_EQ(lines.rowFor(first->line()->uid), first);

    // Ctrl+Enter in a row saves.
    QTest::keyClick(first, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(saves, 1);
}

TEST_F(LinesCardTest, WidthClassFollowsTheCardsOwnWidth)
{
    struct Row
    {
        int width;
        LinesWidthClass expected;
        bool header;
    };
    const Row rows[] = {{619, LinesWidthClass::compact, false}, {620, LinesWidthClass::stacked, false},
                        {919, LinesWidthClass::stacked, false}, {920, LinesWidthClass::wide, true}};
    auto &c = loaded(DocumentTypeMeta::invoices());
    c.addLine(LineKind::product);
    auto &lines = card(c, 1200);
    const QList<LineRow *> made = lines.rows();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.width);
        EXPECT_EQ(LinesCard::widthClassFor(row.width), row.expected);
        window->resize(row.width, 700);
        QTest::qWait(5);
        ASSERT_EQ(lines.width(), row.width);
        EXPECT_EQ(lines.widthClass(), row.expected);
        EXPECT_EQ(lines.showsHeader(), row.header);
        EXPECT_EQ(lines.inlineTotals()->isVisible(), row.expected == LinesWidthClass::compact);
        for (LineRow *r : lines.rows())
            EXPECT_EQ(r->widthClass(), row.expected);
        EXPECT_EQ(lines.rows(), made) << "a width change rebuilt rows";
    }
}

TEST_F(LinesCardTest, QuantityColumnAndGlobalDiscount)
{
    auto &c = loaded(DocumentTypeMeta::invoices());
    // The form always keeps a line: leave it a section title alone.
    c.addLine(LineKind::section);
    while (c.lines.size() > 1)
        c.removeLine(c.lines.first());
    auto &lines = card(c, 1200);
    EXPECT_FALSE(lines.showsQuantity());
    LineDraft *product = lines.append(int(LineKind::product));
    ASSERT_NE(product, nullptr);
    EXPECT_TRUE(lines.showsQuantity());
    EXPECT_TRUE(lines.rowFor(product->uid)->titleField()->input()->hasFocus());

    c.setAdvancedMode(true);
    EXPECT_TRUE(lines.discountBar()->isVisible());
    auto *field = lines.discountBar()->findChild<PvTextField *>(QStringLiteral("globalDiscount"));
    ASSERT_NE(field, nullptr);
    struct Row
    {
        const char *typed;
        QString discount;
        bool refused;
    };
    const Row rows[] = {{"10", QStringLiteral("10"), false},
                        {"12,5", QStringLiteral("12,5"), false},
                        {"150", QStringLiteral("100"), false},
                        {"douze", QStringLiteral("100"), true},
                        {"", QString(), false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.typed);
        field->input()->setText(QString::fromUtf8(row.typed));
        QTest::keyClick(field->input(), Qt::Key_Return);
        EXPECT_EQ(product->discount.text(), row.discount);
        EXPECT_EQ(!lines.discountError().isEmpty(), row.refused);
    }
}

TEST(EditorLayout, SplitAndColumnBoundaries)
{
    struct Row
    {
        int width;
        bool preview;
        bool split;
        bool twoColumns;
    };
    const Row rows[] = {{949, true, false, false},   {950, true, true, false},   {1639, false, false, false},
                        {1640, false, false, true},  {1700, true, true, false},  {3000, true, true, true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.width);
        const EditorLayout l = EditorLayout::of(row.width, row.preview, 0.55);
        EXPECT_EQ(l.split, row.split);
        EXPECT_EQ(l.twoColumns, row.twoColumns);
    }
    // The form keeps 560 and the preview 390 whatever the ratio asks.
    EXPECT_EQ(EditorLayout::of(1400, true, 0.55).formWidth, 770);
    EXPECT_EQ(EditorLayout::of(960, true, 0.55).formWidth, 560);
    EXPECT_EQ(EditorLayout::of(960, true, 0.8).formWidth, 570);
}

} // namespace

namespace {

class EditorLayoutPage : public test::EditorFixture
{
};

// The page follows its width: the split from 950 with the preview open, the
// summary beside the cards from 1640 of form width.
TEST_F(EditorLayoutPage, PageSplitsAndShowsColumnsByWidth)
{
    struct Row
    {
        int width;
        bool split;
        bool twoColumns;
    };
    const Row rows[] = {{1100, true, false}, {1700, true, false}, {1688, false, true}, {1687, false, false}};
    auto &p = openPage(std::nullopt, 1700, 1000);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.width);
        p.setPreview(row.split, false);
        window->resize(row.width, 1000);
        QTest::qWait(5);
        EXPECT_EQ(p.splitShown(), row.split);
        EXPECT_EQ(p.twoColumns(), row.twoColumns);
    }
    // Ctrl+P closes and opens the preview; the choice is remembered.
    p.setPreview(false);
    window->activateWindow();
    p.linesCard()->setFocus();
    QTest::keyClick(p.linesCard(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(p.previewOpen());
    EXPECT_TRUE(DocumentDraftStore::previewOpen());
}

} // namespace

namespace {

// Appending makes one row only. Rebuilding every row would cost some twenty
// times more on 200 lines than on 10; Qt's own layout and paint walks over the
// existing rows stay near twice. The bound leaves room for a loaded machine;
// the figures are printed for the record (bench/ measures the same).
TEST(LinesCardCost, AppendDoesNotGrowWithTheLines)
{
    PvMotion::setReduced(true);
    const auto appendCost = [](int count) {
        DocumentFormController c(DocumentTypeMeta::invoices(), std::nullopt, std::nullopt);
        for (int i = 0; i < count; ++i)
            c.addProductLine()->title.setText(QStringLiteral("Article %1").arg(i));
        QScrollArea window;
        window.setWidgetResizable(true);
        window.setWidget(new LinesCard(c, {}));
        window.resize(1200, 800);
        window.show();
        QCoreApplication::processEvents();
        qint64 best = std::numeric_limits<qint64>::max();
        for (int round = 0; round < 15; ++round) {
            QElapsedTimer timer;
            timer.start();
            LineDraft *line = c.addLine(LineKind::product);
            QCoreApplication::processEvents();
            best = std::min(best, timer.nsecsElapsed());
            c.removeLine(line);
            QCoreApplication::processEvents();
        }
        return best;
    };
    appendCost(10); // warms the caches of fonts and styles
    const qint64 small = appendCost(10);
    const qint64 large = appendCost(200);
    std::printf("append a line: 10 lines %.1f us, 200 lines %.1f us, ratio %.2f\n", small / 1000.0, large / 1000.0,
                double(large) / double(small));
    EXPECT_LE(large, 4 * small);
}

} // namespace
