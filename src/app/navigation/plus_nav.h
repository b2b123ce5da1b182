#pragma once

#include <QObject>
#include <QString>
#include <optional>

namespace pv {

// The page last opened from the phone plus menu, process-wide: the phone
// chrome gives that page the header of a page pushed from the menu.
class PlusNav : public QObject
{
    Q_OBJECT
public:
    static PlusNav &instance();

    const std::optional<QString> &pushedPath() const { return _path; }
    // Marks the page of `location`; answers its normalised path.
    QString mark(const QString &location);
    void clear();
    // The marked page is this location (never the dashboard).
    bool isPushed(const QString &location) const;
    // The path without query, fragment and trailing "/".
    static QString normalise(const QString &location);

signals:
    void changed();

private:
    std::optional<QString> _path;
};

} // namespace pv
