#pragma once

#include "ui/views/table/column_options.h"
#include "ui/views/table/data_table.h"

namespace pv::documents {

class DocumentsListState;
class DocumentTypeMeta;
struct DocumentRowHandlers;

// What the row badges of a list do; filled here so that every caller shares them.
DocumentRowHandlers documentRowHandlers(DocumentsListState &state, std::function<void(QString)> go);
// A row tap (table row or phone card): opens the document.
void openDocumentRow(const DocumentsListState &state, qint64 id, const std::function<void(QString)> &go);
// Purchases show the accountant's check only while the server setting says so.
bool documentListShowsCheckAction(const DocumentTypeMeta &type);
// The columns of the list's type (13 for invoices and receipts, 11 for
// purchases, 12 for the others) and what the column chooser offers of them.
QList<PvColumn> documentsTableColumns(DocumentsListState &state, QWidget *page, std::function<void(QString)> go);
QList<PvColumnOption> documentsColumnOptions(DocumentsListState &state);
// The key of the list's saved column preset.
QString documentsPresetKey(const DocumentTypeMeta &type);

// The desktop tables of a list: its documents and its trash. Rows reach the
// tables as document ids; the cells read the state's rows by id.
// `go` opens a location (a row tap opens the document).
PvDataTableOptions documentsTableOptions(DocumentsListState &state, QWidget *page, std::function<void(QString)> go);
PvDataTableOptions trashTableOptions(DocumentsListState &state, QWidget *page);
// The rows of each table as the table takes them.
QVariantList documentsTableRows(const DocumentsListState &state);
QVariantList trashTableRows(const DocumentsListState &state);
// The ids a table reports as a selection.
QSet<qint64> idsOfKeys(const PvKeySet &keys);
PvKeySet keysOfIds(const QSet<qint64> &ids);

} // namespace pv::documents
