#pragma once

#include <QtGlobal>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv::documents {

// The review drawer and the duplicate comparison as a document's page opens
// them, knowing only the id: the drawer reads the document's type and opens
// in review while it still needs review, else in quick edit. True when
// something was saved or changed.
QCoro::Task<bool> openReviewDrawerFromPage(qint64 id, QWidget *from);
QCoro::Task<bool> openDuplicateCompareFromPage(qint64 id, QWidget *from);

} // namespace pv::documents
