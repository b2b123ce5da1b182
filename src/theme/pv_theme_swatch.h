#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

namespace pv {

// A picture of both colour sets (one cell per slot, drawn over the set's own
// background) and of the type scale, for visual checks and the showcase.
class PvThemeSwatch
{
public:
    struct Cell
    {
        bool dark = false;
        QString name;
        QColor color;
        QRectF rect; // in image pixels
    };

    static QImage render(QList<Cell> *cells = nullptr);
};

} // namespace pv
