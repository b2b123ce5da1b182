#pragma once

#include "ui/components/icon.h"

#include <QWidget>
#include <functional>

namespace pv {

class PvHover;

// A square icon button matching the period control's outline and height.
// Enter or Space runs it while focused; the focused look equals the hovered one.
class PvSquareIconButton : public QWidget
{
    Q_OBJECT
public:
    PvSquareIconButton(PvIconData icon, const QString &tooltip, std::function<void()> onTap, qreal size = 58,
                       QWidget *parent = nullptr);
    bool isActiveLook() const;
    qreal radius() const { return _size >= 50 ? 14 : 12; }
    qreal iconSize() const { return _size >= 50 ? 18 : 15; }
    QSize sizeHint() const override { return QSize(qCeil(_size), qCeil(_size)); }

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    PvIconData _icon;
    std::function<void()> _onTap;
    qreal _size;
    PvHover *_hover;
};

} // namespace pv
