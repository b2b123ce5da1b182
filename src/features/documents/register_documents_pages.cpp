#include "features/documents/register_documents_pages.h"

namespace pv::documents {

// Nothing to add yet: the document form model has no page of its own; the editor and lists register theirs.
void registerDocumentsPages(PageRegistry &) {}

} // namespace pv::documents
