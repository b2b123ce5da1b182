#include "ui/components/period_button.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_theme.h"
#include "ui/components/hover.h"
#include "ui/components/paint_utils.h"

#include <QKeyEvent>
#include <QPainter>

namespace pv {

PvSquareIconButton::PvSquareIconButton(PvIconData icon, const QString &tooltip, std::function<void()> onTap, qreal size,
                                       QWidget *parent)
    : QWidget(parent), _icon(icon), _onTap(std::move(onTap)), _size(size), _hover(new PvHover(this))
{
    setFixedSize(sizeHint());
    setToolTip(pv::tr(tooltip));
    setAccessibleName(pv::tr(tooltip));
    setFocusPolicy(_onTap ? Qt::StrongFocus : Qt::NoFocus);
    _hover->setEnabled(bool(_onTap));
    if (_onTap)
        _hover->setOnTap([this] {
            auto fn = _onTap;
            fn();
        });
    connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
}

bool PvSquareIconButton::isActiveLook() const { return _onTap && (_hover->hovered() || hasFocus()); }

void PvSquareIconButton::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    const bool active = isActiveLook();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    const QPainterPath path = pvRoundedPath(box.adjusted(1, 1, -1, -1), radius());
    if (active)
        pvPaintShadow(p, path, PvFixed::withOpacity(PvFixed::indigo500, _hover->pressed() ? 0.15 : 0.10), {0, 0}, 0.1, 4);
    p.fillPath(path, t.surface);
    p.setPen(QPen(active ? PvFixed::color(PvFixed::indigo500) : (t.isDark ? t.borderStrong : QColor::fromRgba(0xFFE2E8F0)), 2));
    p.drawPath(path);
    const QColor ink = active ? PvFixed::color(PvFixed::indigo500) : (t.isDark ? t.textMuted : PvFixed::color(PvFixed::slate500));
    const qreal scale = _hover->pressed() ? 0.94 : 1.0;
    pvPaintIcon(p, box, _icon, iconSize() * scale, ink);
}

void PvSquareIconButton::keyPressEvent(QKeyEvent *event)
{
    if (_onTap && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        auto fn = _onTap;
        fn();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PvSquareIconButton::focusInEvent(QFocusEvent *event)
{
    update();
    QWidget::focusInEvent(event);
}

void PvSquareIconButton::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}

} // namespace pv
