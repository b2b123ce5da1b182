#pragma once

#include "features/documents/lists/doc_badges.h"

#include <QList>
#include <QString>
#include <functional>

namespace pv {
struct DocumentSummary;
}

namespace pv::documents {

class DocumentTypeMeta;

// What a row's badges and buttons do when tapped. The list page fills these
// in one place (documentRowHandlers); an empty action leaves its badge
// without tap.
struct DocumentRowHandlers
{
    std::function<void(qint64 id)> openReview;     // the review drawer of an imported document
    std::function<void(qint64 id)> openDuplicates; // the duplicate comparison
    std::function<void(QString path)> go;          // opens a location (linked documents)
};

// The badges of a row of the list of `page`, in display order (the
// detected-payment slot is not among them).
QList<DocBadgeInfo> documentRowBadges(const DocumentSummary &row, const DocumentTypeMeta &page, bool dark,
                                      const DocumentRowHandlers &handlers);
// The badge of the row's delivery block, for the page's type; none when no
// rule applies.
std::optional<DocBadgeInfo> documentDeliveryBadge(const DocumentSummary &row, const DocumentTypeMeta &page,
                                                  const DocumentRowHandlers &handlers);

} // namespace pv::documents
