#pragma once

#include "theme/pv_theme.h"

#include <QWidget>
#include <functional>

namespace pv {
class PvHover;
}

namespace pv::documents {

// A rounded box the payment views draw rows, tiles and chips with: its
// colours come from the theme through `look`, a tap runs `onTap`.
class PayBox : public QWidget
{
public:
    struct Look
    {
        QColor fill;
        QColor border;
        qreal borderWidth = 1;
        qreal radius = 10;
        QColor hoverFill; // invalid: no hover look
    };
    using LookFn = std::function<Look(const PvTheme &, bool hovered)>;

    explicit PayBox(LookFn look, QWidget *parent = nullptr);
    void setOnTap(std::function<void()> onTap);
    void setLook(LookFn look);
    // A small widget kept over the top-right corner (a check badge).
    void setCorner(QWidget *corner);

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    LookFn _look;
    PvHover *_hover;
    QWidget *_corner = nullptr;
};

// Tiles of equal width wrapped over rows: `perRow` of the width decides
// how many fit in one row.
class TileGrid : public QWidget
{
public:
    TileGrid(std::function<int(int width)> perRow, int gap, int tileHeight, QWidget *parent = nullptr);
    void addTile(QWidget *tile);
    void clearTiles();
    QList<QWidget *> tiles() const { return _tiles; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, heightForWidth(width())}; }

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    void place();
    std::function<int(int)> _perRow;
    int _gap;
    int _tileHeight;
    QList<QWidget *> _tiles;
};

// Fades `widget` and makes it ignore the pointer (a bank line decides it).
void setLockedLook(QWidget *widget, bool locked);

} // namespace pv::documents
