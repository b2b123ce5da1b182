#include "app/notifications/floating_actions_bar.h"

#include "app/notifications/notifications_panel.h"
#include "app/shell/shell_controller.h"
#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/motion.h"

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
    entry({0xF133, Font::faRegular}, PV_TR_NOOP("Agenda"), goTo("/calendar"));
    entry({0xF0AE, Font::faSolid}, PV_TR_NOOP("To-do list"), goTo("/todo"));
    _bar->adjustSize();

    _slide->setDuration(PvMotion::reduced() ? 0 : 260);
    _slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) { _place(value.toReal()); });
    connect(&shell, &ShellController::changed, this, [this] { _render(); });
    _render();
    _place(kUp);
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
