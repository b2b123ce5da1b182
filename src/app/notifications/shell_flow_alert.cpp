#include "app/notifications/shell_flow_alert.h"

#include "app/alerts/hero_alert_look.h"
#include "app/notifications/shell_alert_look.h"
#include "app/notifications/shell_alert_parts.h"
#include "app/notifications/shop_alert_rows.h"
#include "app/shell/shell_routes.h"
#include "core/i18n/pv_i18n.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/icon.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace pv {

namespace {

using Font = PvIconData::Font;

using CtaStyle = ShellAlertCtaStyle;

bool startsWithAny(const QString &path, std::initializer_list<const char *> prefixes)
{
    for (const char *prefix : prefixes) {
        if (path.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

// The card's own box: the theme's card surface, the accent's border.
class AlertCard : public QWidget
{
public:
    AlertCard(QColor accent, QWidget *parent)
        : QWidget(parent)
        , _accent(accent)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor border = _accent;
        border.setAlphaF(0.45);
        p.setPen(QPen(border, 1));
        p.setBrush(PvTheme::of(this).surface);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }

private:
    QColor _accent;
};

QLabel *plainLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

} // namespace

ShellAlertPlacement shellAlertPlacement(const QList<ShellAlertKind> &kinds, const QString &location, bool phone,
                                        bool immersive)
{
    ShellAlertPlacement placement;
    const QString path = location.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
    if ((!phone && immersive) || path == QLatin1String("/notifications"))
        return placement;
    if (phone && (path == QLatin1String("/dashboard") || shell_routes::isChat(location) || shell_routes::isDocForm(location)))
        return placement;
    for (ShellAlertKind kind : kinds) {
        if (kind == ShellAlertKind::bankReconnect
            && startsWithAny(path, {"/bank-accounts", "/bank-sync", "/integrations/bank-sync"}))
            continue;
        if (kind == ShellAlertKind::peppolInactive && startsWithAny(path, {"/peppol", "/settings"}))
            continue;
        placement.kinds.append(kind);
    }
    placement.heroAlerts = !phone && path == QLatin1String("/dashboard");
    return placement;
}

ShellFlowAlert::ShellFlowAlert(ShellController &shell, GoFn go, QWidget *parent)
    : QWidget(parent)
    , _shell(&shell)
    , _go(std::move(go))
{
    setObjectName(QStringLiteral("pv-shell-flow-alert"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&shell, &ShellController::changed, this, &ShellFlowAlert::_refresh);
    _refresh();
}

void ShellFlowAlert::setPlace(const QString &location, bool phone)
{
    if (location == _location && phone == _phone)
        return;
    _location = location;
    _phone = phone;
    _refresh();
}

int ShellFlowAlert::shown() const { return _steps.shown(); }

QString ShellFlowAlert::shownKey() const
{
    const int at = shown();
    if (at < 0)
        return {};
    if (at < _steps.kinds.size())
        return shellAlertKindName(_steps.kinds[at]);
    return QStringLiteral("hero:") + _steps.heroes[at - _steps.kinds.size()].key();
}

void ShellFlowAlert::next()
{
    if (total() == 0)
        return;
    _steps.next();
    _build();
}

void ShellFlowAlert::runAction() { _steps.runAction(_go); }

void ShellFlowAlert::dismissShown()
{
    if (_shell)
        _steps.dismiss(*_shell);
}

void ShellFlowAlert::_refresh()
{
    if (!_shell)
        return;
    const ShellAlertPlacement placement = shellAlertPlacement(_shell->shellAlerts(), _location, _phone, _shell->immersive());
    const QList<HeroAlert> heroes = placement.heroAlerts ? _shell->visibleHeroAlerts() : QList<HeroAlert>();
    QStringList before;
    for (ShellAlertKind kind : _steps.kinds)
        before << shellAlertKindName(kind);
    for (const HeroAlert &hero : _steps.heroes)
        before << hero.key() + hero.title + hero.text;
    QStringList after;
    for (ShellAlertKind kind : placement.kinds)
        after << shellAlertKindName(kind);
    for (const HeroAlert &hero : heroes)
        after << hero.key() + hero.title + hero.text;
    if (before == after && (_card || after.isEmpty()))
        return;
    _steps.kinds = placement.kinds;
    _steps.heroes = heroes;
    _build();
}

void ShellFlowAlert::_build()
{
    delete _card;
    _card = nullptr;
    const int at = shown();
    setVisible(at >= 0);
    if (at < 0) {
        updateGeometry();
        return;
    }
    const bool dark = PvTheme::of(this).isDark;
    const PvTheme &theme = PvTheme::of(this);
    QPointer<ShellFlowAlert> self(this);
    QColor accent;
    PvIconData glyph;
    QString title;
    QString text;
    QString action;
    PvIconData actionIcon;
    CtaStyle style = CtaStyle::warning;
    QString closeTip = pv::tr(QStringLiteral("Masquer 7 jours"));
    bool closable = true;
    bool hasAction = true;
    int lines = 2;
    std::optional<QString> code;
    if (at < _steps.kinds.size()) {
        const ShellAlertKind kind = _steps.kinds[at];
        qint64 reconnects = 0;
        if (_shell && kind == ShellAlertKind::bankReconnect)
            reconnects = _shell->bankReconnectCount();
        const ShellAlertLook look = shellAlertLook(kind, reconnects, dark, false);
        accent = look.accent;
        glyph = look.glyph;
        title = look.title;
        text = look.text;
        action = pv::tr(QString::fromUtf8(look.action));
        actionIcon = look.actionIcon;
        style = kind == ShellAlertKind::peppolInactive ? CtaStyle::brand : CtaStyle::warning;
    } else {
        const HeroAlert &alert = _steps.heroes[at - _steps.kinds.size()];
        accent = heroAlertAccent(alert.tone, dark);
        glyph = heroAlertIcon(alert.icon);
        title = alert.title;
        text = alert.text;
        code = alert.code;
        hasAction = alert.hasCta();
        action = alert.ctaLabel.value_or(QString()).trimmed();
        actionIcon = alert.ctaExternal ? PvIconData{0xF35D, Font::faSolid} : PvIconData{0xF061, Font::faSolid};
        style = heroAlertCtaStyle(alert.tone, false);
        closeTip = pv::tr(QStringLiteral("Fermer"));
        closable = alert.dismissable;
        lines = 4;
    }

    auto *card = new AlertCard(accent, this);
    card->setObjectName(QStringLiteral("pv-alert-card"));
    _card = card;
    auto *outer = new QVBoxLayout(card);
    outer->setContentsMargins(14, 12, 10, 12);
    outer->setSpacing(8);
    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    outer->addLayout(top);
    top->addWidget(new ShellAlertBadge(glyph, accent, 34, std::nullopt, card), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *titleLabel = plainLabel(title, PvText::sans(14, {}, PvTextOptions{.weight = 700}).font(), theme.text, card);
    titleLabel->setObjectName(QStringLiteral("pv-alert-title"));
    titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(titleLabel);
    auto *message = plainLabel(text, PvText::sans(12.5).font(), theme.textSecondary, card);
    message->setWordWrap(true);
    message->setMaximumHeight(QFontMetrics(message->font()).lineSpacing() * lines + 2);
    message->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(message);
    if (code) {
        texts->addSpacing(6);
        texts->addWidget(new HeroAlertCodeLine(*code, false, accent, card), 0, Qt::AlignLeft);
    }
    top->addLayout(texts, 1);

    QWidget *chip = total() >= 2 ? new ShellAlertMoreChip(total() - 1, false, [self] {
        if (self)
            self->next();
    }, card)
                                 : nullptr;
    QWidget *cta = hasAction && !action.isEmpty() ? new ShellAlertCta(action, actionIcon, style, [self] {
        if (self)
            self->runAction();
    }, 36, card)
                                                  : nullptr;
    if (cta)
        cta->setObjectName(QStringLiteral("pv-alert-cta"));
    QWidget *close = nullptr;
    if (closable) {
        auto *button = new PvIconButton(PvIcons::close, [self] {
            if (self)
                self->dismissShown();
        }, PvIconButtonOptions{.size = 32, .iconSize = 17, .color = theme.textMuted}, card);
        button->setTooltipText(closeTip);
        button->setToolTip(closeTip);
        button->setObjectName(QStringLiteral("pv-alert-close"));
        close = button;
    }
    _oneRow = width() >= kOneRowFrom || width() == 0;
    if (_oneRow) {
        if (chip)
            top->addWidget(chip, 0, Qt::AlignVCenter);
        if (cta)
            top->addWidget(cta, 0, Qt::AlignVCenter);
        if (close)
            top->addWidget(close, 0, Qt::AlignVCenter);
    } else {
        if (close)
            top->addWidget(close, 0, Qt::AlignTop);
        if (chip || cta) {
            auto *actions = new QHBoxLayout;
            actions->addStretch(1);
            if (chip)
                actions->addWidget(chip);
            if (cta)
                actions->addWidget(cta);
            outer->addLayout(actions);
        }
    }
    static_cast<QVBoxLayout *>(layout())->addWidget(card);
    card->show();
    updateGeometry();
}

int ShellFlowAlert::heightForWidth(int width) const { return shellAlertCardHeight(_card, width); }

QSize ShellFlowAlert::sizeHint() const
{
    return _card ? QSize(_card->sizeHint().width(), _card->sizeHint().height()) : QSize(0, 0);
}

void ShellFlowAlert::resizeEvent(QResizeEvent *)
{
    const bool oneRow = width() >= kOneRowFrom;
    if (_card && oneRow != _oneRow)
        QMetaObject::invokeMethod(this, [this] { _build(); }, Qt::QueuedConnection);
}

void ShellFlowAlert::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && _card)
        QMetaObject::invokeMethod(this, [this] { _build(); }, Qt::QueuedConnection);
}

} // namespace pv
