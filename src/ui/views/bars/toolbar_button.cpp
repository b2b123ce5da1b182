#include "ui/views/bars/toolbar_button.h"

#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/hover.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace pv {

namespace toolbar_button {

QColor brand() { return PvFixed::color(PvFixed::deepPurple); }

QFont labelFont()
{
    return PvText::s13({}, 500).font();
}

constexpr qreal kIcon = 16;
constexpr qreal kChevron = 16;

} // namespace toolbar_button

ToolbarButton::ToolbarButton(ToolbarButtonOptions options, QWidget *parent)
    : QAbstractButton(parent), _o(std::move(options)), _hover(new PvHover(this)),
      _tipTimer(Clock::instance().createTimer())
{
    setCursor(Qt::PointingHandCursor);
    setEnabled(bool(_o.onTap));
    setAccessibleName(pv::tr(_o.label));
    _tipTimer->setSingleShot(true);
    connect(_tipTimer.get(), &Timer::timeout, this, [this] { showTooltip(); });
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (_o.onTap)
            _o.onTap();
    });
}

ToolbarButton::~ToolbarButton() = default;

void ToolbarButton::setActive(bool active)
{
    _o.active = active;
    update();
}

void ToolbarButton::setCount(int count)
{
    _o.count = count;
    updateGeometry();
    update();
}

bool ToolbarButton::labelShown() const
{
    if (!_o.compact)
        return true;
    const QWidget *w = window();
    return w && w->width() >= kLabelMinWindowWidth;
}

QSize ToolbarButton::sizeHint() const
{
    using namespace toolbar_button;
    qreal w = PvSpace::s3 * 2 + kIcon;
    if (labelShown())
        w += PvSpace::s2 + QFontMetricsF(labelFont()).horizontalAdvance(pv::tr(_o.label));
    if (_o.count > 0)
        w += PvSpace::s1_5 + std::max<qreal>(18, QFontMetricsF(PvText::xs11({}, 600).font()).horizontalAdvance(QString::number(_o.count)) + 10);
    if (_o.dropdown)
        w += PvSpace::s1 + kChevron;
    return QSize(int(std::ceil(w)), int(height()));
}

bool ToolbarButton::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        if (!_o.tooltip.isEmpty())
            _tipTimer->start(std::chrono::milliseconds(kTooltipDelayMs));
        break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
        _tipTimer->stop();
        if (_tooltipShown) {
            QToolTip::hideText();
            _tooltipShown = false;
        }
        break;
    case QEvent::ToolTip:
        return true; // our own delay decides
    default:
        break;
    }
    return QAbstractButton::event(event);
}

void ToolbarButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        setAccessibleName(pv::tr(_o.label));
        updateGeometry();
    }
    QAbstractButton::changeEvent(event);
}

void ToolbarButton::showTooltip()
{
    _tooltipShown = true;
    QToolTip::showText(mapToGlobal(QPoint(width() / 2, height() + 4)), pv::tr(_o.tooltip), this);
}

void ToolbarButton::paintEvent(QPaintEvent *)
{
    using namespace toolbar_button;
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool hovered = _hover->hovered() && isEnabled();
    QColor fill = Qt::transparent;
    QColor border = Qt::transparent;
    QColor ink = t.textSecondary;
    if (_o.active) {
        fill = brand();
        border = _o.compact ? QColor(Qt::transparent) : brand();
        ink = PvFixed::color(PvFixed::white);
    } else if (hovered) {
        fill = _o.compact && !t.isDark ? PvFixed::color(PvFixed::gray100) : t.hover;
        ink = _o.hoverColor.value_or(t.text);
        border = _o.compact ? QColor(Qt::transparent) : t.border;
    } else if (!_o.compact) {
        fill = t.surface;
        border = t.border;
    }
    fill = _look(0, fill);
    border = _look(1, border);
    ink = _look(2, ink);
    if (!isEnabled())
        ink.setAlphaF(ink.alphaF() * 0.5);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(border.alpha() ? QPen(border, 1) : Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(r, PvRadius::rBase, PvRadius::rBase);

    qreal x = PvSpace::s3;
    const qreal cy = height() / 2;
    pvPaintIcon(p, QRectF(x, cy - kIcon / 2, kIcon, kIcon), _o.icon, kIcon, ink);
    x += kIcon;
    if (labelShown()) {
        x += PvSpace::s2;
        p.setFont(labelFont());
        p.setPen(ink);
        const QString text = pv::tr(_o.label);
        const qreal w = QFontMetricsF(labelFont()).horizontalAdvance(text);
        p.drawText(QRectF(x, 0, w + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text);
        x += w;
    }
    if (_o.count > 0) {
        x += PvSpace::s1_5;
        const QFont f = PvText::xs11({}, 600).font();
        const QString n = QString::number(_o.count);
        const qreal w = std::max<qreal>(18, QFontMetricsF(f).horizontalAdvance(n) + 10);
        const QRectF pill(x, cy - 9, w, 18);
        p.setPen(Qt::NoPen);
        p.setBrush(_o.active ? PvFixed::color(PvFixed::white) : brand());
        p.drawRoundedRect(pill, 9, 9);
        p.setFont(f);
        p.setPen(_o.active ? brand() : PvFixed::color(PvFixed::white));
        p.drawText(pill, Qt::AlignCenter, n);
        x += w;
    }
    if (_o.dropdown) {
        x += PvSpace::s1;
        pvPaintIcon(p, QRectF(x, cy - kChevron / 2, kChevron, kChevron), PvIconData{0xE5CF}, kChevron, ink);
    }
}

ToolbarGroup::ToolbarGroup(QList<QWidget *> children, QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(0);
    for (qsizetype i = 0; i < children.size(); ++i) {
        if (i) {
            auto *rule = new QWidget(this);
            rule->setFixedSize(1 + PvSpace::s1 * 2, 20);
            rule->setObjectName(QStringLiteral("toolbarRule"));
            row->addWidget(rule, 0, Qt::AlignVCenter);
        }
        row->addWidget(children[i]);
    }
}

void ToolbarGroup::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(t.border, 1));
    p.setBrush(t.surface);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), PvRadius::rBase, PvRadius::rBase);
    p.setPen(Qt::NoPen);
    p.setBrush(t.border);
    for (const QWidget *rule : findChildren<QWidget *>(QStringLiteral("toolbarRule"), Qt::FindDirectChildrenOnly))
        p.drawRect(QRectF(rule->geometry().center().x(), rule->geometry().top(), 1, rule->height()));
}

} // namespace pv
