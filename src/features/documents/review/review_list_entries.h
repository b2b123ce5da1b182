#pragma once

#include "ui/components/popover.h"

#include <functional>

class QWidget;

namespace pv {
struct DocumentSummary;
}

namespace pv::documents {

class DocumentTypeMeta;

// The review entries of a document row's menu: "Réviser" for a purchase
// waiting for review, "Comparer les doublons" for a suspected duplicate.
// `onChanged` runs when the drawer or the comparison changed something.
PvMenuEntries reviewRowMenuEntries(QWidget *context, const DocumentSummary &row, const DocumentTypeMeta &type,
                                   std::function<void(QString)> go, std::function<void()> onChanged);

} // namespace pv::documents
