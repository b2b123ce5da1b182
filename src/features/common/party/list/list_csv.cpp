#include "features/common/party/list/list_csv.h"

namespace pv::party {

namespace list_csv {

QString escapedCell(const QString &cell)
{
    if (!cell.contains(QLatin1Char(';')) && !cell.contains(QLatin1Char('"')) && !cell.contains(QLatin1Char('\n')))
        return cell;
    QString quoted = cell;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void appendLine(QString &out, const QStringList &cells)
{
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i)
            out += QLatin1Char(';');
        out += escapedCell(cells[i]);
    }
    out += QLatin1Char('\n');
}

} // namespace list_csv

QString buildCsv(const QStringList &headers, const QList<QStringList> &rows)
{
    QString out(QChar(0xFEFF));
    list_csv::appendLine(out, headers);
    for (const QStringList &row : rows)
        list_csv::appendLine(out, row);
    return out;
}

} // namespace pv::party
