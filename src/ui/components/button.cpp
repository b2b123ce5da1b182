#include "ui/components/button.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_control_height.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_theme.h"
#include "ui/components/hover.h"
#include "ui/components/markers.h"
#include "ui/components/motion.h"
#include "ui/components/paint_utils.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>
#include <QPainter>

namespace pv {

namespace {

struct SizeMetrics
{
    qreal height, padding, label, icon, iconOnly;
};

// A label as QAbstractButton text: a French "&" stays a character, never a
// mnemonic that would grab Alt+<next letter>.
QString pvButtonText(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

SizeMetrics sizeMetrics(PvButtonSize size)
{
    switch (size) {
    case PvButtonSize::sm: return {32, 12, 12, 12, 13};
    case PvButtonSize::md: return {38, 16, 13, 14, 15};
    case PvButtonSize::lg: return {46, 20, 14, 14, 15};
    }
    return {38, 16, 13, 14, 15};
}

QLinearGradient darken(QLinearGradient g, qreal fraction)
{
    QGradientStops stops = g.stops();
    for (auto &s : stops)
        s.second = pvMix(s.second, PvFixed::color(PvFixed::black), fraction);
    g.setStops(stops);
    return g;
}

QLinearGradient horizontal(QRgb a, QRgb b)
{
    QLinearGradient g(0, 0, 1, 0);
    g.setColorAt(0, PvFixed::color(a));
    g.setColorAt(1, PvFixed::color(b));
    return g;
}

} // namespace

PvButton::PvButton(const QString &label, std::function<void()> onPressed, PvButtonOptions options, QWidget *parent)
    : QAbstractButton(parent), _label(label), _onPressed(std::move(onPressed)), _options(std::move(options)),
      _hover(new PvHover(this))
{
    setFocusPolicy(Qt::TabFocus);
    setText(pvButtonText(pv::tr(label)));
    // Qt's own click (pointer, Space, shortcut, screen reader) runs the callback.
    _hover->setTappable(true);
    connect(this, &QAbstractButton::clicked, this, [this] { activate(); });
    _hover->setEnabled(isActive());
    connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
    connect(&PvI18n::instance(), &PvI18n::changed, this, [this] { setLabel(_label); });
    setSizePolicy(_options.fullWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    setLoading(_options.loading);
}

PvButton *PvButton::secondary(const QString &label, std::function<void()> onPressed, PvButtonOptions options)
{
    options.variant = PvButtonVariant::secondary;
    return new PvButton(label, std::move(onPressed), std::move(options));
}

PvButton *PvButton::gradient(const QString &label, std::function<void()> onPressed, PvButtonOptions options)
{
    options.variant = PvButtonVariant::gradient;
    options.pill = true;
    return new PvButton(label, std::move(onPressed), std::move(options));
}

void PvButton::setOnPressed(std::function<void()> onPressed)
{
    _onPressed = std::move(onPressed);
    _hover->setEnabled(isActive());
    update();
}

void PvButton::setLoading(bool loading)
{
    _options.loading = loading;
    _hover->setEnabled(isActive());
    if (loading && !_spin) {
        _spin = new PvAnimation(900, this);
        connect(_spin, &PvAnimation::valueChanged, this, qOverload<>(&QWidget::update));
        connect(_spin, &PvAnimation::finished, this, [this] {
            if (_options.loading && !PvMotion::reduced()) {
                _spin->setValue(0);
                _spin->forward();
            }
        });
        _spin->forward();
    }
    updateGeometry();
    update();
}

void PvButton::setLabel(const QString &label)
{
    _label = label;
    setText(pvButtonText(pv::tr(label)));
    updateGeometry();
    update();
}

void PvButton::activate()
{
    if (!isActive())
        return;
    auto fn = _onPressed;
    fn();
}

qreal PvButton::height() const
{
    if (_options.variant != PvButtonVariant::link)
        if (auto row = PvControlHeight::of(this))
            return *row;
    return sizeMetrics(_options.size).height;
}

bool PvButton::iconOnlyMode() const
{
    return _options.icon && !_options.fullWidth && (_options.iconOnly || PvButtonIconOnly::of(this));
}

QString PvButton::tooltipText() const
{
    const QString tip = _options.tooltip.isEmpty() ? QString() : pv::tr(_options.tooltip);
    if (!iconOnlyMode())
        return tip;
    // An icon-only button names itself in its tooltip; a tooltip that already
    // says the label stands alone, any other follows it.
    const QString label = pv::tr(_label);
    if (tip.isEmpty())
        return label;
    if (tip.toLower().contains(label.toLower()))
        return tip;
    return label + QStringLiteral(" · ") + tip;
}

bool PvButton::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const QString text = tooltipText();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text, this);
        return true;
    }
    return QAbstractButton::event(event);
}

QSize PvButton::sizeHint() const
{
    const SizeMetrics s = sizeMetrics(_options.size);
    const qreal h = height();
    if (iconOnlyMode())
        return QSize(qCeil(h), qCeil(h));
    const qreal pad = _options.variant == PvButtonVariant::link ? 4 : s.padding;
    qreal w = 2 * pad + pvTextWidth(PvText::button({}, s.label), pv::tr(_label));
    if (_options.loading || _options.icon)
        w += s.icon + 8;
    if (_options.trailingIcon)
        w += 6 + s.icon;
    return QSize(qCeil(w) + 1, qCeil(h));
}

QSize PvButton::minimumSizeHint() const { return QSize(qCeil(height()), qCeil(height())); }

PvButton::Look PvButton::look(bool hovered, bool pressed) const
{
    const PvTheme &t = PvTheme::of(this);
    const QColor white = PvFixed::color(PvFixed::white);
    const QColor gray700 = PvFixed::color(PvFixed::gray700);
    const bool linkOrOutline = _options.variant == PvButtonVariant::link || _options.variant == PvButtonVariant::outline;
    const QColor base = _options.color.value_or(linkOrOutline ? t.accent : PvFixed::color(PvFixed::indigo600));
    Look l;
    switch (_options.variant) {
    case PvButtonVariant::primary:
        l.background = pressed ? PvFixed::color(PvFixed::indigo800) : hovered ? PvFixed::color(PvFixed::indigo700) : base;
        l.foreground = white;
        l.smallShadow = true;
        break;
    case PvButtonVariant::gradient: {
        QLinearGradient g = _options.gradient.value_or(horizontal(PvFixed::deepPurple, PvFixed::indigo600));
        if (hovered && pressed)
            g = darken(g, 0.14);
        else if (hovered)
            g = darken(g, 0.08);
        l.gradient = g;
        l.foreground = white;
        l.glow = hovered;
        l.smallShadow = !hovered;
        break;
    }
    case PvButtonVariant::secondary:
        l.background = hovered ? t.hover : t.surface;
        l.foreground = t.isDark ? t.text : gray700;
        l.border = t.borderStrong;
        l.smallShadow = true;
        break;
    case PvButtonVariant::outline:
        l.background = hovered ? t.accentSoft : pvAlpha(t.accentSoft, 0);
        l.foreground = base;
        l.border = pvAlpha(base, base.alphaF() * 0.6);
        break;
    case PvButtonVariant::ghost:
        l.background = hovered ? t.hoverStrong : pvAlpha(t.hoverStrong, 0);
        l.foreground = t.isDark ? t.text : gray700;
        break;
    case PvButtonVariant::danger:
        l.background = PvFixed::color(pressed ? PvFixed::red700 : hovered ? PvFixed::red500 : PvFixed::red600);
        l.foreground = white;
        l.smallShadow = true;
        break;
    case PvButtonVariant::link:
        l.foreground = hovered ? (t.isDark ? t.accentInk : PvFixed::color(PvFixed::indigo700)) : base;
        break;
    case PvButtonVariant::dark:
        l.background = PvFixed::color(hovered ? PvFixed::gray700 : PvFixed::gray900);
        l.foreground = white;
        break;
    }
    return l;
}

void PvButton::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    const bool enabled = isActive();
    const Look l = look(_hover->hovered(), _hover->pressed());
    const SizeMetrics s = sizeMetrics(_options.size);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = _options.pill ? 9999 : 12;
    const QPainterPath path = pvRoundedPath(r, radius);
    if (enabled && l.glow)
        pvPaintShadow(p, path, PvFixed::color(PvFixed::glow), {0, 4}, 8);
    else if (enabled && l.smallShadow)
        pvPaintShadow(p, path, PvFixed::color(PvFixed::shadowSmall), {0, 1}, 2);
    if (l.gradient) {
        QLinearGradient g = *l.gradient;
        g.setCoordinateMode(QGradient::ObjectMode);
        p.fillPath(path, g);
    } else if (l.background.isValid()) {
        p.fillPath(path, _look(0, l.background));
    }
    if (const QColor border = _look(1, l.border); border.isValid()) {
        p.setPen(QPen(border, 1));
        p.drawPath(path);
    }
    QColor fg = _look(2, l.foreground);
    if (!enabled && !t.isDark)
        fg = pvAlpha(fg, fg.alphaF() * 0.55);
    p.setOpacity(enabled ? 1.0 : (t.isDark ? 0.75 : 0.6));

    auto paintSpinner = [&](const QRectF &box) {
        p.save();
        p.setPen(QPen(fg, 2, Qt::SolidLine, Qt::RoundCap));
        const int start = int((_spin ? _spin->value() : 0) * 360 * 16);
        p.drawArc(box.adjusted(1, 1, -1, -1), -start, 270 * 16);
        p.restore();
    };

    if (iconOnlyMode()) {
        const QRectF box(rect().center().x() - s.iconOnly / 2 + 0.5, rect().center().y() - s.iconOnly / 2 + 0.5,
                         s.iconOnly, s.iconOnly);
        if (_options.loading)
            paintSpinner(box);
        else
            pvPaintIcon(p, box, *_options.icon, s.iconOnly, fg);
        if (hasFocus())
            pvPaintFocusRing(p, r, radius, t.focusRing, t.surface);
        return;
    }
    PvTextStyle style = PvText::button(fg, s.label);
    // A link underlines its label while the pointer is over it.
    style.underline = _options.variant == PvButtonVariant::link && _hover->hovered();
    const QString text = pv::tr(_label);
    const bool lead = _options.loading || _options.icon;
    qreal content = pvTextWidth(style, text) + (lead ? s.icon + 8 : 0) + (_options.trailingIcon ? 6 + s.icon : 0);
    const qreal pad = _options.variant == PvButtonVariant::link ? 4 : s.padding;
    content = std::min(content, width() - 2 * pad);
    qreal x = (width() - content) / 2;
    const qreal cy = height() / 2;
    if (lead) {
        const QRectF box(x, cy - s.icon / 2, s.icon, s.icon);
        if (_options.loading)
            paintSpinner(box);
        else
            pvPaintIcon(p, box, *_options.icon, s.icon, fg);
        x += s.icon + 8;
    }
    const qreal textW = content - (lead ? s.icon + 8 : 0) - (_options.trailingIcon ? 6 + s.icon : 0);
    // A label too long for a tall button takes two centred lines rather than
    // losing its end (full-width buttons of narrow sheets).
    const bool twoLines = pvTextWidth(style, text) > textW + 0.5 && height() >= 2 * style.lineHeightPx() + 8;
    pvDrawText(p, QRectF(x, 0, textW, height()), style, text,
               twoLines ? Qt::AlignHCenter | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter, twoLines ? 2 : 1);
    x += textW;
    if (_options.trailingIcon)
        pvPaintIcon(p, QRectF(x + 6, cy - s.icon / 2, s.icon, s.icon), *_options.trailingIcon, s.icon, fg);
    if (hasFocus())
        pvPaintFocusRing(p, r, radius, t.focusRing, t.surface);
}

void PvButton::keyPressEvent(QKeyEvent *event)
{
    // Keyboard users reach the button through Tab; Space and Enter press it.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void PvButton::keyReleaseEvent(QKeyEvent *event)
{
    // Pressed on the key going down: the release has nothing left to do.
    if (event->key() == Qt::Key_Space) {
        event->accept();
        return;
    }
    QAbstractButton::keyReleaseEvent(event);
}

void PvButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        update();
    QAbstractButton::changeEvent(event);
}

PvIconButton::PvIconButton(PvIconData icon, std::function<void()> onPressed, PvIconButtonOptions options,
                           QWidget *parent)
    : QAbstractButton(parent), _icon(icon), _onPressed(std::move(onPressed)), _options(std::move(options)),
      _hover(new PvHover(this))
{
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(sizeHint());
    _hover->setTappable(true);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!_onPressed)
            return;
        auto fn = _onPressed; // the callback may replace or delete the button
        fn();
    });
    _hover->setEnabled(bool(_onPressed));
    connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
    connect(&PvI18n::instance(), &PvI18n::changed, this, [this] { setTooltipText(_options.tooltip); });
    setTooltipText(_options.tooltip);
}

PvIconButton::~PvIconButton()
{
    // A badge placed beside the button goes with it.
    if (_badge && _badge->parentWidget() != this)
        delete _badge.data();
}

void PvIconButton::setTooltipText(const QString &french)
{
    _options.tooltip = french;
    setToolTip(french.isEmpty() ? QString() : pv::tr(french));
}

namespace {
// Keeps a badge on its button's corner while the button moves.
class BadgeFollower : public QObject
{
public:
    BadgeFollower(QObject *parent, std::function<void()> place) : QObject(parent), _place(std::move(place)) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show)
            _place();
        return false;
    }

private:
    std::function<void()> _place;
};
} // namespace

void PvIconButton::setBadge(QWidget *badge)
{
    delete _badge.data();
    _badge = badge;
    if (!badge)
        return;
    // Drawn over the corner without clipping: the badge lives beside the button.
    QWidget *host = parentWidget();
    badge->setParent(host ? host : this);
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    const auto place = [this] {
        if (!_badge)
            return;
        const QSize s = _badge->sizeHint();
        const QPoint corner = _badge->parentWidget() == this ? QPoint(width(), 0) : geometry().topRight() + QPoint(1, 0);
        _badge->setGeometry(corner.x() + 6 - s.width(), corner.y() - 6, s.width(), s.height());
        _badge->raise();
    };
    place();
    badge->show();
    installEventFilter(new BadgeFollower(this, place));
}

PvIconButton *PvIconButton::roundAction(PvIconData icon, const QString &tooltip, std::function<void()> onTap,
                                        std::optional<QColor> hoverColor)
{
    PvIconButtonOptions o;
    o.size = 34;
    o.iconSize = 14;
    o.tooltip = tooltip;
    o.outlined = true;
    o.round = true;
    o.hoverColor = hoverColor;
    return new PvIconButton(icon, std::move(onTap), o);
}

QSize PvIconButton::sizeHint() const { return QSize(qCeil(_options.size), qCeil(_options.size)); }

void PvIconButton::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    const bool hovered = _hover->hovered();
    const bool enabled = bool(_onPressed);
    const PvIconButtonStyle *style = PvIconButtonStyle::maybeOf(this);
    const QColor fill = _options.fill ? *_options.fill : style && style->fill() ? *style->fill() : t.hoverStrong;
    const QColor hoverColor = _options.hoverColor ? *_options.hoverColor
                              : style && style->hoverColor()       ? *style->hoverColor()
                                                                   : t.text;
    const QColor rest = _options.color.value_or(t.textMuted);
    QColor bg, border, iconColor;
    if (_options.primary) {
        const QColor f = _options.fill.value_or(PvFixed::color(PvFixed::indigo600));
        bg = hovered ? pvMix(f, PvFixed::color(PvFixed::black), 0.08) : f;
        iconColor = _options.color.value_or(PvFixed::color(PvFixed::white));
    } else if (_options.outlined) {
        bg = hovered ? t.hover : t.surface;
        border = hovered ? t.borderStrong : t.border;
        iconColor = hovered ? hoverColor : rest;
    } else {
        bg = hovered ? fill : pvAlpha(fill, 0);
        iconColor = hovered ? hoverColor : rest;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    if (_options.round)
        path.addEllipse(r);
    else
        path = pvRoundedPath(r, _options.size > 32 ? 10 : 8);
    p.fillPath(path, _look(0, bg));
    if (border.isValid()) {
        p.setPen(QPen(_look(1, border), 1));
        p.drawPath(path);
    }
    p.setOpacity(enabled ? 1 : (t.isDark ? 0.7 : 0.4));
    pvPaintIcon(p, rect(), _icon, _options.iconSize.value_or(_options.size * 0.42), _look(2, iconColor));
    if (hasFocus())
        pvPaintFocusRing(p, r, _options.round ? r.height() / 2 : (_options.size > 32 ? 10 : 8), t.focusRing, t.surface);
}

void PvIconButton::keyPressEvent(QKeyEvent *event)
{
    if (_onPressed && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void PvIconButton::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space) {
        event->accept();
        return;
    }
    QAbstractButton::keyReleaseEvent(event);
}

void PvIconButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        update();
    QAbstractButton::changeEvent(event);
}

} // namespace pv
