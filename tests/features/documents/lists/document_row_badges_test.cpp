#include "data/models/documents/document_summary.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/lists/doc_badges.h"
#include "features/documents/lists/documents_row_badges.h"
#include "ui/components/motion.h"

#include <gtest/gtest.h>

namespace pv::documents {
namespace {

DocumentSummary rowOf(Json extra)
{
    Json map{{"id", 41}, {"document_number", "F2026-0041"}, {"document_type_id", 7}, {"total", 100.0},
             {"company", "Boulangerie Martin"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        map[it.key()] = it.value();
    return DocumentSummary::fromJson(map);
}

QStringList labelsOf(const QList<DocBadgeInfo> &badges)
{
    QStringList out;
    for (const DocBadgeInfo &b : badges)
        out << b.label;
    return out;
}

// A credit note hides among invoices and purchases under many names; the
// credit-note list never marks its own rows.
TEST(DocumentRowBadges, CreditNoteDetection)
{
    struct Case
    {
        const char *name;
        Json extra;
        qint64 list;
        bool expected;
    };
    const Case cases[] = {
        {"negative purchase", Json{{"total", -12.5}}, 7, true},
        {"same row on the credit-note list", Json{{"total", -12.5}}, 5, false},
        {"rounding dust is not a credit note", Json{{"total", -0.003}}, 7, false},
        {"negative invoice alone", Json{{"total", -12.5}}, 2, false},
        {"flag as text", Json{{"is_credit_note", "1"}}, 2, true},
        {"second flag", Json{{"credit_note_flag", true}}, 2, true},
        {"kind in capitals", Json{{"document_kind", "CreditNote"}}, 2, true},
        {"purchase kind NC", Json{{"purchase_kind", "nc"}}, 7, true},
        {"UBL code as a number", Json{{"invoice_type_code", 381}}, 2, true},
        {"Peppol code as text", Json{{"peppol_type_code", "381"}}, 2, true},
        {"invoice code", Json{{"invoice_type_code", 380}}, 2, false},
        {"document type names credit", Json{{"ubl_type", "CreditNote-2.1"}}, 7, true},
        {"nothing", Json::object(), 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(docIsCreditNote(rowOf(c.extra), c.list), c.expected);
    }
    const DocBadgeInfo nc = docCreditNoteBadge();
    EXPECT_EQ(nc.glyph, DocBadgeInfo::Glyph::text);
    EXPECT_EQ(nc.glyphText, QStringLiteral("NC"));
    EXPECT_EQ(nc.color, QColor::fromRgba(0xFFBE123C));
}

TEST(DocumentRowBadges, SendingBadges)
{
    struct Case
    {
        const char *name;
        Json activity;
        Json peppol;
        QStringList labels;
        QStringList firstLines;
        std::optional<int> reminderCount;
        QRgb firstColor;
    };
    const Case cases[] = {
        {"count from the e-mail count when the sent count is 0",
         Json{{"email_sent", true}, {"email_sent_count", 0}, {"email_count", 3}}, Json(), {"3 e-mails envoyés"}, {}, {},
         0xFF60A5FA},
        {"both counts 0", Json{{"email_sent", true}}, Json(), {"E-mail envoyé"}, {}, {}, 0xFF60A5FA},
        {"opened by its date alone",
         Json{{"email_sent", true}, {"email_opened", false}, {"last_email_opened_at", "2026-03-02T10:15:00"}}, Json(),
         {"E-mail envoyé"}, {"Ouvert le 02/03/2026 10:15"}, {}, 0xFF22C55E},
        {"delivered", Json{{"email_sent", true}, {"email_delivered", true}}, Json(), {"E-mail envoyé"}, {}, {}, 0xFF3B82F6},
        {"one reminder, no counter", Json{{"reminder_count", 1}}, Json(), {"1 rappel envoyé"}, {}, 1, 0xFFF97316},
        {"three reminders", Json{{"reminder_count", 3}}, Json(), {"3 rappels envoyés"}, {}, 3, 0xFFF97316},
        {"Peppol paid in capitals", Json::object(), Json{{"enabled", true}, {"state", "PAID"}}, {"Peppol · Payé"}, {}, {},
         0xFF16A34A},
        {"Peppol without state", Json::object(), Json{{"enabled", true}}, {"Peppol · Envoyé"}, {}, {}, 0xFF4F46E5},
        {"Peppol refused through its document id", Json::object(), Json{{"peppol_document_id", 7}, {"state", "refused"}},
         {"Peppol · Refusé"}, {}, {}, 0xFFEF4444},
        {"nothing sent", Json::object(), Json::object(), {}, {}, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Json extra{{"activity", c.activity}};
        if (!c.peppol.is_null())
            extra["peppol"] = c.peppol;
        const QList<DocBadgeInfo> badges = docSendingBadges(rowOf(extra));
        EXPECT_EQ(labelsOf(badges), c.labels);
        if (badges.isEmpty())
            continue;
        EXPECT_EQ(badges.first().color, QColor::fromRgba(c.firstColor));
        if (!c.firstLines.isEmpty()) {
            EXPECT_TRUE(badges.first().lines.contains(c.firstLines.first())) << badges.first().lines.join('|').toStdString();
        }
        EXPECT_EQ(badges.first().count, c.reminderCount);
    }
}

TEST(DocumentRowBadges, AccountingBadge)
{
    struct Case
    {
        const char *name;
        Json extra;
        std::optional<QString> label;
        QStringList lines;
    };
    const Case cases[] = {
        {"nothing", Json::object(), std::nullopt, {}},
        {"submitted only", Json{{"submitted_to_fiduciary", true}}, QStringLiteral("Envoyé au comptable"),
         {"Transmis au comptable"}},
        {"sent without software names WinAuditor", Json{{"accountant_sent_at", "not a date"}},
         QStringLiteral("Envoyé au comptable"), {"Envoyé au comptable · WinAuditor · not a date"}},
        {"booked with its reference", Json{{"tarvimo_booked_at", "bad"}, {"tarvimo_booked_ref", "J-12"}},
         QStringLiteral("Comptabilisé"), {"Comptabilisé par votre comptable (TarVimo) · J-12 · bad"}},
        {"reference alone", Json{{"winauditor_ref", "P-77"}}, QStringLiteral("Envoyé au comptable"),
         {"Reconnu dans le dossier WinAuditor du comptable · Pièce comptable P-77"}},
        {"synced with another software", Json{{"winauditor_synced_at", "x"}, {"accountant_software", "Octo"}},
         QStringLiteral("Comptabilisé"), {"Écriture comptabilisée chez le comptable · Octo · x"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<DocBadgeInfo> badge = docAccountingBadge(rowOf(c.extra));
        EXPECT_EQ(badge ? std::optional<QString>(badge->label) : std::nullopt, c.label);
        if (badge) {
            EXPECT_EQ(badge->lines, c.lines);
        }
    }
}

// The full badge list of a row, in display order, with the taps it offers.
TEST(DocumentRowBadges, RowBadgesInOrderWithTheirTaps)
{
    QStringList opened;
    qint64 reviewed = 0;
    qint64 compared = 0;
    DocumentRowHandlers handlers;
    handlers.go = [&opened](const QString &path) { opened << path; };
    handlers.openReview = [&reviewed](qint64 id) { reviewed = id; };
    handlers.openDuplicates = [&compared](qint64 id) { compared = id; };
    const DocumentSummary row = rowOf(Json{
        {"total", -20.0},
        {"is_check", "0"},
        {"duplicate_score", 87},
        {"duplicate_level", "exact"},
        {"badges",
         Json{{"accountant_locked", 1}, {"internal_note", "  à vérifier  "}, {"parent", Json{{"id", 12}, {"number", "D-12"}}},
              {"children_count", 2}, {"credit_offset", "15,50"}, {"recurring_expired", true}}},
        {"payment_provider", "stripe"},
    });
    const QList<DocBadgeInfo> badges = documentRowBadges(row, DocumentTypeMeta::purchases(), false, handlers);
    EXPECT_EQ(labelsOf(badges),
              (QStringList{"Note de crédit", "À revoir", "Doublon 87 %", "Verrouillé par votre comptable (TarVimo)",
                           "Note interne", "Issu de D-12", "Soldé par compensation facture ↔ note de crédit : 15,50 €",
                           "Récurrence expirée", "Stripe"}));
    ASSERT_EQ(badges.size(), 9);
    EXPECT_EQ(badges.at(2).color, QColor::fromRgba(0xFFDC2626));
    EXPECT_EQ(badges.at(4).lines, QStringList{"à vérifier"});
    badges.at(1).onTap();
    badges.at(2).onTap();
    badges.at(5).onTap();
    EXPECT_EQ(reviewed, 41);
    EXPECT_EQ(compared, 41);
    EXPECT_EQ(opened, QStringList{"/documents/invoices/12"});

    // Absent review flag, a near duplicate, no score, no handlers.
    struct Case
    {
        const char *name;
        Json extra;
        QStringList labels;
    };
    const Json creditNote{{"id", 9}, {"number", "NC-9"}};
    const Json linked{{"children_count", 3}, {"credit_note", creditNote}};
    const Json generated{{"children_count", 3}};
    const Case more[] = {
        {"no is_check, no review", Json{{"duplicate_level", "exact"}}, {}},
        {"other level is orange", Json{{"duplicate_score", "64"}, {"duplicate_level", "near"}}, {"Doublon 64 %"}},
        {"linked credit note hides the generated count", Json{{"badges", linked}}, {"Note de crédit liée : NC-9"}},
        {"generated documents", Json{{"badges", generated}}, {"3 document(s) généré(s)"}},
    };
    for (const Case &c : more) {
        SCOPED_TRACE(c.name);
        const QList<DocBadgeInfo> got = documentRowBadges(rowOf(c.extra), DocumentTypeMeta::invoices(), false, {});
        EXPECT_EQ(labelsOf(got), c.labels);
        for (const DocBadgeInfo &b : got) {
            if (b.label.startsWith(QStringLiteral("Doublon"))) {
                EXPECT_EQ(b.color, QColor::fromRgba(0xFFEA580C));
            }
        }
    }
}

TEST(DocumentRowBadges, DeliveryBadgeFollowsThePageType)
{
    struct Case
    {
        const char *name;
        const DocumentTypeMeta *page;
        Json delivery;
        std::optional<QString> label;
        bool tappable;
    };
    const Json invoiced{{"invoice", Json{{"id", 55}, {"number", "F-55"}}}, {"has_deliveries", true}, {"invoiced", true}};
    const Case cases[] = {
        {"order invoiced and delivered shows Facturée only", &DocumentTypeMeta::orders(), invoiced,
         QStringLiteral("Facturée"), true},
        {"order delivered", &DocumentTypeMeta::orders(), Json{{"has_deliveries", true}, {"delivery_notes_count", 2}},
         QStringLiteral("Livrée"), false},
        {"cancelled note", &DocumentTypeMeta::deliveryNotes(), Json{{"cancelled", true}, {"invoiced", true}},
         QStringLiteral("Annulé"), false},
        {"note to invoice", &DocumentTypeMeta::deliveryNotes(), Json{{"invoiced", false}}, QStringLiteral("À facturer"),
         false},
        {"invoiced note without reference", &DocumentTypeMeta::deliveryNotes(), Json{{"invoiced", true}},
         QStringLiteral("Facturé"), false},
        {"invoice from notes", &DocumentTypeMeta::invoices(), Json{{"stock_from_delivery", true}}, QStringLiteral("BL"),
         false},
        {"same block on estimates", &DocumentTypeMeta::estimates(), invoiced, std::nullopt, false},
    };
    DocumentRowHandlers handlers;
    QString went;
    handlers.go = [&went](const QString &path) { went = path; };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<DocBadgeInfo> b =
            documentDeliveryBadge(rowOf(Json{{"delivery", c.delivery}}), *c.page, handlers);
        EXPECT_EQ(b ? std::optional<QString>(b->label) : std::nullopt, c.label);
        EXPECT_EQ(b && b->onTap, c.tappable);
        if (b && b->onTap) {
            b->onTap();
            EXPECT_EQ(went, QStringLiteral("/documents/invoices/55"));
        }
    }
}

TEST(DocumentRowBadges, BadgeViewTooltipCounterAndPulse)
{
    DocBadgeInfo info;
    info.icon = PvIconData{0xF0F3, PvIconData::Font::faRegular};
    info.color = QColor::fromRgba(0xFFF97316);
    info.label = QStringLiteral("<b>3 rappels</b>");
    info.lines = {QStringLiteral("  "), QStringLiteral("Dernier rappel : hier")};
    info.count = 3;
    info.pulse = true;
    // Server text never turns into markup; blank lines are left out.
    EXPECT_EQ(docBadgeTooltip(info),
              QStringLiteral("<b>&lt;b&gt;3 rappels&lt;/b&gt;</b><br>Dernier rappel : hier"));
    PvMotion::setReduced(true);
    DocBadge badge(info);
    badge.show();
    EXPECT_DOUBLE_EQ(badge.glyphOpacity(), 1.0); // reduced motion: fully opaque
    EXPECT_EQ(badge.sizeHint().width(), 16 + 9); // room for the counter
    info.count = 1;
    EXPECT_EQ(DocBadge(info).sizeHint().width(), 16 + 6);
    PvMotion::setReduced(false);
}

} // namespace
} // namespace pv::documents
