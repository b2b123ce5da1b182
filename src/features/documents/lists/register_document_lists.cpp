#include "features/documents/lists/register_document_lists.h"

#include "features/documents/demo/document_list_tours.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/lists/documents_list_page.h"
#include "ui/navigation/page_registry.h"

namespace pv::documents {

void registerDocumentListPages(PageRegistry &registry)
{
    registry.addPage(QStringLiteral("/documents/:type"), [](const PageRequest &request) -> QWidget * {
        const DocumentTypeMeta &type = DocumentTypeMeta::of(request.params.value(QStringLiteral("type")));
        auto go = request.go;
        return new DocumentsListPage(type, request.params, [go](const QString &location) {
            if (go)
                go(location);
        });
    });
    registerDocumentListTours();
}

} // namespace pv::documents
