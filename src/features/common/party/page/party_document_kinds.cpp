#include "features/common/party/page/party_document_kinds.h"

#include "core/i18n/pv_i18n.h"

namespace pv::party {

namespace party_document_kinds {

struct Kind
{
    qint64 id;
    const char *slug;
    const char *title;
};

// The application's seven document types, in lookup order.
const Kind kKinds[] = {{2, "invoices", PV_TR_NOOP("Facture")},        {7, "purchases", PV_TR_NOOP("Achat")},
                       {6, "estimates", PV_TR_NOOP("Devis")},         {5, "credit-notes", PV_TR_NOOP("Note de crédit")},
                       {1, "receipts", PV_TR_NOOP("Reçu")},           {4, "orders", PV_TR_NOOP("Bon de commande")},
                       {12, "delivery-notes", PV_TR_NOOP("Bon de livraison")}};

const Kind *kindOf(const QString &slug, const std::optional<qint64> &typeId)
{
    const QString s = slug.toLower();
    if (!s.isEmpty())
        for (const Kind &k : kKinds)
            if (s == QLatin1String(k.slug))
                return &k;
    if (typeId)
        for (const Kind &k : kKinds)
            if (*typeId == k.id)
                return &k;
    return nullptr;
}

QString lookup(const QString &key, std::initializer_list<std::pair<const char *, const char *>> table)
{
    for (const auto &[from, to] : table)
        if (key == QString::fromUtf8(from))
            return QString::fromUtf8(to);
    return {};
}

} // namespace party_document_kinds

using namespace party_document_kinds;

QString partyDocumentSlug(const PartyDocument &d, bool supplier)
{
    const QString slug = d.typeSlug.value_or(QString()).trimmed().toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
    if (const Kind *k = kindOf(slug, d.typeId))
        return QString::fromLatin1(k->slug);
    QString found = lookup(slug, {{"quotes", "estimates"}, {"devis", "estimates"}, {"received-invoices", "purchases"},
                                  {"expenses", "purchases"}, {"delivery", "delivery-notes"},
                                  {"deliveries", "delivery-notes"}, {"delivery-note", "delivery-notes"}});
    if (!found.isEmpty())
        return found;
    found = lookup(d.typeName.value_or(QString()).trimmed().toLower(),
                   {{"invoice", "invoices"}, {"facture", "invoices"}, {"estimate", "estimates"}, {"quote", "estimates"},
                    {"devis", "estimates"}, {"credit note", "credit-notes"}, {"credit_note", "credit-notes"},
                    {"creditnote", "credit-notes"}, {"note de crédit", "credit-notes"}, {"purchase", "purchases"},
                    {"achat", "purchases"}, {"order", "orders"}, {"purchase order", "orders"}, {"commande", "orders"},
                    {"bon de commande", "orders"}, {"receipt", "receipts"}, {"reçu", "receipts"},
                    {"delivery note", "delivery-notes"}, {"bon de livraison", "delivery-notes"}});
    if (!found.isEmpty())
        return found;
    return supplier ? QStringLiteral("purchases") : QStringLiteral("invoices");
}

QString partyDocumentPath(const PartyDocument &d, bool supplier)
{
    return QStringLiteral("/documents/") + partyDocumentSlug(d, supplier) + QLatin1Char('/') + QString::number(d.id);
}

QString partyDocumentPathById(qint64 id, const QList<PartyDocument> &documents, bool supplier)
{
    for (const PartyDocument &d : documents)
        if (d.id == id)
            return partyDocumentPath(d, supplier);
    PartyDocument bare;
    bare.id = id;
    return partyDocumentPath(bare, supplier);
}

bool partyDocIsPayable(const PartyDocument &d)
{
    if (d.typeId) {
        if (*d.typeId == 1 || *d.typeId == 2 || *d.typeId == 5 || *d.typeId == 7)
            return true;
        if (*d.typeId == 3 || *d.typeId == 4 || (*d.typeId >= 6 && *d.typeId <= 12))
            return false;
    }
    const QString slug = d.typeSlug.value_or(QString()).toLower();
    if (!slug.isEmpty())
        return slug == QLatin1String("invoices") || slug == QLatin1String("receipts") ||
               slug == QLatin1String("credit-notes") || slug == QLatin1String("purchases");
    const QString name = d.typeName.value_or(QString()).trimmed().toLower();
    return name == QLatin1String("invoice") || name == QLatin1String("receipt") || name == QLatin1String("credit note") ||
           name == QLatin1String("credit_note") || name == QLatin1String("purchase");
}

QString partyDocTypeLabel(const PartyDocument &d)
{
    if (const Kind *k = kindOf(d.typeSlug.value_or(QString()), d.typeId))
        return pv::tr(QString::fromUtf8(k->title));
    if (d.typeId) {
        const QString byId = lookup(QString::number(*d.typeId), {{"3", PV_TR_NOOP("Proforma")},
                                                                   {"8", PV_TR_NOOP("Note d'entrée")},
                                                                   {"9", PV_TR_NOOP("Note de sortie")},
                                                                   {"10", PV_TR_NOOP("Inventaire")},
                                                                   {"11", PV_TR_NOOP("Consultation")}});
        if (!byId.isEmpty())
            return pv::tr(byId);
    }
    const QString byName =
        lookup(d.typeName.value_or(QString()).trimmed().toLower(),
               {{"invoice", PV_TR_NOOP("Facture")}, {"facture", PV_TR_NOOP("Facture")}, {"estimate", PV_TR_NOOP("Devis")},
                {"quote", PV_TR_NOOP("Devis")}, {"devis", PV_TR_NOOP("Devis")},
                {"credit note", PV_TR_NOOP("Note de crédit")}, {"credit_note", PV_TR_NOOP("Note de crédit")},
                {"creditnote", PV_TR_NOOP("Note de crédit")}, {"purchase", PV_TR_NOOP("Achat")},
                {"order", PV_TR_NOOP("Bon de commande")}, {"purchase order", PV_TR_NOOP("Bon de commande")},
                {"receipt", PV_TR_NOOP("Reçu")}, {"proforma", PV_TR_NOOP("Proforma")},
                {"proforma invoice", PV_TR_NOOP("Proforma")}, {"delivery note", PV_TR_NOOP("Bon de livraison")}});
    if (!byName.isEmpty())
        return pv::tr(byName);
    return d.typeName.value_or(QString());
}

} // namespace pv::party
