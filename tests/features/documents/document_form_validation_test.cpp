#include "core/api/api_exception.h"
#include "document_form_fixture.h"
#include "features/documents/form/invoice_period_presets.h"
#include "features/documents/form/ogm.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::documents;

namespace {

class DocumentFormValidation : public test::DocumentFormFixture
{
};

struct Expected
{
    const char *field;
    const char *message;
    int line; // index in the form's lines, -1 for the form
};

QDateTime day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(10, 0));
}

void filled(LineDraft &line, const char *title = "Conseil", const char *qty = "1", const char *price = "50")
{
    line.title.setText(QString::fromUtf8(title));
    line.quantity.setText(QString::fromLatin1(qty));
    line.unitPrice.setText(QString::fromLatin1(price));
}

} // namespace

TEST_F(DocumentFormValidation, IssuesComeInRuleOrderWithTheirLines)
{
    struct Row
    {
        const char *name;
        const DocumentTypeMeta *type;
        std::function<void(DocumentFormController &)> setup;
        std::vector<Expected> expected;
    };
    const char *order = "La date de fin doit être postérieure ou égale à la date de début.";
    const std::vector<Row> rows = {
        {"empty invoice", &DocumentTypeMeta::invoices(), [](DocumentFormController &) {},
         {{"party", "Choisissez un client.", -1},
          {"lines", "Ajoutez au moins une ligne de produit ou de service.", -1}}},
        {"empty purchase", &DocumentTypeMeta::purchases(), [](DocumentFormController &) {},
         {{"party", "Choisissez un fournisseur.", -1},
          {"lines", "Ajoutez au moins une ligne de produit ou de service.", -1}}},
        {"line faults in rule order", &DocumentTypeMeta::invoices(),
         [](DocumentFormController &c) {
             c.setParty(11);
             filled(*c.lines[0], "", "0,5", "-3");
             c.lines[0]->accountingCode.setText(QStringLiteral("61"));
             filled(*c.addProductLine(), "Conseil", "", "10");
             c.lines[1]->accountingCode.setText(QStringLiteral("613000"));
         },
         {{"title", "Intitulé manquant.", 0},
          {"quantity", "Quantité ≥ 1 requise par l'API.", 0},
          {"price", "Prix négatif.", 0},
          {"accounting", "Code PCMN : 4 à 8 chiffres.", 0},
          {"quantity", "Quantité ≥ 1 requise par l'API.", 1}}},
        {"unreadable numbers are reported, empty ones read 0", &DocumentTypeMeta::invoices(),
         [](DocumentFormController &c) {
             c.setParty(11);
             filled(*c.lines[0], "Conseil", "2x", "12,5,0");
             c.lines[0]->discount.setText(QStringLiteral("dix"));
         },
         {{"quantity", "Nombre illisible.", 0}, {"price", "Nombre illisible.", 0}, {"discount", "Nombre illisible.", 0}}},
        {"periods", &DocumentTypeMeta::invoices(),
         [](DocumentFormController &c) {
             c.setParty(11);
             c.invoicePeriodStart = day(2026, 1, 1);
             c.invoicePeriodEnd = day(2026, 1, 31);
             filled(*c.lines[0]);
             c.lines[0]->periodStart = QDate(2026, 1, 1);
             c.lines[0]->periodEnd = QDate(2026, 1, 5);
             filled(*c.addProductLine());
             c.lines[1]->periodStart = QDate(2026, 1, 20);
             c.lines[1]->periodEnd = QDate(2026, 2, 2);
             filled(*c.addProductLine());
             c.lines[2]->periodStart = QDate(2026, 1, 9);
             c.lines[2]->periodEnd = QDate(2026, 1, 8);
         },
         {{"line_period", "La période d'une ligne doit rester comprise dans la période de facturation.", 1},
          {"line_period", order, 2}}},
        {"reversed invoice period, early due date, bad rate and day", &DocumentTypeMeta::purchases(),
         [](DocumentFormController &c) {
             c.setParty(21);
             filled(*c.lines[0]);
             c.invoicePeriodStart = day(2026, 1, 10);
             c.invoicePeriodEnd = day(2026, 1, 1);
             c.setDueDate(c.date.addDays(-1));
             c.setCurrency(QStringLiteral("USD"));
             c.exchangeRate.setText(QStringLiteral("0"));
             c.communicationEdit.setText(QStringLiteral("123/4567/89003"));
         },
         {{"invoice_period", order, -1},
          {"due_date", "L'échéance précède la date d'émission.", -1},
          {"exchange_rate", "Taux de change invalide.", -1},
          {"communication", "Communication invalide (contrôle modulo 97).", -1}}},
        {"a clean purchase in USD without a rate, due today", &DocumentTypeMeta::purchases(),
         [](DocumentFormController &c) {
             c.setParty(21);
             filled(*c.lines[0]);
             c.setDueDate(c.date);
             c.setCurrency(QStringLiteral("USD"));
             c.communicationEdit.setText(QStringLiteral("000/0000/09797"));
         },
         {}},
        {"unreadable rate and short communication, recurring day 0", &DocumentTypeMeta::purchases(),
         [](DocumentFormController &c) {
             c.setParty(21);
             filled(*c.lines[0]);
             c.setCurrency(QStringLiteral("USD"));
             c.exchangeRate.setText(QStringLiteral("1,0,8"));
             c.communicationEdit.setText(QStringLiteral("123/4567"));
             c.isRecurring = true;
             c.recurringDayOfMonth = 0;
         },
         {{"exchange_rate", "Taux de change invalide.", -1},
          {"communication", "Communication incomplète : 12 chiffres attendus.", -1},
          {"recurring", "Jour du mois entre 1 et 31.", -1}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto &c = loaded(*row.type);
        row.setup(c);
        const QList<FormIssue> issues = c.validate();
        ASSERT_EQ(issues.size(), qsizetype(row.expected.size()));
        for (size_t i = 0; i < row.expected.size(); ++i) {
            SCOPED_TRACE(i);
            const Expected &e = row.expected[i];
            EXPECT_EQ(issues[i].field, QString::fromLatin1(e.field));
            EXPECT_EQ(issues[i].message, QString::fromUtf8(e.message));
            EXPECT_EQ(issues[i].lineUid, e.line < 0 ? std::nullopt : std::optional<qint64>(c.lines[e.line]->uid));
        }
        EXPECT_EQ(c.showIssues, !row.expected.empty());
        if (!row.expected.empty()) {
            const Expected &first = row.expected.front();
            const auto uid = first.line < 0 ? std::nullopt : std::optional<qint64>(c.lines[first.line]->uid);
            EXPECT_EQ(c.issueFor(QString::fromLatin1(first.field), uid), QString::fromUtf8(first.message));
        }
    }
}

TEST_F(DocumentFormValidation, UnreadableNumbersNeverGoOutAsZero)
{
    auto &c = loaded(DocumentTypeMeta::invoices());
    c.setParty(11);
    filled(*c.lines[0], "Conseil", "1", "12a");
    EXPECT_THROW(c.payload(), ApiException);
    c.lines[0]->unitPrice.setText(QStringLiteral("12,5"));
    EXPECT_EQ(c.payload()["lines"][0]["unit_price"], 12.5);
}

TEST(Ogm, ChecksMasksAndGenerates)
{
    struct Row { const char *text; bool valid; const char *masked; const char *fromWire; };
    const Row rows[] = {
        {"000000009797", true, "000/0000/09797", "000/0000/09797"},
        {"123/4567/89002", true, "123/4567/89002", "123/4567/89002"},
        {"+++123/4567/89002+++", true, "123/4567/89002", "123/4567/89002"},
        {"***123/4567/89002***", true, "123/4567/89002", ""},
        {"123/4567/89003", false, "123/4567/89003", "123/4567/89003"},
        {"1234567890021", false, "123/4567/89002", ""},
        {"12345678900", false, "123/4567/8900", ""},
        {"12", false, "12", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        const QString text = QString::fromLatin1(row.text);
        EXPECT_EQ(Ogm::isValid(text), row.valid);
        EXPECT_EQ(Ogm::mask(text), QString::fromLatin1(row.masked));
        EXPECT_EQ(Ogm::fromWire(text), QString::fromLatin1(row.fromWire));
    }
    EXPECT_EQ(Ogm::wire(QString()), QString());
    EXPECT_EQ(Ogm::wire(QStringLiteral("123/4567/89002")), QStringLiteral("+++123/4567/89002+++"));
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        const QString generated = Ogm::generate();
        EXPECT_TRUE(Ogm::isValid(generated)) << generated.toStdString();
        EXPECT_EQ(generated.size(), 14);
        seen.insert(generated);
    }
    EXPECT_GT(seen.size(), 45);
}

TEST(InvoicePeriodPresets, RangesAndChecksByCalendarDay)
{
    using P = InvoicePeriodPresets::Preset;
    struct Row { P preset; QDate today; QDate first; QDate last; };
    const Row rows[] = {
        {P::lastMonth, QDate(2025, 1, 15), QDate(2024, 12, 1), QDate(2024, 12, 31)},
        {P::thisMonth, QDate(2024, 2, 10), QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {P::thisQuarter, QDate(2025, 11, 30), QDate(2025, 10, 1), QDate(2025, 12, 31)},
        {P::lastQuarter, QDate(2025, 2, 3), QDate(2024, 10, 1), QDate(2024, 12, 31)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.today.toString(Qt::ISODate).toStdString());
        const auto [first, last] = InvoicePeriodPresets::range(row.preset, row.today);
        EXPECT_EQ(first, row.first);
        EXPECT_EQ(last, row.last);
    }
    const QDate d1(2026, 1, 1), d5(2026, 1, 5), d31(2026, 1, 31), feb2(2026, 2, 2);
    struct Outside { std::optional<QDate> is, ie, ls, le; bool outside; };
    const Outside cases[] = {
        {std::nullopt, std::nullopt, d1, feb2, false}, {d1, d31, d1, d5, false}, {d1, d31, d5, feb2, true},
        {d5, d31, d1, d5, true},  {std::nullopt, d5, d31, std::nullopt, true}, {d31, std::nullopt, std::nullopt, d5, true},
        {d5, std::nullopt, std::nullopt, d31, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Outside &o = cases[i];
        EXPECT_EQ(InvoicePeriodPresets::lineOutside(o.is, o.ie, o.ls, o.le), o.outside);
    }
    EXPECT_FALSE(InvoicePeriodPresets::endBeforeStart(d5, d5));
    EXPECT_TRUE(InvoicePeriodPresets::endBeforeStart(d5, d1));
    EXPECT_FALSE(InvoicePeriodPresets::endBeforeStart(std::nullopt, d1));
}
