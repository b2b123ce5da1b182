#pragma once

#include "ui/components/icon.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

namespace pv {

class PvAnimation;
class Timer;

struct PvTile
{
    QString id;
    QString label; // shown unchanged
    PvIconData icon;
};

// The start delay of tile `index`: 40 ms a tile, at most 480 ms.
int pvTileDelayMs(int index);

// One tile of the grid; its entrance runs once, after its delay.
class PvMobileTile : public QWidget
{
    Q_OBJECT
public:
    PvMobileTile(PvTile tile, int index, std::function<void()> onTap, QWidget *parent = nullptr);
    ~PvMobileTile() override;
    qreal entrance() const;
    bool entranceStarted() const { return _started; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    PvTile _tile;
    PvAnimation *_in;
    std::unique_ptr<Timer> _delay;
    bool _started = false;
    bool _pressed = false;
};

// A short menu of destinations as large tiles, one column, 74 high, 10 apart.
class PvMobileTileGrid : public QWidget
{
    Q_OBJECT
public:
    PvMobileTileGrid(QList<PvTile> tiles, std::function<void(QString)> onTap, QWidget *header = nullptr,
                     QWidget *parent = nullptr);
    QList<PvMobileTile *> tiles() const { return _tiles; }

private:
    QList<PvMobileTile *> _tiles;
};

} // namespace pv
