#include "document_form_fixture.h"
#include "features/documents/form/form_text_rules.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::documents;

namespace {

class FormHeaderOps : public test::DocumentFormFixture
{
};

} // namespace

TEST(FormTextRules, CreditNoteWordingOfPurchases)
{
    struct Row { const char *text; bool hint; };
    const Row rows[] = {
        {"Credit-Note 2024/17", true}, {"NC_note_de_credit_12", true}, {"Note de crédit n° 4", true},
        {"FACTURE D’AVOIR", true},     {"facture d'avoir", true},      {"Creditnota 2025-3", true},
        {"Kredietnota", true},         {"credit.memo", true},          {"Gutschrift Nr. 5", true},
        {"nota di credito", true},     {"Factura rectificativa", true}, {"avoir n° 45", true},
        {"Avoir: 12", true},           {"avoir#3", true},              {"Creditnotation", false},
        {"avoir de 45 €", false},      {"Facture 2024-17", false},     {"Xcredit note", false},
        {"", false},                   {"nota de credito", true},      {"Stornorechnung", true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(purchaseCreditNoteHint(QString::fromUtf8(row.text)), row.hint);
    }
}

TEST(FormTextRules, IbanMaskedForTheBankAccountChoice)
{
    struct Row { const char *iban; const char *shown; };
    const Row rows[] = {
        {"be68 5390 0754 7034", "BE68 **** **** 7034"}, {"BE68539007547034", "BE68 **** **** 7034"},
        {"abcd efgh", "ABCDEFGH"},                      {"BE12345678901", "BE12 **** *890 1"},
        {"", ""},                                       {"BE1\t23 4567", "BE12 *456 7"},
        {"NL91ABNA0417164300", "NL91 **** **** **43 00"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.iban);
        EXPECT_EQ(maskIban(QString::fromLatin1(row.iban)), QString::fromLatin1(row.shown));
    }
}

TEST_F(FormHeaderOps, PurchaseKindAndItsHint)
{
    auto &purchase = loaded(DocumentTypeMeta::purchases());
    purchase.object.setText(QStringLiteral("Credit-Note 2024/17"));
    EXPECT_TRUE(purchase.looksLikeCreditNote());
    purchase.dirty = false;
    purchase.setCreditNote(false);
    EXPECT_FALSE(purchase.dirty) << "choosing the kind already selected changes nothing";
    purchase.setCreditNote(true);
    EXPECT_TRUE(purchase.creditNote);
    EXPECT_TRUE(purchase.dirty);
    EXPECT_FALSE(purchase.looksLikeCreditNote()) << "no hint once chosen";
    EXPECT_EQ(purchase.payload()["document_kind"], "credit_note");

    auto &invoice = loaded(DocumentTypeMeta::invoices());
    invoice.object.setText(QStringLiteral("Note de crédit"));
    invoice.dirty = false;
    invoice.setCreditNote(true);
    EXPECT_FALSE(invoice.creditNote);
    EXPECT_FALSE(invoice.dirty);
    EXPECT_FALSE(invoice.looksLikeCreditNote());
}

TEST_F(FormHeaderOps, ExemptionArticleMentionAndLegalMention)
{
    auto &c = loaded(DocumentTypeMeta::invoices());
    c.addLine(LineKind::section);
    c.addLine(LineKind::product);
    c.setVatReason(2); // reverse charge: article 12 and its mention
    EXPECT_EQ(c.vatExemptionArticleId, 12);
    EXPECT_EQ(c.legalMention(), QStringLiteral("Autoliquidation, art. 51 du Code TVA"));

    c.setExemptionArticle(9);
    EXPECT_EQ(c.vatExemptionMention.text(), QStringLiteral("Exemption de TVA, art. 39 du Code TVA"));
    for (const LineDraft *line : c.lines) {
        SCOPED_TRACE(int(line->kind));
        const bool product = line->kind == LineKind::product;
        EXPECT_EQ(line->vatExemptionArticleId, product ? std::optional<qint64>(9) : std::nullopt);
    }

    c.vatExemptionMention.setText(QStringLiteral("  Mention à moi  "));
    c.setExemptionMention(c.vatExemptionMention.text());
    EXPECT_EQ(c.lines[0]->vatExemptionMention, QStringLiteral("Mention à moi"));
    EXPECT_EQ(c.legalMention(), QStringLiteral("Mention à moi")) << "the typed mention wins over the article's";

    c.vatExemptionMention.clear();
    c.setExemptionMention(QString());
    EXPECT_EQ(c.lines[0]->vatExemptionMention, std::nullopt);
    EXPECT_EQ(c.legalMention(), QStringLiteral("Exemption de TVA, art. 39 du Code TVA"));

    c.setExemptionArticle(std::nullopt);
    EXPECT_EQ(c.legalMention(), QString()) << "no mention, no article, no reason description";

    // Under the normal reason the mention does not reach the lines.
    c.setVatReason(1);
    c.setExemptionMention(QStringLiteral("Ignorée"));
    EXPECT_EQ(c.lines[0]->vatExemptionMention, std::nullopt);
}

TEST_F(FormHeaderOps, TermOptionsAndRecurrence)
{
    auto &c = loaded(DocumentTypeMeta::invoices());
    struct Row { std::optional<int> days; bool eom; QList<int> options; };
    const QList<int> base{0, 7, 8, 14, 15, 30, 45, 60, 90};
    const Row rows[] = {
        {21, false, {0, 7, 8, 14, 15, 21, 30, 45, 60, 90}}, {21, true, base}, {30, false, base},
        {std::nullopt, false, base}, {120, false, {0, 7, 8, 14, 15, 30, 45, 60, 90, 120}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.days.value_or(-2));
        c.paymentTermDays = row.days;
        c.paymentTermEom = row.eom;
        EXPECT_EQ(c.paymentTermOptions(), row.options);
    }

    c.setDate(QDateTime(QDate(2025, 3, 31), QTime(10, 0)));
    c.recurringDayOfMonth = 0;
    c.setRecurring(true);
    EXPECT_TRUE(c.isRecurring);
    EXPECT_EQ(c.recurringDayOfMonth, 31);
    c.recurringDayOfMonth = 12;
    c.setRecurring(false);
    c.setRecurring(true);
    EXPECT_EQ(c.recurringDayOfMonth, 12) << "a chosen day stays";
}

TEST_F(FormHeaderOps, AddedAndUpdatedParties)
{
    auto &c = loaded(DocumentTypeMeta::invoices());
    PartyOption fresh;
    fresh.id = 99;
    fresh.name = QStringLiteral("Nouvelle SRL");
    fresh.email = QStringLiteral("compta@nouvelle.be");
    fresh.vatRegime = QStringLiteral("normal");
    c.addParty(fresh);
    EXPECT_EQ(c.refs.parties.first().id, 99);
    EXPECT_EQ(c.partyId, 99);
    EXPECT_EQ(c.recipientEmail.text(), QStringLiteral("compta@nouvelle.be"));
    const qsizetype count = c.refs.parties.size();
    c.addParty(fresh);
    EXPECT_EQ(c.refs.parties.size(), count) << "a known party is not listed twice";

    // The chosen party turns franchised: the reverse charge goes, Peppol too.
    c.setVatReason(2);
    c.sendPeppol = true;
    PartyOption changed = fresh;
    changed.vatRegime = QStringLiteral("franchise");
    changed.name = QStringLiteral("Nouvelle SRL (modifiée)");
    c.updateParty(changed);
    EXPECT_EQ(c.refs.parties[0].name, QStringLiteral("Nouvelle SRL (modifiée)"));
    EXPECT_EQ(c.refs.parties.size(), count);
    EXPECT_EQ(c.vatReasonId, 1);
    EXPECT_FALSE(c.sendPeppol);
    EXPECT_EQ(c.recipientEmail.text(), QStringLiteral("compta@nouvelle.be"));
}
