#include "document_form_fixture.h"
#include "features/documents/form/form_totals.h"
#include "support/decimal_comma_locale.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::documents;
using namespace std::chrono_literals;

namespace {

class FormLineOps : public test::DocumentFormFixture
{
protected:
    // A loaded new invoice with `count` titled product lines "L0", "L1", ...
    DocumentFormController &invoiceWith(int count)
    {
        auto &c = loaded(DocumentTypeMeta::invoices());
        c.lines[0]->title.setText(QStringLiteral("L0"));
        for (int i = 1; i < count; ++i)
            c.addLine(LineKind::product)->title.setText(QStringLiteral("L%1").arg(i));
        return c;
    }
    static QStringList titles(const DocumentFormController &c)
    {
        QStringList t;
        for (const LineDraft *line : c.lines)
            t << line->title.text();
        return t;
    }
};

} // namespace

TEST_F(FormLineOps, MovingFollowsTheRowButtonsAndDragIndices)
{
    struct Row { int from; int to; const char *order; };
    const Row rows[] = {
        {0, 3, "L1 L2 L0 L3"}, {3, 0, "L3 L0 L1 L2"}, {7, 0, "L0 L1 L2 L3"}, {-1, 2, "L0 L1 L2 L3"},
        {1, 0, "L1 L0 L2 L3"}, {1, 3, "L0 L2 L1 L3"}, {2, 99, "L0 L1 L3 L2"}, {2, -5, "L2 L0 L1 L3"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.from << " -> " << row.to);
        auto &c = invoiceWith(4);
        c.dirty = false;
        c.moveLine(row.from, row.to);
        EXPECT_EQ(titles(c).join(QLatin1Char(' ')), QString::fromLatin1(row.order));
        EXPECT_EQ(c.dirty, row.from >= 0 && row.from < 4);
    }
}

TEST_F(FormLineOps, AddingDuplicatingAndRemovingKeepOneProductLine)
{
    auto &c = invoiceWith(3);
    LineDraft *section = c.addLine(LineKind::section, 5);
    EXPECT_EQ(c.lines.last(), section) << "a position past the end appends";
    LineDraft *text = c.addLine(LineKind::text, 1);
    EXPECT_EQ(c.lines.indexOf(text), 1);
    EXPECT_EQ(text->taxRate, 21);

    c.lines[0]->unitPrice.setText(QStringLiteral("12,5"));
    c.lines[0]->lineId = 77;
    c.duplicateLine(c.lines[0]);
    ASSERT_EQ(c.lines.size(), 6);
    EXPECT_EQ(c.lines[1]->title.text(), QStringLiteral("L0"));
    EXPECT_EQ(c.lines[1]->price(), 12.5);
    EXPECT_EQ(c.lines[1]->lineId, std::nullopt) << "the copy is a new server line";
    EXPECT_NE(c.lines[1]->uid, c.lines[0]->uid);

    LineDraft outside;
    outside.title.setText(QStringLiteral("Ailleurs"));
    c.duplicateLine(&outside);
    EXPECT_EQ(c.lines[0]->title.text(), QStringLiteral("Ailleurs")) << "a line not in the form puts its copy first";

    // Removing every line leaves one fresh product line; the removed lines
    // are disposed only 400 ms later.
    QList<QPointer<LineDraft>> removed;
    for (LineDraft *line : QList<LineDraft *>(c.lines))
        removed << line;
    for (LineDraft *line : QList<LineDraft *>(c.lines))
        c.removeLine(line);
    ASSERT_EQ(c.lines.size(), 1);
    EXPECT_EQ(c.lines[0]->kind, LineKind::product);
    EXPECT_TRUE(c.lines[0]->title.text().isEmpty());
    EXPECT_EQ(c.lines[0]->taxRate, 21);
    EXPECT_EQ(c.lines[0]->attributeId, 31);
    clock.advance(399ms);
    for (const auto &line : removed)
        EXPECT_TRUE(line && !line->disposed());
    clock.advance(1ms);
    for (const auto &line : removed)
        EXPECT_TRUE(!line);
}

TEST_F(FormLineOps, GlobalDiscountIsOnePercentageOnEveryProductLine)
{
    struct Row { const char *typed; bool inEur; const char *prices; const char *written; };
    const Row rows[] = {
        {"50", true, "100 300", "12,5"},   {"10", false, "100 300", "10"},   {"150", false, "100 300", "100"},
        {"-5", false, "100 300", ""},      {"50", true, "0 0", ""},          {"", false, "100 300", ""},
        {"7,25", false, "100 300", "7,25"}, {"1 000", true, "100 300", "100"},
    };
    test::DecimalCommaLocale locale;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.typed);
        auto &c = invoiceWith(1);
        const QStringList prices = QString::fromLatin1(row.prices).split(QLatin1Char(' '));
        c.lines[0]->unitPrice.setText(prices[0]);
        c.addLine(LineKind::section);
        c.addLine(LineKind::product)->unitPrice.setText(prices[1]);
        c.lines.last()->discount.setText(QStringLiteral("3"));
        c.lines[1]->discount.setText(QStringLiteral("untouched"));
        c.globalDiscount.setText(QString::fromUtf8(row.typed));
        c.globalDiscountInEur = row.inEur;
        EXPECT_EQ(c.applyGlobalDiscount(), std::nullopt);
        EXPECT_EQ(c.lines[0]->discount.text(), QString::fromLatin1(row.written));
        EXPECT_EQ(c.lines[2]->discount.text(), QString::fromLatin1(row.written));
        EXPECT_EQ(c.lines[1]->discount.text(), QStringLiteral("untouched")) << "sections are skipped";
    }
}

TEST_F(FormLineOps, AnUnreadableGlobalDiscountIsReportedAndChangesNothing)
{
    auto &c = invoiceWith(2);
    c.lines[0]->discount.setText(QStringLiteral("5"));
    c.dirty = false;
    for (const char *typed : {"abc", "1,2,3", "10%"}) {
        SCOPED_TRACE(typed);
        c.globalDiscount.setText(QString::fromLatin1(typed));
        EXPECT_EQ(c.applyGlobalDiscount(), QStringLiteral("Remise globale invalide."));
        EXPECT_EQ(c.lines[0]->discount.text(), QStringLiteral("5"));
        EXPECT_FALSE(c.dirty);
    }
}

TEST_F(FormLineOps, LineRateChangeKeepsTheShownPriceInclVat)
{
    struct Row { bool ttc; double rate; double unitHt; double unitTtc; };
    const Row rows[] = {{true, 6, 114.15, 121}, {true, 21, 100, 121}, {false, 6, 100, 106}, {true, 0, 121, 121}};
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << (row.ttc ? "ttc " : "ht ") << row.rate);
        auto &c = invoiceWith(1);
        LineDraft &line = *c.lines[0];
        line.unitPrice.setText(QStringLiteral("100"));
        if (row.ttc)
            c.toggleLinePriceMode(line);
        c.setLineTaxRate(line, row.rate);
        EXPECT_EQ(line.taxRate, row.rate);
        EXPECT_NEAR(line.price(), row.unitHt, 0.0001);
        EXPECT_NEAR(line.unitTtc(), row.unitTtc, 0.01);
    }
}

TEST_F(FormLineOps, PickingAProductFillsOnlyWhatItOwns)
{
    auto &c = invoiceWith(1);
    LineDraft &line = *c.lines[0];
    line.quantity.setText(QStringLiteral("3"));
    line.discount.setText(QStringLiteral("5"));
    line.costPrice.setText(QStringLiteral("4"));
    line.description.setText(QStringLiteral("<p>Déjà écrit</p>"));
    line.accountingCode.setText(QStringLiteral("700000"));

    Product product = Product::fromJson(Json{{"id", 101}, {"name", "Audit"}, {"reference", "AUD"},
                                             {"product_code", "A-1"}, {"sale_price", 80.5}, {"buy_price", 0},
                                             {"description", "<p>Catalogue</p>"},
                                             {"tax", Json{{"id", 2}, {"rate", 6}}}});
    c.pickProduct(line, product);
    EXPECT_EQ(line.productId, 101);
    EXPECT_EQ(line.productReference, QStringLiteral("AUD"));
    EXPECT_EQ(line.productCode, QStringLiteral("A-1"));
    EXPECT_EQ(line.title.text(), QStringLiteral("Audit"));
    EXPECT_EQ(line.unitPrice.text(), QStringLiteral("80,5"));
    EXPECT_EQ(line.costPrice.text(), QStringLiteral("4")) << "a buy price of 0 keeps the typed cost";
    EXPECT_EQ(line.description.text(), QStringLiteral("<p>Déjà écrit</p>"));
    EXPECT_EQ(line.taxRate, 6);
    EXPECT_EQ(line.quantity.text(), QStringLiteral("3"));
    EXPECT_EQ(line.discount.text(), QStringLiteral("5"));
    EXPECT_EQ(line.accountingCode.text(), QStringLiteral("700000"));

    // Under an exempting reason the line stays at 0 % whatever the product.
    c.setVatReason(4);
    LineDraft *exempt = c.addLine(LineKind::product);
    EXPECT_EQ(exempt->taxRate, 0);
    EXPECT_EQ(exempt->vatReasonId, 4);
    EXPECT_EQ(exempt->vatExemptionArticleId, 9);
    c.pickProduct(*exempt, Product::fromJson(Json{{"id", 102}, {"name", "Kit"}, {"sale_price", 10},
                                                  {"buy_price", 6}, {"tax", Json{{"rate", 21}}}}));
    EXPECT_EQ(exempt->taxRate, 0);
    EXPECT_EQ(exempt->costPrice.text(), QStringLiteral("6"));

    c.pickProduct(*exempt, std::nullopt, QStringLiteral("Texte libre"));
    EXPECT_EQ(exempt->productId, std::nullopt);
    EXPECT_EQ(exempt->productReference, std::nullopt);
    EXPECT_EQ(exempt->title.text(), QStringLiteral("Texte libre"));
    EXPECT_EQ(exempt->unitPrice.text(), QStringLiteral("10")) << "a free text keeps the price";
}

TEST_F(FormLineOps, DrawerAndModesDoNotMarkTheFormDirty)
{
    auto &c = invoiceWith(1);
    c.dirty = false;
    c.toggleAdvanced(*c.lines[0]);
    EXPECT_TRUE(c.lines[0]->expanded);
    c.setAdvancedMode(true);
    EXPECT_TRUE(c.advancedMode);
    EXPECT_TRUE(DocumentDraftStore::advancedMode());
    EXPECT_FALSE(c.dirty);
    c.setAdvancedMode(false);
    EXPECT_FALSE(DocumentDraftStore::advancedMode());

    c.conditions.setText(QStringLiteral("Autre chose"));
    c.resetConditions();
    EXPECT_EQ(c.conditions.text(), QStringLiteral("Paiement à 30 jours."));
    EXPECT_TRUE(c.dirty);
}
