#pragma once

#include "standin_request.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace pv {

// Splits a path as sent into its segments, each percent-decoded on its own
// (so an encoded "/" stays inside its segment). Empty segments are dropped.
QStringList standinPathSegments(QByteArrayView path);

// Decodes a form-encoded list ("a=1&b=x+y"): "+" is a space, then
// percent-decoding; items keep their order, an item without "=" has an empty value.
StandinQueryItems standinFormItems(QByteArrayView text);

// A route pattern such as "/customers/{id}/notes": literal segments must be
// equal, "{name}" segments match any one segment and capture it.
class StandinPathPattern
{
public:
    StandinPathPattern() = default;
    explicit StandinPathPattern(const QString &pattern);

    bool matches(const QStringList &segments, QHash<QString, QString> *params = nullptr) const;
    // For choosing between several matching patterns: literal segments beat
    // captures, compared from the first segment on.
    bool moreSpecificThan(const StandinPathPattern &other) const;
    const QString &text() const { return _text; }

private:
    struct Segment
    {
        QString text;
        bool capture = false;
    };
    QString _text;
    QList<Segment> _segments;
};

} // namespace pv
