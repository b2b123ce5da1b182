#include "offline/export/pdf_formats.h"

#include "offline/export/pdf_values.h"

#include <array>
#include <charconv>
#include <cmath>

namespace pv::localpdf {

QString numFmt(double x, const QString &separator)
{
    double r = roundCents(x);
    if (r == 0)
        r = 0;
    // Two decimals through to_chars: the C locale may hold a decimal comma.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::abs(r), std::chars_format::fixed, 2);
    const QString fixed = QString::fromLatin1(buf, int(res.ptr - buf));
    const int dot = fixed.indexOf(QLatin1Char('.'));
    const QString digits = fixed.left(dot);
    QString grouped;
    for (int i = 0; i < digits.size(); ++i) {
        const int left = digits.size() - i;
        if (i > 0 && !separator.isEmpty() && left % 3 == 0)
            grouped += separator;
        grouped += digits.at(i);
    }
    return (r < 0 ? QStringLiteral("-") : QString()) + grouped + fixed.mid(dot);
}

QString trimNum(double x)
{
    QString t = numFmt(x);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t == QStringLiteral("-0") ? QStringLiteral("0") : t;
}

QString phpDate(const QDate &date, const QString &format)
{
    static const std::array<const char *, 12> months{"January", "February", "March",     "April",   "May",      "June",
                                                     "July",    "August",   "September", "October", "November", "December"};
    static const std::array<const char *, 7> days{"Monday", "Tuesday", "Wednesday", "Thursday",
                                                  "Friday", "Saturday", "Sunday"};
    QString out;
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        switch (c.unicode()) {
        case 'd': out += two(date.day()); break;
        case 'j': out += QString::number(date.day()); break;
        case 'm': out += two(date.month()); break;
        case 'n': out += QString::number(date.month()); break;
        case 'Y': out += QString::number(date.year()); break;
        case 'y': out += two(((date.year() % 100) + 100) % 100); break;
        case 'M': out += QString::fromLatin1(months[date.month() - 1]).left(3); break;
        case 'F': out += QString::fromLatin1(months[date.month() - 1]); break;
        case 'D': out += QString::fromLatin1(days[date.dayOfWeek() - 1]).left(3); break;
        case 'l': out += QString::fromLatin1(days[date.dayOfWeek() - 1]); break;
        case '\\':
            if (i + 1 < format.size())
                out += format.at(++i);
            break;
        default: out += c;
        }
    }
    return out;
}

} // namespace pv::localpdf
