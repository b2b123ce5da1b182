#pragma once

#include "ui/rich_text/pv_rich_text_styles.h"

#include <QStringList>
#include <ostream>

// Readable QString values in assertion messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// Compact, readable forms of a rich text for assertions:
// runs as "[b,i,c=#ff0000]text" groups (plain groups bare), paragraphs as
// "ul", "ol@center" or "-".
namespace pv::test {

inline QString dumpStyle(const PvRunStyle &s)
{
    QStringList f;
    if (s.bold) f << QStringLiteral("b");
    if (s.italic) f << QStringLiteral("i");
    if (s.underline) f << QStringLiteral("u");
    if (s.strike) f << QStringLiteral("s");
    if (s.color) f << QStringLiteral("c=") + *s.color;
    if (s.fontFamily) f << QStringLiteral("f=") + *s.fontFamily;
    if (s.fontSize) f << QStringLiteral("z=") + QString::number(*s.fontSize);
    if (s.link) f << QStringLiteral("a=") + *s.link;
    return f.isEmpty() ? QString() : QLatin1Char('[') + f.join(QLatin1Char(',')) + QLatin1Char(']');
}

inline QString dumpRuns(const QString &text, const QList<PvRunStyle> &runs)
{
    if (runs.size() != text.size())
        return QStringLiteral("<runs out of step>");
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype j = i + 1;
        while (j < text.size() && runs[j] == runs[i])
            ++j;
        out += dumpStyle(runs[i]) + text.mid(i, j - i);
        i = j;
    }
    return out;
}

inline QString dumpParagraphs(const QList<PvParagraphStyle> &paragraphs)
{
    QStringList out;
    for (const auto &p : paragraphs)
        out << p.list.value_or(QStringLiteral("-")) + (p.align ? QLatin1Char('@') + *p.align : QString());
    return out.join(QLatin1Char(' '));
}

} // namespace pv::test
