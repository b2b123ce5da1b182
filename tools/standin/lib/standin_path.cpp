#include "standin_path.h"

namespace pv {

QStringList standinPathSegments(QByteArrayView path)
{
    QStringList segments;
    for (const QByteArray &raw : path.toByteArray().split('/')) {
        if (raw.isEmpty())
            continue;
        segments.append(QString::fromUtf8(QByteArray::fromPercentEncoding(raw)));
    }
    return segments;
}

StandinQueryItems standinFormItems(QByteArrayView text)
{
    StandinQueryItems items;
    if (text.isEmpty())
        return items;
    for (QByteArray item : text.toByteArray().split('&')) {
        if (item.isEmpty())
            continue;
        item.replace('+', ' ');
        const qsizetype eq = item.indexOf('=');
        const QByteArray key = eq < 0 ? item : item.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : item.mid(eq + 1);
        items.append({QString::fromUtf8(QByteArray::fromPercentEncoding(key)),
                      QString::fromUtf8(QByteArray::fromPercentEncoding(value))});
    }
    return items;
}

StandinPathPattern::StandinPathPattern(const QString &pattern) : _text(pattern)
{
    for (const QString &part : pattern.split(u'/', Qt::SkipEmptyParts)) {
        Segment segment;
        if (part.size() > 2 && part.startsWith(u'{') && part.endsWith(u'}')) {
            segment.capture = true;
            segment.text = part.mid(1, part.size() - 2);
        } else {
            segment.text = part;
        }
        _segments.append(segment);
    }
}

bool StandinPathPattern::matches(const QStringList &segments, QHash<QString, QString> *params) const
{
    if (segments.size() != _segments.size())
        return false;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        if (!_segments[i].capture && _segments[i].text != segments[i])
            return false;
    }
    if (params) {
        for (qsizetype i = 0; i < segments.size(); ++i) {
            if (_segments[i].capture)
                params->insert(_segments[i].text, segments[i]);
        }
    }
    return true;
}

bool StandinPathPattern::moreSpecificThan(const StandinPathPattern &other) const
{
    const qsizetype n = std::min(_segments.size(), other._segments.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (_segments[i].capture != other._segments[i].capture)
            return !_segments[i].capture;
    }
    return false;
}

} // namespace pv
