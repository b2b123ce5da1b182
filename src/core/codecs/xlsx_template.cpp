#include "core/codecs/xlsx_template.h"

#include "core/codecs/format_error.h"
#include "core/codecs/number_text.h"
#include "core/codecs/xlsx_writer.h"
#include "core/codecs/zip_codec.h"
#include "core/i18n/pv_i18n.h"

#include <QStringDecoder>

#include <charconv>
#include <functional>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>

namespace pv::codecs {

namespace xlsx_template {

bool isSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

bool isUpper(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int rowOf(QStringView ref)
{
    qsizetype i = 0;
    while (i < ref.size() && !isDigit(ref[i]))
        ++i;
    long long row = 0;
    for (; i < ref.size() && isDigit(ref[i]); ++i)
        row = std::min<long long>(row * 10 + (ref[i].unicode() - u'0'), 1 << 30);
    return int(row);
}

int colOf(QStringView ref)
{
    qsizetype i = ref.startsWith(QLatin1Char('$')) ? 1 : 0;
    long long col = 0;
    for (; i < ref.size() && isUpper(ref[i]); ++i)
        col = std::min<long long>(col * 26 + (ref[i].unicode() - u'A' + 1), 1 << 30);
    return int(col);
}

QString colName(int col)
{
    return xlsxColumn(std::max(col, 1) - 1);
}

QString decodeStrict(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        throw std::runtime_error("malformed UTF-8 in a workbook part");
    return text;
}

// Whole text: [+-]? (digits [.] digits? | digits? . digits) ([eE][+-]?[0-2]?\d{1,3})?
bool phpNumeric(QStringView t)
{
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    qsizetype intDigits = 0, fracDigits = 0;
    while (i < n && isDigit(t[i]))
        ++i, ++intDigits;
    if (i < n && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(t[i]))
            ++i, ++fracDigits;
    }
    if (intDigits == 0 && fracDigits == 0)
        return false;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            ++i;
        qsizetype expDigits = 0;
        while (i < n && isDigit(t[i]))
            ++i, ++expDigits;
        // [0-2]?\d{1,3}: one to four digits, a fourth only after 0, 1 or 2.
        if (expDigits < 1 || expDigits > 4)
            return false;
        if (expDigits == 4 && t[i - 4] > QLatin1Char('2'))
            return false;
    }
    return i == n;
}

QString cellXml(const QString &ref, const QString &style, const CellValue &value)
{
    QString out = QLatin1String("<c r=\"") + ref + QLatin1Char('"') + style;
    auto number = [&](const QString &text) { return out + QLatin1String("><v>") + text + QLatin1String("</v></c>"); };
    auto text = [&](const QString &t) {
        return out + QLatin1String(" t=\"inlineStr\"><is><t xml:space=\"preserve\">") + xmlText(t) + QLatin1String("</t></is></c>");
    };
    if (value.index() == 0 || (value.index() == 1 && std::get<QString>(value).isEmpty()))
        return out + QLatin1String("/>");
    if (value.index() == 2)
        return number(integerText(std::get<qint64>(value)));
    if (value.index() == 3)
        return number(templateNumberText(std::get<double>(value)));
    const QString t = cellText(value);
    if (!phpNumeric(t))
        return text(t);
    QStringView unsigned_ = t;
    while (!unsigned_.isEmpty() && (unsigned_[0] == QLatin1Char('+') || unsigned_[0] == QLatin1Char('-')))
        unsigned_ = unsigned_.mid(1);
    if (unsigned_.size() >= 2 && unsigned_[0] == QLatin1Char('0') && unsigned_[1] != QLatin1Char('.'))
        return text(t); // leading zero: a code, not a number
    const std::string s = (t.startsWith(QLatin1Char('+')) ? t.mid(1) : t).toStdString();
    double v = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(v))
        return text(t);
    if (!t.contains(QLatin1Char('.')) && std::fabs(v) > 9223372036854775808.0)
        return text(t);
    return number(templateNumberText(v));
}

// The first `<name` start tag at or after `from` (followed by space, ">" or "/").
qsizetype findTag(QStringView text, QLatin1String name, qsizetype from)
{
    const QString open = QLatin1Char('<') + name;
    for (qsizetype at = text.indexOf(open, from); at >= 0; at = text.indexOf(open, at + 1)) {
        const qsizetype after = at + open.size();
        if (after < text.size() && (isSpace(text[after]) || text[after] == QLatin1Char('>') || text[after] == QLatin1Char('/')))
            return at;
    }
    return -1;
}

std::optional<QString> attr(QStringView tag, QLatin1String name)
{
    const QString key = QLatin1Char(' ') + name + QLatin1String("=\"");
    qsizetype at = -1;
    for (qsizetype i = 0; i + key.size() <= tag.size(); ++i) {
        if (isSpace(tag[i]) && tag.mid(i + 1).startsWith(QStringView(key).mid(1))) {
            at = i + key.size();
            break;
        }
    }
    if (at < 0)
        return std::nullopt;
    const qsizetype end = tag.indexOf(QLatin1Char('"'), at);
    if (end < 0)
        return std::nullopt;
    return tag.mid(at, end - at).toString();
}

// Start tag [at, gt] of the element starting at `at`.
qsizetype tagEnd(QStringView text, qsizetype at)
{
    return text.indexOf(QLatin1Char('>'), at);
}

QString writeRow(QString sheet, int row, const std::vector<const CellWrite *> &writes)
{
    const QString rowText = QString::number(row);
    qsizetype start = -1;
    for (qsizetype at = findTag(sheet, QLatin1String("row"), 0); at >= 0; at = findTag(sheet, QLatin1String("row"), at + 1)) {
        const qsizetype gt = tagEnd(sheet, at);
        if (gt < 0)
            break;
        if (attr(QStringView(sheet).mid(at, gt - at), QLatin1String("r")) == rowText) {
            start = at;
            break;
        }
    }
    if (start < 0) {
        qsizetype before = -1;
        for (qsizetype at = findTag(sheet, QLatin1String("row"), 0); at >= 0; at = findTag(sheet, QLatin1String("row"), at + 1)) {
            const qsizetype gt = tagEnd(sheet, at);
            if (gt < 0)
                break;
            const auto r = attr(QStringView(sheet).mid(at, gt - at), QLatin1String("r"));
            if (r && r->toLongLong() > row) {
                before = at;
                break;
            }
        }
        if (before < 0)
            before = sheet.indexOf(QLatin1String("</sheetData>"));
        if (before < 0)
            throw FormatError(QStringLiteral(PV_TR_NOOP("Modèle sans données")));
        sheet.insert(before, QLatin1String("<row r=\"") + rowText + QLatin1String("\"></row>"));
        start = before;
    }
    qsizetype gt = tagEnd(sheet, start);
    if (sheet[gt - 1] == QLatin1Char('/')) {
        sheet.replace(gt - 1, 2, QLatin1String("></row>"));
        gt -= 1;
    }
    const qsizetype contentStart = gt + 1;
    const qsizetype contentEnd = sheet.indexOf(QLatin1String("</row>"), contentStart);
    if (contentEnd < 0)
        throw FormatError(QStringLiteral(PV_TR_NOOP("Modèle sans données")));
    QString content = sheet.mid(contentStart, contentEnd - contentStart);

    for (const CellWrite *w : writes) {
        const QString head = QLatin1String("<c r=\"") + w->ref + QLatin1Char('"');
        qsizetype cell = -1;
        for (qsizetype at = content.indexOf(head); at >= 0; at = content.indexOf(head, at + 1)) {
            const qsizetype after = at + head.size();
            if (after < content.size() && (isSpace(content[after]) || content[after] == QLatin1Char('>') || content[after] == QLatin1Char('/'))) {
                cell = at;
                break;
            }
        }
        if (cell >= 0) {
            const qsizetype cgt = tagEnd(content, cell);
            const QStringView startTag = QStringView(content).mid(cell, cgt - cell);
            qsizetype cellEnd;
            if (content[cgt - 1] == QLatin1Char('/')) {
                cellEnd = cgt + 1;
            } else {
                const qsizetype close = content.indexOf(QLatin1String("</c>"), cgt);
                cellEnd = close < 0 ? content.size() : close + 4;
            }
            QString style;
            if (const auto s = attr(startTag, QLatin1String("s"));
                s && !s->isEmpty() && std::all_of(s->cbegin(), s->cend(), [](QChar c) { return isDigit(c); }))
                style = QLatin1String(" s=\"") + *s + QLatin1Char('"');
            content.replace(cell, cellEnd - cell, cellXml(w->ref, style, w->value));
            continue;
        }
        const int col = colOf(w->ref);
        qsizetype insertAt = content.size();
        for (qsizetype at = findTag(content, QLatin1String("c"), 0); at >= 0; at = findTag(content, QLatin1String("c"), at + 1)) {
            const qsizetype cgt = tagEnd(content, at);
            if (cgt < 0)
                break;
            const auto r = attr(QStringView(content).mid(at, cgt - at), QLatin1String("r"));
            if (r && colOf(*r) > col) {
                insertAt = at;
                break;
            }
        }
        content.insert(insertAt, cellXml(w->ref, {}, w->value));
    }
    sheet.replace(contentStart, contentEnd - contentStart, content);
    return sheet;
}

QString expandBrokenSharedFormulas(const QString &sheet, const std::map<QString, bool> &written)
{
    struct Anchor
    {
        QString ref;
        QString formula;
    };
    std::map<QString, Anchor> anchors;
    auto firstChild = [&](qsizetype gt) {
        qsizetype i = gt + 1;
        while (i < sheet.size() && isSpace(sheet[i]))
            ++i;
        return i;
    };
    for (qsizetype at = findTag(sheet, QLatin1String("c"), 0); at >= 0; at = findTag(sheet, QLatin1String("c"), at + 1)) {
        const qsizetype gt = tagEnd(sheet, at);
        if (gt < 0 || sheet[gt - 1] == QLatin1Char('/'))
            continue;
        const auto ref = attr(QStringView(sheet).mid(at, gt - at), QLatin1String("r"));
        if (!ref || !written.count(*ref))
            continue;
        const qsizetype f = firstChild(gt);
        if (findTag(sheet, QLatin1String("f"), f) != f)
            continue;
        const qsizetype fgt = tagEnd(sheet, f);
        if (fgt < 0 || sheet[fgt - 1] == QLatin1Char('/'))
            continue;
        const QStringView ftag = QStringView(sheet).mid(f, fgt - f);
        const auto t = attr(ftag, QLatin1String("t"));
        const auto si = attr(ftag, QLatin1String("si"));
        if (t != QLatin1String("shared") || !attr(ftag, QLatin1String("ref")) || !si)
            continue;
        const qsizetype fend = sheet.indexOf(QLatin1String("</f>"), fgt);
        if (fend < 0)
            continue;
        const QString formula = sheet.mid(fgt + 1, fend - fgt - 1);
        if (formula.contains(QLatin1Char('<')))
            continue;
        anchors[*si] = {*ref, formula};
    }
    if (anchors.empty())
        return sheet;

    QString out;
    qsizetype copied = 0;
    for (qsizetype at = findTag(sheet, QLatin1String("c"), 0); at >= 0; at = findTag(sheet, QLatin1String("c"), at + 1)) {
        const qsizetype gt = tagEnd(sheet, at);
        if (gt < 0 || sheet[gt - 1] == QLatin1Char('/'))
            continue;
        const auto ref = attr(QStringView(sheet).mid(at, gt - at), QLatin1String("r"));
        if (!ref)
            continue;
        const qsizetype f = firstChild(gt);
        if (findTag(sheet, QLatin1String("f"), f) != f)
            continue;
        const qsizetype fgt = tagEnd(sheet, f);
        if (fgt < 0 || sheet[fgt - 1] != QLatin1Char('/'))
            continue;
        const QStringView ftag = QStringView(sheet).mid(f, fgt - f);
        const auto si = attr(ftag, QLatin1String("si"));
        if (attr(ftag, QLatin1String("t")) != QLatin1String("shared") || !si)
            continue;
        const auto anchor = anchors.find(*si);
        if (anchor == anchors.end())
            continue;
        out += QStringView(sheet).mid(copied, f - copied);
        out += QLatin1String("<f>") +
               shiftFormula(anchor->second.formula, rowOf(*ref) - rowOf(anchor->second.ref),
                            colOf(*ref) - colOf(anchor->second.ref)) +
               QLatin1String("</f>");
        copied = fgt + 1;
    }
    out += QStringView(sheet).mid(copied);
    return out;
}

void editText(ZipEntries &zip, const QString &name, const std::function<QString(QString)> &edit)
{
    if (QByteArray *bytes = zip.find(name))
        *bytes = edit(decodeStrict(*bytes)).toUtf8();
}

// Removes every self-closing element `name` whose attribute `key` is `value`.
QString removeSelfClosing(QString text, QLatin1String name, QLatin1String key, const QString &value)
{
    for (qsizetype at = findTag(text, name, 0); at >= 0; at = findTag(text, name, at)) {
        const qsizetype gt = tagEnd(text, at);
        if (gt < 0)
            break;
        if (text[gt - 1] == QLatin1Char('/') && attr(QStringView(text).mid(at, gt - at), key) == value)
            text.remove(at, gt + 1 - at);
        else
            at = gt;
    }
    return text;
}

} // namespace xlsx_template

QString xmlText(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return out;
}

QString templateNumberText(double value)
{
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return integerText(static_cast<long long>(value));
    return shortestNumberText(value);
}

QString shiftFormula(const QString &formula, int rowOffset, int columnOffset)
{
    using namespace xlsx_template;
    const QStringList pieces = formula.split(QLatin1String("&quot;"));
    QStringList out;
    for (qsizetype p = 0; p < pieces.size(); ++p) {
        const QString &piece = pieces[p];
        if (p % 2 == 1) {
            out.append(piece);
            continue;
        }
        QString result;
        qsizetype i = 0;
        const qsizetype n = piece.size();
        while (i < n) {
            const bool boundary = i == 0 || !(piece[i - 1].isLetterOrNumber() || piece[i - 1] == QLatin1Char('_'));
            qsizetype j = i;
            const bool colAbs = j < n && piece[j] == QLatin1Char('$');
            if (colAbs)
                ++j;
            const qsizetype lettersStart = j;
            while (j < n && isUpper(piece[j]))
                ++j;
            const qsizetype letters = j - lettersStart;
            const bool rowAbs = j < n && piece[j] == QLatin1Char('$');
            if (rowAbs)
                ++j;
            const qsizetype digitsStart = j;
            while (j < n && isDigit(piece[j]))
                ++j;
            const qsizetype digits = j - digitsStart;
            const bool isRef = boundary && letters >= 1 && letters <= 3 && digits >= 1 &&
                               !(j < n && piece[j] == QLatin1Char('('));
            if (!isRef) {
                // Move past this run so that a long name is not matched from its middle.
                const qsizetype step = std::max<qsizetype>(1, lettersStart + letters - i);
                result += piece.mid(i, step);
                i += step;
                continue;
            }
            const int col = colOf(QStringView(piece).mid(lettersStart, letters)) + (colAbs ? 0 : columnOffset);
            const int row = piece.mid(digitsStart, digits).toInt() + (rowAbs ? 0 : rowOffset);
            if (colAbs)
                result += QLatin1Char('$');
            result += colName(col);
            if (rowAbs)
                result += QLatin1Char('$');
            result += QString::number(row);
            i = j;
        }
        out.append(result);
    }
    return out.join(QLatin1String("&quot;"));
}

QByteArray fillXlsxTemplate(QByteArrayView templateBytes, const std::vector<CellWrite> &writes)
{
    using namespace xlsx_template;
    ZipEntries zip = readZip(templateBytes);
    const QString sheetName = QStringLiteral("xl/worksheets/sheet1.xml");
    QByteArray *sheetBytes = zip.find(sheetName);
    if (!sheetBytes)
        throw FormatError(QStringLiteral(PV_TR_NOOP("Feuille introuvable dans le modèle")));

    // Ordered map: a repeated reference moves to the end with its new value.
    std::vector<CellWrite> ordered;
    for (const auto &w : writes) {
        ordered.erase(std::remove_if(ordered.begin(), ordered.end(), [&](const CellWrite &o) { return o.ref == w.ref; }),
                      ordered.end());
        ordered.push_back(w);
    }
    std::map<QString, bool> written;
    std::map<int, std::vector<const CellWrite *>> byRow;
    for (const auto &w : ordered) {
        written[w.ref] = true;
        byRow[rowOf(w.ref)].push_back(&w);
    }

    QString sheet = expandBrokenSharedFormulas(decodeStrict(*sheetBytes), written);
    for (const auto &[row, rowWrites] : byRow)
        sheet = writeRow(sheet, row, rowWrites);
    *sheetBytes = sheet.toUtf8();

    if (zip.contains(QStringLiteral("xl/calcChain.xml"))) {
        zip.remove(QStringLiteral("xl/calcChain.xml"));
        editText(zip, QStringLiteral("[Content_Types].xml"), [](QString t) {
            return removeSelfClosing(t, QLatin1String("Override"), QLatin1String("PartName"), QStringLiteral("/xl/calcChain.xml"));
        });
        editText(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), [](QString t) {
            return removeSelfClosing(t, QLatin1String("Relationship"), QLatin1String("Target"), QStringLiteral("calcChain.xml"));
        });
    }
    editText(zip, QStringLiteral("xl/workbook.xml"), [](QString t) {
        const qsizetype at = findTag(t, QLatin1String("calcPr"), 0);
        if (at >= 0) {
            const qsizetype gt = tagEnd(t, at);
            if (gt < 0 || QStringView(t).mid(at, gt - at).contains(QLatin1String("fullCalcOnLoad")))
                return t;
            t.insert(t[gt - 1] == QLatin1Char('/') ? gt - 1 : gt, QLatin1String(" fullCalcOnLoad=\"1\""));
            return t;
        }
        const qsizetype end = t.indexOf(QLatin1String("</workbook>"));
        if (end >= 0)
            t.insert(end, QLatin1String("<calcPr fullCalcOnLoad=\"1\"/>"));
        return t;
    });

    ZipWriter out;
    if (const QByteArray *types = zip.find(QStringLiteral("[Content_Types].xml")))
        out.add(QStringLiteral("[Content_Types].xml"), *types);
    for (const auto &entry : zip.list())
        if (entry.name != QLatin1String("[Content_Types].xml"))
            out.add(entry.name, entry.data);
    return out.build();
}

} // namespace pv::codecs
