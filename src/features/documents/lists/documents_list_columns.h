#pragma once

#include "ui/views/table/data_table.h"

namespace pv::documents {

class DocumentsListState;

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
