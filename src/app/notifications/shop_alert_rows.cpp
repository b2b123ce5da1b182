#include "app/notifications/shop_alert_rows.h"
#include "app/startup/shop_alert_opener.h"

#include "app/notifications/shell_alert_look.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/avatar.h"
#include "ui/components/button.h"
#include "ui/components/icon.h"
#include "ui/components/label.h"
#include "ui/components/toast.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace pv {

namespace {

using Font = PvIconData::Font;

ShellAlertLook lookOf(ShellAlertKind kind, qint64 reconnects, bool dark)
{
    return shellAlertLook(kind, reconnects, dark, true);
}

QCoro::Task<void> dismissWithNotice(QPointer<ShellController> shell, qint64 shopId, QPointer<QWidget> window)
{
    if (!shell)
        co_return;
    auto pending = shell->dismissPeppolAlert(shopId);
    if (window)
        PvToast::show(window, pv::tr("Alerte ignorée. Peppol reste accessible dans Réglages."),
                      PvToastOptions{.type = PvToastType::success});
    bool failed = false;
    try {
        co_await std::move(pending);
    } catch (...) {
        failed = true;
    }
    if (failed && window)
        PvToast::show(window, pv::tr("Impossible d'ignorer cette alerte pour le moment."),
                      PvToastOptions{.type = PvToastType::error});
}

} // namespace

QString shellAlertKindName(ShellAlertKind kind)
{
    switch (kind) {
    case ShellAlertKind::peppolInactive:
        return QStringLiteral("peppolInactive");
    case ShellAlertKind::bankMissing:
        return QStringLiteral("bankMissing");
    case ShellAlertKind::bankReconnect:
        return QStringLiteral("bankReconnect");
    }
    return QString();
}

// ---- Rows ---------------------------------------------------------------------------

NotificationAlertRows::NotificationAlertRows(ShellController &shell, std::optional<qint64> shopId,
                                             std::function<void(qint64)> select, GoFn go, QWidget *parent)
    : QWidget(parent), _shell(&shell), _shopId(shopId), _select(std::move(select)), _go(std::move(go))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&shell, &ShellController::changed, this, &NotificationAlertRows::render);
    render();
}

QStringList NotificationAlertRows::rowKeys() const
{
    QStringList keys;
    if (_rows) {
        for (QWidget *row : _rows->findChildren<ShopAlertRow *>(QString(), Qt::FindDirectChildrenOnly))
            keys << row->objectName();
    }
    return keys;
}

ShopAlertRow *NotificationAlertRows::row(const QString &key) const
{
    return _rows ? _rows->findChild<ShopAlertRow *>(key, Qt::FindDirectChildrenOnly) : nullptr;
}

void NotificationAlertRows::render()
{
    if (_rows) {
        _rows->hide();
        _rows->deleteLater();
    }
    _rows = new QWidget(this);
    auto *rows = new QVBoxLayout(_rows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(10);
    static_cast<QVBoxLayout *>(layout())->addWidget(_rows);
    if (!_shell)
        return;
    const bool everyCompany = !_shopId.has_value();
    const bool fold = everyCompany && _shell->profile() && _shell->profile()->shops.size() > 1;
    for (const ShopAlertGroup &group : _shell->shopAlertGroups(_shopId)) {
        const QList<ShellAlertKind> kinds = fold ? group.alerts.mid(0, 1) : group.alerts;
        for (ShellAlertKind kind : kinds) {
            const int folded = fold ? int(group.alerts.size()) - 1 : 0;
            const qint64 id = group.shopId;
            auto select = _select;
            auto *row = new ShopAlertRow(*_shell, group, kind, everyCompany, folded,
                                         [select, id] { if (select) select(id); }, _go, _rows);
            row->setObjectName(QStringLiteral("shop-alert-%1-%2").arg(group.shopId).arg(shellAlertKindName(kind)));
            rows->addWidget(row);
        }
    }
}

ShopAlertRow::ShopAlertRow(ShellController &shell, const ShopAlertGroup &group, ShellAlertKind kind, bool showShop,
                           int folded, std::function<void()> onChip, std::function<void(const QString &)> go, QWidget *parent)
    : QWidget(parent), _shell(&shell), _group(group), _kind(kind),
      _dismissable(group.canDismiss && kind == ShellAlertKind::peppolInactive), _go(std::move(go))
{
    setCursor(Qt::PointingHandCursor);
    const bool dark = PvTheme::of(this).isDark;
    const ShellAlertLook look = lookOf(kind, group.reconnectCount, dark);
    _title = look.title;
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 12, 12, 12);
    layout->setSpacing(12);
    if (showShop) {
        auto *logo = new PvAvatar(PvAvatarOptions{.name = group.shopName.isEmpty() ? QStringLiteral("N") : group.shopName,
                                                  .imageUrl = group.iconUrl.value_or(QString()), .size = 40, .square = true},
                                  this);
        layout->addWidget(logo, 0, Qt::AlignVCenter);
    } else {
        QColor soft = look.accent;
        soft.setAlphaF(dark ? 0.2 : 0.12);
        layout->addWidget(new PvIconBox(look.glyph, 40, PvIconBoxOptions{.iconSize = 16, .background = soft, .tint = look.accent}, this));
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new PvLabel(look.title, [](const PvTheme &t) { return PvText::sans(15, t.text).withWeight(700); }, 1, this));
    texts->addWidget(new PvLabel(look.text, [](const PvTheme &t) { return PvText::s13(t.textSecondary); }, 1, this));
    if (showShop && !group.shopName.isEmpty())
        texts->addWidget(new PvLabel(group.shopName, [](const PvTheme &t) { return PvText::xs(t.textMuted); }, 1, this));
    layout->addLayout(texts, 1);
    if (folded > 0) {
        _chip = QStringLiteral("+%1").arg(folded);
        layout->addWidget(new PvButton(_chip, std::move(onChip),
                                       PvButtonOptions{.variant = PvButtonVariant::outline, .size = PvButtonSize::sm, .pill = true},
                                       this));
    }
    QPointer<ShopAlertRow> self(this);
    layout->addWidget(new PvButton(QString::fromUtf8(look.action), [self] { if (self) self->open(); },
                                   PvButtonOptions{.size = PvButtonSize::sm, .icon = look.actionIcon, .color = look.accent},
                                   this));
    if (_dismissable) {
        layout->addWidget(new PvIconButton(PvIcons::closeRounded, [self] { if (self) self->dismiss(); },
                                           PvIconButtonOptions{.size = 28, .iconSize = 18,
                                                               .tooltip = QStringLiteral(PV_TR_NOOP("Ignorer cette alerte"))},
                                           this));
    }
    setProperty("pvAccent", look.accent);
    setProperty("pvRoute", QString::fromLatin1(look.route));
}

QString ShopAlertRow::title() const
{
    return _title;
}

QString ShopAlertRow::chipText() const
{
    return _chip;
}

void ShopAlertRow::dismiss()
{
    if (!_dismissable)
        return;
    detach(dismissWithNotice(_shell, _group.shopId, QPointer<QWidget>(window())), QStringLiteral("peppol alert dismiss"));
}

void ShopAlertRow::open()
{
    detach(openShopAlert(QPointer<QWidget>(window()), _shell, _group.shopId, _group.shopName, _kind, _go),
           QStringLiteral("shop alert"));
}

void ShopAlertRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor border = property("pvAccent").value<QColor>();
    border.setAlphaF(0.5);
    p.translate(_drag, 0);
    p.setPen(QPen(border, 1));
    p.setBrush(PvTheme::of(this).surface);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
}

void ShopAlertRow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        _pressAt = event->position();
}

void ShopAlertRow::mouseMoveEvent(QMouseEvent *event)
{
    if (!_pressAt || !_dismissable)
        return;
    _drag = event->position().x() - _pressAt->x();
    update();
}

void ShopAlertRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (!_pressAt)
        return;
    const qreal moved = event->position().x() - _pressAt->x();
    _pressAt.reset();
    _drag = 0;
    update();
    // A swipe past 40 % of the width, either way, dismisses; a tap opens.
    if (_dismissable && std::abs(moved) > width() * 0.4) {
        dismiss();
        return;
    }
    if (std::abs(moved) < 8 && rect().contains(event->position().toPoint()))
        open();
}

} // namespace pv
