#include "core/codecs/csv_codec.h"

#include <QStringDecoder>

namespace pv::codecs {

namespace csv_codec {

bool needsQuotes(const QString &cell)
{
    for (const QChar c : cell)
        if (c == QLatin1Char(';') || c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return true;
    return false;
}

} // namespace csv_codec

QString encodeCsv(const std::vector<CellRow> &rows, const QString &eol)
{
    QString out(QChar(0xFEFF));
    for (const auto &row : rows) {
        bool first = true;
        for (const auto &value : row) {
            if (!first)
                out += QLatin1Char(';');
            first = false;
            const QString cell = cellText(value);
            if (csv_codec::needsQuotes(cell)) {
                out += QLatin1Char('"');
                QString inner = cell;
                inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
                out += inner;
                out += QLatin1Char('"');
            } else {
                out += cell;
            }
        }
        out += eol;
    }
    return out;
}

QChar detectCsvDelimiter(const QString &text)
{
    int semi = 0, comma = 0, tab = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            break;
        if (c == QLatin1Char(';'))
            ++semi;
        else if (c == QLatin1Char(','))
            ++comma;
        else if (c == QLatin1Char('\t'))
            ++tab;
    }
    QChar result = QLatin1Char(';');
    int best = semi;
    if (comma > best) {
        result = QLatin1Char(',');
        best = comma;
    }
    if (tab > best)
        result = QLatin1Char('\t');
    return result;
}

TextTable parseCsv(const QString &input)
{
    const QStringView text = input.startsWith(QChar(0xFEFF)) ? QStringView(input).mid(1) : QStringView(input);
    const QChar sep = detectCsvDelimiter(text.toString());
    TextTable table;
    QStringList row;
    QString field;
    bool quoted = false;

    auto endField = [&] {
        row.append(field);
        field.clear();
    };
    auto endRow = [&] {
        endField();
        const bool keep = std::any_of(row.cbegin(), row.cend(), [](const QString &f) { return !f.trimmed().isEmpty(); });
        if (keep)
            table.push_back(row);
        row.clear();
    };

    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
        } else if (c == sep) {
            endField();
        } else if (c == QLatin1Char('\r')) {
            endRow();
            if (i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            endRow();
        } else {
            field += c;
        }
    }
    if (!field.isEmpty() || !row.isEmpty())
        endRow();
    return table;
}

QString decodeTextBytes(QByteArrayView bytes)
{
    if (bytes.size() > 2 && std::uint8_t(bytes[0]) == 0xEF && std::uint8_t(bytes[1]) == 0xBB &&
        std::uint8_t(bytes[2]) == 0xBF)
        bytes = bytes.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes.data(), bytes.size());
}

} // namespace pv::codecs
