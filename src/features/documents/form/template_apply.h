#pragma once

#include <qcoro/qcorotask.h>

namespace pv {
class Repositories;
}

namespace pv::documents {

class DocumentFormController;

// The company's current template follows the one chosen for the document, so
// that its PDF is printed with it. Only a plain template choice (no custom
// design) that differs from the current one is sent; a failure changes
// nothing and never stops the save. Answers whether the company's template changed.
QCoro::Task<bool> applyDocumentTemplateIfChanged(Repositories *repos, DocumentFormController *form);

} // namespace pv::documents
