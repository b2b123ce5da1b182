#include "app/shell/sidebar/sidebar_rows.h"

#include "core/badges/menu_badges.h"
#include "core/clock.h"
#include "core/counts/unread_counts.h"
#include "core/i18n/pv_i18n.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/accessibility/pv_accessible.h"
#include "ui/components/motion.h"
#include "ui/components/paint_utils.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace pv {

namespace {

constexpr qreal kIconSize = 16;
constexpr int kRowLabelLeft = 46;

void paintPill(QPainter &p, QRectF box, const QString &text, const QColor &fill, const QColor &ink, qreal size,
               qreal scale = 1)
{
    p.save();
    if (scale != 1) {
        const QPointF centre = box.center();
        p.translate(centre);
        p.scale(scale, scale);
        p.translate(-centre);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    p.setFont(PvText::sans(size, ink, {}).withWeight(700).font());
    p.setPen(ink);
    p.drawText(box, Qt::AlignCenter, text);
    p.restore();
}

// The badge pops when it changes on a row that is shown (not when rows are built).
void popBadge(QWidget *row, PvAnimation *pop, const QString &before, const QString &after)
{
    if (after.isEmpty() || after == before || !row->isVisible()) {
        pop->setValue(1);
        return;
    }
    pop->setValue(0);
    pop->forward();
}

// The width a pill needs for its text.
qreal pillWidth(const QWidget *w, const QString &text, qreal size)
{
    Q_UNUSED(w);
    const QFontMetricsF metrics(PvText::sans(size, {}, {}).withWeight(700).font());
    return metrics.horizontalAdvance(text) + 12;
}

// What a screen reader hears of a row's pill: its count, or that the entry needs attention.
QString spokenBadge(const QString &badge)
{
    return badge == QLatin1String("!") ? pv::tr(QStringLiteral("Attention requise")) : badge;
}

// Rows speak as buttons with their label, the pill as value, the page shown as
// selected and, for a parent, whether its children are open. Registered with
// each row: a process reset forgets descriptions.
void describeSidebarRows()
{
    pvDescribeAccessible(SidebarNavItem::staticMetaObject.className(), [](const QWidget *w) {
        const auto *row = static_cast<const SidebarNavItem *>(w);
        PvA11yInfo i;
        i.name = pv::tr(row->node().label);
        i.value = spokenBadge(row->badge());
        i.pressable = true;
        i.selected = row->active();
        i.expandable = row->node().hasChildren();
        i.expanded = row->open();
        return i;
    });
    pvDescribeAccessible(SidebarSubItem::staticMetaObject.className(), [](const QWidget *w) {
        const auto *row = static_cast<const SidebarSubItem *>(w);
        PvA11yInfo i;
        i.role = row->inFlyout() ? PvA11yRole::menuItem : PvA11yRole::button;
        i.name = pv::tr(row->node().label);
        i.value = spokenBadge(row->badge());
        i.pressable = true;
        i.selected = row->active();
        return i;
    });
}

} // namespace

qreal sidebarTextOpacity(qreal t)
{
    return std::clamp(1.0 - 1.8 * t, 0.0, 1.0);
}

// ---- SidebarNavItem ------------------------------------------------------------

SidebarNavItem::SidebarNavItem(QWidget *parent)
    : QWidget(parent)
    , _pop(new PvAnimation(220, this))
    , _turn(new PvAnimation(200, this))
{
    _pop->setValue(1);
    connect(_pop, &PvAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(_turn, &PvAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    describeSidebarRows();
}

void SidebarNavItem::setNode(const SidebarNode &node)
{
    _node = node;
    setAccessibleName(pv::tr(node.label));
    update();
}

void SidebarNavItem::setActive(bool active)
{
    if (_active != active) {
        _active = active;
        update();
    }
}

void SidebarNavItem::setOpen(bool open)
{
    if (_open != open) {
        _open = open;
        // A row being built shows its state at once; a shown row turns its chevron.
        if (!isVisible())
            _turn->setValue(open ? 1 : 0);
        else if (open)
            _turn->forward();
        else
            _turn->reverse();
        update();
    }
}

qreal SidebarNavItem::openTurn() const { return PvEase::out(_turn->value()); }

void SidebarNavItem::setRailProgress(qreal t)
{
    _t = t;
    update();
}

void SidebarNavItem::setBadge(const QString &text)
{
    if (_badgeText != text) {
        popBadge(this, _pop, _badgeText, text);
        _badgeText = text;
        update();
    }
}

qreal SidebarNavItem::badgeScale() const { return PvEase::outBack(_pop->value()); }

void SidebarSubItem::setBadge(const QString &text)
{
    if (_badgeText != text) {
        popBadge(this, _pop, _badgeText, text);
        _badgeText = text;
        update();
    }
}

qreal SidebarSubItem::badgeScale() const { return PvEase::outBack(_pop->value()); }

QString sidebarBadgeText(const SidebarNode &node)
{
    std::optional<MenuBadge> badge;
    if (MenuBadges *badges = MenuBadges::current()) {
        if (UnreadCounts *counts = UnreadCounts::current()) {
            QStringList children;
            for (const SidebarNode &child : node.children)
                children << child.slug;
            badge = badges->badgeFor(node.slug, children, *counts);
        }
    }
    if (!badge && node.count > 0)
        badge = MenuBadge::counted(node.count, std::nullopt);
    if (!badge)
        return {};
    if (badge->tone != MenuBadgeTone::count)
        return QStringLiteral("!");
    if (badge->count <= 0)
        return {};
    return badge->count > 99 ? QStringLiteral("99+") : QString::number(badge->count);
}

void SidebarNavItem::paintEvent(QPaintEvent *)
{
    const PvTheme &theme = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF row = QRectF(rect()).adjusted(0, 2, 0, -2);
    if (_active || _hover) {
        p.setPen(_active ? QPen(theme.navActiveBorder, 1) : Qt::NoPen);
        p.setBrush(_active ? theme.navActiveFill : theme.hover);
        p.drawRoundedRect(row.adjusted(0.5, 0.5, -0.5, -0.5), PvRadius::rMd, PvRadius::rMd);
    }
    const qreal iconBox = 20;
    const qreal iconX = sidebarLerp(PvSpace::s3, (width() - iconBox) / 2, _t);
    const QColor iconColor = _node.color ? *_node.color : _active ? theme.navActiveIcon : theme.navIcon;
    pvPaintIcon(p, QRectF(iconX, (height() - iconBox) / 2, iconBox, iconBox), _node.icon, kIconSize, iconColor);

    // A small dot marks a count on the rail, where the label is gone.
    if (_t > 0.5 && !_badgeText.isEmpty()) {
        p.setPen(Qt::NoPen);
        p.setBrush(theme.negative);
        p.drawEllipse(QPointF(iconX + iconBox, row.top() + 8), 4, 4);
    }
    const qreal opacity = sidebarTextOpacity(_t);
    if (opacity <= 0)
        return;
    p.setOpacity(opacity);
    const qreal shift = 8 * _t;
    qreal right = width() - PvSpace::s2;
    if (_node.hasChildren()) {
        const QRectF chevron(right - 14, (height() - 14) / 2, 14, 14);
        p.save();
        p.translate(chevron.center());
        p.rotate(90 * openTurn());
        pvPaintIcon(p, QRectF(-7, -7, 14, 14), PvIconData{0xF054, PvIconData::Font::faSolid}, 10, theme.textMuted);
        p.restore();
        right -= 20;
    }
    if (!_badgeText.isEmpty()) {
        const qreal w = std::max<qreal>(18, pillWidth(this, _badgeText, 10));
        paintPill(p, QRectF(right - w, (height() - 18) / 2, w, 18), _badgeText, theme.negative, theme.inkOnDeep, 10,
                  badgeScale());
        right -= w + 6;
    }
    if (_node.badge) {
        const qreal w = pillWidth(this, *_node.badge, 9);
        paintPill(p, QRectF(right - w, (height() - 16) / 2, w, 16), *_node.badge, theme.accentSoft, theme.accentInk, 9);
        right -= w + 6;
    }
    const QRectF label(kRowLabelLeft - shift, 0, std::max<qreal>(0, right - kRowLabelLeft), height());
    const PvTextStyle style = PvText::sm(_active ? theme.navActiveText : theme.navText, _active ? 600 : 500);
    p.setFont(style.font());
    p.setPen(style.color);
    p.setClipRect(label);
    const QString text = QFontMetricsF(style.font()).elidedText(pv::tr(_node.label), Qt::ElideRight, label.width());
    p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, text);
    if (hasFocus()) {
        p.setClipping(false);
        pvPaintFocusRing(p, row, PvRadius::rMd, theme.focusRing, theme.surface);
    }
}

void SidebarNavItem::enterEvent(QEnterEvent *)
{
    _hover = true;
    update();
    emit hoverChanged(true);
}

void SidebarNavItem::leaveEvent(QEvent *)
{
    if (_hold)
        _hold->stop();
    _hover = false;
    update();
    emit hoverChanged(false);
}

SidebarNavItem::~SidebarNavItem() = default;

// Taken here so that the press does not travel up as a click outside a flyout.
void SidebarNavItem::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    _heldLong = false;
    if (!_hold) {
        _hold = Clock::instance().createTimer();
        _hold->setSingleShot(true);
        connect(_hold.get(), &Timer::timeout, this, [this] {
            _heldLong = true;
            emit longPressed();
        });
    }
    _hold->start(std::chrono::milliseconds(kLongPressMs));
}

void SidebarNavItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (_hold)
        _hold->stop();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        // A long press showed the label: the release opens nothing.
        if (!std::exchange(_heldLong, false))
            emit tapped();
    }
}

void SidebarNavItem::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        event->accept();
        emit tapped();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- SidebarSubItem ------------------------------------------------------------

SidebarSubItem::SidebarSubItem(bool inFlyout, QWidget *parent)
    : QWidget(parent)
    , _inFlyout(inFlyout)
    , _pop(new PvAnimation(220, this))
{
    _pop->setValue(1);
    connect(_pop, &PvAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
    // Reachable with Tab like the first-level rows, so the keyboard gets to every page.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    describeSidebarRows();
}

void SidebarSubItem::setNode(const SidebarNode &node)
{
    _node = node;
    setAccessibleName(pv::tr(node.label));
    update();
}

void SidebarSubItem::setActive(bool active)
{
    if (_active != active) {
        _active = active;
        update();
    }
}

void SidebarSubItem::paintEvent(QPaintEvent *)
{
    const PvTheme &theme = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal indent = _inFlyout ? PvSpace::s2 : PvSpace::s8;
    const QRectF row = _inFlyout ? QRectF(rect()) : QRectF(rect()).adjusted(indent - PvSpace::s2, 1, 0, -1);
    const bool lit = _active || _hover;
    if (lit) {
        p.setPen(Qt::NoPen);
        p.setBrush(theme.navActiveFill);
        const qreal radius = _inFlyout ? 0 : PvRadius::r;
        p.drawRoundedRect(row, radius, radius);
    }
    const QColor ink = lit ? theme.navActiveText : theme.textMuted;
    pvPaintIcon(p, QRectF(indent, (height() - 16) / 2, 16, 16), _node.icon, 12, _node.color.value_or(ink));
    qreal right = width() - PvSpace::s2;
    if (!_badgeText.isEmpty()) {
        const qreal w = std::max<qreal>(17, pillWidth(this, _badgeText, 10));
        paintPill(p, QRectF(right - w, (height() - 17) / 2, w, 17), _badgeText, theme.negative, theme.inkOnDeep, 10,
                  badgeScale());
        right -= w + 6;
    }
    const PvTextStyle style = PvText::xs(ink, _active ? 500 : 400).withSize(12);
    p.setFont(style.font());
    p.setPen(ink);
    const QRectF label(indent + 24, 0, std::max<qreal>(0, right - indent - 24), height());
    p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(style.font()).elidedText(pv::tr(_node.label), Qt::ElideRight, label.width()));
    if (hasFocus())
        pvPaintFocusRing(p, row, _inFlyout ? 0 : PvRadius::r, theme.focusRing, theme.surface);
}

void SidebarSubItem::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        event->accept();
        emit tapped();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SidebarSubItem::enterEvent(QEnterEvent *)
{
    _hover = true;
    update();
}

void SidebarSubItem::leaveEvent(QEvent *)
{
    _hover = false;
    update();
}

void SidebarSubItem::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void SidebarSubItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        emit tapped();
    }
}

// ---- SidebarSectionHeader ------------------------------------------------------

SidebarSectionHeader::SidebarSectionHeader(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void SidebarSectionHeader::setSection(const QString &label, std::optional<PvIconData> icon,
                                      std::optional<QColor> color)
{
    _label = label;
    _icon = icon;
    _color = color;
    update();
}

void SidebarSectionHeader::setFolded(bool folded)
{
    if (_folded != folded) {
        _folded = folded;
        update();
    }
}

void SidebarSectionHeader::setRailProgress(qreal t)
{
    _t = t;
    setFixedHeight(qRound(kHeight * (1 - t)));
    update();
}

QSize SidebarSectionHeader::sizeHint() const
{
    return QSize(200, qRound(kHeight * (1 - _t)));
}

void SidebarSectionHeader::paintEvent(QPaintEvent *)
{
    const qreal opacity = sidebarTextOpacity(_t);
    if (opacity <= 0)
        return;
    const PvTheme &theme = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(opacity);
    qreal x = PvSpace::s3;
    if (_icon) {
        pvPaintIcon(p, QRectF(x, height() - 22, 14, 14), *_icon, 11, _color.value_or(theme.textMuted));
        x += 20;
    }
    const PvTextStyle style = PvText::xs11(theme.textMuted, 600);
    QFont font = style.font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    p.setFont(font);
    p.setPen(theme.textMuted);
    const QRectF box(x, 0, width() - x - 28, height() - 4);
    p.drawText(box, Qt::AlignLeft | Qt::AlignBottom,
               QFontMetricsF(font).elidedText(pv::tr(_label).toUpper(), Qt::ElideRight, box.width()));
    p.save();
    p.translate(width() - 16, height() - 11);
    p.rotate(_folded ? 0 : 90);
    pvPaintIcon(p, QRectF(-6, -6, 12, 12), PvIconData{0xF054, PvIconData::Font::faSolid}, 9, theme.textFaint);
    p.restore();
}

void SidebarSectionHeader::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && _t < 0.5) {
        event->accept();
        emit tapped();
    }
}

// ---- SidebarDivider -------------------------------------------------------------

SidebarDivider::SidebarDivider(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(9);
}

void SidebarDivider::setRailProgress(qreal t)
{
    _t = t;
    setFixedHeight(qRound(9 * (1 - t)));
    update();
}

QSize SidebarDivider::sizeHint() const
{
    return QSize(200, qRound(9 * (1 - _t)));
}

void SidebarDivider::paintEvent(QPaintEvent *)
{
    const qreal opacity = sidebarTextOpacity(_t);
    if (opacity <= 0)
        return;
    QPainter p(this);
    p.setOpacity(opacity);
    p.fillRect(QRectF(PvSpace::s4, height() / 2.0, width() - 2 * PvSpace::s4, 1), PvTheme::of(this).sidebarDivider);
}

} // namespace pv
