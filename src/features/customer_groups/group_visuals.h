#pragma once

#include "ui/components/icon.h"

#include <QAbstractButton>
#include <QColor>
#include <QWidget>
#include <functional>

namespace pv::customer_groups {

// A group's colour and icon on a rounded square: filled with the colour and
// a white glyph (the form's live preview), or tinted with the colour and a
// glyph in it (phone cards and sheet).
class GroupGlyphTile : public QWidget
{
    Q_OBJECT
public:
    enum class Look { solid, tinted };
    GroupGlyphTile(qreal side, qreal radius, qreal glyphSize, Look look, QWidget *parent = nullptr);
    void setGroupLook(const QColor &color, PvIconData glyph);
    const QColor &color() const { return _color; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    qreal _side;
    qreal _radius;
    qreal _glyphSize;
    Look _look;
    QColor _color;
    PvIconData _glyph;
};

// One colour of the palette as a selectable button; the selected one carries
// a ring and a white check.
class GroupSwatch : public QAbstractButton
{
    Q_OBJECT
public:
    enum class Shape { square, round };
    GroupSwatch(const QString &value, const QString &label, Shape shape, std::function<void(const QString &)> onPick,
                QWidget *parent = nullptr);
    const QString &value() const { return _value; }
    // Selected when its value equals `color` without regard to case.
    void setCurrent(const QString &color);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;

private:
    QString _value;
    Shape _shape;
    bool _hovered = false;
};

} // namespace pv::customer_groups
