#include "features/documents/register_documents_pages.h"

#include "features/documents/ledger/quick_mark_paid.h"
#include "features/documents/payments/payment_dialog.h"
#include "features/documents/pdf/local_pdf_wiring.h"

namespace pv::documents {

// No page of its own yet. The action menu's quick mark-paid and payment dialog are filled here,
// and the PDF routines learn to render on the device once the offline engine runs.
void registerDocumentsPages(PageRegistry &)
{
    installQuickMarkPaid();
    installPaymentDialog();
    installLocalPdfHooks();
}

} // namespace pv::documents
