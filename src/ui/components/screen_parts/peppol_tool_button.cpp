#include "ui/components/screen_parts/peppol_tool_button.h"

#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/hover.h"
#include "ui/components/loaders.h"
#include "ui/components/paint_utils.h"

#include <QPainter>

namespace pv::peppol_viewer {

namespace {
constexpr int kToolSlot = 20;
constexpr qreal kToolIcon = 17;

PvTextStyle peppolToolLabelStyle(const PvTheme &t) { return PvText::xxs(t.textSecondary, 500); }
} // namespace

ToolButton::ToolButton(PvIconData icon, const QString &label, std::function<void()> onTap, bool busy, QWidget *parent)
    : QAbstractButton(parent), _icon(icon), _onTap(std::move(onTap)), _hover(new PvHover(this)),
      _spinner(new PvSpinner(16, {.strokeWidth = 2.5}, this))
{
    setText(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setEnabled(bool(_onTap));
    _hover->setTappable(bool(_onTap));
    connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (_onTap)
            _onTap();
    });
    setBusy(busy);
}

void ToolButton::setBusy(bool busy)
{
    _busy = busy;
    _spinner->setVisible(busy);
    update();
}

QSize ToolButton::sizeHint() const
{
    const PvTextStyle style = peppolToolLabelStyle(PvTheme::of(this));
    return QSize(qCeil(pvTextWidth(style, text())) + 2 * PvSpace::s1,
                 PvSpace::s1_5 + kToolSlot + PvSpace::s1 + qCeil(style.lineHeightPx()) + PvSpace::s1_5);
}

QSize ToolButton::minimumSizeHint() const { return QSize(kToolSlot, sizeHint().height()); }

void ToolButton::resizeEvent(QResizeEvent *)
{
    _spinner->setGeometry((width() - 16) / 2, PvSpace::s1_5 + (kToolSlot - 16) / 2, 16, 16);
}

void ToolButton::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (_hover->hovered())
        p.fillPath(pvRoundedPath(QRectF(rect()), PvRadius::rMd), t.hover);
    const QRectF slot((width() - kToolSlot) / 2.0, PvSpace::s1_5, kToolSlot, kToolSlot);
    if (!_busy) {
        const QRectF box(slot.center() - QPointF(kToolIcon / 2, kToolIcon / 2), QSizeF(kToolIcon, kToolIcon));
        pvPaintIcon(p, box, _icon, kToolIcon, _onTap ? t.text : t.textFaint);
    }
    const PvTextStyle style = peppolToolLabelStyle(t);
    const QRectF labelBox(PvSpace::s1, slot.bottom() + PvSpace::s1, width() - 2 * PvSpace::s1,
                          style.lineHeightPx());
    pvDrawText(p, labelBox, style, text(), Qt::AlignHCenter | Qt::AlignVCenter);
}

} // namespace pv::peppol_viewer
