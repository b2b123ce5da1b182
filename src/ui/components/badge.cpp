#include "ui/components/badge.h"

#include "ui/accessibility/pv_announcer.h"

#include "theme/pv_breakpoint.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_space.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/button.h"
#include "ui/components/hover.h"
#include "ui/components/label.h"
#include "ui/components/paint_utils.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPainter>
#include <QVBoxLayout>

namespace pv {

PvCountBadge::PvCountBadge(int count, PvCountBadgeOptions options, QWidget *parent)
    : QWidget(parent), _count(count), _options(std::move(options))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString PvCountBadge::textFor(int count, int max)
{
    return count > max ? QString::number(max) + QStringLiteral("+") : QString::number(count);
}

void PvCountBadge::setCount(int count)
{
    _count = count;
    updateGeometry();
    update();
}

namespace {
PvTextStyle countStyle(qreal size, const QColor &color)
{
    return PvText::sans(size * 0.56, color, {.weight = 700, .height = 1.0});
}
} // namespace

QSize PvCountBadge::sizeHint() const
{
    const qreal w = std::max(_options.size, pvTextWidth(countStyle(_options.size, {}), pv::tr(text())) + 10);
    const int ring = (_options.ring && !_options.soft) ? 2 : 0;
    return QSize(qCeil(w) + 2 * ring, qCeil(_options.size) + 2 * ring);
}

void PvCountBadge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool ring = _options.ring && !_options.soft;
    const QRectF r = QRectF(rect()).adjusted(ring ? 1 : 0, ring ? 1 : 0, ring ? -1 : 0, ring ? -1 : 0);
    const QPainterPath path = pvRoundedPath(r, r.height() / 2);
    if (ring)
        pvPaintShadow(p, path, pvAlpha(_options.color, 0.5), {0, 2}, 8);
    p.fillPath(path, _options.soft ? pvAlpha(_options.color, 0.15) : _options.color);
    if (ring) {
        p.setPen(QPen(PvFixed::color(PvFixed::white), 2));
        p.drawPath(path);
    }
    pvDrawText(p, r, countStyle(_options.size, _options.soft ? _options.color : PvFixed::color(PvFixed::white)),
               pv::tr(text()), Qt::AlignCenter);
}

namespace {

struct BadgeSpec
{
    qreal padX, padY, text;
};

BadgeSpec badgeSpec(PvBadgeSize size)
{
    switch (size) {
    case PvBadgeSize::sm: return {7, 3, 10};
    case PvBadgeSize::md: return {9, 4, 11.5};
    case PvBadgeSize::lg: return {12, 6, 13};
    }
    return {7, 3, 10};
}

PvTextStyle badgeStyle(const PvBadgeOptions &o, const QColor &color)
{
    const qreal size = badgeSpec(o.size).text;
    return PvText::sans(size, color, {.weight = 600, .height = 1.2, .letterSpacing = o.uppercase ? 0.06 * size : 0});
}

} // namespace

PvBadge::PvBadge(const QString &label, PvBadgeOptions options, QWidget *parent)
    : QWidget(parent), _label(label), _options(std::move(options))
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setAccessibleName(label);
    connect(&PvThemeHost::instance(), &PvThemeHost::themeChanged, this, qOverload<>(&QWidget::update));
}

QString PvBadge::shownLabel() const { return _options.uppercase ? _label.toUpper() : _label; }

QColor PvBadge::background() const
{
    if (_options.backgroundColor)
        return *_options.backgroundColor;
    const PvBadgeTone tone = pvBadgeTone(_options.variant, PvTheme::of(this).isDark);
    return _options.solid ? tone.strong : tone.soft;
}

QColor PvBadge::textColor() const
{
    if (_options.textColor)
        return *_options.textColor;
    const PvBadgeTone tone = pvBadgeTone(_options.variant, PvTheme::of(this).isDark);
    if (_options.solid && _options.variant != PvBadgeVariant::dark)
        return PvFixed::color(PvFixed::white);
    return tone.text;
}

QSize PvBadge::sizeHint() const
{
    const BadgeSpec s = badgeSpec(_options.size);
    const PvTextStyle style = badgeStyle(_options, {});
    qreal w = 2 * s.padX + pvTextWidth(style, shownLabel());
    if (_options.dot)
        w += 6 + 5;
    else if (_options.icon)
        w += s.text + 4;
    return QSize(qCeil(w) + 1, qCeil(2 * s.padY + style.size * 1.2));
}

void PvBadge::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    const BadgeSpec s = badgeSpec(_options.size);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath path = pvRoundedPath(r, 9999);
    p.fillPath(path, background());
    if (_options.variant == PvBadgeVariant::outline) {
        p.setPen(QPen(t.borderStrong, 1));
        p.drawPath(path);
    }
    const QColor ink = textColor();
    qreal x = s.padX;
    const qreal cy = height() / 2.0;
    if (_options.dot) {
        QPainterPath dot;
        dot.addEllipse(QRectF(x, cy - 3, 6, 6));
        p.fillPath(dot, ink);
        x += 6 + 5;
    } else if (_options.icon) {
        pvPaintIcon(p, QRectF(x, cy - s.text / 2, s.text, s.text), *_options.icon, s.text, ink);
        x += s.text + 4;
    }
    pvDrawText(p, QRectF(x, 0, std::max<qreal>(0, width() - x - s.padX + 1), height()), badgeStyle(_options, ink),
               shownLabel());
}

std::pair<QString, PvBadgeVariant> PvStatusBadge::resolve(const QString &status)
{
    struct Row
    {
        std::initializer_list<const char *> words;
        const char *label;
        PvBadgeVariant variant;
    };
    static const Row rows[] = {
        {{"paid", "payé", "paye"}, PV_TR_NOOP("Payé"), PvBadgeVariant::success},
        {{"overdue", "late", "en retard"}, PV_TR_NOOP("En retard"), PvBadgeVariant::danger},
        {{"draft", "brouillon"}, PV_TR_NOOP("Brouillon"), PvBadgeVariant::neutral},
        {{"sent", "envoyé"}, PV_TR_NOOP("Envoyé"), PvBadgeVariant::info},
        {{"cancelled", "canceled", "annulé"}, PV_TR_NOOP("Annulé"), PvBadgeVariant::neutral},
        {{"partial", "partially_paid"}, PV_TR_NOOP("Partiel"), PvBadgeVariant::warning},
        {{"pending", "en attente"}, PV_TR_NOOP("En attente"), PvBadgeVariant::warning},
        {{"validated", "validé"}, PV_TR_NOOP("Validé"), PvBadgeVariant::indigo},
        {{"active", "actif"}, PV_TR_NOOP("Actif"), PvBadgeVariant::success},
        {{"inactive", "inactif"}, PV_TR_NOOP("Inactif"), PvBadgeVariant::neutral},
        {{"refunded"}, PV_TR_NOOP("Remboursé"), PvBadgeVariant::purple},
        {{"accepted"}, PV_TR_NOOP("Accepté"), PvBadgeVariant::success},
        {{"refused", "rejected"}, PV_TR_NOOP("Refusé"), PvBadgeVariant::danger},
        {{"expired"}, PV_TR_NOOP("Expiré"), PvBadgeVariant::danger},
        {{"open"}, PV_TR_NOOP("Ouvert"), PvBadgeVariant::info},
        {{"closed"}, PV_TR_NOOP("Fermé"), PvBadgeVariant::neutral},
        {{"processing"}, PV_TR_NOOP("En cours"), PvBadgeVariant::indigo},
        {{"failed", "error"}, PV_TR_NOOP("Échec"), PvBadgeVariant::danger},
        {{"new"}, PV_TR_NOOP("Nouveau"), PvBadgeVariant::indigo},
        {{"unpaid"}, PV_TR_NOOP("Impayé"), PvBadgeVariant::danger},
    };
    const QString key = status.trimmed().toLower();
    for (const Row &row : rows)
        for (const char *word : row.words)
            if (key == QString::fromUtf8(word))
                return {pv::tr(QString::fromUtf8(row.label)), row.variant};
    return {status, PvBadgeVariant::neutral};
}

PvBadge *PvStatusBadge::create(const QString &status, PvBadgeSize size, bool solid, std::optional<PvIconData> icon)
{
    const auto [label, variant] = resolve(status);
    return new PvBadge(label, {.variant = variant, .size = size, .solid = solid, .icon = icon});
}

PvBanner::PvBanner(const QString &title, PvBannerVariant variant, PvBannerOptions options, QWidget *parent)
    : QWidget(parent), _title(title), _variant(variant), _options(std::move(options))
{
    const bool phone = PvBreakpoint::of(parent) == PvBreakpoint::mobile;
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(_options.padding);
    grid->setHorizontalSpacing(phone ? PvSpace::s3 : PvSpace::s3_5);
    grid->setVerticalSpacing(PvSpace::s3);
    const bool solid = _options.solid;
    const PvBannerVariant v = variant;
    int col = 0;
    if (_options.icon) {
        PvIconBoxOptions o;
        o.iconSize = 14;
        if (solid) {
            o.background = PvFixed::withOpacity(PvFixed::white, 0.15);
            o.tint = PvFixed::color(PvFixed::white);
            o.radius = 10;
            grid->addWidget(new PvIconBox(*_options.icon, 32, o), 0, col++, phone ? Qt::AlignTop : Qt::AlignVCenter);
        } else {
            o.circle = true;
            // Fill and tint follow the theme through the box's own repaint.
            o.background = pvBannerTone(v, PvTheme::of(this).isDark).iconBox;
            o.tint = pvBannerTone(v, PvTheme::of(this).isDark).icon;
            grid->addWidget(new PvIconBox(*_options.icon, 36, o), 0, col++, phone ? Qt::AlignTop : Qt::AlignVCenter);
        }
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(PvSpace::s0_5);
    texts->addWidget(PvLabel::translated(title, [solid, v](const PvTheme &t) {
        return PvText::sans(14, solid ? PvFixed::color(PvFixed::white) : pvBannerTone(v, t.isDark).title, {.weight = 700});
    }, 0));
    if (!_options.message.isEmpty())
        texts->addWidget(PvLabel::translated(_options.message, [solid, v](const PvTheme &t) {
            return PvText::sans(13, solid ? PvFixed::withOpacity(PvFixed::white, 0.9) : pvBannerTone(v, t.isDark).message);
        }, 0));
    grid->addLayout(texts, 0, col++);
    grid->setColumnStretch(col - 1, 1);
    if (_options.action && !phone)
        grid->addWidget(_options.action, 0, col++, Qt::AlignVCenter);
    if (_options.onClose) {
        PvIconButtonOptions o;
        o.size = 30;
        o.tooltip = PV_TR_NOOP(QStringLiteral("Fermer"));
        o.color = solid ? PvFixed::color(PvFixed::white) : pvBannerTone(v, PvTheme::of(this).isDark).title;
        _close = new PvIconButton(PvIcons::close, _options.onClose, o);
        grid->addWidget(_close, 0, col++, phone ? Qt::AlignTop : Qt::AlignVCenter);
    }
    if (_options.action && phone)
        grid->addWidget(_options.action, 1, 0, 1, col);
    connect(&PvThemeHost::instance(), &PvThemeHost::themeChanged, this, qOverload<>(&QWidget::update));
}

void PvBanner::showEvent(QShowEvent *event)
{
    // An error notice is spoken once, when it first appears.
    if (_variant == PvBannerVariant::danger && !property("pvAnnounced").toBool()) {
        setProperty("pvAnnounced", true);
        const QString message = _options.message.isEmpty() ? QString() : QStringLiteral(". ") + pv::tr(_options.message);
        PvAnnouncer::instance().announce(pv::tr(_title) + message, PvPoliteness::assertive, this);
    }
    QWidget::showEvent(event);
}

QWidget *PvBanner::closeButton() const { return _close; }

void PvBanner::paintEvent(QPaintEvent *)
{
    const PvBannerTone tone = pvBannerTone(_variant, PvTheme::of(this).isDark);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = pvRoundedPath(rect(), 20);
    if (_options.solid)
        p.fillPath(path, tone.gradient);
    else
        p.fillPath(path, tone.background);
}

namespace {

// The notice's secondary button: translucent white, 32 high, radius 12.
class TranslucentButton : public QWidget
{
public:
    TranslucentButton(QString label, std::optional<PvIconData> icon, std::function<void()> onTap)
        : _label(std::move(label)), _icon(icon), _onTap(std::move(onTap)), _hover(new PvHover(this))
    {
        setObjectName(QStringLiteral("pvNoticeSecondary"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setAccessibleName(pv::tr(_label));
        _hover->setOnTap([this] {
            if (_onTap) {
                auto fn = _onTap;
                fn();
            }
        });
        _hover->setTappable(true);
        setFixedHeight(32);
    }
    QSize sizeHint() const override
    {
        const qreal w = 28 + (_icon ? 12 + 6 : 0) + pvTextWidth(PvText::button({}, 12), pv::tr(_label));
        return QSize(qCeil(w), 32);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPainterPath path = pvRoundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12);
        p.fillPath(path, PvFixed::withOpacity(PvFixed::white, 0.18));
        p.setPen(QPen(PvFixed::withOpacity(PvFixed::white, 0.25), 1));
        p.drawPath(path);
        const QColor white = PvFixed::color(PvFixed::white);
        qreal x = 14;
        if (_icon) {
            pvPaintIcon(p, QRectF(x, (height() - 12) / 2.0, 12, 12), *_icon, 12, white);
            x += 18;
        }
        pvDrawText(p, QRectF(x, 0, width() - x - 14, height()), PvText::button(white, 12), pv::tr(_label));
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) && _onTap) {
            auto fn = _onTap;
            fn();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    QString _label;
    std::optional<PvIconData> _icon;
    std::function<void()> _onTap;
    PvHover *_hover;
};

QLinearGradient noticeGradient()
{
    QLinearGradient g(0, 0, 1, 1);
    g.setColorAt(0, PvFixed::color(PvFixed::noticeFrom));
    g.setColorAt(1, PvFixed::color(PvFixed::noticeTo));
    return g;
}

// Keeps a floating notice 20 from the right and bottom edges of its page.
class CornerKeeper : public QObject
{
public:
    CornerKeeper(QWidget *notice, QWidget *page) : QObject(notice), _notice(notice), _page(page)
    {
        page->installEventFilter(this);
        place();
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == _page && event->type() == QEvent::Resize)
            place();
        return false;
    }
    void place()
    {
        if (!_notice || !_page)
            return;
        const int w = _notice->width() > 0 && _notice->minimumWidth() == _notice->maximumWidth() ? _notice->width()
                                                                                                   : _notice->sizeHint().width();
        const int h = _notice->hasHeightForWidth() ? _notice->heightForWidth(w) : _notice->sizeHint().height();
        _notice->setGeometry(_page->width() - 20 - w, _page->height() - 20 - h, w, h);
        _notice->raise();
    }

private:
    QPointer<QWidget> _notice;
    QPointer<QWidget> _page;
};

} // namespace

PvFloatingNotice::PvFloatingNotice(PvFloatingNoticeOptions options, QWidget *parent)
    : QWidget(parent), _options(std::move(options))
{
    setFixedWidth(int(_options.width));
    const QColor white = PvFixed::color(PvFixed::white);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(PvSpace::s4_5, PvSpace::s4, PvSpace::s4_5, PvSpace::s4_5);
    v->setSpacing(PvSpace::none);

    auto *header = new QHBoxLayout;
    header->setSpacing(PvSpace::s3);
    PvIconBoxOptions box;
    box.background = PvFixed::withOpacity(PvFixed::white, 0.2);
    box.tint = white;
    box.radius = 10;
    box.iconSize = 13;
    header->addWidget(new PvIconBox(_options.icon, 32, box));
    // The eyebrow is data-like text: shown as given, upper-cased.
    auto *eyebrow = new PvLabel(_options.eyebrow.toUpper(), [](const PvTheme &) {
        return PvText::sans(11, PvFixed::color(PvFixed::white), {.weight = 700, .letterSpacing = 11 * 0.12});
    });
    header->addWidget(eyebrow, 1);
    PvIconButtonOptions close;
    close.size = 26;
    close.iconSize = 14;
    close.round = true;
    close.primary = true;
    close.fill = PvFixed::withOpacity(PvFixed::white, 0.2);
    close.color = white;
    close.tooltip = PV_TR_NOOP(QStringLiteral("Fermer"));
    auto *closeButton = new PvIconButton(PvIcons::close, _options.onClose, close);
    closeButton->setObjectName(QStringLiteral("pvNoticeClose"));
    _close = closeButton;
    header->addWidget(closeButton);
    v->addLayout(header);

    v->addSpacing(PvSpace::s3);
    v->addWidget(PvLabel::translated(_options.title, [](const PvTheme &) {
        return PvText::sans(16, PvFixed::color(PvFixed::white), {.weight = 700});
    }, 0));
    v->addSpacing(PvSpace::s1);
    v->addWidget(PvLabel::translated(_options.message, [](const PvTheme &) {
        return PvText::sans(13, PvFixed::withOpacity(PvFixed::white, 0.92));
    }, 0));
    v->addSpacing(PvSpace::s4);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(PvSpace::s2);
    const QGradientStops stops = gradient().stops();
    PvButtonOptions primary;
    primary.variant = PvButtonVariant::secondary;
    primary.size = PvButtonSize::sm;
    primary.icon = _options.primaryIcon.value_or(PvIcons::add);
    if (!stops.isEmpty())
        primary.color = stops.last().second;
    auto *primaryButton = new PvButton(_options.primaryLabel, _options.onPrimary, primary);
    primaryButton->setObjectName(QStringLiteral("pvNoticePrimary"));
    actions->addWidget(primaryButton);
    actions->addStretch(1);
    if (!_options.secondaryLabel.isEmpty())
        actions->addWidget(new TranslucentButton(_options.secondaryLabel, _options.secondaryIcon, _options.onSecondary));
    v->addLayout(actions);
}

QLinearGradient PvFloatingNotice::gradient() const { return _options.gradient.value_or(noticeGradient()); }

PvFloatingNotice *PvFloatingNotice::positioned(PvFloatingNotice *notice, QWidget *page)
{
    notice->setParent(page);
    new CornerKeeper(notice, page);
    notice->show();
    return notice;
}

void PvFloatingNotice::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = pvRoundedPath(rect(), 20);
    QLinearGradient g = gradient();
    g.setCoordinateMode(QGradient::ObjectMode);
    p.fillPath(path, g);
}

} // namespace pv
