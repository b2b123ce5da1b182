#include "app/notifications/floating_actions_bar.h"

#include "app/notifications/notifications_panel.h"
#include "app/navigation/sidebar_tree_controller.h"
#include "app/shell/shell_controller.h"
#include "app/shell/shell_key_router.h"
#include "features/common/search/universal_search_panel.h"
#include "offline/controller/offline_controller.h"
#include "ui/navigation/tour_targets.h"
#include "widgets/plasma_orb.h"
#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/motion.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace pv {

namespace {

using Font = PvIconData::Font;

constexpr qreal kUp = -42;

// The bar's own box: surface, a border on three sides, rounded bottom corners.
class BarBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, -1, -0.5, -0.5);
        QPainterPath path;
        path.moveTo(box.topLeft());
        path.lineTo(box.topRight());
        path.lineTo(box.right(), box.bottom() - 16);
        path.quadTo(box.bottomRight(), QPointF(box.right() - 16, box.bottom()));
        path.lineTo(box.left() + 16, box.bottom());
        path.quadTo(box.bottomLeft(), QPointF(box.left(), box.bottom() - 16));
        path.closeSubpath();
        p.setPen(QPen(PvFixed::withOpacity(PvFixed::black, 0.05), 1));
        p.setBrush(PvTheme::of(this).surface);
        p.drawPath(path);
    }
};

// The assistant's entry: the orb in a 40-pixel box, lit while hovered or
// while the assistant is open.
class OrbButton : public QWidget
{
public:
    OrbButton(std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , _onTap(std::move(onTap))
    {
        setFixedSize(44, 40);
        setCursor(Qt::PointingHandCursor);
        _orb = new PlasmaOrb(22, {}, 1.0, 0.8, this);
        _orb->setAttribute(Qt::WA_TransparentForMouseEvents);
        _orb->setGeometry(11, 9, 22, 22);
    }
    PlasmaOrb *orb() const { return _orb; }
    void setActive(bool active)
    {
        _active = active;
        _light();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!_hover && !_active)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(2, 0, -2, 0);
        QLinearGradient fill(box.topLeft(), box.topRight());
        fill.setColorAt(0, PvFixed::withOpacity(PvFixed::indigo500, 0.1));
        fill.setColorAt(1, PvFixed::withOpacity(PvFixed::violet500, 0.1));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(box, 10, 10);
    }
    void enterEvent(QEnterEvent *) override
    {
        _hover = true;
        _light();
    }
    void leaveEvent(QEvent *) override
    {
        _hover = false;
        _light();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && isEnabled() && _onTap)
            _onTap();
    }

private:
    void _light()
    {
        _orb->setGlow(_hover || _active ? 1.3 : 0.8);
        update();
    }

    std::function<void()> _onTap;
    PlasmaOrb *_orb;
    bool _hover = false;
    bool _active = false;
};

// Inert offline: 45 % opacity, no taps, a tooltip that says why.
void setOfflineInert(QWidget *entry, bool offline, const QString &onlineTip, const QString &offlineTip)
{
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(entry->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(entry);
        entry->setGraphicsEffect(effect);
    }
    effect->setOpacity(offline ? 0.45 : 1.0);
    effect->setEnabled(offline);
    entry->setEnabled(!offline);
    entry->setToolTip(offline ? offlineTip : onlineTip);
    if (auto *button = qobject_cast<PvIconButton *>(entry))
        button->setTooltipText(offline ? offlineTip : onlineTip);
}

} // namespace

FloatingActionsBar::FloatingActionsBar(ShellController &shell, GoFn go, QWidget *parent)
    : QWidget(parent), _shell(&shell), _go(std::move(go)), _slide(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("pv-floating-actions"));
    setFixedSize(344, 64);
    _bar = new BarBox(this);
    auto *row = new QHBoxLayout(_bar);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(4);
    auto entry = [&](PvIconData icon, const char *tooltip, std::function<void()> tap) {
        auto *button = new PvIconButton(icon, std::move(tap), PvIconButtonOptions{.size = 40, .iconSize = 18,
                                                                                   .tooltip = QString::fromUtf8(tooltip)},
                                        _bar);
        row->addWidget(button);
        return button;
    };
    QPointer<FloatingActionsBar> self(this);
    auto goTo = [self](const char *path) {
        return [self, path] {
            if (self && self->_go)
                self->_go(QString::fromLatin1(path));
        };
    };
    auto *search = entry({0xF002, Font::faSolid}, PV_TR_NOOP("Recherche globale"), [self] {
        if (self && self->_openSearch && !self->_offline)
            self->_openSearch();
    });
    pvMarkTourTarget(search, QStringLiteral("shell.globalSearch"));
    _search = search;
    auto *orb = new OrbButton([self] {
        if (self && self->_shell && !self->_offline)
            self->_shell->toggleIntelligence();
    }, _bar);
    orb->setObjectName(QStringLiteral("pv-bar-assistant"));
    row->addWidget(orb);
    _assistant = orb;
    _orb = orb->orb();
    auto *bell = entry({0xF0F3, Font::faRegular}, PV_TR_NOOP("Notifications"), [self] {
        if (self && self->_shell)
            detach(showNotificationsPanel(self, *self->_shell, self->_go), QStringLiteral("notifications panel"));
    });
    _bell = bell;
    _badge = new PvCountBadge(0, PvCountBadgeOptions{.color = QColor::fromRgba(PvFixed::red500), .size = 16, .max = 9});
    bell->setBadge(_badge);
    entry({0xF4AD, Font::faRegular}, PV_TR_NOOP("Messages"), goTo("/messenger"));
    auto *separator = new QWidget(_bar);
    separator->setFixedSize(1, 24);
    separator->setAttribute(Qt::WA_StyledBackground, true);
    separator->setStyleSheet(QStringLiteral("background: %1;").arg(PvFixed::withOpacity(PvFixed::black, 0.1).name(QColor::HexArgb)));
    row->addSpacing(4);
    row->addWidget(separator);
    row->addSpacing(4);
    _team = entry({0xE533, Font::faSolid}, PV_TR_NOOP("Teams"), goTo("/hr"));
    entry({0xF133, Font::faRegular}, PV_TR_NOOP("Agenda"), goTo("/calendar"));
    entry({0xF0AE, Font::faSolid}, PV_TR_NOOP("To-do list"), goTo("/todo"));
    _team->hide();
    _fit();

    _slide->setDuration(PvMotion::reduced() ? 0 : 260);
    _slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) { _place(value.toReal()); });
    connect(&shell, &ShellController::changed, this, [this] { _render(); });
    connect(&shell.tree(), &SidebarTreeController::changed, this, [this] { _render(); });
    setOfflineController(OfflineController::current());
    _render();
    _place(kUp);
}

bool hasTeamsModuleEntry(const ShellController &shell)
{
    const SidebarModelPtr model = shell.tree().model();
    if (!model)
        return false;
    for (const SidebarNode *node : model->allNodes()) {
        if (node->slug == QLatin1String("pv-teams"))
            return true;
    }
    return false;
}

void FloatingActionsBar::setOfflineController(OfflineController *controller)
{
    if (_offlineWatch)
        disconnect(_offlineWatch);
    _controller = controller;
    if (controller)
        _offlineWatch = connect(controller, &OfflineController::changed, this, [this] { _render(); });
    _render();
}

void FloatingActionsBar::_fit()
{
    _bar->adjustSize();
    const int width = std::max(344, _bar->sizeHint().width());
    if (width != this->width()) {
        setFixedSize(width, 64);
        if (parentWidget())
            move(x() - (width - this->width()) / 2, y());
    }
    _place(_offset);
}

int FloatingActionsBar::barOffset() const
{
    return int(_offset);
}

qint64 FloatingActionsBar::unread() const
{
    const std::optional<NotificationsPage> page = _shell ? _shell->notificationsPage() : std::nullopt;
    return page ? page->unread : 0;
}

int FloatingActionsBar::handleWidth() const
{
    return unread() > 0 ? 60 : 50;
}

QColor FloatingActionsBar::handleColor() const
{
    return QColor::fromRgba(unread() > 0 ? PvFixed::red500 : PvFixed::indigo500);
}

QString FloatingActionsBar::bellBadge() const
{
    return unread() > 0 ? _badge->text() : QString();
}

void FloatingActionsBar::setOpen(bool open)
{
    if (open == _open)
        return;
    _open = open;
    _slide->stop();
    _slide->setStartValue(_offset);
    _slide->setEndValue(open ? 0.0 : kUp);
    if (_slide->duration() == 0)
        _place(open ? 0.0 : kUp);
    else
        _slide->start();
    update();
}

void FloatingActionsBar::_render()
{
    const qint64 count = unread();
    _badge->setCount(int(std::min<qint64>(count, 100000)));
    _badge->setVisible(count > 0);
    _offline = _controller && _controller->offline();
    setOfflineInert(_search, _offline,
                    pv::tr(QStringLiteral("Recherche globale")) + QStringLiteral(" · ") + universalSearchShortcutLabel(),
                    pv::tr(QStringLiteral("Indisponible hors ligne")));
    setOfflineInert(_assistant, _offline, intelligenceTooltip(),
                    pv::tr(QStringLiteral("Pelvaro Intelligence nécessite une connexion")));
    if (_shell) {
        static_cast<OrbButton *>(_assistant)->setActive(_shell->assistantOpen());
        const bool team = hasTeamsModuleEntry(*_shell);
        if (team != !_team->isHidden()) {
            _team->setVisible(team);
            _fit();
        }
    }
    update();
}

void FloatingActionsBar::_place(qreal offset)
{
    _offset = offset;
    const QSize size = _bar->sizeHint();
    _bar->setGeometry((width() - size.width()) / 2, int(offset), size.width(), size.height());
    update();
}

void FloatingActionsBar::resizeEvent(QResizeEvent *)
{
    _place(_offset);
}

void FloatingActionsBar::paintEvent(QPaintEvent *)
{
    if (_open)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = handleWidth();
    const QRectF line((width() - w) / 2.0, 6 - 2, w, 4);
    QLinearGradient g(line.topLeft(), line.topRight());
    const bool alert = unread() > 0;
    g.setColorAt(0, QColor::fromRgba(alert ? PvFixed::red500 : PvFixed::indigo500));
    g.setColorAt(1, QColor::fromRgba(alert ? PvFixed::rose500 : PvFixed::violet500));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(line, 2, 2);
}

void FloatingActionsBar::enterEvent(QEnterEvent *)
{
    setOpen(true);
}

void FloatingActionsBar::leaveEvent(QEvent *)
{
    setOpen(false);
}

void FloatingActionsBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        setOpen(!_open);
}

} // namespace pv
