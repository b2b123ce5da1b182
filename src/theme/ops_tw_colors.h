#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <optional>

namespace pv {

// Utility colour classes sent by the server ("bg-indigo-50 text-indigo-700").
class OpsTwColors
{
public:
    static const QHash<QString, QColor> &palette();
    static QColor defaultForeground();

    // First "text-" class with a known name, else the fallback.
    static QColor foreground(const std::optional<QString> &classes, const QColor &fallback = defaultForeground());
    // First "bg-" class with a known name, else the fallback.
    static QColor background(const std::optional<QString> &classes, const QColor &fallback);
};

} // namespace pv
