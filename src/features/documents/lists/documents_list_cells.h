#pragma once

#include "core/json.h"
#include "features/documents/lists/documents_row_badges.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace pv {
struct DocumentSummary;
struct PvTheme;
class TagsRepository;
} // namespace pv

namespace pv::documents {

class DocumentsListState;

// A number, or a text reading as a decimal, in the web money format; none
// for anything else (the cell then shows "-").
std::optional<QString> documentListMoney(const Json &value);

// The second line of the amount cell: the cached amount excluding VAT, else
// the remaining amount of a partly paid document, else nothing.
QString documentAmountSecondLine(const DocumentSummary &row);

// The table footer: shown range, then the sums excluding (when every
// visible row has its amount cached) and including VAT. Empty without rows.
QString documentsFooterText(const DocumentsListState &state);
std::optional<double> documentsHtSum(const DocumentsListState &state);
double documentsTtcSum(const DocumentsListState &state);

// The message of an empty list: the criteria when the list is filtered
// (`phone`: only the search and the filter panel count), else how to create
// the first document of the type. Translated.
QString documentsEmptyMessage(const DocumentsListState &state, bool phone = false);
bool documentsListFiltered(const DocumentsListState &state, bool phone = false);
// The empty view of the table and of the phone list, with "Créer" (or the
// orders list for delivery notes).
QWidget *documentsEmptyView(const DocumentsListState &state, std::function<void(QString)> go, bool phone);

// The number cell: the number, the badges row (with the detected-payment
// slot when given) and the row's tags; "ID: {id}" leads the badges row when
// the row has neither badge nor tag.
class DocumentNumberCell : public QWidget
{
    Q_OBJECT
public:
    DocumentNumberCell(const DocumentSummary &row, const DocumentTypeMeta &page, const DocumentRowHandlers &handlers,
                       TagsRepository *tags, QWidget *paymentSlot, QWidget *parent = nullptr);
    int badgeCount() const { return _badges; }
    bool showsId() const { return _showsId; }

private:
    int _badges = 0;
    bool _showsId = false;
};

} // namespace pv::documents
