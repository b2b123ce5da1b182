#include "core/codecs/xlsx_reader.h"

#include "core/codecs/csv_codec.h"
#include "core/codecs/format_error.h"
#include "core/codecs/number_text.h"
#include "core/codecs/zip_codec.h"
#include "core/i18n/pv_i18n.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace pv::codecs {

namespace xlsx_reader {

// One element found by the scanner: its start tag's attribute text, whether it
// closes itself, its content, and where the scan goes on.
struct Element
{
    QStringView attrs;
    bool selfClosing = false;
    QStringView content;
    qsizetype next = 0;
};

bool isSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// Next element `name` from `from`: "<name" followed by white space, ">" or
// "/>", content up to the next "</name>". nullopt when there is none or its
// start tag is unterminated.
std::optional<Element> nextElement(QStringView text, QStringView name, qsizetype from, bool requireEnd = true)
{
    const QString open = QLatin1Char('<') + name.toString();
    const QString close = QLatin1String("</") + name.toString() + QLatin1Char('>');
    qsizetype at = from;
    while (true) {
        at = text.indexOf(open, at);
        if (at < 0)
            return std::nullopt;
        const qsizetype after = at + open.size();
        if (after >= text.size())
            return std::nullopt;
        const QChar c = text[after];
        if (c != QLatin1Char('>') && c != QLatin1Char('/') && !isSpace(c)) {
            at = after;
            continue;
        }
        const qsizetype gt = text.indexOf(QLatin1Char('>'), after);
        if (gt < 0)
            return std::nullopt;
        Element e;
        e.selfClosing = text[gt - 1] == QLatin1Char('/');
        e.attrs = text.mid(after, gt - after - (e.selfClosing ? 1 : 0));
        if (e.selfClosing) {
            e.next = gt + 1;
            return e;
        }
        const qsizetype end = text.indexOf(close, gt + 1);
        if (end < 0) {
            if (requireEnd)
                return std::nullopt;
            e.content = text.mid(gt + 1);
            e.next = text.size();
            return e;
        }
        e.content = text.mid(gt + 1, end - gt - 1);
        e.next = end + close.size();
        return e;
    }
}

// The value of attribute `name` in a start tag's attribute text.
std::optional<QStringView> attribute(QStringView attrs, QStringView name)
{
    qsizetype i = 0;
    const qsizetype n = attrs.size();
    while (i < n) {
        while (i < n && isSpace(attrs[i]))
            ++i;
        const qsizetype nameStart = i;
        while (i < n && attrs[i] != QLatin1Char('=') && !isSpace(attrs[i]))
            ++i;
        const QStringView key = attrs.mid(nameStart, i - nameStart);
        while (i < n && isSpace(attrs[i]))
            ++i;
        if (i >= n || attrs[i] != QLatin1Char('='))
            return std::nullopt;
        ++i;
        while (i < n && isSpace(attrs[i]))
            ++i;
        if (i >= n || (attrs[i] != QLatin1Char('"') && attrs[i] != QLatin1Char('\'')))
            return std::nullopt;
        const QChar quote = attrs[i++];
        const qsizetype valueStart = i;
        while (i < n && attrs[i] != quote)
            ++i;
        if (i >= n)
            return std::nullopt;
        if (key == name)
            return attrs.mid(valueStart, i - valueStart);
        ++i;
    }
    return std::nullopt;
}

QString decode(const QByteArray *bytes)
{
    return bytes ? QString::fromUtf8(*bytes) : QString();
}

// Letters of a reference such as "AB12" to a zero-based column; -1 when the
// text is not letters optionally followed by digits.
int columnOf(QStringView ref, int maxColumn)
{
    qsizetype i = 0;
    long long col = 0;
    while (i < ref.size() && ref[i] >= QLatin1Char('A') && ref[i] <= QLatin1Char('Z')) {
        col = col * 26 + (ref[i].unicode() - u'A' + 1);
        if (col - 1 > maxColumn)
            throw FormatError(QStringLiteral(PV_TR_NOOP("Référence de cellule hors limites")));
        ++i;
    }
    if (i == 0)
        return -1;
    for (; i < ref.size(); ++i)
        if (!ref[i].isDigit() || ref[i].unicode() > u'9')
            return -1;
    return int(col - 1);
}

QString numericText(const QString &raw)
{
    if (raw.isEmpty() || raw.size() > 64)
        return raw;
    std::string s = raw.toStdString();
    for (const char ch : s)
        if (!((ch >= '0' && ch <= '9') || ch == '.' || ch == '-' || ch == '+' || ch == 'e' || ch == 'E'))
            return raw;
    const char *b = s.data();
    const char *e = b + s.size();
    if (*b == '+')
        ++b;
    double v = 0;
    const auto res = std::from_chars(b, e, v);
    if (res.ec != std::errc() || res.ptr != e)
        return raw;
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return integerText(static_cast<long long>(v));
    return raw;
}

} // namespace xlsx_reader

QString xmlUnescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype amp = text.indexOf(QLatin1Char('&'), i);
        if (amp < 0) {
            out += text.mid(i);
            break;
        }
        out += text.mid(i, amp - i);
        i = amp;
        const QStringView rest = text.mid(amp);
        struct Entity { const char *name; char16_t c; };
        static constexpr Entity entities[] = {{"&amp;", u'&'}, {"&lt;", u'<'}, {"&gt;", u'>'}, {"&quot;", u'"'}, {"&apos;", u'\''}};
        bool done = false;
        for (const auto &entity : entities) {
            if (rest.startsWith(QLatin1String(entity.name))) {
                out += QChar(entity.c);
                i += qsizetype(qstrlen(entity.name));
                done = true;
                break;
            }
        }
        if (done)
            continue;
        if (rest.startsWith(QLatin1String("&#"))) {
            const bool hex = rest.size() > 2 && (rest[2] == QLatin1Char('x'));
            qsizetype k = hex ? 3 : 2;
            const qsizetype digitsStart = k;
            char32_t code = 0;
            bool overflow = false;
            while (k < rest.size()) {
                const char16_t c = rest[k].unicode();
                int d = -1;
                if (c >= u'0' && c <= u'9')
                    d = c - u'0';
                else if (hex && c >= u'a' && c <= u'f')
                    d = c - u'a' + 10;
                else if (hex && c >= u'A' && c <= u'F')
                    d = c - u'A' + 10;
                if (d < 0)
                    break;
                if (!overflow) {
                    code = code * (hex ? 16 : 10) + char32_t(d);
                    if (code > 0x10FFFF)
                        overflow = true;
                }
                ++k;
            }
            if (k > digitsStart && k < rest.size() && rest[k] == QLatin1Char(';')) {
                if (overflow || code == 0 || (code >= 0xD800 && code <= 0xDFFF))
                    code = 0xFFFD;
                out += QString::fromUcs4(&code, 1);
                i += k + 1;
                continue;
            }
        }
        out += QLatin1Char('&');
        ++i;
    }
    return out;
}

QString xmlTexts(QStringView fragment)
{
    QString out;
    qsizetype at = 0;
    while (auto t = xlsx_reader::nextElement(fragment, u"t", at)) {
        if (!t->selfClosing)
            out += xmlUnescape(t->content);
        at = t->next;
    }
    return out;
}

TextTable parseXlsx(QByteArrayView bytes, const CodecLimits &limits)
{
    using namespace xlsx_reader;
    const ZipEntries zip = readZip(bytes, limits);

    QStringList shared;
    if (const auto *sst = zip.find(QStringLiteral("xl/sharedStrings.xml"))) {
        const QString text = decode(sst);
        qsizetype at = 0;
        while (true) {
            const qsizetype open = text.indexOf(QLatin1String("<si>"), at);
            if (open < 0)
                break;
            const qsizetype close = text.indexOf(QLatin1String("</si>"), open + 4);
            if (close < 0)
                break;
            shared.append(xmlTexts(QStringView(text).mid(open + 4, close - open - 4)));
            at = close + 5;
        }
    }

    QString path = QStringLiteral("xl/worksheets/sheet1.xml");
    const auto *workbookBytes = zip.find(QStringLiteral("xl/workbook.xml"));
    const auto *relsBytes = zip.find(QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (workbookBytes && relsBytes) {
        const QString workbook = decode(workbookBytes);
        std::optional<QString> rid;
        qsizetype at = 0;
        while (auto sheet = nextElement(workbook, u"sheet", at, false)) {
            if (auto id = attribute(sheet->attrs, u"r:id")) {
                rid = id->toString();
                break;
            }
            at = sheet->next;
        }
        if (rid) {
            const QString rels = decode(relsBytes);
            at = 0;
            while (auto rel = nextElement(rels, u"Relationship", at, false)) {
                at = rel->next;
                const auto id = attribute(rel->attrs, u"Id");
                const auto target = attribute(rel->attrs, u"Target");
                if (!id || *id != *rid || !target)
                    continue;
                path = target->startsWith(QLatin1Char('/')) ? target->mid(1).toString()
                                                             : QLatin1String("xl/") + target->toString();
            }
        }
    }

    const QByteArray *sheetBytes = zip.find(path);
    if (!sheetBytes) {
        for (const auto &entry : zip.list()) {
            if (entry.name.startsWith(QLatin1String("xl/worksheets/sheet"))) {
                sheetBytes = &entry.data;
                break;
            }
        }
    }
    if (!sheetBytes)
        throw FormatError(QStringLiteral(PV_TR_NOOP("Feuille de calcul introuvable")));

    const QString sheet = decode(sheetBytes);
    TextTable table;
    std::int64_t cells = 0;
    qsizetype at = 0;
    while (auto row = nextElement(sheet, u"row", at)) {
        at = row->next;
        QStringList texts;
        if (!row->selfClosing) {
            int position = 0;
            qsizetype cAt = 0;
            while (auto c = nextElement(row->content, u"c", cAt)) {
                cAt = c->next;
                int column = position;
                if (auto ref = attribute(c->attrs, u"r")) {
                    const int fromRef = columnOf(*ref, limits.maxColumn);
                    if (fromRef >= 0)
                        column = fromRef;
                }
                if (column > limits.maxColumn)
                    throw FormatError(QStringLiteral(PV_TR_NOOP("Référence de cellule hors limites")));
                const auto type = attribute(c->attrs, u"t");
                std::optional<QStringView> raw;
                if (!c->selfClosing) {
                    if (auto v = nextElement(c->content, u"v", 0))
                        raw = v->selfClosing ? QStringView() : v->content;
                }
                QString text;
                if (type && *type == QLatin1String("s")) {
                    bool ok = false;
                    const qlonglong index = raw ? raw->trimmed().toLongLong(&ok) : -1;
                    if (ok && index >= 0 && index < shared.size())
                        text = shared[qsizetype(index)];
                } else if (type && *type == QLatin1String("inlineStr")) {
                    text = c->selfClosing ? QString() : xmlTexts(c->content);
                } else if (type && (*type == QLatin1String("str") || *type == QLatin1String("e"))) {
                    text = raw ? xmlUnescape(*raw) : QString();
                } else if (type && *type == QLatin1String("b")) {
                    text = raw && *raw == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
                } else if (raw) {
                    text = numericText(xmlUnescape(*raw));
                }
                cells += std::max<qsizetype>(0, column + 1 - texts.size());
                if (cells > limits.maxCells)
                    throw FormatError(QStringLiteral(PV_TR_NOOP("Feuille de calcul trop volumineuse")));
                while (texts.size() < column)
                    texts.append(QString());
                if (column == texts.size())
                    texts.append(text);
                else
                    texts[column] = text;
                position = column + 1;
            }
        }
        const bool keep = std::any_of(texts.cbegin(), texts.cend(), [](const QString &t) { return !t.trimmed().isEmpty(); });
        if (keep)
            table.push_back(texts);
    }
    return table;
}

TextTable parseSpreadsheet(const QString &fileName, QByteArrayView bytes, const CodecLimits &limits)
{
    if (bytes.size() > limits.maxInputBytes)
        throw FormatError(QStringLiteral(PV_TR_NOOP("Fichier trop volumineux")));
    if (looksLikeZip(bytes))
        return parseXlsx(bytes, limits);
    if (fileName.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive) ||
        (bytes.size() > 8 && std::uint8_t(bytes[0]) == 0xD0 && std::uint8_t(bytes[1]) == 0xCF))
        throw FormatError(QStringLiteral(PV_TR_NOOP(
            "Le format Excel 97-2003 (.xls) n'est pas pris en charge : enregistrez le fichier en .xlsx ou .csv.")));
    return parseCsv(decodeTextBytes(bytes));
}

} // namespace pv::codecs
