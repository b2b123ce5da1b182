#include "app/notifications/shell_flow_alert.h"

#include "app/alerts/hero_alert_look.h"
#include "app/notifications/shell_alert_look.h"
#include "app/notifications/shop_alert_rows.h"
#include "app/shell/shell_routes.h"
#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/links/web_addresses.h"
#include "platform/launcher/url_launcher.h"
#include "services/notifications/notification_route.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_nav_palette.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/icon.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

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

// A round tinted badge holding the alert's glyph.
class AlertBadge : public QWidget
{
public:
    AlertBadge(PvIconData glyph, QColor accent, QWidget *parent)
        : QWidget(parent)
        , _glyph(glyph)
        , _accent(accent)
    {
        setFixedSize(34, 34);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor tint = _accent;
        tint.setAlphaF(PvTheme::of(this).isDark ? 0.2 : 0.12);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawEllipse(QRectF(rect()));
        pvPaintIcon(p, rect(), _glyph, 34 * 0.42, _accent);
    }

private:
    PvIconData _glyph;
    QColor _accent;
};

// The action pill: a gradient, an icon and a bold label.
class AlertCta : public QAbstractButton
{
public:
    AlertCta(const QString &label, PvIconData icon, CtaStyle style, std::function<void()> onTap, QWidget *parent)
        : QAbstractButton(parent)
        , _icon(icon)
        , _style(style)
    {
        setText(label);
        setAccessibleName(label);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(36);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
            if (onTap)
                onTap();
        });
    }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(PvText::sans(13, {}, PvTextOptions{.weight = 700}).font());
        // A few pixels of slack: the label is never cut at its natural width.
        return QSize(16 + 13 + 8 + fm.horizontalAdvance(text()) + 6 + 16, 36);
    }
    QSize minimumSizeHint() const override { return QSize(72, 36); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect());
        QLinearGradient fill = _style == CtaStyle::brand ? QLinearGradient(box.topLeft(), box.topRight())
                                                         : QLinearGradient(box.topLeft(), box.bottomRight());
        fill.setColorAt(0, QColor::fromRgba(_style == CtaStyle::brand ? PvFixed::deepPurple : PvFixed::amber400));
        fill.setColorAt(1, QColor::fromRgba(_style == CtaStyle::brand ? PvFixed::indigo600 : PvFixed::orange500));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        const QColor ink = _style == CtaStyle::brand ? QColor::fromRgba(PvFixed::white) : QColor::fromRgba(PvNavPalette::alertWarningInk);
        pvPaintIcon(p, QRectF(16, 0, 13, height()), _icon, 13, ink);
        const QFont font = PvText::sans(13, {}, PvTextOptions{.weight = 700}).font();
        p.setFont(font);
        p.setPen(ink);
        const QRectF label(16 + 13 + 8, 0, std::max(0, width() - 16 - 13 - 8 - 16), height());
        p.drawText(label, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(font).elidedText(text(), Qt::ElideRight, int(label.width())));
    }

private:
    PvIconData _icon;
    CtaStyle _style;
};

// The "+n" chip that steps to the next alert.
class MoreChip : public QAbstractButton
{
public:
    MoreChip(int n, std::function<void()> onTap, QWidget *parent)
        : QAbstractButton(parent)
    {
        setText(QStringLiteral("+%1").arg(n));
        const QString tip = pv::trN(n, QStringLiteral("{n} autre alerte"), QStringLiteral("{n} autres alertes"),
                                    {{QStringLiteral("n"), n}});
        setToolTip(tip);
        setAccessibleName(tip);
        setObjectName(QStringLiteral("alert-more"));
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(28);
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
            if (onTap)
                onTap();
        });
    }
    QSize sizeHint() const override
    {
        return QSize(QFontMetrics(PvText::sans(13, {}, PvTextOptions{.weight = 700}).font()).horizontalAdvance(text()) + 20, 28);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &theme = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(theme.border, 1));
        p.setBrush(theme.surface);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        p.setFont(PvText::sans(13, {}, PvTextOptions{.weight = 700}).font());
        p.setPen(theme.text);
        p.drawText(rect(), Qt::AlignCenter, text());
    }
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

int ShellFlowAlert::shown() const
{
    const int n = total();
    return n == 0 ? -1 : ((_step % n) + n) % n;
}

QString ShellFlowAlert::shownKey() const
{
    const int at = shown();
    if (at < 0)
        return {};
    if (at < _kinds.size())
        return shellAlertKindName(_kinds[at]);
    return QStringLiteral("hero:") + _heroes[at - _kinds.size()].key();
}

void ShellFlowAlert::next()
{
    if (total() == 0)
        return;
    _step = (shown() + 1) % total();
    _build();
}

void ShellFlowAlert::runAction()
{
    const int at = shown();
    if (at < 0 || !_shell)
        return;
    if (at < _kinds.size()) {
        // The bank picker and the quick Peppol activation are reached through
        // their pages until those sheets exist.
        const ShellAlertLook look = shellAlertLook(_kinds[at], 0, false, false);
        if (_go)
            _go(QString::fromLatin1(look.route));
        return;
    }
    const HeroAlert &alert = _heroes[at - _kinds.size()];
    const QUrl web = WebAddresses::webBase();
    const HeroAlertCtaAction action = heroAlertCtaAction(alert.ctaUrl.value_or(QString()), alert.ctaExternal,
                                                         web.toString(), NotificationRouting::webDomain().isEmpty()
                                                                             ? web.host()
                                                                             : NotificationRouting::webDomain());
    if (action.kind == HeroAlertCtaAction::Kind::navigate && _go)
        _go(action.target);
    else if (action.kind == HeroAlertCtaAction::Kind::openOutside)
        openWebAddress(action.target);
}

void ShellFlowAlert::dismissShown()
{
    const int at = shown();
    if (at < 0 || !_shell)
        return;
    if (at < _kinds.size()) {
        switch (_kinds[at]) {
        case ShellAlertKind::peppolInactive:
            _shell->dismissPeppolBanner();
            break;
        case ShellAlertKind::bankMissing:
            _shell->dismissBankMissingBanner();
            break;
        case ShellAlertKind::bankReconnect:
            _shell->dismissBankReconnectBanner();
            break;
        }
        return;
    }
    const HeroAlert alert = _heroes[at - _kinds.size()];
    if (alert.dismissable)
        detach(_shell->dismissHeroAlert(alert), QStringLiteral("hero alert dismiss"));
}

void ShellFlowAlert::_refresh()
{
    if (!_shell)
        return;
    const ShellAlertPlacement placement = shellAlertPlacement(_shell->shellAlerts(), _location, _phone, _shell->immersive());
    const QList<HeroAlert> heroes = placement.heroAlerts ? _shell->visibleHeroAlerts() : QList<HeroAlert>();
    QStringList before;
    for (ShellAlertKind kind : _kinds)
        before << shellAlertKindName(kind);
    for (const HeroAlert &hero : _heroes)
        before << hero.key() + hero.title + hero.text;
    QStringList after;
    for (ShellAlertKind kind : placement.kinds)
        after << shellAlertKindName(kind);
    for (const HeroAlert &hero : heroes)
        after << hero.key() + hero.title + hero.text;
    if (before == after && (_card || after.isEmpty()))
        return;
    _kinds = placement.kinds;
    _heroes = heroes;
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
    if (at < _kinds.size()) {
        const ShellAlertKind kind = _kinds[at];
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
        const HeroAlert &alert = _heroes[at - _kinds.size()];
        accent = heroAlertAccent(alert.tone, dark);
        glyph = heroAlertIcon(alert.icon);
        title = alert.title;
        text = alert.code ? alert.text + QLatin1Char('\n') + pv::tr(QStringLiteral("Votre code : {code}"), {{QStringLiteral("code"), *alert.code}})
                          : alert.text;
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
    top->addWidget(new AlertBadge(glyph, accent, card), 0, Qt::AlignTop);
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
    top->addLayout(texts, 1);

    QWidget *chip = total() >= 2 ? new MoreChip(total() - 1, [self] {
        if (self)
            self->next();
    }, card)
                                 : nullptr;
    QWidget *cta = hasAction && !action.isEmpty() ? new AlertCta(action, actionIcon, style, [self] {
        if (self)
            self->runAction();
    }, card)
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

int ShellFlowAlert::heightForWidth(int width) const
{
    if (!_card)
        return 0;
    if (_card->layout() && _card->layout()->hasHeightForWidth())
        return _card->layout()->totalHeightForWidth(width);
    return _card->sizeHint().height();
}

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
