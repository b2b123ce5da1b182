#include "features/documents/document_type_meta.h"

#include "core/i18n/pv_i18n.h"

namespace pv::documents {

namespace {

using Style = DocumentTypeMeta::IconStyle;

constexpr DocumentTypeMeta kInvoices{
    "invoices", 2, "exit", Style::Solid, 62833, true,
    {PV_TR_NOOP("Factures"), PV_TR_NOOP("Facture"), PV_TR_NOOP("N° Facture"), PV_TR_NOOP("Nouvelle facture"),
     PV_TR_NOOP("Modifier la facture"), PV_TR_NOOP("Chiffre d'affaires")}};
constexpr DocumentTypeMeta kPurchases{
    "purchases", 7, "entry", Style::Solid, 62096, false,
    {PV_TR_NOOP("Achats"), PV_TR_NOOP("Achat"), PV_TR_NOOP("N° Achats"), PV_TR_NOOP("Nouvel achat"),
     PV_TR_NOOP("Modifier l'achat"), PV_TR_NOOP("Total des dépenses")}};
constexpr DocumentTypeMeta kEstimates{
    "estimates", 6, "none", Style::Solid, 62236, false,
    {PV_TR_NOOP("Devis"), PV_TR_NOOP("Devis"), PV_TR_NOOP("N° Devis"), PV_TR_NOOP("Nouveau devis"),
     PV_TR_NOOP("Modifier le devis"), PV_TR_NOOP("Total des devis")}};
constexpr DocumentTypeMeta kCreditNotes{
    "credit-notes", 5, "entry", Style::Solid, 58605, true,
    {PV_TR_NOOP("Notes de crédit"), PV_TR_NOOP("Note de crédit"), PV_TR_NOOP("N° Note de crédit"),
     PV_TR_NOOP("Nouvelle note de crédit"), PV_TR_NOOP("Modifier la note de crédit"),
     PV_TR_NOOP("Total des notes de crédit")}};
constexpr DocumentTypeMeta kReceipts{
    "receipts", 1, "exit", Style::Solid, 62787, false,
    {PV_TR_NOOP("Reçus"), PV_TR_NOOP("Reçu"), PV_TR_NOOP("N° Reçu"), PV_TR_NOOP("Nouveau reçu"),
     PV_TR_NOOP("Modifier le reçu"), PV_TR_NOOP("Chiffre d'affaires")}};
constexpr DocumentTypeMeta kOrders{
    "orders", 4, "none", Style::Solid, 61562, false,
    {PV_TR_NOOP("Bons de commande"), PV_TR_NOOP("Bon de commande"), PV_TR_NOOP("N° Commande"),
     PV_TR_NOOP("Nouveau bon de commande"), PV_TR_NOOP("Modifier le bon de commande"),
     PV_TR_NOOP("Total des commandes")}};
constexpr DocumentTypeMeta kDeliveryNotes{
    "delivery-notes", 12, "none", Style::Regular, 61649, false,
    {PV_TR_NOOP("Bons de livraison"), PV_TR_NOOP("Bon de livraison"), PV_TR_NOOP("N° Bon de livraison"),
     PV_TR_NOOP("Nouveau bon de livraison"), PV_TR_NOOP("Modifier le bon de livraison"),
     PV_TR_NOOP("Total des livraisons")}};

QString trKey(const char *key)
{
    return pv::tr(QString::fromUtf8(key));
}

} // namespace

const DocumentTypeMeta &DocumentTypeMeta::invoices() { return kInvoices; }
const DocumentTypeMeta &DocumentTypeMeta::purchases() { return kPurchases; }
const DocumentTypeMeta &DocumentTypeMeta::estimates() { return kEstimates; }
const DocumentTypeMeta &DocumentTypeMeta::creditNotes() { return kCreditNotes; }
const DocumentTypeMeta &DocumentTypeMeta::receipts() { return kReceipts; }
const DocumentTypeMeta &DocumentTypeMeta::orders() { return kOrders; }
const DocumentTypeMeta &DocumentTypeMeta::deliveryNotes() { return kDeliveryNotes; }

const QList<const DocumentTypeMeta *> &DocumentTypeMeta::all()
{
    static const QList<const DocumentTypeMeta *> types{&kInvoices, &kPurchases, &kEstimates, &kCreditNotes,
                                                       &kReceipts, &kOrders, &kDeliveryNotes};
    return types;
}

const DocumentTypeMeta &DocumentTypeMeta::of(const QString &text)
{
    const QString key = text.trimmed().toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
    for (const DocumentTypeMeta *type : all())
        if (type->slug() == key)
            return *type;
    if (key == QLatin1String("quotes") || key == QLatin1String("devis"))
        return kEstimates;
    if (key == QLatin1String("received-invoices") || key == QLatin1String("expenses"))
        return kPurchases;
    if (key == QLatin1String("delivery") || key == QLatin1String("deliveries") || key == QLatin1String("delivery-note"))
        return kDeliveryNotes;
    return kInvoices; // also "sales" and "invoice"
}

const DocumentTypeMeta *DocumentTypeMeta::bySlugOrId(const std::optional<QString> &slug, std::optional<qint64> id)
{
    if (slug && !slug->isEmpty()) {
        const QString key = slug->toLower();
        for (const DocumentTypeMeta *type : all())
            if (type->slug() == key)
                return type;
    }
    return byId(id);
}

const DocumentTypeMeta *DocumentTypeMeta::byId(std::optional<qint64> id)
{
    if (!id)
        return nullptr;
    for (const DocumentTypeMeta *type : all())
        if (type->id() == *id)
            return type;
    return nullptr;
}

QString DocumentTypeMeta::title() const { return trKey(_texts.title); }
QString DocumentTypeMeta::singular() const { return trKey(_texts.singular); }
QString DocumentTypeMeta::numberHeader() const { return trKey(_texts.numberHeader); }
QString DocumentTypeMeta::createTitle() const { return trKey(_texts.createTitle); }
QString DocumentTypeMeta::editTitle() const { return trKey(_texts.editTitle); }
QString DocumentTypeMeta::revenueLabel() const { return trKey(_texts.revenueLabel); }

QString DocumentTypeMeta::partyHeader() const
{
    return _id == 7 ? pv::tr(QStringLiteral("Fournisseur")) : pv::tr(QStringLiteral("Client"));
}

QString DocumentTypeMeta::listPath() const { return QStringLiteral("/documents/") + slug(); }
QString DocumentTypeMeta::createPath() const { return listPath() + QStringLiteral("/create"); }
QString DocumentTypeMeta::showPath(qint64 documentId) const
{
    return listPath() + QLatin1Char('/') + QString::number(documentId);
}
QString DocumentTypeMeta::editPath(qint64 documentId) const { return showPath(documentId) + QStringLiteral("/edit"); }

} // namespace pv::documents
