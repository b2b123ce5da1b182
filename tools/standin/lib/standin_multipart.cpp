#include "standin_multipart.h"

namespace pv {

std::optional<QByteArray> standinHeaderParameter(const QByteArray &headerValue, const QByteArray &name)
{
    // Walk "type; a=b; c=\"d;e\"" honouring quotes, so that a quoted value may
    // hold ";" and escaped quotes.
    qsizetype i = headerValue.indexOf(';');
    if (i < 0)
        return std::nullopt;
    const qsizetype n = headerValue.size();
    while (i < n) {
        ++i; // past ';'
        while (i < n && (headerValue[i] == ' ' || headerValue[i] == '\t'))
            ++i;
        const qsizetype keyStart = i;
        while (i < n && headerValue[i] != '=' && headerValue[i] != ';')
            ++i;
        const QByteArray key = headerValue.mid(keyStart, i - keyStart).trimmed();
        QByteArray value;
        if (i < n && headerValue[i] == '=') {
            ++i;
            while (i < n && headerValue[i] == ' ')
                ++i;
            if (i < n && headerValue[i] == '"') {
                ++i;
                while (i < n && headerValue[i] != '"') {
                    if (headerValue[i] == '\\' && i + 1 < n)
                        ++i;
                    value.append(headerValue[i]);
                    ++i;
                }
                if (i < n)
                    ++i; // closing quote
                while (i < n && headerValue[i] != ';')
                    ++i;
            } else {
                const qsizetype valueStart = i;
                while (i < n && headerValue[i] != ';')
                    ++i;
                value = headerValue.mid(valueStart, i - valueStart).trimmed();
            }
        }
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

QByteArray standinMultipartBoundary(const QByteArray &contentType)
{
    const QByteArray type = contentType.left(contentType.indexOf(';')).trimmed().toLower();
    if (type != "multipart/form-data")
        return {};
    return standinHeaderParameter(contentType, "boundary").value_or(QByteArray());
}

std::optional<std::vector<StandinPart>> standinParseMultipart(const QByteArray &boundary,
                                                              const QByteArray &body)
{
    if (boundary.isEmpty() || boundary.size() > 200)
        return std::nullopt;
    const QByteArray delimiter = "--" + boundary;
    const QByteArray innerDelimiter = "\r\n" + delimiter;

    // The first boundary line opens the body, possibly after a preamble.
    qsizetype pos;
    if (body.startsWith(delimiter)) {
        pos = delimiter.size();
    } else {
        pos = body.indexOf(innerDelimiter);
        if (pos < 0)
            return std::nullopt;
        pos += innerDelimiter.size();
    }

    std::vector<StandinPart> parts;
    for (;;) {
        if (body.mid(pos, 2) == "--")
            return parts; // closing boundary; an epilogue is ignored
        // Transport padding after the boundary, then its line end.
        while (pos < body.size() && (body[pos] == ' ' || body[pos] == '\t'))
            ++pos;
        if (body.mid(pos, 2) != "\r\n")
            return std::nullopt;
        pos += 2;

        const qsizetype headersEnd = body.indexOf("\r\n\r\n", pos - 2);
        if (headersEnd < 0)
            return std::nullopt;
        StandinPart part;
        if (headersEnd > pos - 2) {
            const QByteArray headerBlock = body.mid(pos, headersEnd - pos);
            for (const QByteArray &line : headerBlock.split('\n')) {
                const QByteArray clean = line.endsWith('\r') ? line.chopped(1) : line;
                if (clean.isEmpty())
                    continue;
                const qsizetype colon = clean.indexOf(':');
                if (colon <= 0)
                    return std::nullopt;
                part.headers.append({clean.left(colon).trimmed(), clean.mid(colon + 1).trimmed()});
            }
        }
        const qsizetype contentStart = headersEnd + 4;
        const qsizetype contentEnd = body.indexOf(innerDelimiter, contentStart);
        if (contentEnd < 0)
            return std::nullopt;
        part.body = body.mid(contentStart, contentEnd - contentStart);
        part.contentType = standinHeaderValue(part.headers, "Content-Type");
        const QByteArray disposition = standinHeaderValue(part.headers, "Content-Disposition");
        part.name = QString::fromUtf8(standinHeaderParameter(disposition, "name").value_or(QByteArray()));
        if (const auto fileName = standinHeaderParameter(disposition, "filename")) {
            part.hasFileName = true;
            part.fileName = QString::fromUtf8(*fileName);
        }
        parts.push_back(std::move(part));
        pos = contentEnd + innerDelimiter.size();
    }
}

} // namespace pv
