#include "features/documents/viewer/viewer_tool_button.h"

#include "core/i18n/pv_i18n.h"
#include "features/documents/documents_style.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"

#include <QPainter>

namespace pv::documents {

namespace {

constexpr int kHeight = 30;
constexpr int kIconSize = 13;

} // namespace

ViewerToolButton::ViewerToolButton(std::optional<PvIconData> icon, QString label, QString tooltip,
                                   std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent)
    , _icon(icon)
    , _label(std::move(label))
    , _onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    if (!tooltip.isEmpty())
        setTooltipText(pv::tr(tooltip));
    setAccessibleName(shownText());
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (_onTap)
            _onTap();
    });
}

void ViewerToolButton::setSelected(bool selected)
{
    if (_selected == selected)
        return;
    _selected = selected;
    update();
}

void ViewerToolButton::setPlainText(const QString &text)
{
    if (_plain == text)
        return;
    _plain = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void ViewerToolButton::setTrailingIcon(std::optional<PvIconData> icon)
{
    _trailing = icon;
    updateGeometry();
}

void ViewerToolButton::setTooltipText(const QString &text)
{
    setToolTip(text);
    if (_label.isEmpty() && _plain.isEmpty())
        setAccessibleName(text);
}

void ViewerToolButton::setShowLabel(bool show)
{
    _showLabel = show;
    updateGeometry();
    update();
}

QString ViewerToolButton::shownText() const
{
    if (!_plain.isEmpty())
        return _plain;
    return _showLabel && !_label.isEmpty() ? pv::tr(_label) : QString();
}

QSize ViewerToolButton::sizeHint() const
{
    QFont bold = font();
    bold.setBold(true);
    const QString text = shownText();
    int width = 2 * PvSpace::s2;
    if (_icon)
        width += kIconSize;
    if (!text.isEmpty())
        width += (_icon ? PvSpace::s1_5 : 0) + QFontMetrics(bold).horizontalAdvance(text);
    if (_trailing)
        width += PvSpace::s1 + kIconSize;
    return QSize(std::max(width, kHeight), kHeight);
}

void ViewerToolButton::enterEvent(QEnterEvent *event)
{
    _hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ViewerToolButton::leaveEvent(QEvent *event)
{
    _hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ViewerToolButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QAbstractButton::changeEvent(event);
}

void ViewerToolButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PvTheme &theme = style::theme(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (_selected) {
        p.setPen(QPen(theme.accentBorder, 1));
        p.setBrush(theme.accentSoft);
        p.drawRoundedRect(box, PvRadius::rBase, PvRadius::rBase);
    } else if (_hovered && isEnabled()) {
        p.setPen(Qt::NoPen);
        p.setBrush(theme.hover);
        p.drawRoundedRect(box, PvRadius::rBase, PvRadius::rBase);
    }
    QColor ink = _selected ? theme.accent : theme.text;
    if (!isEnabled())
        ink = theme.textFaint;
    const QString text = shownText();
    QFont bold = font();
    bold.setBold(true);
    const int textWidth = text.isEmpty() ? 0 : QFontMetrics(bold).horizontalAdvance(text);
    int content = (_icon ? kIconSize : 0) + textWidth + (_icon && textWidth ? PvSpace::s1_5 : 0) +
                  (_trailing ? PvSpace::s1 + kIconSize : 0);
    qreal x = (width() - content) / 2.0;
    if (_icon) {
        pvPaintIcon(p, QRectF(x, 0, kIconSize, height()), *_icon, kIconSize, ink);
        x += kIconSize + (textWidth ? PvSpace::s1_5 : 0);
    }
    if (textWidth) {
        p.setFont(bold);
        p.setPen(ink);
        p.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text);
        x += textWidth;
    }
    if (_trailing)
        pvPaintIcon(p, QRectF(x + PvSpace::s1, 0, kIconSize, height()), *_trailing, kIconSize - 3, ink);
}

} // namespace pv::documents
