#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace pv {

// A small rounded tile tinted by one or more brand colours, its glyph (the
// child) centred; the settings icons use it, the danger variant in red.
class BrandIconTile : public QWidget
{
    Q_OBJECT
public:
    BrandIconTile(QList<QColor> colors, bool dark, QColor base, QWidget *child, qreal size = 36,
                  qreal radius = 10, QWidget *parent = nullptr);

    const QList<QColor> &colors() const { return _colors; }
    // The colour whose shadows the tile casts: the middle one.
    QColor shadowColor() const;
    // One colour: the plain tile background; several: a gradient of fills.
    QBrush fillBrush() const;
    qreal tileSize() const { return _size; }
    qreal radius() const { return _radius; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRectF tileRect() const;

    QList<QColor> _colors;
    bool _dark;
    QColor _base;
    QPointer<QWidget> _child;
    qreal _size;
    qreal _radius;
};

} // namespace pv
