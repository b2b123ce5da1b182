#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QString>

namespace pv {

// Renders every design-system control in its states, in the light and the
// dark theme, to PNG files, and writes a manifest ("manifest.json") listing
// each file with a few probed pixel colours, so that a reviewer can look at
// the whole kit at once. Runs offscreen.
class PvGallery
{
public:
    struct Probe
    {
        QString what;
        QPoint at;
        QColor color;
    };
    struct Page
    {
        QString file; // relative to the output folder
        QString theme;
        QList<Probe> probes;
    };

    // Writes into `folder` (created when missing); returns the pages written.
    static QList<Page> render(const QString &folder);
};

} // namespace pv
