#pragma once

#include <QList>

class QWidget;

namespace pv {
struct DocumentSummary;
}

namespace pv::documents {

class DocumentsListState;
struct DocumentRowHandlers;

// The buttons of a row's actions column: review (imported documents, when
// the review is offered), e-mail (not for purchases), preview, download,
// the accountant's check, Peppol and the options menu. Server-bound buttons
// follow the row's lock (provisional document, offline).
QList<QWidget *> documentRowActions(QWidget *context, DocumentsListState &state, const DocumentSummary &row,
                                    bool checkAction, const DocumentRowHandlers &handlers);

} // namespace pv::documents
