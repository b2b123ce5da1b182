#pragma once

// Party export: the cells of an exported customer or supplier, the export
// sheet, the import templates, and saving them with their toasts. An exported
// file imports again unchanged: every heading is an accepted import heading.

#include "core/codecs/cell_value.h"
#include "core/codecs/xlsx_writer.h"
#include "features/common/party/duplicate_party_guard.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv {
struct Customer;
struct Supplier;
} // namespace pv

namespace pv::party {

// The headings the list pages pass, French whatever the language.
const QStringList &customerExportHeadings();
const QStringList &supplierExportHeadings();

codecs::CellRow customerExportRow(const Customer &customer, const QHash<qint64, QString> &vatReasonLabels);
codecs::CellRow supplierExportRow(const Supplier &supplier);
QString statusLabel(bool archived);
QString supplierCategoryName(const Supplier &supplier);
// Local time now as yyyy-mm-dd_HHMMSS, from the application's clock.
QString exportStamp();
QString exportDate(const std::optional<QDate> &date);

codecs::XlsxSheet exportSheet(const QStringList &headings, const QString &accent, const QString &sheetName,
                              const std::vector<codecs::CellRow> &rows);
QString templateFilename(PartyKind kind, const QString &extension);
QString templateCsv(PartyKind kind);
QByteArray templateXlsx(PartyKind kind);

QCoro::Task<void> exportPartyRows(QWidget *context, std::optional<QString> fileName, QString format, QStringList headings,
                                  PartyKind kind, std::vector<codecs::CellRow> rows);
QCoro::Task<void> downloadPartyTemplate(QWidget *context, PartyKind kind, QString format);

} // namespace pv::party
