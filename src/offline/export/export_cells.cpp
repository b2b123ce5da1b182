#include "offline/export/export_cells.h"

#include "offline/export/pdf_values.h"

#include <charconv>
#include <cmath>

namespace pv::exportcells {

using localpdf::member;

QString money(double value)
{
    // to_chars: the C locale may hold a decimal comma.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
    return QString::fromLatin1(buf, int(res.ptr - buf)).replace(QLatin1Char('.'), QLatin1Char(','));
}

double number(const Json &v)
{
    if (v.is_number()) {
        const double d = v.get<double>();
        return std::isfinite(d) ? d : 0;
    }
    QString t = localpdf::rawText(v).value_or(QString());
    t.remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.'));
    return localpdf::readDouble(Json(t.toStdString())).value_or(0);
}

double recordTotal(const Json &r)
{
    if (!member(r, "total").is_null())
        return number(member(r, "total"));
    if (!member(member(r, "sync_meta"), "amount_ttc").is_null())
        return number(member(member(r, "sync_meta"), "amount_ttc"));
    return number(member(r, "amount_ttc"));
}

QString formulaGuard(const QString &text)
{
    static const QString leading = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && leading.contains(text.at(0)) ? QLatin1Char('\'') + text : text;
}

} // namespace pv::exportcells
