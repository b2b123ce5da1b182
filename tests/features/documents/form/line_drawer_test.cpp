#include "editor_fixture.h"
#include "data/models/products/product.h"
#include "features/documents/form/document_form_controller.h"
#include "features/documents/form/line_drawer.h"
#include "features/documents/form/line_row.h"
#include "features/documents/form/lines_card.h"
#include "features/documents/form/product_visuals.h"
#include "ui/components/button.h"
#include "ui/components/text_field.h"

#include <gtest/gtest.h>

using namespace pv;
using namespace pv::documents;

namespace {

class LineDrawer : public test::EditorFixture
{
protected:
    template <typename W>
    W *shown(W *widget, int width = 1100)
    {
        hosts.push_back(std::make_unique<QWidget>());
        auto *box = new QVBoxLayout(hosts.back().get());
        box->addWidget(widget);
        hosts.back()->resize(width, 900);
        hosts.back()->show();
        QCoreApplication::processEvents();
        return widget;
    }
    void TearDown() override
    {
        hosts.clear();
        EditorFixture::TearDown();
    }
    static QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }
    std::vector<std::unique_ptr<QWidget>> hosts;
};

} // namespace

// The stock pill: current stock first, then the stock quantity; orange at or
// under the alert quantity; red at or under zero.
TEST(StockPill, TextAndToneFollowTheStockFigures)
{
    using Tone = StockPillLook::Tone;
    struct Row
    {
        const char *name;
        std::optional<double> current, quantity, alert;
        std::optional<QString> unit;
        const char *text;
        Tone tone;
    };
    const Row rows[] = {
        {"current 0 wins over quantity", 0.0, 8.0, std::nullopt, std::nullopt, "Rupture de stock", Tone::out},
        {"no figures", std::nullopt, std::nullopt, std::nullopt, std::nullopt, "Rupture de stock", Tone::out},
        {"negative pieces", -2.0, std::nullopt, std::nullopt, QStringLiteral("pc"), "Stock : -2", Tone::out},
        {"decimal kilos", 2.5, std::nullopt, std::nullopt, QStringLiteral("kg"), "Stock : 2,5 kg", Tone::good},
        {"under the alert", 5.0, std::nullopt, 10.0, std::nullopt, "Stock : 5", Tone::low},
        {"at the alert", 10.0, std::nullopt, 10.0, std::nullopt, "Stock : 10", Tone::low},
        {"over the alert", 11.0, std::nullopt, 10.0, std::nullopt, "Stock : 11", Tone::good},
        {"no alert", std::nullopt, 1.0, std::nullopt, std::nullopt, "Stock : 1", Tone::good},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Product p;
        p.isStockable = true;
        p.currentStock = row.current;
        p.stockQuantity = row.quantity;
        p.alertQuantity = row.alert;
        p.unit = row.unit;
        const StockPillLook look = StockPillLook::of(p);
        EXPECT_EQ(look.text, QString::fromUtf8(row.text));
        EXPECT_EQ(look.tone, row.tone);
    }
}

// The thumbnail shows the thumbnail, else the image, else only its placeholder.
TEST_F(LineDrawer, ThumbnailPrefersTheThumbnailThenTheImage)
{
    struct Row { const char *name; std::optional<QString> thumb, image; std::optional<QString> shown; };
    const Row rows[] = {
        {"thumbnail", QStringLiteral("http://127.0.0.1:1/t.png"), QStringLiteral("http://127.0.0.1:1/i.png"),
         QStringLiteral("http://127.0.0.1:1/t.png")},
        {"image only", std::nullopt, QStringLiteral("http://127.0.0.1:1/i.png"), QStringLiteral("http://127.0.0.1:1/i.png")},
        {"blank thumbnail", QStringLiteral("  "), std::nullopt, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Product p;
        p.thumbnailUrl = row.thumb;
        p.imageUrl = row.image;
        ProductThumb thumb(p, 38);
        EXPECT_EQ(thumb.address(), row.shown);
        EXPECT_EQ(thumb.size(), QSize(38, 38));
    }
}

// The purchase price gives the margin under its field as it is typed.
TEST_F(LineDrawer, MarginFollowsThePurchaseAndUnitPrices)
{
    auto &form = loaded(DocumentTypeMeta::invoices());
    LineDraft *line = form.lines.isEmpty() ? form.addProductLine() : form.lines.first();
    auto *drawer = shown(new LineAdvancedDrawer(form, *line, repos.get(), false));
    struct Row { const char *cost, *price, *helper; };
    const Row rows[] = {
        {"60", "100", "Marge 40,00 € (40 %)"},
        {"", "100", "Pour calculer la marge"},
        {"60", "0", "Pour calculer la marge"},
        {"12,5", "50", "Marge 37,50 € (75 %)"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.cost + std::string(" / ") + row.price);
        line->unitPrice.setText(QString::fromLatin1(row.price));
        drawer->costField()->input()->selectAll();
        QTest::keyClick(drawer->costField()->input(), Qt::Key_Backspace);
        QTest::keyClicks(drawer->costField()->input(), QString::fromLatin1(row.cost));
        EXPECT_EQ(drawer->marginHelper(), QString::fromUtf8(row.helper));
        EXPECT_EQ(drawer->costField()->messageText(), QString::fromUtf8(row.helper));
    }
}

// The line's period: the two mistakes while typing, and the document's period
// offered to a line without dates.
TEST_F(LineDrawer, PeriodFieldsShowTheirMistakesAndOfferTheDocumentPeriod)
{
    const QString outside = QStringLiteral("La période d'une ligne doit rester comprise dans la période de facturation.");
    const QString reversed = QStringLiteral("La date de fin doit être postérieure ou égale à la date de début.");
    struct Row
    {
        const char *name;
        std::optional<QDateTime> docStart, docEnd;
        std::optional<QDate> start, end;
        QString message;
        bool offers;
    };
    const Row rows[] = {
        {"leaves the document period", day(2026, 1, 1), day(2026, 1, 31), QDate(2026, 1, 15), QDate(2026, 2, 10), outside,
         false},
        {"end before start", day(2026, 1, 1), day(2026, 1, 31), QDate(2026, 1, 10), QDate(2026, 1, 5), reversed, false},
        {"document end only, line after it", std::nullopt, day(2026, 1, 31), QDate(2026, 2, 2), std::nullopt, outside,
         false},
        {"no line dates", day(2026, 1, 1), day(2026, 1, 31), std::nullopt, std::nullopt, QString(), true},
        {"one document date only", day(2026, 1, 1), std::nullopt, std::nullopt, std::nullopt, QString(), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto &form = loaded(DocumentTypeMeta::invoices());
        form.invoicePeriodStart = row.docStart;
        form.invoicePeriodEnd = row.docEnd;
        LineDraft *line = form.lines.isEmpty() ? form.addProductLine() : form.lines.first();
        line->periodStart = row.start;
        line->periodEnd = row.end;
        auto *period = shown(new LinePeriodFields(form, *line));
        form.touch();
        EXPECT_EQ(period->message(), row.message);
        EXPECT_EQ(period->offersDocumentPeriod(), row.offers);
        if (row.offers) {
            period->takeDocumentPeriod();
            EXPECT_EQ(line->periodStart, row.docStart->date());
            EXPECT_EQ(line->periodEnd, row.docEnd->date());
            EXPECT_FALSE(period->offersDocumentPeriod());
        }
    }
}

// The eye of a product row opens the drawer under it; the period block is
// there only for the types with an invoice period.
TEST_F(LineDrawer, RowEyeOpensTheDrawerWithThePeriodOnlyWhereItApplies)
{
    struct Row { const char *name; const DocumentTypeMeta &type; bool period; };
    const Row rows[] = {{"invoice", DocumentTypeMeta::invoices(), true},
                        {"credit note", DocumentTypeMeta::creditNotes(), true},
                        {"estimate", DocumentTypeMeta::estimates(), false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto &form = loaded(row.type);
        auto *card = shown(new LinesCard(form, {}));
        LineRow *lineRow = card->findChild<LineRow *>();
        ASSERT_NE(lineRow, nullptr);
        EXPECT_EQ(lineRow->drawer(), nullptr) << "made only when first opened";
        ASSERT_NE(lineRow->drawerToggle(), nullptr);
        lineRow->drawerToggle()->click();
        QCoreApplication::processEvents();
        ASSERT_NE(lineRow->drawer(), nullptr);
        EXPECT_TRUE(lineRow->drawer()->isVisible());
        EXPECT_EQ(lineRow->drawer()->findChild<LinePeriodFields *>() != nullptr, row.period);
        lineRow->drawerToggle()->click();
        QCoreApplication::processEvents();
        EXPECT_FALSE(lineRow->drawer()->isVisible());
    }
}
