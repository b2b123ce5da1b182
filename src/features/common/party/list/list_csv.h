#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pv::party {

// The CSV text of the list exports: a byte-order mark, ";" between cells,
// a bare line feed after every line; a cell holding ";", '"' or a line feed
// is quoted with its quotes doubled.
QString buildCsv(const QStringList &headers, const QList<QStringList> &rows);

} // namespace pv::party
