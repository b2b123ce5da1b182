#include "document_form_fixture.h"
#include "features/documents/form/line_cells.h"
#include "features/documents/form/line_mode_controls.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::documents;

namespace {

// A loaded invoice with one line, its three cells in a shown window, and a
// field to move the focus to.
class LineCells : public test::DocumentFormFixture
{
protected:
    void SetUp() override
    {
        DocumentFormFixture::SetUp();
        form = &loaded(DocumentTypeMeta::invoices());
        line = form->lines.first();
        line->title.setText(QStringLiteral("Fût"));
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        price = new LinePriceField(*form, *line);
        total = new LineTotalField(*form, *line);
        discount = new LineDiscountField(*form, *line);
        elsewhere = new QLineEdit;
        for (QWidget *w : std::initializer_list<QWidget *>{price, total, discount, elsewhere})
            layout->addWidget(w);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        DocumentFormFixture::TearDown();
    }
    void type(LineCell *cell, const QString &text)
    {
        cell->input()->setFocus();
        cell->input()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(cell->input(), Qt::Key_Backspace);
        for (QChar c : text) {
            if (c.unicode() < 128) {
                QTest::keyClick(cell->input(), char(c.unicode()));
            } else {
                QTest::sendKeyEvent(QTest::Press, cell->input(), Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, cell->input(), Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }
    void blur() { elsewhere->setFocus(); }

    DocumentFormController *form = nullptr;
    LineDraft *line = nullptr;
    std::unique_ptr<QWidget> window;
    LinePriceField *price = nullptr;
    LineTotalField *total = nullptr;
    LineDiscountField *discount = nullptr;
    QLineEdit *elsewhere = nullptr;
};

} // namespace

TEST_F(LineCells, PriceCellTyping)
{
    struct Row { LinePriceMode mode; double rate; const char *typed; const char *stored; const char *shownTyping; const char *shownAfter; };
    const Row rows[] = {
        {LinePriceMode::ht, 21, "12,50", "12,5", "12,50", "12,5"},
        {LinePriceMode::ht, 21, "", "", "", ""},
        {LinePriceMode::ttc, 21, "12,10", "10", "12,10", "12,1"},
        {LinePriceMode::ttc, 21, "12,01", "9,93", "12,01", "12,01"},
        {LinePriceMode::ttc, 6, "10,6", "10", "10,6", "10,6"},
        {LinePriceMode::ht, 21, "1 250,5", "1250,5", "1 250,5", "1250,5"},
        {LinePriceMode::ht, 21, "-3", "-3", "-3", "-3"},
        {LinePriceMode::ht, 21, "12a", "12a", "12a", "12a"}, // unreadable: kept for validation
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.typed);
        form->setPriceMode(row.mode);
        line->taxRate = row.rate;
        line->setUnitHt(7);
        price->sync();
        form->dirty = false;
        type(price, QString::fromUtf8(row.typed));
        EXPECT_EQ(line->unitPrice.text(), QString::fromUtf8(row.stored));
        EXPECT_EQ(price->input()->text(), QString::fromUtf8(row.shownTyping));
        EXPECT_TRUE(form->dirty);
        blur();
        EXPECT_EQ(price->input()->text(), QString::fromUtf8(row.shownAfter));
    }
}

TEST_F(LineCells, TotalAndDiscountTyping)
{
    form->setPriceMode(LinePriceMode::ttc);
    line->quantity.setText(QStringLiteral("2"));
    type(total, QStringLiteral("121"));
    EXPECT_EQ(line->unitPrice.text(), QStringLiteral("50"));
    EXPECT_EQ(total->caption(), QStringLiteral("HT 100,00 €"));
    blur();
    EXPECT_EQ(price->input()->text(), QStringLiteral("60,5"));

    form->setPriceMode(LinePriceMode::ht);
    line->setUnitHt(100); // gross 200
    // Each keystroke is applied at once, so a refused value leaves the line
    // with what the previous keystroke gave.
    struct Row { const char *typed; bool startInEur; bool inEur; const char *stored; bool invalid; const char *shownAfter; };
    const Row rows[] = {
        {"10", false, false, "10", false, "10"},
        {"10 €", false, true, "5", false, "10"},
        {"250", true, true, "12,5", true, "25"},
        {"200 €", true, true, "100", false, "200"},
        {"150", false, false, "15", true, "15"},
        {"-5 %", false, false, "5", false, "5"},
        {"12,3456", false, false, "12,3456", false, "12,35"},
        {"1.250,5", false, false, "1.250,5", false, "1.250,5"}, // unreadable: kept for validation
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.typed);
        line->setDiscountInEur(row.startInEur);
        line->discount.clear();
        type(discount, QString::fromUtf8(row.typed));
        EXPECT_EQ(line->discountInEur(), row.inEur);
        EXPECT_EQ(line->discount.text(), QString::fromLatin1(row.stored));
        EXPECT_EQ(discount->invalid(), row.invalid);
        EXPECT_EQ(discount->input()->text(), QString::fromUtf8(row.typed)) << "the typed text stays while typing";
        blur();
        EXPECT_FALSE(discount->invalid());
        EXPECT_EQ(discount->input()->text(), QString::fromUtf8(row.shownAfter));
    }
    // In euros, the shown amount follows the gross amount.
    line->discount.setText(QStringLiteral("5"));
    line->setDiscountInEur(true);
    line->quantity.setText(QStringLiteral("4"));
    EXPECT_EQ(discount->input()->text(), QStringLiteral("20"));
    discount->toggleUnit();
    EXPECT_EQ(discount->input()->text(), QStringLiteral("5"));
    EXPECT_EQ(discount->badgeText(), QStringLiteral("%"));
}

TEST_F(LineCells, ModeSwitchesRewriteEveryCellAtOnce)
{
    line->setUnitHt(10);
    line->quantity.setText(QStringLiteral("3"));
    price->input()->setFocus();
    form->setPriceMode(LinePriceMode::ttc);
    EXPECT_EQ(price->input()->text(), QStringLiteral("12,1"));
    EXPECT_EQ(total->input()->text(), QStringLiteral("36,3"));
    LineModeChip chip(*form, *line);
    chip.click();
    EXPECT_EQ(line->priceModeOverride, LinePriceMode::ht);
    EXPECT_EQ(price->input()->text(), QStringLiteral("10"));
    EXPECT_EQ(chip.text(), QStringLiteral("HT"));
    PriceModeSwitch modeSwitch(*form);
    modeSwitch.resize(modeSwitch.sizeHint());
    QTest::mouseClick(&modeSwitch, Qt::LeftButton, {}, QPoint(modeSwitch.width() * 3 / 4, 5));
    EXPECT_EQ(form->priceMode(), LinePriceMode::ttc);
    EXPECT_FALSE(line->priceModeOverride) << "the selected segment clears the lines' own modes";
    EXPECT_EQ(price->input()->text(), QStringLiteral("12,1"));
}
