#include "app/shell/sidebar/sidebar_flyouts.h"

#include "app/shell/sidebar/sidebar_rows.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/overlay_host.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pv {

namespace {

constexpr int kMenuLeft = 84;
constexpr int kFlyoutLabelLeft = 98;
constexpr int kMenuMinWidth = 208;
constexpr int kMenuMaxWidth = 288;
constexpr int kMenuMaxHeight = 400;
constexpr int kArrow = 7;

// An overlay entry that covers only its own box, so the sidebar beside it
// keeps its pointer.
class FlyoutEntry : public PvOverlayEntry
{
public:
    FlyoutEntry(QWidget *window, QRect box)
        : PvOverlayEntry(window)
        , _box(box)
    {
        setObjectName(QStringLiteral("pv-sidebar-flyout"));
    }
    void relayout(const QSize &) override { setGeometry(_box); }

private:
    QRect _box;
};

// The dark label beside an entry without children; it ignores the pointer.
class FlyoutLabel : public QWidget
{
public:
    FlyoutLabel(QString text, QWidget *parent)
        : QWidget(parent)
        , _text(std::move(text))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("pv-sidebar-flyout-label"));
    }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(PvText::s13({}, 500).font());
        return QSize(metrics.horizontalAdvance(_text) + 2 * PvSpace::s3 + kArrow, 34);
    }
    const QString &text() const { return _text; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &theme = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF body(kArrow, 3, width() - kArrow, height() - 6);
        QPainterPath path;
        path.addRoundedRect(body, PvRadius::rBase, PvRadius::rBase);
        QPainterPath arrow;
        arrow.moveTo(kArrow + 1, height() / 2.0 - kArrow);
        arrow.lineTo(0, height() / 2.0);
        arrow.lineTo(kArrow + 1, height() / 2.0 + kArrow);
        arrow.closeSubpath();
        p.fillPath(path.united(arrow), theme.tooltipFill);
        p.setFont(PvText::s13({}, 500).font());
        p.setPen(theme.inkOnDeep);
        p.drawText(body, Qt::AlignCenter, _text);
    }

private:
    QString _text;
};

// The menu of a parent's children, with a left arrow at `arrowTop`.
class FlyoutMenu : public QWidget
{
public:
    FlyoutMenu(SidebarFlyouts &owner, const SidebarNode &node, const QString &location, int arrowTop,
               std::function<void(const SidebarNode &)> select, QWidget *parent)
        : QWidget(parent)
        , _owner(&owner)
        , _arrowTop(arrowTop)
    {
        setObjectName(QStringLiteral("pv-sidebar-flyout-menu"));
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(kArrow + PvSpace::s1, PvSpace::s2, PvSpace::s1, PvSpace::s2);
        outer->setSpacing(PvSpace::s0_5);
        auto *title = new QWidget(this);
        title->setFixedHeight(28);
        _title = pv::tr(node.label);
        outer->addWidget(title);
        for (const SidebarNode &child : node.children) {
            auto *row = new SidebarSubItem(true, this);
            row->setNode(child);
            row->setActive(child.isActive(location));
            QObject::connect(row, &SidebarSubItem::tapped, this, [select, child] { select(child); });
            outer->addWidget(row);
        }
    }
    void setArrowTop(int top) { _arrowTop = top; }
    const QString &title() const { return _title; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &theme = PvTheme::of(this);
        const bool dark = &theme == &PvTheme::dark();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF body = QRectF(rect()).adjusted(kArrow + 0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(body, PvRadius::rMd, PvRadius::rMd);
        const qreal a = std::clamp<qreal>(_arrowTop, PvRadius::rMd + kArrow, height() - PvRadius::rMd - kArrow);
        QPainterPath arrow;
        arrow.moveTo(kArrow + 1, a - kArrow);
        arrow.lineTo(0.5, a);
        arrow.lineTo(kArrow + 1, a + kArrow);
        arrow.closeSubpath();
        QColor fill = theme.surface;
        fill.setAlphaF(dark ? 0.96 : 0.98);
        p.setPen(QPen(theme.border, 1));
        p.setBrush(fill);
        p.drawPath(path.united(arrow));
        p.setFont(PvText::xs11(theme.textMuted, 600).font());
        p.setPen(theme.textMuted);
        p.drawText(QRectF(kArrow + PvSpace::s3, PvSpace::s2, width() - kArrow - 2 * PvSpace::s3, 28),
                   Qt::AlignLeft | Qt::AlignVCenter, _title.toUpper());
    }
    void enterEvent(QEnterEvent *) override
    {
        if (_owner)
            _owner->setPointerOverFlyout(true);
    }
    void leaveEvent(QEvent *) override
    {
        if (_owner) {
            _owner->setPointerOverFlyout(false);
            _owner->scheduleHide();
        }
    }

private:
    QPointer<SidebarFlyouts> _owner;
    int _arrowTop;
    QString _title;
};

} // namespace

SidebarFlyouts::SidebarFlyouts(Hooks hooks, QObject *parent)
    : QObject(parent)
    , _hooks(std::move(hooks))
    , _hoverTimer(Clock::instance().createTimer())
    , _hideTimer(Clock::instance().createTimer())
{
    _hoverTimer->setSingleShot(true);
    _hideTimer->setSingleShot(true);
    connect(_hoverTimer.get(), &Timer::timeout, this, [this] {
        if (_hoverSlug)
            show(*_hoverSlug);
    });
    connect(_hideTimer.get(), &Timer::timeout, this, [this] {
        if (_autoHideSlug) {
            const QString slug = *_autoHideSlug;
            _autoHideSlug.reset();
            if (_slug == slug)
                remove();
            return;
        }
        if (!_pinned && !_overFlyout)
            remove();
    });
}

SidebarFlyouts::~SidebarFlyouts()
{
    _hoverTimer->stop();
    _hideTimer->stop();
    remove();
}

PvOverlayEntry *SidebarFlyouts::entry() const
{
    return _entry.data();
}

void SidebarFlyouts::setPointerOverFlyout(bool over)
{
    _overFlyout = over;
}

void SidebarFlyouts::onItemHover(const QString &slug, bool entering)
{
    if (!entering) {
        _hoverTimer->stop();
        _hoverSlug.reset();
        scheduleHide();
        return;
    }
    if (_entry && _pinned)
        return;
    if (_entry && _slug == slug) {
        _hideTimer->stop();
        return;
    }
    _hoverTimer->stop();
    _hoverSlug = slug;
    const std::optional<SidebarNode> node = _hooks.node(slug);
    const bool parent = node && node->hasChildren();
    _hoverTimer->start(_entry ? kFollowDelay : parent ? kParentDelay : kLeafDelay);
}

void SidebarFlyouts::onCollapsedParentTap(const QString &slug)
{
    if (_entry && _slug == slug && _pinned) {
        remove();
        return;
    }
    show(slug, std::nullopt, true);
}

void SidebarFlyouts::show(const QString &slug, std::optional<std::chrono::milliseconds> autoHide, bool pinned)
{
    if (!_hooks.canFlyout())
        return;
    _hideTimer->stop();
    _hoverTimer->stop();
    _autoHideSlug.reset();
    if (_entry && _slug == slug) {
        if (pinned)
            _pinned = true;
        return;
    }
    remove();
    QWidget *anchor = _hooks.entry(slug);
    const std::optional<SidebarNode> node = _hooks.node(slug);
    if (!anchor || !node || !anchor->isVisible())
        return;
    _slug = slug;
    _pinned = pinned;
    _build(*node, anchor);
    if (!_entry) {
        _slug.reset();
        _pinned = false;
        return;
    }
    if (!_filtering) {
        qApp->installEventFilter(this);
        _filtering = true;
    }
    if (autoHide) {
        _autoHideSlug = slug;
        _hideTimer->start(*autoHide);
    }
}

void SidebarFlyouts::_build(const SidebarNode &node, QWidget *anchor)
{
    QWidget *window = anchor->window();
    const QPoint topLeft = anchor->mapTo(window, QPoint(0, 0));
    const int entryTop = topLeft.y();
    const int entryHeight = anchor->height();
    if (node.hasChildren()) {
        int height = 28 + 2 * PvSpace::s2 + int(node.children.size()) * (SidebarSubItem::kHeight + PvSpace::s0_5);
        height = std::min(height, kMenuMaxHeight);
        int width = kMenuMinWidth;
        const QFontMetrics metrics(PvText::xs({}, 500).withSize(12).font());
        for (const SidebarNode &child : node.children)
            width = std::max(width, metrics.horizontalAdvance(pv::tr(child.label)) + 80);
        width = std::min(width, kMenuMaxWidth);
        const int top = std::clamp(entryTop - PvSpace::s2, PvSpace::s2, std::max(window->height() - 420, PvSpace::s2));
        auto *entry = new FlyoutEntry(window, QRect(kMenuLeft, top, width, height));
        auto *menu = new FlyoutMenu(*this, node, _hooks.location(), entryTop + entryHeight / 2 - top,
                                    _hooks.select, entry);
        menu->setGeometry(0, 0, width, height);
        entry->setContent(menu);
        entry->setEntrance(160, PvEntranceMotion{1, QPointF(-6.0 / width, 0), {0.5, 0.5}, true});
        _entry = entry;
    } else {
        auto *label = new FlyoutLabel(pv::tr(node.label), nullptr);
        const QSize size = label->sizeHint();
        auto *entry = new FlyoutEntry(window, QRect(kFlyoutLabelLeft - kArrow, entryTop + entryHeight / 2 - 17,
                                                    size.width(), size.height()));
        label->setParent(entry);
        label->setGeometry(0, 0, size.width(), size.height());
        entry->setContent(label);
        entry->setAttribute(Qt::WA_TransparentForMouseEvents);
        _entry = entry;
    }
    connect(_entry, &PvOverlayEntry::closed, this, [this, closing = QPointer<PvOverlayEntry>(_entry)] {
        if (_entry == closing) {
            _entry = nullptr;
            _slug.reset();
            _pinned = false;
            _overFlyout = false;
        }
    });
    PvOverlayHost::of(window)->push(_entry);
}

void SidebarFlyouts::remove()
{
    _hoverTimer->stop();
    if (_filtering) {
        qApp->removeEventFilter(this);
        _filtering = false;
    }
    QPointer<PvOverlayEntry> entry = _entry;
    _entry = nullptr;
    _slug.reset();
    _pinned = false;
    _overFlyout = false;
    if (entry)
        entry->pop();
}

void SidebarFlyouts::scheduleHide()
{
    if (_pinned)
        return;
    _autoHideSlug.reset();
    _hideTimer->start(kHideDelay);
}

bool SidebarFlyouts::eventFilter(QObject *watched, QEvent *event)
{
    if (!_entry)
        return false;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        remove();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        const bool inside = _entry->isAncestorOf(widget) || widget == _entry.data();
        if (!inside && !(_hooks.inTapGroup && _hooks.inTapGroup(widget)))
            remove();
    }
    return false;
}

} // namespace pv
