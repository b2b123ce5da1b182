#pragma once

#include <QHash>
#include <QString>

class QSettings;

namespace pv {

// The column widths a user dragged, per table key, in the device's
// preferences under "pv.table.colwidths." + key as a JSON object of numbers.
// Preference and JSON failures are silent: the table keeps its declared widths.
class PvColumnWidthStore
{
public:
    static constexpr const char *kPrefix = "pv.table.colwidths.";

    // Widths as stored, numbers only; values that are not finite are dropped
    // and the rest kept within 0..900, so that a damaged entry never makes a
    // column vanish or swallow the table.
    static QHash<QString, qreal> load(const QString &tableKey);
    // Removes the key when no width is left.
    static void save(const QString &tableKey, const QHash<QString, qreal> &widths);

    // The application's QSettings unless set (tests); the caller keeps ownership.
    static void setPreferenceStore(QSettings *store);
    static QSettings &preferences();
};

} // namespace pv
