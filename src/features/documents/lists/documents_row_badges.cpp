#include "features/documents/lists/documents_row_badges.h"

#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "data/models/documents/document_summary.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/document_type_meta.h"
#include "theme/pv_theme.h"
#include "ui/components/fa_icons.h"

namespace pv::documents {

namespace {

PvIconData fa(const char *name, const char *style = "solid")
{
    return FaIcons::byName(QString::fromLatin1(name), QString::fromLatin1(style)).value_or(FaIcons::kDefault);
}

PvIconData typeIcon(const DocumentTypeMeta &type)
{
    return PvIconData{char32_t(type.iconCodePoint()), type.iconStyle() == DocumentTypeMeta::IconStyle::Regular
                                                          ? PvIconData::Font::faRegular
                                                          : PvIconData::Font::faSolid};
}

DocBadgeInfo badge(PvIconData icon, QRgb color, const QString &label, QStringList lines = {},
                   std::function<void()> onTap = {})
{
    DocBadgeInfo b;
    b.icon = icon;
    b.color = QColor::fromRgba(color);
    b.label = label;
    b.lines = std::move(lines);
    b.onTap = std::move(onTap);
    return b;
}

// Goes to a linked document given as a map with "id" and "document_type_id";
// nothing when either is unknown.
std::function<void()> openLinked(const Json &map, qint64 fallbackType, const DocumentRowHandlers &handlers)
{
    if (!map.is_object() || !handlers.go)
        return {};
    const std::optional<qint64> id = asIntOrNull(field(map, "id"));
    const DocumentTypeMeta *type =
        DocumentTypeMeta::byId(asIntOrNull(field(map, "document_type_id")).value_or(fallbackType));
    if (!id || !type)
        return {};
    const QString path = type->showPath(*id);
    return [go = handlers.go, path] { go(path); };
}

} // namespace

std::optional<DocBadgeInfo> documentDeliveryBadge(const DocumentSummary &row, const DocumentTypeMeta &page,
                                                  const DocumentRowHandlers &handlers)
{
    const DocumentDeliveryBadge &d = row.delivery;
    if (!d.present)
        return std::nullopt;
    const auto openInvoice = [&]() -> std::function<void()> {
        if (!d.invoice || !handlers.go)
            return {};
        const QString path = DocumentTypeMeta::invoices().showPath(d.invoice->id);
        return [go = handlers.go, path] { go(path); };
    };
    switch (page.id()) {
    case 4:
        if (d.invoice)
            return badge(typeIcon(DocumentTypeMeta::invoices()), 0xFF6366F1, pv::tr(QStringLiteral("Facturée")),
                         {pv::tr(QStringLiteral("Convertie directement en facture {number}"), {{"number", d.invoice->number}})},
                         openInvoice());
        if (d.hasDeliveries)
            return badge(fa("truck", "regular"), 0xFFF59E0B, pv::tr(QStringLiteral("Livrée")),
                         {pv::tr(QStringLiteral("{count} bon(s) de livraison actif(s) : se facture depuis les bons de livraison"),
                                 {{"count", d.deliveryNotesCount}})});
        return std::nullopt;
    case 12:
        if (d.cancelled)
            return badge(fa("ban"), 0xFFDC2626, pv::tr(QStringLiteral("Annulé")),
                         {pv::tr(QStringLiteral("Bon de livraison annulé : ses articles ont été remis en stock."))});
        if (!d.invoiced)
            return badge(fa("file-invoice-dollar"), 0xFFF59E0B, pv::tr(QStringLiteral("À facturer")),
                         {pv::tr(QStringLiteral("Bon de livraison à facturer"))});
        return badge(fa("circle-check", "regular"), 0xFF16A34A, pv::tr(QStringLiteral("Facturé")),
                     {pv::tr(QStringLiteral("Facturé par {number}"),
                             {{"number", d.invoice ? d.invoice->number : QStringLiteral("-")}})},
                     openInvoice());
    case 2:
        if (d.stockFromDelivery)
            return badge(fa("truck", "regular"), 0xFF6366F1, pv::tr(QStringLiteral("BL")),
                         {pv::tr(QStringLiteral("Facture issue de bons de livraison : le stock a été retiré par les bons de "
                                                "livraison, jamais une deuxième fois."))});
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

QList<DocBadgeInfo> documentRowBadges(const DocumentSummary &row, const DocumentTypeMeta &page, bool dark,
                                      const DocumentRowHandlers &handlers)
{
    QList<DocBadgeInfo> out;
    const Json &raw = row.raw.get();
    const qint64 id = row.id;
    if (docIsCreditNote(row, page.id()))
        out << docCreditNoteBadge();
    if (asIntOrNull(field(raw, "is_check")) == 0) {
        std::function<void()> tap;
        if (handlers.openReview)
            tap = [open = handlers.openReview, id] { open(id); };
        out << badge(fa("triangle-exclamation"), 0xFFD97706, pv::tr(QStringLiteral("À revoir")),
                     {pv::tr(QStringLiteral("Document importé automatiquement : cliquez pour réviser le fournisseur, les "
                                            "montants et la TVA."))},
                     tap);
    }
    if (const std::optional<qint64> score = asIntOrNull(field(raw, "duplicate_score"))) {
        std::function<void()> tap;
        if (handlers.openDuplicates)
            tap = [open = handlers.openDuplicates, id] { open(id); };
        const bool exact = asText(field(raw, "duplicate_level")) == u"exact";
        out << badge(fa("copy", "regular"), exact ? 0xFFDC2626 : 0xFFEA580C,
                     pv::tr(QStringLiteral("Doublon")) + QLatin1Char(' ') + QString::number(*score) + QStringLiteral(" %"),
                     {pv::tr(QStringLiteral("Doublon détecté (similitude {score} %) : cliquez pour comparer, ignorer ou "
                                            "fusionner"),
                             {{"score", *score}})},
                     tap);
    }
    if (const std::optional<DocBadgeInfo> accounting = docAccountingBadge(row))
        out << *accounting;
    out << docSendingBadges(row);

    const Json &badges = field(raw, "badges");
    const PvTheme &theme = dark ? PvTheme::dark() : PvTheme::light();
    if (asBool(field(badges, "accountant_locked"))) {
        QStringList lines;
        if (const std::optional<QString> by = asTextOrNull(field(badges, "accountant_locked_by")))
            lines << *by;
        out << badge(fa("lock"), 0xFF92400E, pv::tr(QStringLiteral("Verrouillé par votre comptable (TarVimo)")), lines);
    }
    if (asBool(field(badges, "vat_locked")))
        out << badge(fa("lock"), 0xFFEF4444, pv::tr(QStringLiteral("Soumis à la déclaration TVA : modification verrouillée")));
    const QString note = asText(field(badges, "internal_note")).trimmed();
    if (!note.isEmpty())
        out << badge(fa("note-sticky", "regular"), 0xFFF59E0B, pv::tr(QStringLiteral("Note interne")), {note});
    if (asBool(field(badges, "is_signed")))
        out << badge(fa("signature"), 0xFF16A34A, pv::tr(QStringLiteral("Signé électroniquement")));
    const Json &parent = field(badges, "parent");
    const Json &creditNote = field(badges, "credit_note");
    if (parent.is_object()) {
        out << badge(fa("link"), theme.textSecondary.rgba(),
                     pv::tr(QStringLiteral("Issu de {n}"), {{"n", asText(field(parent, "number"))}}), {},
                     openLinked(parent, 2, handlers));
    } else if (const qint64 children = asInt(field(badges, "children_count")); children > 0 && !creditNote.is_object()) {
        out << badge(fa("code-branch"), 0xFF3B82F6, pv::tr(QStringLiteral("{n} document(s) généré(s)"), {{"n", children}}));
    }
    if (creditNote.is_object()) {
        Json linked = creditNote;
        linked["document_type_id"] = 5;
        out << badge(typeIcon(DocumentTypeMeta::creditNotes()), 0xFFF43F5E,
                     pv::tr(QStringLiteral("Note de crédit liée : {n}"), {{"n", asText(field(creditNote, "number"))}}), {},
                     openLinked(linked, 5, handlers));
    }
    if (const double offset = asDouble(field(badges, "credit_offset")); offset > 0.004)
        out << badge(fa("right-left"), 0xFF5902A9,
                     pv::tr(QStringLiteral("Soldé par compensation facture ↔ note de crédit : {a}"), {{"a", fmtMoney(offset)}}));
    if (asBool(field(badges, "is_recurring")))
        out << badge(fa("repeat"), 0xFFF97316, pv::tr(QStringLiteral("Facture récurrente active")));
    else if (asBool(field(badges, "recurring_expired")))
        out << badge(fa("repeat"), theme.textFaint.rgba(), pv::tr(QStringLiteral("Récurrence expirée")));
    if (const std::optional<DocBadgeInfo> delivery = documentDeliveryBadge(row, page, handlers))
        out << *delivery;
    if (row.paymentProvider && row.paymentProvider->trimmed().toLower() == u"stripe")
        out << badge(fa("credit-card", "regular"), theme.accentInk.rgba(), QStringLiteral("Stripe"));
    const QString channel = asText(field(raw, "sales_channel")).trimmed();
    if (!channel.isEmpty()) {
        const QString label = asText(field(raw, "channel_label")).trimmed();
        out << badge(fa("store"), theme.textSecondary.rgba(), label.isEmpty() ? channel : label);
    }
    const QRgb provisionalInk = dark ? 0xFFFCD34D : 0xFFD97706;
    if (row.isProvisional())
        out << badge(fa("mobile-screen"), provisionalInk, pv::tr(QStringLiteral("Provisoire")),
                     {pv::tr(QStringLiteral("Document provisoire : disponible après validation par le serveur"))});
    else if (row.hasPendingOfflineChange())
        out << badge(fa("clock-rotate-left"), provisionalInk,
                     pv::tr(QStringLiteral("En attente d'envoi : sera synchronisé à la reconnexion.")));
    return out;
}

} // namespace pv::documents
