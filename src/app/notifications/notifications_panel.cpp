#include "app/notifications/notifications_panel.h"

#include "app/notifications/notification_link.h"
#include "app/shell/shell_controller.h"
#include "core/async/detach.h"
#include "core/formats/pv_formats.h"
#include "core/i18n/pv_i18n.h"
#include "core/links/web_addresses.h"
#include "platform/launcher/url_launcher.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/empty_state.h"
#include "ui/components/icon.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"
#include "ui/components/overlay_host.h"
#include "ui/components/overlay_scope.h"
#include "ui/views/layout/layout_primitives.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

namespace pv {

namespace {

using Font = PvIconData::Font;

QString notificationField(const Json &map, const char *key)
{
    if (!map.is_object() || !map.contains(key) || map[key].is_null())
        return QString();
    const Json &value = map[key];
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::fromStdString(value.dump());
}

QString titleOf(const AppNotification &n)
{
    if (!n.title.trimmed().isEmpty())
        return n.title;
    if (const QString fromData = notificationField(n.data, "title"); !fromData.isEmpty())
        return fromData;
    if (n.type && !n.type->name.isEmpty())
        return n.type->name;
    return pv::tr("Notification");
}

QString bodyOf(const AppNotification &n)
{
    QString text = n.text.trimmed().isEmpty() ? notificationField(n.data, "message") : n.text;
    // The server may send markup: shown as its plain text.
    if (text.contains(QLatin1Char('<')))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    return text.trimmed();
}

// The gradient band at the top of the panel.
class PanelHeader : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(rect().topLeft(), rect().topRight());
        g.setColorAt(0, QColor::fromRgba(PvFixed::indigo600));
        g.setColorAt(0.5, QColor::fromRgba(PvFixed::violet600));
        g.setColorAt(1, QColor::fromRgba(PvFixed::purple600));
        p.fillRect(rect(), g);
    }
};

// A notification row: tinted while unread; the check shows under the pointer.
class NotificationRow : public QWidget
{
public:
    NotificationRow(bool unread, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent), _unread(unread), _onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover, true);
    }
    QWidget *check = nullptr;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PvTheme &theme = PvTheme::of(this);
        QColor fill = theme.surfaceAlt;
        QColor border = theme.border;
        if (_unread) {
            fill = theme.isDark ? theme.navActiveFill : PvFixed::withOpacity(PvFixed::indigo50, 0.6);
            border = theme.isDark ? theme.navActiveBorder : PvFixed::withOpacity(PvFixed::indigo100, 0.8);
        }
        p.setPen(QPen(border, 1));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
    }
    void enterEvent(QEnterEvent *) override
    {
        if (check && _unread)
            check->show();
    }
    void leaveEvent(QEvent *) override
    {
        if (check)
            check->hide();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
            _onTap();
    }

private:
    bool _unread;
    std::function<void()> _onTap;
};

// A filter chip: light indigo with the accent text when selected.
class FilterChip : public QWidget
{
public:
    FilterChip(const QString &source, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent), _source(source), _onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover, true);
    }
    void setSelected(bool selected)
    {
        _selected = selected;
        update();
    }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(PvText::s13(QColor(), 500).font());
        return QSize(metrics.horizontalAdvance(pv::tr(_source)) + 24, 30);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PvTheme &theme = PvTheme::of(this);
        QColor fill = Qt::transparent;
        if (_selected)
            fill = theme.isDark ? theme.navActiveFill : QColor::fromRgba(PvFixed::indigo100);
        else if (underMouse())
            fill = theme.hover;
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), 10, 10);
        const PvTextStyle style = PvText::s13(_selected ? theme.accent : theme.textSecondary, 500);
        p.setFont(style.font());
        p.setPen(style.color);
        p.drawText(rect(), Qt::AlignCenter, pv::tr(_source));
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
            _onTap();
    }

private:
    QString _source;
    std::function<void()> _onTap;
    bool _selected = false;
};

class Rule : public QWidget
{
public:
    explicit Rule(QWidget *parent)
        : QWidget(parent)
    {
        setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), PvTheme::of(this).divider); }
};

class SidePanelEntry : public PvOverlayEntry
{
public:
    SidePanelEntry(QWidget *window, QWidget *content)
        : PvOverlayEntry(window)
    {
        setObjectName(QStringLiteral("pv-notifications-panel"));
        setAccessibleName(pv::tr("Fermer"));
        setBackdrop(PvFixed::withOpacity(PvFixed::black, 0.4), 280);
        setEntrance(280, {.slide = QPointF(1, 0), .cubicScale = true});
        setContent(new PvOverlayScope(content, this));
    }
    void relayout(const QSize &size) override
    {
        PvOverlayEntry::relayout(size);
        const int width = std::min(440, size.width());
        content()->setGeometry(QRect(size.width() - width, 0, width, size.height()));
    }
};

} // namespace

NotificationsPanelBody::NotificationsPanelBody(ShellController &shell, GoFn go, std::function<void()> close,
                                               QWidget *parent)
    : QWidget(parent), _shell(&shell), _go(std::move(go)), _close(std::move(close))
{
    setObjectName(QStringLiteral("pv-notifications-body"));
    setAttribute(Qt::WA_StyledBackground, true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *header = new PanelHeader(this);
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(20, 18, 16, 16);
    headerLayout->setSpacing(12);
    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(new PvIconBox({0xF0F3, Font::faRegular}, 40,
                                 PvIconBoxOptions{.background = PvFixed::withOpacity(PvFixed::white, 0.2), .tint = QColor(Qt::white)},
                                 header));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(PvLabel::translated(QStringLiteral(PV_TR_NOOP("Notifications")),
                                          [](const PvTheme &) { return PvText::lg(QColor(Qt::white), 700); }, 1, header));
    _subtitle = new PvLabel(QString(), [](const PvTheme &) { return PvText::xs(PvFixed::withOpacity(PvFixed::white, 0.85)); }, 1, header);
    titles->addWidget(_subtitle);
    top->addLayout(titles, 1);
    top->addWidget(new PvIconButton(PvIcons::close, [this] { if (_close) _close(); },
                                    PvIconButtonOptions{.size = 32, .tooltip = QStringLiteral(PV_TR_NOOP("Fermer")), .color = QColor(Qt::white)},
                                    header), 0, Qt::AlignTop);
    headerLayout->addLayout(top);
    auto *actions = new QHBoxLayout;
    actions->addWidget(new PvButton(QStringLiteral(PV_TR_NOOP("Tout marquer comme lu")), [this] { markAll(); },
                                    PvButtonOptions{.variant = PvButtonVariant::dark, .size = PvButtonSize::sm,
                                                    .icon = PvIconData{0xF560, Font::faSolid}, .pill = true},
                                    header));
    actions->addStretch(1);
    actions->addWidget(new PvButton(QStringLiteral(PV_TR_NOOP("Voir tout")), [this] {
        auto go = _go;
        if (_close)
            _close();
        if (go)
            go(QStringLiteral("/notifications"));
    }, PvButtonOptions{.variant = PvButtonVariant::link, .size = PvButtonSize::sm,
                       .trailingIcon = PvIconData{0xF061, Font::faSolid}, .color = QColor(Qt::white)}, header));
    headerLayout->addLayout(actions);
    layout->addWidget(header);

    auto *filters = new QHBoxLayout;
    filters->setContentsMargins(16, 10, 16, 10);
    filters->setSpacing(8);
    _all = new FilterChip(QStringLiteral(PV_TR_NOOP("Toutes")), [this] { setUnreadOnly(false); }, this);
    _unread = new FilterChip(QStringLiteral(PV_TR_NOOP("Non lues")), [this] { setUnreadOnly(true); }, this);
    _badge = new PvCountBadge(0, PvCountBadgeOptions{.color = QColor::fromRgba(PvFixed::red500)}, this);
    filters->addWidget(_all);
    filters->addWidget(_unread);
    filters->addWidget(_badge);
    filters->addStretch(1);
    layout->addLayout(filters);
    layout->addWidget(new Rule(this));

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *holder = new QWidget;
    _listHost = new QVBoxLayout(holder);
    _listHost->setContentsMargins(12, 12, 12, 12);
    scroll->setWidget(holder);
    layout->addWidget(scroll, 1);

    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(16, 10, 16, 12);
    footer->setSpacing(6);
    footer->addWidget(new PvIcon({0xF017, Font::faRegular}, 12, std::nullopt, this));
    footer->addWidget(PvLabel::translated(QStringLiteral(PV_TR_NOOP("Actualisation automatique")),
                                          [](const PvTheme &t) { return PvText::xs(t.textMuted); }, 1, this));
    footer->addStretch(1);
    _refreshLink = new PvButton(QStringLiteral(PV_TR_NOOP("Actualiser")), [this] { refresh(); },
                                PvButtonOptions{.variant = PvButtonVariant::link, .size = PvButtonSize::sm,
                                                .icon = PvIconData{0xF021, Font::faSolid}},
                                this);
    footer->addWidget(_refreshLink);
    layout->addWidget(new Rule(this));
    layout->addLayout(footer);

    connect(&shell, &ShellController::changed, this, [this] { _render(); });
    _render();
}

void NotificationsPanelBody::setUnreadOnly(bool on)
{
    _unreadOnly = on;
    _render();
}

QString NotificationsPanelBody::subtitle() const
{
    return _subtitle->text();
}

QString NotificationsPanelBody::unreadChipBadge() const
{
    return _badge->isVisibleTo(this) ? _badge->text() : QString();
}

QString NotificationsPanelBody::emptyTitle() const
{
    return _emptyTitle;
}

QStringList NotificationsPanelBody::rowTitles() const
{
    QStringList titles;
    if (!_list)
        return titles;
    for (QWidget *row : _list->findChildren<QWidget *>(QStringLiteral("pv-notification-row")))
        titles << row->property("pvTitle").toString();
    return titles;
}

void NotificationsPanelBody::markAll()
{
    if (_shell)
        detach(_shell->markAllNotificationsRead(), QStringLiteral("notifications read-all"));
}

void NotificationsPanelBody::refresh()
{
    detach(_refresh(), QStringLiteral("notifications refresh"));
}

QCoro::Task<void> NotificationsPanelBody::_refresh()
{
    QPointer<NotificationsPanelBody> self(this);
    QPointer<ShellController> shell = _shell;
    _refreshing = true;
    _render();
    try {
        if (shell)
            co_await shell->refreshNotifications();
    } catch (...) {
        // The page already shown stays.
    }
    if (!self)
        co_return;
    _refreshing = false;
    _render();
}

void NotificationsPanelBody::open(const AppNotification &notification)
{
    if (!notification.checked && _shell)
        detach(_shell->markNotificationRead(notification.id), QStringLiteral("notification read"));
    const NotificationTarget target = notificationTarget(notification.actionUrl.value_or(QString()), WebAddresses::webBase().host());
    if (target.kind == NotificationTarget::Kind::outside) {
        openWebAddress(target.url.toString());
        return;
    }
    if (target.kind != NotificationTarget::Kind::inside)
        return;
    auto go = _go;
    if (_close)
        _close();
    if (go)
        go(target.path);
}

void NotificationsPanelBody::_render()
{
    const std::optional<NotificationsPage> page = _shell ? _shell->notificationsPage() : std::nullopt;
    const qint64 unread = page ? page->unread : 0;
    _subtitle->setText(unread < 1 ? pv::tr("Tout est à jour")
                                  : pv::tr("{unread} non lue(s)", {{QStringLiteral("unread"), unread}}));
    static_cast<FilterChip *>(_all)->setSelected(!_unreadOnly);
    static_cast<FilterChip *>(_unread)->setSelected(_unreadOnly);
    _badge->setCount(int(std::min<qint64>(unread, 100000)));
    _badge->setVisible(unread > 0);
    _refreshLink->setLoading(_refreshing);

    if (_list) {
        _list->hide();
        _list->deleteLater();
    }
    _list = new QWidget;
    auto *rows = new QVBoxLayout(_list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    _emptyTitle.clear();
    if (!page) {
        rows->addWidget(new PvPageLoader(QStringLiteral(PV_TR_NOOP("Chargement…"))));
    } else {
        QList<AppNotification> shown;
        for (const AppNotification &n : page->items) {
            if (!_unreadOnly || !n.checked)
                shown << n;
        }
        if (shown.isEmpty()) {
            _emptyTitle = _unreadOnly ? pv::tr("Aucune notification non lue") : pv::tr("Aucune notification");
            rows->addWidget(new PvEmptyState(
                _unreadOnly ? PvIconData{0xF058, Font::faRegular} : PvIconData{0xF1F6, Font::faRegular},
                _unreadOnly ? QStringLiteral(PV_TR_NOOP("Aucune notification non lue")) : QStringLiteral(PV_TR_NOOP("Aucune notification")),
                PvEmptyStateOptions{.message = QStringLiteral(PV_TR_NOOP("Vous êtes à jour !")), .compact = true,
                                    .illustration = QStringLiteral("messages")}));
        } else {
            for (const AppNotification &n : shown)
                rows->addWidget(_row(n));
        }
    }
    rows->addStretch(1);
    _listHost->addWidget(_list);
}

QWidget *NotificationsPanelBody::_row(const AppNotification &notification)
{
    QPointer<NotificationsPanelBody> self(this);
    const AppNotification copy = notification;
    auto *row = new NotificationRow(!notification.checked, [self, copy] { if (self) self->open(copy); }, nullptr);
    row->setObjectName(QStringLiteral("pv-notification-row"));
    const QString title = titleOf(notification);
    row->setProperty("pvTitle", title);
    const bool unread = !notification.checked;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    auto *corner = new QWidget(row);
    auto *tile = new PvSettingsIcon(36, 12, PvSettingsIconOptions{.icon = PvIconData{0xF0F3, Font::faRegular}}, corner);
    const QSize tileSize = tile->sizeHint();
    corner->setFixedSize(tileSize.width() + 4, tileSize.height() + 4);
    tile->setGeometry(0, 4, tileSize.width(), tileSize.height());
    if (unread) {
        // Over the tile's upper right corner.
        auto *dot = new PvIcon({0xF111, Font::faSolid}, 10, QColor::fromRgba(PvFixed::indigo500), corner);
        const int inset = (tileSize.width() - 36) / 2;
        dot->setGeometry(inset + 36 - 7, std::max(0, 4 + inset - 3), 10, 10);
    }
    layout->addWidget(corner, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    auto *line = new QHBoxLayout;
    line->addWidget(new PvLabel(title, [unread](const PvTheme &t) {
        return unread ? PvText::sm(t.text, 600) : PvText::sm(t.textSecondary, 500);
    }, 1, row), 1);
    line->addWidget(new PvLabel(PvFormats::relative(notification.createdAt), [](const PvTheme &t) { return PvText::tiny(t.textMuted); }, 1, row));
    column->addLayout(line);
    if (const QString text = bodyOf(notification); !text.isEmpty()) {
        auto *body = new PvLabel(text, [unread](const PvTheme &t) { return PvText::xs(unread ? t.textSecondary : t.textMuted); },
                                 unread ? 4 : 2, row);
        body->setWordWrap(true);
        column->addWidget(body);
    }
    layout->addLayout(column, 1);
    if (unread) {
        const qint64 id = notification.id;
        QPointer<ShellController> shell = _shell;
        auto *check = new PvIconButton(PvIcons::check, [shell, id] {
            if (shell)
                detach(shell->markNotificationRead(id), QStringLiteral("notification read"));
        }, PvIconButtonOptions{.size = 28, .tooltip = QStringLiteral(PV_TR_NOOP("Marquer comme lu")), .round = true}, row);
        check->hide();
        row->check = check;
        layout->addWidget(check, 0, Qt::AlignVCenter);
    }
    return row;
}

QCoro::Task<void> showNotificationsPanel(QWidget *context, ShellController &shell, std::function<void(const QString &)> go)
{
    PvOverlayHost *host = PvOverlayHost::of(context);
    if (!host)
        co_return;
    auto entry = std::make_shared<QPointer<PvOverlayEntry>>();
    auto *body = new NotificationsPanelBody(shell, std::move(go), [entry] {
        if (*entry)
            (*entry)->pop();
    });
    *entry = new SidePanelEntry(host->window(), body);
    host->push(*entry);
    auto pending = (*entry)->result();
    co_await std::move(pending);
}

} // namespace pv
