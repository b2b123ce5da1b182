#include "features/documents/register_documents_pages.h"

#include "features/documents/ledger/quick_mark_paid.h"

namespace pv::documents {

// No page of its own yet; the action menu's quick mark-paid is filled here.
void registerDocumentsPages(PageRegistry &) { installQuickMarkPaid(); }

} // namespace pv::documents
