#pragma once

#include "data/models/documents/doc_status.h"
#include "theme/pv_theme.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <optional>

namespace pv {

struct DocumentSummary;
struct DocumentDetail;

// The display status of a list row: the server's label (or the key's),
// green "Payé" whenever nothing remains on a positive total.
DocStatus statusOfSummary(const DocumentSummary &row);
// The display status of a whole document, overdue worked out on the device.
DocStatus statusOfDetail(const DocumentDetail &detail);

// The chip colour of a status: the server's own colour where it sent one for a
// key without a tone, else the theme's colour of the tone.
QColor docStatusColor(const DocStatus &status, const PvTheme &theme);

// Whether something is still due after the due date's calendar day.
bool isOverdue(const std::optional<QDateTime> &dueDate, double remaining);

// Colour of a hex text ("#abc", "ff8800", "80ff8800"); none when unreadable.
std::optional<QColor> hexColor(const std::optional<QString> &text);

// The status key of a server status text, which may be a label ("Payé").
QString docStatusKeyOf(const QString &serverStatus);

} // namespace pv
