#include "data/models/documents/document_detail.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/document_type_meta.h"
#include "data/models/parties/customer.h"
#include "data/models/parties/supplier.h"
#include "features/documents/show/content_cards.h"
#include "features/documents/pdf/document_pdf.h"
#include "features/documents/show/detail_cards.h"
#include "features/documents/show/payments_card.h"
#include "features/documents/show/side_cards.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/label.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace pv::documents {
namespace {

QStringList labelTexts(const QWidget *w)
{
    QStringList out;
    for (const QLabel *label : w->findChildren<QLabel *>())
        if (!label->text().isEmpty())
            out << label->text();
    for (const PvBadge *badge : w->findChildren<PvBadge *>())
        out << badge->label();
    return out;
}

TEST(DocumentShowCards, LineNetAndNumberTexts)
{
    struct Row
    {
        const char *name;
        double quantity, price, discount, rate;
        double net;
        QString quantityText, rateText;
    };
    const Row rows[] = {
        {"plain discount", 2, 10, 15, 21, 17.0, QStringLiteral("2"), QStringLiteral("21")},
        {"discount above 100", 2, 10, 150, 6, 0.0, QStringLiteral("2"), QStringLiteral("6")},
        {"negative discount", 2, 10, -5, 21, 20.0, QStringLiteral("2"), QStringLiteral("21")},
        {"quantity rounded first", 1.005, 100, 0, 5.5, 101.0, QStringLiteral("1,005"), QStringLiteral("5,5")},
        {"decimal quantity", 1.5, 3.33, 0, 21, 5.0, QStringLiteral("1,5"), QStringLiteral("21")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        DocumentLine line;
        line.quantity = row.quantity;
        line.unitPrice = row.price;
        line.discount = row.discount;
        line.taxRate = row.rate;
        EXPECT_DOUBLE_EQ(lineNet(line), row.net);
        EXPECT_EQ(plainNumberText(row.quantity), row.quantityText);
        EXPECT_EQ(plainNumberText(row.rate), row.rateText);
    }
}

TEST(DocumentShowCards, ActivityKeepsTheEightMostRecentUndatedFirst)
{
    Json raw = Json::object();
    raw["id"] = 7;
    raw["document_number"] = "F-7";
    raw["date"] = "2026-01-01";
    raw["peppol_invoice_id"] = 55;
    Json payments = Json::array();
    for (int i = 1; i <= 10; ++i)
        payments.push_back(Json{{"id", i}, {"amount", 10.0 * i}, {"date", "2026-02-" + QString::number(i).rightJustified(2, '0').toStdString()}});
    raw["transactions"] = payments;
    raw["email_logs"] = Json::array({Json{{"status", "opened"}, {"sent_at", "2026-03-01T10:00:00"}, {"to", "a@b.be"}}});
    raw["reminder_count"] = 2;
    const DocumentDetail detail = DocumentDetail::fromJson(raw);
    const QList<ActivityEvent> events = activityEvents(detail, DocumentTypeMeta::invoices());
    ASSERT_EQ(events.size(), 8);
    EXPECT_EQ(events[0].title, QStringLiteral("Peppol"));
    EXPECT_FALSE(events[0].at.has_value());
    EXPECT_EQ(events[1].title, QStringLiteral("E-mail ouvert"));
    EXPECT_EQ(events[1].detail, QStringLiteral("a@b.be"));
    EXPECT_EQ(events[2].detail, QStringLiteral("100,00 €"));
    for (qsizetype i = 2; i + 1 < events.size(); ++i)
        EXPECT_GE(*events[i].at, *events[i + 1].at);
    EXPECT_EQ(reminderCount(detail), 2);

    QWidget host;
    QWidget *card = makeActivityCard(detail, DocumentTypeMeta::invoices());
    card->setParent(&host);
    EXPECT_EQ(card->findChildren<QWidget *>(QStringLiteral("activityRow")).size(), 8);
    EXPECT_TRUE(labelTexts(card).contains(QStringLiteral("2 relance(s)")));
}

TEST(DocumentShowCards, NotesAndLinesCardsReadTheRecord)
{
    struct Row
    {
        const char *name;
        Json extra;
        bool open;
        bool internal;
        bool empty;
    };
    const Row rows[] = {
        {"nothing", Json::object(), false, false, true},
        {"note only", Json{{"notes", "  Merci  "}}, true, false, false},
        {"internal note in badges", Json{{"badges", Json{{"internal_note", "Client difficile"}}}}, true, true, false},
        {"internal note key", Json{{"internal_notes", "À relancer"}}, true, true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Json raw{{"id", 1}, {"document_number", "F-1"}};
        for (const auto &[key, value] : row.extra.items())
            raw[key] = value;
        const DocumentDetail detail = DocumentDetail::fromJson(raw);
        QWidget host;
        auto *card = static_cast<ShowCard *>(makeNotesCard(detail));
        card->setParent(&host);
        EXPECT_EQ(card->isOpen(), row.open);
        EXPECT_EQ(card->findChild<QWidget *>(QStringLiteral("internalNote")) != nullptr, row.internal);
        EXPECT_EQ(labelTexts(card).contains(QStringLiteral("Aucune note")), row.empty);
    }
    // Lines: closed at first, "0" and "Aucune ligne" without lines.
    QWidget host;
    auto *lines = static_cast<ShowCard *>(makeLinesCard(DocumentDetail::fromJson(Json{{"id", 1}})));
    lines->setParent(&host);
    EXPECT_FALSE(lines->isOpen());
    EXPECT_TRUE(labelTexts(lines).contains(QStringLiteral("Aucune ligne")));
}

TEST(DocumentShowCards, AccountingCardFallsBackOnMissingParts)
{
    struct Row
    {
        const char *name;
        Json accounting;
        const DocumentTypeMeta &type;
        bool collapsible;
        QStringList present;
        QStringList absent;
        bool quickEdit;
    };
    const Row rows[] = {
        {"no block", Json(), DocumentTypeMeta::invoices(), true,
         {QString::fromUtf8("Compte WinAuditor non connecté."), QString::fromUtf8("Pas encore comptabilisé dans TarVimo."),
          QString::fromUtf8("Aucun envoi enregistré."), QString::fromUtf8("Non vérifié"), QString::fromUtf8("0,00 €")},
         {}, false},
        {"connected without link", Json{{"winauditor", Json{{"connected", true}}}}, DocumentTypeMeta::invoices(), true,
         {QString::fromUtf8("Pas encore reconnu dans le dossier du comptable.")}, {QString::fromUtf8("Pièce comptable")}, false},
        {"link without code but account",
         Json{{"winauditor", Json{{"connected", true}, {"link", Json{{"journal", "ACH"}, {"number", "12"}, {"account", "604000"}}}}}},
         DocumentTypeMeta::invoices(), true, {QString::fromUtf8("aucun équivalent"), QStringLiteral("ACH 12")},
         {QString::fromUtf8("N° chez le comptable")}, false},
        {"settled and verified", Json{{"verified", true}, {"bank", Json{{"is_paid", true}, {"total", 121.0}}}},
         DocumentTypeMeta::invoices(), true, {QString::fromUtf8("Vérifié comptable"), QString::fromUtf8("SOLDÉ")}, {}, false},
        {"purchase as plain card", Json(), DocumentTypeMeta::purchases(), false, {}, {}, true},
        {"purchase in the desktop card", Json(), DocumentTypeMeta::purchases(), true, {}, {}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Json raw{{"id", 3}, {"document_number", "A-3"}};
        if (!row.accounting.is_null())
            raw["accounting"] = row.accounting;
        Json sends = Json::array();
        const DocumentDetail detail = DocumentDetail::fromJson(raw);
        QWidget host;
        QWidget *card = makeAccountingCard(&host, detail, row.type, {}, row.collapsible);
        card->setParent(&host);
        const QStringList texts = labelTexts(card);
        for (const QString &text : row.present)
            EXPECT_TRUE(texts.contains(text)) << text.toStdString();
        for (const QString &text : row.absent)
            EXPECT_FALSE(texts.contains(text)) << text.toStdString();
        EXPECT_EQ(card->findChild<QWidget *>(QStringLiteral("accountingQuickEdit")) != nullptr, row.quickEdit);
    }
    // Four sendings show three lines.
    Json raw{{"id", 4}};
    Json sends = Json::array();
    for (int i = 0; i < 4; ++i)
        sends.push_back(Json{{"integration", "Mail"}, {"to", "compta@x.be"}, {"at", "2026-01-0" + std::to_string(i + 1)}});
    raw["accounting"] = Json{{"sends", sends}};
    QWidget host;
    QWidget *card = makeAccountingCard(&host, DocumentDetail::fromJson(raw), DocumentTypeMeta::invoices(), {}, true);
    card->setParent(&host);
    EXPECT_EQ(card->findChildren<QWidget *>(QStringLiteral("accountingSend")).size(), 3);
}

TEST(DocumentShowCards, AccountantTraceShowsOnlyMaps)
{
    struct Row
    {
        const char *name;
        Json trace;
        int lines; // -1: no banner
    };
    const Row rows[] = {
        {"two maps and a number", Json::array({Json{{"text", "Vu"}}, 3, Json{{"text", 12}}}), 2},
        {"empty list", Json::array(), -1},
        {"missing", Json(), -1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Json raw{{"id", 1}};
        if (!row.trace.is_null())
            raw["accountant_trace"] = row.trace;
        std::unique_ptr<QWidget> banner(makeAccountantTraceBanner(DocumentDetail::fromJson(raw)));
        EXPECT_EQ(banner != nullptr, row.lines >= 0);
        if (banner) {
            EXPECT_EQ(labelTexts(banner.get()).size(), row.lines);
        }
    }
}

TEST(DocumentShowCards, PeppolCardButtonsFollowTheState)
{
    struct Row
    {
        const char *name;
        bool canSend, sent, error, provisional;
        bool sendButton, sendEnabled, errorButton;
    };
    const Row rows[] = {
        {"sendable", true, false, false, false, true, true, false},
        {"sent", false, true, false, false, false, false, false},
        {"in error", true, false, true, false, false, false, true},
        {"provisional", true, false, false, true, true, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        DocumentActionTarget t;
        t.id = 9;
        t.type = &DocumentTypeMeta::invoices();
        t.hasParty = true;
        t.peppolCanSend = row.canSend;
        t.peppolSent = row.sent;
        t.peppolInError = row.error;
        t.isProvisional = row.provisional;
        const DocumentDetail detail = DocumentDetail::fromJson(Json{{"id", 9}});
        QWidget host;
        QWidget *card = makePeppolCard(&host, t, detail, {}, true);
        card->setParent(&host);
        auto *send = card->findChild<QWidget *>(QStringLiteral("peppolSend"));
        EXPECT_EQ(send != nullptr, row.sendButton);
        if (send) {
            EXPECT_EQ(send->isEnabled(), row.sendEnabled);
        }
        EXPECT_EQ(card->findChild<QWidget *>(QStringLiteral("peppol-card-error-button")) != nullptr, row.errorButton);
    }
}

} // namespace
} // namespace pv::documents

namespace pv::documents {
namespace {

TEST(DocumentShowCards, PartySummaryPrefersTheDocumentsOwnParty)
{
    Customer known;
    known.id = 4;
    known.firstName = QStringLiteral("Anne");
    known.lastName = QStringLiteral("Martin");
    known.email = QStringLiteral("anne@martin.be");
    known.mobile = QStringLiteral("+32 470 00 00 00");
    known.country = Country{1, QStringLiteral("Belgique"), QStringLiteral("BE")};
    Supplier mill;
    mill.id = 9;
    mill.contactPerson = QStringLiteral("Jules");
    struct Row
    {
        const char *name;
        Json raw;
        bool withCustomer, withSupplier;
        bool supplierSide;
        QString display, contact, email, phone, address, link;
        QString flag;
    };
    const Row rows[] = {
        {"both parties: a customer document",
         Json{{"customer", Json{{"id", 4}, {"name", "Anne Martin"}, {"email", "   "}}}, {"supplier", Json{{"id", 9}, {"name", "Moulin"}}}},
         true, false, false, QStringLiteral("Anne Martin"), {}, QStringLiteral("anne@martin.be"),
         QStringLiteral("+32 470 00 00 00"), QStringLiteral(", Belgique"), QStringLiteral("/customers/4"), QStringLiteral("be")},
        {"supplier with its record", Json{{"supplier", Json{{"id", 9}, {"name", "Moulin"}, {"company", "Moulins SA"}}}}, false,
         true, true, QStringLiteral("Moulins SA"), QStringLiteral("Jules"), {}, {}, {}, QStringLiteral("/suppliers/9"), {}},
        {"company and another name, no record", Json{{"customer", Json{{"id", 5}, {"name", "Paul"}, {"company", "Garage SA"}}}},
         false, false, false, QStringLiteral("Garage SA"), QStringLiteral("Paul"), {}, {}, {}, QStringLiteral("/customers/5"), {}},
        {"country only", Json{{"customer", Json{{"id", 6}, {"name", "Zoé"}, {"country", "Belgique"}}}}, false, false, false,
         QString::fromUtf8("Zoé"), {}, {}, {}, QStringLiteral(", Belgique"), QStringLiteral("/customers/6"), QStringLiteral("be")},
        {"street and town", Json{{"customer", Json{{"id", 7}, {"name", "Luc"}, {"address", "Rue Haute 1"}, {"zip", "5000"},
                                                     {"city", "Namur"}}}},
         false, false, false, QStringLiteral("Luc"), {}, {}, {}, QStringLiteral("Rue Haute 1\n5000 Namur"),
         QStringLiteral("/customers/7"), {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Json raw = row.raw;
        raw["id"] = 1;
        const DocumentDetail detail = DocumentDetail::fromJson(raw);
        const PartySummary p = PartySummary::of(detail, row.withCustomer ? std::optional<Customer>(known) : std::nullopt,
                                                row.withSupplier ? std::optional<Supplier>(mill) : std::nullopt);
        EXPECT_TRUE(p.hasParty);
        EXPECT_EQ(p.supplierSide, row.supplierSide);
        EXPECT_EQ(p.displayName.value_or(QString()), row.display);
        EXPECT_EQ(p.contactName.value_or(QString()), row.contact);
        EXPECT_EQ(p.email.value_or(QString()), row.email);
        EXPECT_EQ(p.phone.value_or(QString()), row.phone);
        EXPECT_EQ(p.address.value_or(QString()), row.address);
        EXPECT_EQ(p.link.value_or(QString()), row.link);
        EXPECT_EQ(p.flagCode.value_or(QString()), row.flag);
    }
    const PartySummary none = PartySummary::of(DocumentDetail::fromJson(Json{{"id", 2}}), std::nullopt, std::nullopt);
    EXPECT_FALSE(none.hasParty);
    EXPECT_FALSE(none.link.has_value());
}

} // namespace
} // namespace pv::documents

namespace pv::documents {
namespace {

TEST(DocumentShowCards, FilesCardGroupsAndOriginal)
{
    struct Row
    {
        const char *name;
        Json files;
        const DocumentTypeMeta &type;
        bool provisional;
        bool originalRow;
        bool buttonsEnabled;
        QString documentGroup;
    };
    const Row rows[] = {
        {"original over https", Json{{"has_original", true}, {"original_url", "https://files.pelvaro.be/a.pdf"}},
         DocumentTypeMeta::purchases(), false, true, true, QStringLiteral("Facture externe (1)")},
        {"original flag without address", Json{{"has_original", true}, {"original_url", ""}}, DocumentTypeMeta::invoices(),
         false, false, false, QStringLiteral("PDF du document (0)")},
        {"provisional document", Json{{"has_original", true}, {"original_url", "https://files.pelvaro.be/b.pdf"}},
         DocumentTypeMeta::invoices(), true, true, false, QStringLiteral("PDF du document (1)")},
        {"address that is not a web address", Json{{"has_original", true}, {"original_url", "file:///etc/passwd"}},
         DocumentTypeMeta::invoices(), false, true, false, QStringLiteral("PDF du document (1)")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const DocumentDetail detail =
            DocumentDetail::fromJson(Json{{"id", 3}, {"document_number", "F/2026:3"}, {"files", row.files}});
        DocumentActionTarget t;
        t.id = 3;
        t.type = &row.type;
        t.isProvisional = row.provisional;
        QWidget host;
        QWidget *card = makeFilesCard(detail, t, true);
        card->setParent(&host);
        EXPECT_EQ(card->findChild<QWidget *>(QStringLiteral("filesOriginal")) != nullptr, row.originalRow);
        if (row.originalRow) {
            EXPECT_EQ(card->findChild<QWidget *>(QStringLiteral("filesOpen"))->isEnabled(), row.buttonsEnabled);
            EXPECT_EQ(card->findChild<QWidget *>(QStringLiteral("filesSave"))->isEnabled(), row.buttonsEnabled);
            EXPECT_TRUE(labelTexts(card).contains(safePdfFileName(QStringLiteral("F/2026:3"))));
        }
        EXPECT_EQ(card->findChild<PvLabel *>(QStringLiteral("filesDocumentGroup"))->text(), row.documentGroup);
        EXPECT_EQ(card->findChild<PvLabel *>(QStringLiteral("filesMailGroup"))->text(), QString::fromUtf8("Pièces jointes email (0)"));
        EXPECT_TRUE(labelTexts(card).contains(QString::fromUtf8("Aucun fichier annexe.")));
    }
}

} // namespace
} // namespace pv::documents

namespace pv::documents {
namespace {

TEST(DocumentShowCards, PaymentFiguresFollowTheDueDayAndTheBalance)
{
    const QDate today(2026, 12, 18);
    struct Row
    {
        const char *name;
        const DocumentTypeMeta &type;
        double total, paid, remaining;
        std::optional<int> dueIn; // days from today
        QString status;
        bool settled;
        double progress;
        bool payable;
        QString dueLabel; // empty: none
    };
    const Row rows[] = {
        {"settled at 0.009 left", DocumentTypeMeta::invoices(), 100, 99.991, 0.009, -3, "sent", true, 0.99991, false, {}},
        {"zero total", DocumentTypeMeta::invoices(), 0, 0, 0, 5, "sent", false, 0, false, QStringLiteral("Dans 5 jour(s)")},
        {"due yesterday", DocumentTypeMeta::invoices(), 100, 40, 60, -1, "sent", false, 0.4, true,
         QStringLiteral("1 jour(s) de retard")},
        {"due today", DocumentTypeMeta::invoices(), 100, 0, 100, 0, "sent", false, 0, true, QStringLiteral("Aujourd'hui")},
        {"due tomorrow", DocumentTypeMeta::invoices(), 100, 0, 100, 1, "sent", false, 0, true, QStringLiteral("Dans 1 jour(s)")},
        {"no due date", DocumentTypeMeta::invoices(), 100, 0, 100, std::nullopt, "sent", false, 0, true, {}},
        {"receipt", DocumentTypeMeta::receipts(), 100, 0, 100, 3, "sent", false, 0, false, QStringLiteral("Dans 3 jour(s)")},
        {"delivery note", DocumentTypeMeta::deliveryNotes(), 100, 0, 100, 3, "sent", false, 0, false,
         QStringLiteral("Dans 3 jour(s)")},
        {"cancelled", DocumentTypeMeta::invoices(), 100, 0, 100, 3, "cancelled", false, 0, false,
         QStringLiteral("Dans 3 jour(s)")},
        {"overpaid", DocumentTypeMeta::purchases(), 100, 150, 0, 3, "paid", true, 1, false, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Json raw{{"id", 1}, {"total", row.total}, {"total_paid", row.paid}, {"remaining", row.remaining},
                 {"status", row.status.toStdString()}, {"date", "2026-11-01"}};
        if (row.dueIn)
            raw["due_date"] = today.addDays(*row.dueIn).toString(Qt::ISODate).toStdString();
        const DocumentDetail detail = DocumentDetail::fromJson(raw);
        DocumentActionTarget t;
        t.type = &row.type;
        t.remaining = row.remaining;
        t.status = row.status;
        const PaymentFigures f = PaymentFigures::of(detail, t, today);
        EXPECT_EQ(f.settled, row.settled);
        EXPECT_NEAR(f.progress, row.progress, 1e-9);
        EXPECT_EQ(f.payable, row.payable);
        EXPECT_EQ(f.dueLabel.value_or(QString()), row.dueLabel);
    }
}

} // namespace
} // namespace pv::documents

namespace pv::documents {
namespace {

TEST(DocumentShowCards, SheetDrawsPartyLinesAndTotals)
{
    struct Row
    {
        const char *name;
        const DocumentTypeMeta &type;
        Json party; // under "customer" or "supplier"
        const char *partyKey;
        QStringList present;
        QStringList absent;
    };
    const Row rows[] = {
        {"invoice with a customer", DocumentTypeMeta::invoices(),
         Json{{"id", 1}, {"name", "Luc"}, {"company", "Garage SA"}, {"company_identification", "BE0123"}}, "customer",
         {QStringLiteral("CLIENT"), QStringLiteral("Garage SA"), QStringLiteral("TVA BE0123"), QString::fromUtf8("18,00 €"),
          QStringLiteral("1,5"), QStringLiteral("5,5 %")},
         {QStringLiteral("FOURNISSEUR")}},
        {"purchase with a supplier", DocumentTypeMeta::purchases(), Json{{"id", 2}, {"name", "Moulin"}}, "supplier",
         {QStringLiteral("FOURNISSEUR"), QStringLiteral("Moulin")}, {QStringLiteral("CLIENT")}},
        {"no party", DocumentTypeMeta::invoices(), Json(), nullptr, {}, {QStringLiteral("CLIENT"), QStringLiteral("FOURNISSEUR")}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Json raw{{"id", 1}, {"document_number", "F-1"}, {"total_ht", 20.0}, {"total_tax", 4.2}, {"total", 24.2}};
        if (row.partyKey)
            raw[row.partyKey] = row.party;
        raw["items"] = Json::array({Json{{"name", "Pain"}, {"quantity", 2}, {"price", 10}, {"discount", 10}, {"tax_rate", 21}},
                                    Json{{"name", "Sel"}, {"quantity", 1.5}, {"price", 2}, {"tax_rate", 5.5}}});
        std::unique_ptr<QWidget> sheet(makeDocumentSheet(DocumentDetail::fromJson(raw), row.type));
        const QStringList texts = labelTexts(sheet.get());
        for (const QString &text : row.present)
            EXPECT_TRUE(texts.contains(text)) << text.toStdString();
        for (const QString &text : row.absent)
            EXPECT_FALSE(texts.contains(text)) << text.toStdString();
        EXPECT_TRUE(texts.contains(QString::fromUtf8("24,20 €")));
    }
}

} // namespace
} // namespace pv::documents
