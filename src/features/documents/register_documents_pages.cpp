#include "features/documents/register_documents_pages.h"

#include "data/repositories/repositories.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/form/document_form_page.h"
#include "features/documents/ledger/quick_mark_paid.h"
#include "features/documents/lists/document_list_payment_hooks.h"
#include "features/documents/lists/register_document_lists.h"
#include "features/documents/payments/bulk_paid.h"
#include "features/documents/payments/payment_detected_slot.h"
#include "features/documents/payments/payment_dialog.h"
#include "features/documents/pdf/local_pdf_wiring.h"
#include "features/documents/sending/iban_guard.h"
#include "features/documents/review/review_page_hooks.h"
#include "features/documents/show/document_show_hooks.h"
#include "features/documents/show/document_show_page.h"
#include "ui/navigation/page_registry.h"

#include <QUrl>
#include <QUrlQuery>

namespace pv::documents {

namespace {

std::optional<qint64> idParam(const PageRequest &request)
{
    bool ok = false;
    const qint64 id = request.params.value(QStringLiteral("id")).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

// The editor for the type named in the path; an unknown type or a bad id gives no page.
QWidget *editorPage(const PageRequest &request, bool edit)
{
    Repositories *repos = Repositories::of(nullptr);
    const DocumentTypeMeta *type =
        DocumentTypeMeta::bySlugOrId(request.params.value(QStringLiteral("type")), std::nullopt);
    if (!repos || !type)
        return nullptr;
    DocumentFormPageOptions options;
    options.go = request.go;
    if (edit) {
        options.id = idParam(request);
        if (!options.id)
            return nullptr;
    } else if (request.params.contains(QStringLiteral("duplicate"))) {
        bool ok = false;
        const qint64 from = request.params.value(QStringLiteral("duplicate")).toLongLong(&ok);
        if (ok)
            options.duplicateFromId = from;
    }
    return new DocumentFormPage(*type, *repos, std::move(options));
}

// The page of one document; "?remind=1" and "?review=1" open the payment
// reminder or the review drawer once the document is there.
QWidget *showPage(const PageRequest &request)
{
    Repositories *repos = Repositories::of(nullptr);
    if (!repos)
        return nullptr;
    const QString slug = request.params.value(QStringLiteral("type"));
    const QUrlQuery query(QUrl(request.location).query());
    DocumentShowInputs inputs;
    inputs.type = &DocumentTypeMeta::of(slug.isEmpty() ? QStringLiteral("invoices") : slug);
    inputs.id = request.params.value(QStringLiteral("id"));
    inputs.openReminder = query.queryItemValue(QStringLiteral("remind")) == u"1";
    inputs.openReview = query.queryItemValue(QStringLiteral("review")) == u"1";
    return new DocumentShowPage(std::move(inputs), *repos, request.go);
}

// The list pages mark documents paid in bulk and show detected payments
// through the payment views.
void installListPaymentHooks()
{
    DocumentListPaymentHooks::bulkMarkPaid = [](QWidget *context, QList<qint64> ids, std::function<void()> onDone) {
        return pv::documents::bulkMarkPaid(context, std::move(ids), std::move(onDone));
    };
    DocumentListPaymentHooks::detectedSlot = [](QWidget *parent, qint64 documentId, const DocumentTypeMeta &type,
                                                bool enabled, std::function<void()> onChanged) -> QWidget * {
        PaymentDetectedSlot::Options options;
        options.documentId = documentId;
        options.type = &type;
        options.enabled = enabled;
        options.asDocBadge = true;
        options.onChanged = std::move(onChanged);
        return new PaymentDetectedSlot(std::move(options), parent);
    };
}

} // namespace

// The list pages and their tours, the editor's create and edit pages; the
// action menu's quick mark-paid and payment dialog are filled here, and the
// PDF routines learn to render on the device once the offline engine runs.
void registerDocumentsPages(PageRegistry &registry)
{
    installQuickMarkPaid();
    installPaymentDialog();
    installListPaymentHooks();
    installLocalPdfHooks();
    // The document page opens the review drawer and the duplicate comparison.
    DocumentShowHooks::openReviewDrawer = openReviewDrawerFromPage;
    DocumentShowHooks::openDuplicateCompare = openDuplicateCompareFromPage;
    IbanGuard::instance().followShell();
    registerDocumentListPages(registry);
    registry.addPage(QStringLiteral("/documents/:type/create"),
                     [](const PageRequest &request) { return editorPage(request, false); });
    registry.addPage(QStringLiteral("/documents/:type/:id/edit"),
                     [](const PageRequest &request) { return editorPage(request, true); });
    registry.addPage(QStringLiteral("/documents/:type/:id"), showPage);
}

} // namespace pv::documents
