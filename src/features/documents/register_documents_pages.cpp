#include "features/documents/register_documents_pages.h"

#include "features/documents/ledger/quick_mark_paid.h"
#include "features/documents/lists/register_document_lists.h"
#include "features/documents/pdf/local_pdf_wiring.h"

namespace pv::documents {

// The list pages and their tours; the action menu's quick mark-paid is filled
// here, and the PDF routines learn to render on the device once the offline
// engine runs.
void registerDocumentsPages(PageRegistry &registry)
{
    installQuickMarkPaid();
    installLocalPdfHooks();
    registerDocumentListPages(registry);
}

} // namespace pv::documents
