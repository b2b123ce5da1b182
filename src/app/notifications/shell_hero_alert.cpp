#include "app/notifications/shell_hero_alert.h"

#include "app/alerts/hero_alert_look.h"
#include "app/notifications/shell_alert_look.h"
#include "app/notifications/shell_alert_parts.h"
#include "app/notifications/shop_alert_rows.h"
#include "core/i18n/pv_i18n.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_nav_palette.h"
#include "theme/pv_text.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/paint_utils.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>

namespace pv {

namespace {

using Font = PvIconData::Font;

QColor white(qreal opacity = 1) { return pvAlpha(QColor::fromRgba(PvFixed::white), opacity); }

} // namespace

ShellHeroAlert::ShellHeroAlert(ShellController &shell, GoFn go, bool compact, QWidget *parent)
    : QWidget(parent)
    , _shell(&shell)
    , _go(std::move(go))
    , _compact(compact)
{
    setObjectName(QStringLiteral("pv-shell-hero-alert"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&shell, &ShellController::changed, this, &ShellHeroAlert::_refresh);
    _refresh();
}

int ShellHeroAlert::shown() const { return _steps.shown(); }

QString ShellHeroAlert::shownKey() const
{
    const int at = shown();
    if (at < 0)
        return {};
    if (at < _steps.kinds.size())
        return QStringLiteral("hero-alert-") + shellAlertKindName(_steps.kinds[at]);
    return QStringLiteral("hero-alert-generic-") + _steps.heroes[at - _steps.kinds.size()].key();
}

void ShellHeroAlert::next()
{
    if (total() == 0)
        return;
    _steps.next();
    _build();
}

void ShellHeroAlert::runAction() { _steps.runAction(_go); }

void ShellHeroAlert::dismissShown()
{
    if (_shell)
        _steps.dismiss(*_shell);
}

void ShellHeroAlert::_refresh()
{
    if (!_shell)
        return;
    _steps.kinds = _shell->shellAlerts();
    _steps.heroes = _shell->visibleHeroAlerts();
    _build();
}

void ShellHeroAlert::_build()
{
    delete _body;
    _body = nullptr;
    const int at = shown();
    setVisible(at >= 0);
    if (at < 0) {
        updateGeometry();
        return;
    }
    QPointer<ShellHeroAlert> self(this);
    QColor accent;
    PvIconData glyph;
    QString title, text, closeTip, action;
    std::optional<QString> code;
    PvIconData actionIcon;
    ShellAlertCtaStyle style = ShellAlertCtaStyle::white;
    bool closable = true;
    bool hasAction = true;
    if (at < _steps.kinds.size()) {
        const ShellAlertKind kind = _steps.kinds[at];
        const qint64 reconnects = kind == ShellAlertKind::bankReconnect && _shell ? _shell->bankReconnectCount() : 0;
        const ShellAlertLook look = shellAlertLook(kind, reconnects, true, false);
        accent = look.accent;
        glyph = look.glyph;
        title = look.title;
        text = shellAlertLongText(kind, reconnects);
        action = pv::tr(QString::fromUtf8(look.action));
        actionIcon = look.actionIcon;
        // Peppol's button turns white on the card; the bank ones stay amber.
        style = kind == ShellAlertKind::peppolInactive ? ShellAlertCtaStyle::white : ShellAlertCtaStyle::warning;
        closeTip = pv::tr(QStringLiteral("Masquer 7 jours"));
    } else {
        const HeroAlert &alert = _steps.heroes[at - _steps.kinds.size()];
        accent = heroAlertAccent(alert.tone, true);
        glyph = heroAlertIcon(alert.icon);
        title = alert.title;
        text = alert.text;
        code = alert.code;
        hasAction = alert.hasCta();
        action = alert.ctaLabel.value_or(QString()).trimmed();
        actionIcon = alert.ctaExternal ? PvIconData{0xF35D, Font::faSolid} : PvIconData{0xF061, Font::faSolid};
        style = heroAlertCtaStyle(alert.tone, true);
        closeTip = pv::tr(QStringLiteral("Fermer"));
        closable = alert.dismissable;
    }

    auto *body = new QWidget(this);
    body->setObjectName(shownKey());
    _body = body;
    auto *outer = new QVBoxLayout(body);
    outer->setContentsMargins(14, 12, 10, 12);
    outer->setSpacing(10);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    outer->addLayout(row);
    row->addWidget(new ShellAlertBadge(glyph, accent, 30, 0.2, body), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *titleLabel = new PvLabel(title, [](const PvTheme &) {
        return PvText::sans(14.5, white(), {.weight = 700});
    }, 1, body);
    titleLabel->setObjectName(QStringLiteral("pv-hero-alert-title"));
    texts->addWidget(titleLabel);
    auto *message = new PvLabel(text, [](const PvTheme &) { return PvText::sans(12, white(0.82), {.height = 1.25}); },
                                _compact ? 2 : 4, body);
    message->setObjectName(QStringLiteral("pv-hero-alert-text"));
    texts->addWidget(message);
    if (code) {
        texts->addSpacing(6);
        texts->addWidget(new HeroAlertCodeLine(*code, true, std::nullopt, body), 0, Qt::AlignLeft);
    }
    row->addLayout(texts, 1);
    if (closable) {
        auto *close = new PvIconButton(PvIcons::close, [self] {
            if (self)
                self->dismissShown();
        }, PvIconButtonOptions{.size = 32, .iconSize = 16, .color = white(0.75)}, body);
        close->setTooltipText(closeTip);
        close->setToolTip(closeTip);
        close->setAccessibleName(closeTip);
        close->setObjectName(QStringLiteral("hero-alert-close"));
        row->addWidget(close, 0, Qt::AlignTop);
    }
    QWidget *chip = total() >= 2 ? new ShellAlertMoreChip(total() - 1, true, [self] {
        if (self)
            self->next();
    }, body)
                                 : nullptr;
    QWidget *cta = hasAction && !action.isEmpty() ? new ShellAlertCta(action, actionIcon, style, [self] {
        if (self)
            self->runAction();
    }, 34, body)
                                                  : nullptr;
    if (cta)
        cta->setObjectName(QStringLiteral("hero-alert-cta"));
    if (chip || cta) {
        auto *actions = new QHBoxLayout;
        actions->setSpacing(8);
        actions->addStretch(1);
        if (chip)
            actions->addWidget(chip);
        if (cta)
            actions->addWidget(cta);
        outer->addLayout(actions);
    }
    static_cast<QVBoxLayout *>(layout())->addWidget(body);
    body->show();
    updateGeometry();
    update();
}

int ShellHeroAlert::heightForWidth(int width) const { return shellAlertCardHeight(_body, width); }

QSize ShellHeroAlert::sizeHint() const
{
    return _body ? _body->sizeHint() : QSize(0, 0);
}

void ShellHeroAlert::paintEvent(QPaintEvent *)
{
    if (!_body)
        return;
    // The frosted dark card: the picture behind shows through a deep violet at
    // 62 % (widgets cannot blur what lies under them).
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(white(0.18), 1));
    p.setBrush(pvAlpha(QColor::fromRgba(PvNavPalette::heroCardFill), 0.62));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 22, 22);
}

void ShellHeroAlert::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && _body)
        QMetaObject::invokeMethod(this, [this] { _build(); }, Qt::QueuedConnection);
}

} // namespace pv
