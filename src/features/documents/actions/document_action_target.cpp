#include "features/documents/actions/document_action_target.h"

#include "data/models/documents/document_detail.h"
#include "data/models/documents/document_history.h"
#include "data/models/documents/document_summary.h"
#include "features/common/documents/doc_status_display.h"
#include "core/i18n/pv_i18n.h"
#include "features/documents/document_type_meta.h"
#include "theme/pv_media.h"

namespace pv::documents {

namespace {

constexpr double kTargetCent = 0.009;
constexpr int kFileIcon = 0xF15C;
constexpr int kCartIcon = 0xF07A;

std::optional<QString> textAt(const Json &map, const char *key)
{
    if (!map.is_object())
        return std::nullopt;
    const auto found = map.find(key);
    if (found == map.end() || !found->is_string())
        return std::nullopt;
    return QString::fromStdString(found->get<std::string>());
}

bool present(const Json &map, const char *key) { return map.is_object() && map.contains(key) && !map[key].is_null(); }

bool flagAt(const Json &map, const char *key)
{
    return map.is_object() && map.contains(key) && map[key].is_boolean() && map[key].get<bool>();
}

std::optional<QString> nonEmpty(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    return text;
}

const DocumentTypeMeta &typeOf(const std::optional<QString> &slug, std::optional<qint64> id,
                               const DocumentTypeMeta &fallback)
{
    const DocumentTypeMeta *found = DocumentTypeMeta::bySlugOrId(nonEmpty(slug), id);
    return found ? *found : fallback;
}

void readPeppol(DocumentActionTarget &t, const DocumentPeppolState &peppol)
{
    t.peppolLockReason = peppol.lockReason;
    t.peppolState = peppol.state;
    t.peppolInError = peppol.inError || (peppol.retry && peppol.retry->inError);
    t.peppolRetry = peppol.retry;
}

// An active delivery note is neither cancelled nor deleted.
bool listsActiveNote(const Json &block)
{
    const auto notes = block.find("delivery_notes");
    if (notes == block.end() || !notes->is_array())
        return false;
    for (const Json &note : *notes) {
        if (!note.is_object())
            continue;
        const QString status = textAt(note, "status").value_or(QString());
        if (present(note, "cancelled_at") || present(note, "deleted_at") || status == u"cancelled" ||
            status == u"deleted")
            continue;
        return true;
    }
    return false;
}

} // namespace

DocumentActionTarget DocumentActionTarget::fromDetail(const DocumentDetail &detail, const DocumentTypeMeta &pageType,
                                                      std::optional<qint64> shopId)
{
    const Json &raw = detail.raw;
    DocumentActionTarget t;
    t.id = detail.id;
    t.number = detail.documentNumber;
    std::optional<qint64> typeId = detail.documentTypeId;
    if (!typeId && raw.is_object() && raw.contains("document_type_id") && raw["document_type_id"].is_number_integer())
        typeId = raw["document_type_id"].get<qint64>();
    t.type = &typeOf(detail.typeSlug, typeId, pageType);
    t.token = textAt(raw, "token");
    if (shopId)
        t.shopId = shopId;
    else if (raw.is_object() && raw.contains("shop_id") && raw["shop_id"].is_number_integer())
        t.shopId = raw["shop_id"].get<qint64>();
    t.total = detail.totals.total;
    t.paid = detail.totals.totalPaid;
    t.remaining = detail.totals.remaining;
    t.date = detail.date;
    t.dueDate = detail.dueDate;

    // Overdue is worked out on the device; the actions treat it as created.
    const QString key = statusOfDetail(detail).key;
    t.status = key == u"overdue" ? QStringLiteral("created") : key;
    // The editing default reads the key before overdue is folded into created.
    t.canEdit = detail.canEdit.value_or(key == u"created" && !present(raw, "peppol_invoice_id"));
    t.canDelete = detail.canDelete;
    t.deleteLockReason = detail.deleteLockReason;

    const std::optional<DocumentParty> &party = detail.customer ? detail.customer : detail.supplier;
    if (party) {
        t.hasParty = true;
        t.partyEmail = nonEmpty(party->email);
        if (!t.partyEmail)
            t.partyEmail = nonEmpty(textAt(party->raw, "default_email"));
        t.partyName = nonEmpty(party->company);
        if (!t.partyName)
            t.partyName = nonEmpty(party->name.isEmpty() ? textAt(party->raw, "display_name") : party->name);
    }
    t.pdfUrl = detail.preferredFileUrl;
    if (!nonEmpty(t.pdfUrl))
        t.pdfUrl = nonEmpty(detail.files.viewUrl) ? detail.files.viewUrl : detail.files.originalUrl;
    t.pdfUrl = PvMedia::resolveOrNull(nonEmpty(t.pdfUrl));

    readPeppol(t, detail.peppol);
    if (detail.peppol.canSend)
        t.peppolCanSend = *detail.peppol.canSend;
    else
        t.peppolCanSend = party && !textAt(party->raw, "peppol_identifier").value_or(QString()).isEmpty();
    t.peppolSent = present(raw, "peppol_invoice_id") || nonEmpty(t.peppolState).has_value();
    t.isSigned = detail.isSigned;
    t.paymentProvider = textAt(raw, "payment_provider");
    if (detail.customer)
        t.customerId = detail.customer->id;

    static const Json none;
    const Json &delivery = raw.is_object() && raw.contains("delivery") ? raw["delivery"] : none;
    if (delivery.is_object() && !delivery.empty()) {
        t.hasDeliveries = listsActiveNote(delivery);
        if (textAt(delivery, "kind").value_or(QString()) == u"order")
            t.orderInvoiced = present(delivery, "direct_invoice") || flagAt(delivery, "invoiced");
        t.deliveryInvoiced = present(delivery, "invoice");
    }
    t.deliveryCancelled =
        present(raw, "delivery_cancelled_at") || (delivery.is_object() && present(delivery, "cancelled_at"));
    t.isProvisional = detail.isProvisional();
    return t;
}

DocumentActionTarget DocumentActionTarget::fromSummary(const DocumentSummary &row, const DocumentTypeMeta &listType)
{
    const Json &raw = row.raw;
    DocumentActionTarget t;
    t.id = row.id;
    t.number = row.documentNumber;
    std::optional<qint64> typeId = row.documentTypeId;
    if (!typeId && raw.is_object() && raw.contains("type_id") && raw["type_id"].is_number_integer())
        typeId = raw["type_id"].get<qint64>();
    t.type = &typeOf(row.typeSlug, typeId, listType);
    t.token = row.token;
    t.shopId = row.shopId;
    t.total = row.total;
    if (!present(raw, "total") && raw.is_object() && raw.contains("amount_ttc") && raw["amount_ttc"].is_number())
        t.total = raw["amount_ttc"].get<double>();
    t.remaining = row.remaining;
    t.paid = t.total - t.remaining;
    t.date = row.date;
    t.dueDate = row.dueDate;
    t.canEdit = row.canEdit;
    t.canDelete = row.canDelete;
    t.deleteLockReason = row.deleteLockReason;
    t.partyName = row.partyName();
    if (t.partyName->isEmpty())
        t.partyName.reset();
    t.hasParty = row.customerId || row.supplierId || t.partyName;
    t.pdfUrl =
        PvMedia::resolveOrNull(nonEmpty(row.files.viewUrl) ? row.files.viewUrl : nonEmpty(row.files.originalUrl));
    t.submittedToFiduciary = row.submittedToFiduciary;
    readPeppol(t, row.peppol);
    t.peppolCanSend = row.peppol.canSend.value_or(row.partyPeppol);
    t.peppolSent = row.activity.peppolSent || row.peppolInvoiceId || row.peppol.peppolDocumentId;
    t.status = docStatusKeyOf(row.status);
    t.paymentProvider = row.paymentProvider;
    t.pendingDuplicateReview = row.isPendingDuplicateReview;
    t.existingDocumentId = row.potentialDuplicateOf;
    t.customerId = row.customerId;
    t.hasDeliveries = row.delivery.hasDeliveries;
    t.orderInvoiced = t.type->id() == 4 && row.delivery.invoice.has_value();
    t.deliveryCancelled = row.delivery.cancelled;
    t.deliveryInvoiced = row.delivery.invoiced;
    t.isProvisional = row.isProvisional();
    return t;
}

DocumentActionTarget DocumentActionTarget::fromTrashed(const TrashedDocument &row, const DocumentTypeMeta &listType)
{
    DocumentActionTarget t;
    t.id = row.id;
    t.number = row.documentNumber;
    t.type = &typeOf(row.typeSlug, row.documentTypeId, listType);
    t.token = row.token;
    t.total = row.total;
    t.date = row.date;
    const std::optional<QString> company = nonEmpty(row.company);
    t.partyName = company ? company : nonEmpty(row.customerName);
    t.hasParty = true;
    t.trashed = true;
    return t;
}

qint64 DocumentActionTarget::typeId() const { return type ? type->id() : 0; }

bool DocumentActionTarget::isCancelled() const { return status == u"cancelled"; }

bool DocumentActionTarget::overdue() const { return isOverdue(dueDate, remaining); }

bool DocumentActionTarget::canCancel() const
{
    return typeId() == 2 && status != u"paid" && status != u"partial_paid" && status != u"cancelled";
}

bool DocumentActionTarget::canMarkSent() const
{
    return typeId() == 2 && status != u"sent" && status != u"paid" && status != u"partial_paid" &&
           status != u"cancelled" && !sentViaPeppol();
}

bool DocumentActionTarget::sentViaPeppol() const
{
    if (!peppolSent)
        return false;
    const QString state = peppolState.value_or(QString());
    return state == u"sent" || state == u"accepted" || state == u"registered" || state == u"paid" || state.isEmpty();
}

bool DocumentActionTarget::acceptsPayments() const
{
    const qint64 t = typeId();
    return t == 2 || t == 4 || t == 5 || t == 6 || t == 7;
}

bool DocumentActionTarget::canMarkPaid() const
{
    return typeId() == 2 && status != u"paid" && status != u"cancelled" && !paidViaPeppol() &&
           !(remaining <= kTargetCent && total > 0);
}

bool DocumentActionTarget::paidViaPeppol() const { return peppolSent && peppolState.value_or(QString()) == u"paid"; }

bool DocumentActionTarget::canInvoiceDeliveryNote() const
{
    return typeId() == 12 && !trashed && !deliveryCancelled && !deliveryInvoiced;
}

bool DocumentActionTarget::canInvoiceFromDeliveries() const { return typeId() == 4 && !trashed && hasDeliveries; }

bool DocumentActionTarget::canDeliver() const
{
    return typeId() == 4 && !trashed && status != u"cancelled" && !orderInvoiced;
}

bool DocumentActionTarget::isStripe() const { return paymentProvider.value_or(QString()) == u"stripe"; }

QList<ConversionOption> DocumentActionTarget::conversions() const
{
    if (typeId() == 6)
        return {{2, QString::fromUtf8(PV_TR_NOOP("Facture")), kFileIcon},
                {4, QString::fromUtf8(PV_TR_NOOP("Bon de commande")), kCartIcon}};
    if (typeId() == 4 && !hasDeliveries)
        return {{2, QString::fromUtf8(PV_TR_NOOP("Facture")), kFileIcon}};
    return {};
}

} // namespace pv::documents
