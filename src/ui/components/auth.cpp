#include "ui/components/auth.h"

#include "ui/accessibility/pv_accessible.h"

#include "core/i18n/pv_i18n.h"
#include "theme/auth_tone.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_space.h"
#include "ui/components/button.h"
#include "ui/components/hover.h"
#include "ui/components/label.h"
#include "ui/components/markers.h"
#include "ui/components/motion.h"
#include "ui/components/paint_utils.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRadialGradient>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtMath>

namespace pv {

PvTextStyle authText(qreal size, std::optional<QColor> color, int weight, std::optional<qreal> height, qreal letterSpacing)
{
    PvPoppinsOptions o;
    o.color = AuthTone::readable(color.value_or(AuthTone::on(1)));
    o.size = size;
    o.weight = weight;
    o.height = height;
    o.letterSpacing = letterSpacing;
    return PvText::poppins(o);
}

namespace {

class AuthBox : public QWidget
{
public:
    explicit AuthBox(PvAuthTextField *field) : _field(field) { setFixedHeight(48); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal bw = _field->borderWidth();
        const QPainterPath path = pvRoundedPath(QRectF(rect()).adjusted(bw / 2 + 3, bw / 2 + 3, -bw / 2 - 3, -bw / 2 - 3), 14);
        if (_field->input()->hasFocus()) {
            QPen glow(pvAlpha(_field->border().alphaF() > 0 && bw > 1 ? AuthTone::errorInk() : AuthTone::on(1), 0.16), 6);
            p.setPen(glow);
            p.drawPath(path);
        }
        p.fillPath(path, _field->fill());
        p.setPen(QPen(_field->border(), bw));
        p.drawPath(path);
    }

private:
    PvAuthTextField *_field;
};

} // namespace

PvAuthTextField::PvAuthTextField(PvAuthTextFieldOptions options, QWidget *parent)
    : QWidget(parent), _options(std::move(options))
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(QMargins());
    v->setSpacing(PvSpace::none);
    if (!_options.label.isEmpty()) {
        v->addWidget(PvLabel::translated(_options.label, [](const PvTheme &) { return authText(14, AuthTone::on(0.9), 500); }));
        v->addSpacing(PvSpace::s2 - 3);
    }
    _box = new AuthBox(this);
    _box->setFixedHeight(48 + 6);
    _box->installEventFilter(this);
    _box->setAttribute(Qt::WA_Hover);
    auto *row = new QHBoxLayout(_box);
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(PvSpace::none);
    if (_options.icon) {
        row->addSpacing(PvSpace::s3_5);
        row->addWidget(new PvIcon(*_options.icon, 16, AuthTone::on(0.7)));
        row->addSpacing(PvSpace::s2_5);
    } else {
        row->addSpacing(PvSpace::s4);
    }
    _input = new QLineEdit;
    pvBindAccessibleText(_input, [this] { return pv::tr(_options.label.isEmpty() ? _options.hint : _options.label); });
    _input->setFrame(false);
    _input->setFont(authText(14).font());
    _input->setPlaceholderText(pv::tr(_options.hint));
    QPalette pal = _input->palette();
    pal.setColor(QPalette::Text, AuthTone::on(1));
    pal.setColor(QPalette::PlaceholderText, AuthTone::readable(AuthTone::on(0.62)));
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Highlight, AuthTone::on(0.35));
    _input->setPalette(pal);
    _input->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;color:white;padding:0;lineedit-password-character:8226;}"));
    _input->installEventFilter(this);
    if (_options.obscureText) {
        _input->setEchoMode(QLineEdit::Password);
        _input->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText
                                    | Qt::ImhNoAutoUppercase);
    }
    row->addWidget(_input, 1);
    if (_options.obscureText && _options.showToggle) {
        PvIconButtonOptions o;
        o.size = 32;
        o.iconSize = 17;
        o.round = true;
        o.color = AuthTone::on(0.7);
        o.hoverColor = AuthTone::on(0.9);
        o.fill = AuthTone::on(0.1);
        o.tooltip = PV_TR_NOOP(QStringLiteral("Afficher/masquer le mot de passe"));
        _toggle = new PvIconButton(PvIcons::visibility, [this] {
            const bool hide = _input->echoMode() != QLineEdit::Password;
            _input->setEchoMode(hide ? QLineEdit::Password : QLineEdit::Normal);
            _toggle->setIcon(hide ? PvIcons::visibility : PvIcons::visibilityOff);
        }, o);
        // Never reached with the Tab key.
        _toggle->setFocusPolicy(Qt::NoFocus);
        row->addWidget(_toggle);
        row->addSpacing(PvSpace::s1_5);
    } else {
        row->addSpacing(PvSpace::s3);
    }
    v->addWidget(_box);
    auto *error = new PvLabel(QString(), [](const PvTheme &) { return authText(12, AuthTone::errorInk()); }, 0);
    error->setContentsMargins(3, PvSpace::s1_5 - 3, PvSpace::none, PvSpace::none);
    _errorLabel = error;
    v->addWidget(error);
    setError(_options.error);
    connect(_input, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (_options.onChanged)
            _options.onChanged(t);
    });
    connect(_input, &QLineEdit::returnPressed, this, [this] {
        if (_options.onSubmitted)
            _options.onSubmitted(_input->text());
    });
    if (_options.autofocus)
        _input->setFocus(Qt::OtherFocusReason);
}

QWidget *PvAuthTextField::toggleButton() const { return _toggle; }
bool PvAuthTextField::isObscured() const { return _input->echoMode() == QLineEdit::Password; }
QString PvAuthTextField::text() const { return _input->text(); }

void PvAuthTextField::setError(const QString &error)
{
    _options.error = error;
    auto *label = static_cast<PvLabel *>(_errorLabel);
    label->setText(error.isEmpty() ? QString() : pv::tr(error));
    label->setVisible(!error.isEmpty());
    _box->update();
}

QColor PvAuthTextField::fill() const { return AuthTone::field(_input->hasFocus(), _hovered); }

QColor PvAuthTextField::border() const
{
    return _options.error.isEmpty() ? AuthTone::fieldBorder(_input->hasFocus()) : AuthTone::errorInk();
}

qreal PvAuthTextField::borderWidth() const { return _options.error.isEmpty() ? 1 : 1.5; }

bool PvAuthTextField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _box && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        _hovered = event->type() == QEvent::Enter;
        _box->update();
    }
    if (watched == _input && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        _box->update();
    return QWidget::eventFilter(watched, event);
}

PvAuthButton::PvAuthButton(const QString &label, std::function<void()> onPressed, bool secondary,
                           std::optional<PvIconData> icon, qreal height, QWidget *parent)
    : QWidget(parent), _label(label), _onPressed(std::move(onPressed)), _secondary(secondary), _icon(icon),
      _height(height), _hover(new PvHover(this)), _spin(new PvLoop(900, this))
{
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(pv::tr(label));
    setFixedHeight(qCeil(height) + 4);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _hover->setEnabled(isActive());
    _hover->setOnTap([this] {
        if (isActive()) {
            auto fn = _onPressed;
            fn();
        }
    });
    connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
    connect(_spin, &PvLoop::ticked, this, qOverload<>(&QWidget::update));
}

void PvAuthButton::setOnPressed(std::function<void()> onPressed)
{
    _onPressed = std::move(onPressed);
    _hover->setEnabled(isActive());
    update();
}

void PvAuthButton::setLoading(bool loading)
{
    _loading = loading;
    _hover->setEnabled(isActive());
    if (loading)
        _spin->start();
    else
        _spin->stop();
    update();
}

bool PvAuthButton::isRaised() const { return isActive() && _hover->hovered() && !_hover->pressed(); }

QSize PvAuthButton::sizeHint() const
{
    const PvTextStyle s = authText(_secondary ? 14 : 15, {}, _secondary ? 500 : 700, {}, 0.15);
    return QSize(qCeil(pvTextWidth(s, pv::tr(_label)) + 24 + (_icon ? 29 : 0)), qCeil(_height) + 4);
}

void PvAuthButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(contentOpacity());
    const bool raised = isRaised();
    const qreal lift = raised ? 0 : 2;
    QRectF r(0, lift, width(), _height);
    if (_hover->pressed() && isActive()) {
        const qreal s = 0.985;
        r = QRectF(r.center().x() - r.width() * s / 2, r.center().y() - r.height() * s / 2, r.width() * s, r.height() * s);
    }
    const QPainterPath path = pvRoundedPath(r.adjusted(0.5, 0.5, -0.5, -0.5), 9999);
    QLinearGradient g(0, 0, 1, 1);
    g.setCoordinateMode(QGradient::ObjectMode);
    QColor ink;
    if (_secondary) {
        g.setColorAt(0, AuthTone::on(raised ? 0.24 : 0.19));
        g.setColorAt(1, AuthTone::on(raised ? 0.12 : 0.08));
        p.fillPath(path, g);
        p.setPen(QPen(AuthTone::on(raised ? 0.40 : 0.26), 1));
        p.drawPath(path);
        ink = AuthTone::on(1);
    } else {
        pvPaintShadow(p, path, pvAlpha(AuthTone::base(), 0.35), {0, raised ? 6.0 : 4.0}, raised ? 14 : 11);
        pvPaintShadow(p, path, pvAlpha(AuthTone::buttonGlow(), raised ? 0.4 : 0.25), {0, 0}, 9);
        g.setColorAt(0, AuthTone::on(1));
        g.setColorAt(1, AuthTone::buttonEnd());
        p.fillPath(path, g);
        ink = AuthTone::indigo();
    }
    if (_loading) {
        const QRectF spinner(r.center().x() - 9, r.center().y() - 9, 18, 18);
        p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(spinner, -int(_spin->value() * 360 * 16), 270 * 16);
        return;
    }
    const PvTextStyle style = authText(_secondary ? 14 : 15, ink, _secondary ? 500 : 700, {}, 0.15).withColor(ink);
    const QString text = pv::tr(_label);
    const qreal contentW = std::min(pvTextWidth(style, text) + (_icon ? 29 : 0), r.width() - 24);
    qreal x = r.center().x() - contentW / 2;
    if (_icon) {
        pvPaintIcon(p, QRectF(x, r.center().y() - 8.5, 17, 17), *_icon, 17, ink);
        x += 29;
    }
    pvDrawText(p, QRectF(x, r.top(), r.right() - 12 - x, r.height()), style, text);
}

void PvAuthButton::keyPressEvent(QKeyEvent *event)
{
    if (isActive() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Space)) {
        auto fn = _onPressed;
        fn();
        return;
    }
    QWidget::keyPressEvent(event);
}

AuthTextLink::AuthTextLink(const QString &text, std::function<void()> onTap, AuthTextLinkOptions options, QWidget *parent)
    : QWidget(parent), _text(text), _onTap(std::move(onTap)), _options(std::move(options)), _hover(new PvHover(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(text);
    _hover->setOnTap([this] {
        if (_onTap) {
            auto fn = _onTap;
            fn();
        }
    });
    connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

qreal AuthTextLink::currentOpacity() const
{
    if (_hover->hovered())
        return _options.opacity >= 1 ? 0.8 : 1.0;
    return _options.opacity;
}

QSize AuthTextLink::sizeHint() const
{
    const PvTextStyle s = authText(_options.size, {}, _options.weight);
    return QSize(qCeil(pvTextWidth(s, _text)) + 2, qCeil(QFontMetricsF(s.font()).height() + 8));
}

void AuthTextLink::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setOpacity(currentOpacity());
    PvTextStyle s = authText(_options.size, _options.color.value_or(AuthTone::on(1)), _options.weight);
    s.underline = _options.underline;
    pvDrawText(p, rect().adjusted(0, 4, 0, -4), s, _text);
    if (hasFocus()) {
        p.setOpacity(0.6);
        p.setPen(QPen(AuthTone::on(1), 1, Qt::DotLine));
        p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void AuthTextLink::activate()
{
    if (!_onTap)
        return;
    // A copy: the action may replace this link's screen.
    auto fn = _onTap;
    fn();
}

void AuthTextLink::keyPressEvent(QKeyEvent *event)
{
    if (_onTap && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        activate();
        return;
    }
    QWidget::keyPressEvent(event);
}

AuthCardFooter::AuthCardFooter(const std::vector<AuthFooterLine> &lines, QWidget *parent)
    : QWidget(parent)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(PvSpace::none, PvSpace::s7 + PvSpace::px + PvSpace::s6, PvSpace::none, PvSpace::none);
    v->setSpacing(PvSpace::s2);
    for (const AuthFooterLine &line : lines) {
        auto *row = new QBoxLayout(QBoxLayout::LeftToRight);
        row->setSpacing(PvSpace::s1_5);
        row->addStretch(1);
        auto *text = new PvLabel(line.text, [](const PvTheme &) { return authText(14, AuthTone::on(0.7)); });
        text->setAlignment(Qt::AlignCenter);
        row->addWidget(text, 0, Qt::AlignCenter);
        row->addWidget(new AuthTextLink(line.linkLabel, line.onTap,
                                        {.size = 14, .weight = 600, .opacity = 1, .color = AuthTone::linkInk()}),
                       0, Qt::AlignCenter);
        row->addStretch(1);
        v->addLayout(row);
        _rows.push_back(row);
    }
}

void AuthCardFooter::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (QBoxLayout *row : _rows) {
        int needed = row->spacing();
        for (int i = 0; i < row->count(); ++i) {
            if (row->itemAt(i)->widget())
                needed += row->itemAt(i)->widget()->sizeHint().width();
        }
        const auto direction = needed > width() ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
        if (row->direction() != direction) {
            row->setDirection(direction);
            updateGeometry();
        }
    }
}

void AuthCardFooter::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(QRectF(0, 28, width(), 1), AuthTone::on(0.2));
}

AuthCardHeader::AuthCardHeader(const QString &title, const QString &subtitle, qreal titleSize, QWidget *parent)
    : QWidget(parent)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(PvSpace::none, PvSpace::none, PvSpace::none, PvSpace::s6);
    v->setSpacing(PvSpace::s1_5);
    v->addWidget(new PvLabel(title, [titleSize](const PvTheme &) { return authText(titleSize, {}, 700, 1.25, -0.2); }, 0));
    v->addWidget(new PvLabel(subtitle, [](const PvTheme &) { return authText(14, AuthTone::on(0.6), 400, 1.5); }, 0));
}

AuthCheckbox::AuthCheckbox(bool value, std::function<void(bool)> onChanged, const QString &labelText, qreal labelSize,
                           qreal boxSize, QColor activeColor, bool error, QWidget *parent)
    : QWidget(parent), _value(value), _onChanged(std::move(onChanged)), _label(labelText), _labelSize(labelSize),
      _boxSize(boxSize), _active(activeColor), _error(error), _hover(new PvHover(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    _hover->setOnTap([this] {
        if (_onChanged)
            _onChanged(!_value);
    });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void AuthCheckbox::setValue(bool value)
{
    _value = value;
    update();
}

QSize AuthCheckbox::sizeHint() const
{
    const qreal textW = _label.isEmpty() ? 0 : 12 + pvTextWidth(authText(_labelSize), _label);
    return QSize(qCeil(_boxSize + textW) + 2, qCeil(std::max(_boxSize, QFontMetricsF(authText(_labelSize).font()).height())) + 2);
}

void AuthCheckbox::setError(bool error)
{
    if (error == _error)
        return;
    _error = error;
    update();
}

void AuthCheckbox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(1, (height() - _boxSize) / 2, _boxSize, _boxSize);
    const qreal bw = _error ? 2 : 1;
    const QPainterPath path = pvRoundedPath(box.adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2), 4);
    p.fillPath(path, _value ? _active : AuthTone::field());
    p.setPen(QPen(_error ? AuthTone::errorInk() : _value ? _active : AuthTone::on(0.35), bw));
    p.drawPath(path);
    if (_value)
        pvPaintIcon(p, box, PvIcons::check, _boxSize * 0.7, AuthTone::on(1));
    if (!_label.isEmpty())
        pvDrawText(p, QRectF(box.right() + 12, 0, width() - box.right() - 12, height()),
                   authText(_labelSize, AuthTone::on(0.8)), _label, Qt::AlignLeft | Qt::AlignVCenter, 2);
}

void AuthCheckbox::keyPressEvent(QKeyEvent *event)
{
    if (_onChanged && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        _onChanged(!_value);
        return;
    }
    QWidget::keyPressEvent(event);
}

PvBrandWordmark::PvBrandWordmark(qreal logoSize, qreal gap, bool dark, std::optional<qreal> textSize, QWidget *parent)
    : QWidget(parent), _logoSize(logoSize), _gap(gap), _textSize(textSize.value_or(logoSize * 0.6)), _dark(dark),
      _logo(QStringLiteral(":/assets/brand/logo_sm.png"))
{
    setFixedSize(sizeHint());
}

QSize PvBrandWordmark::sizeHint() const
{
    const PvTextStyle s = authText(_textSize, {}, 700, {}, -0.5);
    return QSize(qCeil(_logoSize + _gap + pvTextWidth(s, pv::tr(QStringLiteral("Pelvaro")))) + 2, qCeil(_logoSize));
}

void PvBrandWordmark::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF tile(0, 0, _logoSize, _logoSize);
    const QPainterPath path = pvRoundedPath(tile, _logoSize * 0.22);
    const QString name = pv::tr(QStringLiteral("Pelvaro"));
    if (!_logo.isNull()) {
        p.save();
        p.setClipPath(path);
        const QSizeF fitted = QSizeF(_logo.size()).scaled(tile.size(), Qt::KeepAspectRatio);
        p.drawImage(QRectF(tile.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), _logo);
        p.restore();
    } else {
        QLinearGradient g(0, 0, 1, 1);
        g.setCoordinateMode(QGradient::ObjectMode);
        g.setColorAt(0, AuthTone::highlight().darker(115));
        g.setColorAt(1, AuthTone::highlightMid());
        p.fillPath(path, g);
        pvDrawText(p, tile, authText(_logoSize / 2, AuthTone::on(1), 800), name.left(1), Qt::AlignCenter);
    }
    const QColor ink = _dark ? AuthTone::base() : AuthTone::on(1);
    pvDrawText(p, QRectF(_logoSize + _gap, 0, width() - _logoSize - _gap, height()),
               authText(_textSize, ink, 700, {}, -0.5).withColor(ink), name);
}

PvZeltraCard::PvZeltraCard(QWidget *child, QMargins padding, qreal radius, qreal opacity, QWidget *parent)
    : QWidget(parent), _radius(radius), _opacity(opacity)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(padding);
    if (child)
        v->addWidget(child);
}

void PvZeltraCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = pvRoundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), _radius);
    // The frosted fill: white over the translucent deep violet.
    QColor under = AuthTone::base();
    under.setAlphaF(0x73 / 255.0);
    p.fillPath(path, under);
    QLinearGradient g(0, 0, 0, 1);
    g.setCoordinateMode(QGradient::ObjectMode);
    g.setColorAt(0, AuthTone::on(0.10));
    g.setColorAt(0.3, AuthTone::on(_opacity));
    p.fillPath(path, g);
    p.setPen(QPen(AuthTone::on(0.12), 1));
    p.drawPath(path);
    p.setPen(QPen(AuthTone::on(0.14), 1));
    p.drawLine(QPointF(_radius, 1), QPointF(width() - _radius, 1));
}

PvAuthBackground::PvAuthBackground(QWidget *child, bool animated, QWidget *parent)
    : QWidget(parent), _animated(animated)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(QMargins());
    if (child)
        v->addWidget(child);
    if (animated) {
        _loop = new PvLoop(14000, this);
        connect(_loop, &PvLoop::ticked, this, qOverload<>(&QWidget::update));
        // Reduced motion stands the backdrop still; turning it off resumes.
        connect(&PvMotion::notifier(), &PvMotion::changed, this, [this](bool reduced) {
            if (reduced)
                _loop->stop();
            else if (isVisible())
                _loop->start();
            update();
        });
    }
}

PvIndigoBackground::PvIndigoBackground(QWidget *child, QWidget *parent)
    : PvAuthBackground(child, true, parent)
{
}

AuthToneScope::AuthToneScope(QWidget *child, QWidget *parent)
    : QWidget(parent)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(QMargins());
    if (child)
        v->addWidget(child);
    QPalette pal = palette();
    const QColor white = PvFixed::color(PvFixed::white);
    pal.setColor(QPalette::Text, white);
    pal.setColor(QPalette::WindowText, white);
    pal.setColor(QPalette::Highlight, AuthTone::on(0.35));
    pal.setColor(QPalette::HighlightedText, white);
    setPalette(pal);
}

namespace {

QImage loadCover(const QString &path)
{
    QImage image;
    if (!path.isEmpty())
        image.load(path);
    return image;
}

// A feature chip of the cover: a translucent pill.
class CoverChip : public QWidget
{
public:
    explicit CoverChip(QString text) : _text(std::move(text)) { setFixedSize(sizeHint()); }
    QSize sizeHint() const override
    {
        return QSize(qCeil(36 + pvTextWidth(authText(13, {}, 500), _text)), qCeil(18 + authText(13).lineHeightPx()));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPainterPath path = pvRoundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), height() / 2.0);
        p.fillPath(path, AuthTone::on(0.08));
        p.setPen(QPen(AuthTone::on(0.18), 1));
        p.drawPath(path);
        pvDrawText(p, QRectF(rect()), authText(13, {}, 500), _text, Qt::AlignCenter);
    }

private:
    QString _text;
};

// The cover's four coloured dots.
class CoverDots : public QWidget
{
public:
    CoverDots() { setFixedSize(4 * (12 + 9), 12); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QRgb colors[] = {PvFixed::orange500, PvFixed::pink500, PvFixed::violet500, PvFixed::cyan500};
        for (int i = 0; i < 4; ++i) {
            p.setBrush(PvFixed::color(colors[i]));
            p.drawEllipse(QRectF(i * 21, 0, 12, 12));
        }
    }
};

} // namespace

PvAuthCoverPanel::PvAuthCoverPanel(PvAuthCoverOptions options, QWidget *parent)
    : QWidget(parent), _options(std::move(options)), _picture(loadCover(_options.coverImage))
{
    auto *cv = new QVBoxLayout(this);
    cv->setContentsMargins(PvSpace::s13, PvSpace::s12, PvSpace::s13, PvSpace::s11);
    cv->setSpacing(PvSpace::none);
    cv->addWidget(new PvBrandWordmark(44, 12, false, 24), 0, Qt::AlignLeft);
    cv->addStretch(1);
    auto *block = new QWidget;
    _block = block;
    block->setFixedWidth(410);
    auto *b = new QVBoxLayout(block);
    b->setContentsMargins(QMargins());
    b->setSpacing(PvSpace::none);
    if (!_options.kicker.isEmpty()) {
        b->addWidget(new PvLabel(_options.kicker.toUpper(), [](const PvTheme &) {
            return authText(11, PvFixed::color(PvFixed::coverKicker), 600, {}, 2);
        }, 0));
        b->addSpacing(PvSpace::s3_5);
    }
    if (!_options.headline.isEmpty()) {
        b->addWidget(new PvLabel(_options.headline, [](const PvTheme &) { return authText(46, {}, 700, 1.02); }, 0));
        b->addSpacing(PvSpace::s4_5);
    }
    if (!_options.coverSub.isEmpty()) {
        b->addWidget(new PvLabel(_options.coverSub, [](const PvTheme &) { return authText(16, AuthTone::on(0.75), 400, 1.5); }, 0));
        b->addSpacing(PvSpace::s5_5);
    }
    cv->addWidget(block, 0, Qt::AlignLeft);
    cv->addWidget(new CoverDots, 0, Qt::AlignLeft);
    if (!_options.chips.isEmpty()) {
        cv->addSpacing(PvSpace::s5_5);
        auto *chips = new QHBoxLayout;
        chips->setSpacing(PvSpace::s2_5);
        for (const QString &chip : _options.chips)
            chips->addWidget(new CoverChip(chip));
        chips->addStretch(1);
        cv->addLayout(chips);
    }
}

void PvAuthCoverPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QMargins m = layout()->contentsMargins();
    const int w = qMax(120, qMin(410, width() - m.left() - m.right()));
    _block->setFixedWidth(w);
    _block->setFixedHeight(_block->layout()->heightForWidth(w));
}

void PvAuthCoverPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRectF r = rect();
    if (!_picture.isNull()) {
        // Cover the area, cropping what overflows.
        const QSizeF scaled = QSizeF(_picture.size()).scaled(r.size(), Qt::KeepAspectRatioByExpanding);
        p.drawImage(QRectF(r.center().x() - scaled.width() / 2, r.center().y() - scaled.height() / 2, scaled.width(),
                           scaled.height()),
                    _picture);
    }
    QLinearGradient wash(r.topLeft(), r.bottomLeft());
    wash.setColorAt(0, pvAlpha(AuthTone::mid(), 0xA6 / 255.0));
    wash.setColorAt(0.55, pvAlpha(AuthTone::mid(), 0xB3 / 255.0));
    wash.setColorAt(1, pvAlpha(AuthTone::base(), 0xF2 / 255.0));
    p.fillRect(r, wash);
}

AuthOutsideHeader::AuthOutsideHeader(const QString &title, const QString &subtitle, QWidget *parent)
    : QWidget(parent)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(PvSpace::none, PvSpace::s2, PvSpace::none, PvSpace::s7);
    v->setSpacing(PvSpace::none);
    v->addWidget(new PvBrandWordmark(44, 10, false, 22), 0, Qt::AlignHCenter);
    v->addSpacing(PvSpace::s5_5);
    auto *t = new PvLabel(title, [](const PvTheme &) { return authText(24, {}, 600, 1.25); }, 0);
    t->setAlignment(Qt::AlignHCenter);
    v->addWidget(t);
    if (!subtitle.isEmpty()) {
        v->addSpacing(PvSpace::s2);
        auto *sub = new PvLabel(subtitle, [](const PvTheme &) { return authText(14, AuthTone::on(0.7), 400, 1.5); }, 0);
        sub->setAlignment(Qt::AlignHCenter);
        v->addWidget(sub);
    }
}

bool PvAuthBackground::isMoving() const { return _loop && _loop->isRunning(); }

void PvAuthBackground::showEvent(QShowEvent *event)
{
    if (_loop)
        _loop->start();
    QWidget::showEvent(event);
}

void PvAuthBackground::hideEvent(QHideEvent *event)
{
    if (_loop)
        _loop->stop();
    QWidget::hideEvent(event);
}

void PvAuthBackground::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    const auto at = [&](qreal ax, qreal ay) {
        return QPointF(r.center().x() + ax * r.width() / 2, r.center().y() + ay * r.height() / 2);
    };
    if (_animated) {
        const qreal a = (_loop ? _loop->value() : 0) * 2 * M_PI;
        p.fillRect(r, AuthTone::base());
        QLinearGradient g(at(0.7 * std::cos(a), 0.2 * std::sin(a) - 1), at(-0.7 * std::cos(a), 1 - 0.2 * std::sin(a)));
        g.setColorAt(0, AuthTone::base());
        g.setColorAt(0.5, AuthTone::mid());
        g.setColorAt(1, AuthTone::indigo());
        p.fillRect(r, g);
        QRadialGradient glow(at(0.18 * std::sin(a), 0.08 * std::cos(a) - 0.42), 0.85 * std::max(r.width(), r.height()) / 2);
        glow.setColorAt(0, pvAlpha(AuthTone::highlight(), 0.34));
        glow.setColorAt(0.5, pvAlpha(AuthTone::highlightMid(), 0.12));
        glow.setColorAt(1, pvAlpha(AuthTone::highlightMid(), 0));
        p.fillRect(r, glow);
        QLinearGradient fade(r.center(), QPointF(r.center().x(), r.bottom()));
        fade.setColorAt(0, pvAlpha(AuthTone::base(), 0));
        fade.setColorAt(1, pvAlpha(AuthTone::base(), 0x55 / 255.0));
        p.fillRect(r, fade);
        return;
    }
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, AuthTone::base());
    g.setColorAt(0.48, AuthTone::mid());
    g.setColorAt(1, AuthTone::deep());
    p.fillRect(r, g);
    const auto glow = [&](QPointF centre, qreal size, const QColor &c) {
        QRadialGradient rg(centre, size / 2);
        rg.setColorAt(0, c);
        rg.setColorAt(1, pvAlpha(c, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(rg);
        p.drawEllipse(centre, size / 2, size / 2);
    };
    glow(QPointF(r.right() + 200 - 450, -260 + 450), 900, AuthTone::glowIndigo());
    glow(QPointF(-260 + 400, r.bottom() + 240 - 400), 800, AuthTone::glowViolet());
    glow(QPointF(r.right() - 120 - 210, r.bottom() - 60 - 210), 420, AuthTone::glowBlue());
    p.setPen(Qt::NoPen);
    p.setBrush(AuthTone::on(0.045));
    for (qreal y = 14; y < r.height(); y += 28)
        for (qreal x = 14; x < r.width(); x += 28)
            p.drawEllipse(QPointF(x, y), 1, 1);
}

PvAuthLayout pvAuthLayout(qreal width, bool showCover, QMargins padding, bool outsideHeader)
{
    PvAuthLayout l;
    const auto cls = PvBreakpoint::forWidth(width);
    l.split = cls == PvBreakpoint::desktop && showCover;
    l.narrow = width <= 480;
    l.smallCard = !l.split && width < PvBreakpoint::desktopMin;
    l.cardPadding = (l.narrow && padding == QMargins(PvSpace::s8, PvSpace::s8, PvSpace::s8, PvSpace::s8)) ? QMargins(PvSpace::s6, PvSpace::s6, PvSpace::s6, PvSpace::s6) : padding;
    l.sidePadding = l.narrow ? 12 : cls == PvBreakpoint::mobile ? 16 : 32;
    l.cardRadius = l.smallCard ? 20 : 24;
    l.wordmarkAbove = !l.split && !outsideHeader;
    l.centred = !l.narrow;
    return l;
}

PvAuthScaffold::PvAuthScaffold(QWidget *form, PvAuthScaffoldOptions options, QWidget *parent)
    : QWidget(parent), _form(form), _options(std::move(options))
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(QMargins());
    rebuild();
}

void PvAuthScaffold::resizeEvent(QResizeEvent *event)
{
    const PvAuthLayout next = pvAuthLayout(width(), _options.showCover, _options.padding, _options.outsideHeader);
    if (next.split != _layout.split || next.narrow != _layout.narrow || next.smallCard != _layout.smallCard
        || next.sidePadding != _layout.sidePadding)
        rebuild();
    placeFloating();
    QWidget::resizeEvent(event);
}

void PvAuthScaffold::rebuild()
{
    _layout = pvAuthLayout(width() > 0 ? width() : 1200, _options.showCover, _options.padding, _options.outsideHeader);
    // The form and the caller's parts move into the new arrangement.
    for (QWidget *keep : {_form, _options.buildLabel, _options.outsideHeader})
        if (keep)
            keep->setParent(nullptr);
    delete _content;

    auto *column = new QWidget;
    auto *col = new QVBoxLayout(column);
    col->setContentsMargins(QMargins());
    col->setSpacing(PvSpace::none);
    if (_layout.wordmarkAbove) {
        col->addWidget(new PvBrandWordmark(_layout.narrow ? 40 : 44, 12, false, _layout.narrow ? 22 : 24), 0, Qt::AlignHCenter);
        col->addSpacing(_layout.narrow ? PvSpace::s5 : PvSpace::s7);
    }
    if (_options.outsideHeader)
        col->addWidget(_options.outsideHeader);
    _card = new PvZeltraCard(_form, _layout.cardPadding, _layout.cardRadius);
    col->addWidget(_card);
    if (_options.buildLabel) {
        col->addSpacing(PvSpace::s4);
        col->addWidget(_options.buildLabel, 0, Qt::AlignHCenter);
    }
    column->setMaximumWidth(int(_options.cardWidth));

    auto *formArea = new QWidget;
    auto *fa = new QVBoxLayout(formArea);
    const int top = _layout.split ? 40 : (_layout.narrow ? 12 : 20);
    fa->setContentsMargins(_layout.sidePadding, top, _layout.sidePadding, _layout.split ? PvSpace::s10 : PvSpace::s8);
    if (_layout.centred)
        fa->addStretch(1);
    // Centred between stretches rather than by alignment, so that the height
    // of its wrapped texts is measured at the width the column really gets.
    auto *centre = new QHBoxLayout;
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addStretch(1);
    centre->addWidget(column, 1000);
    centre->addStretch(1);
    fa->addLayout(centre);
    fa->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidget(formArea);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    scroll->viewport()->setAutoFillBackground(false);
    formArea->setAutoFillBackground(false);

    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(QMargins());
    h->setSpacing(PvSpace::none);
    _cover = nullptr;
    if (_layout.split) {
        _cover = new PvAuthCoverPanel({_options.kicker, _options.headline, _options.coverSub, _options.chips,
                                       _options.coverImage});
        h->addWidget(_cover, 135);
    }
    h->addWidget(scroll, 100);
    if (_options.floating)
        _options.floating->setParent(nullptr);
    delete _floatingHolder;
    _floatingHolder = nullptr;
    _content = new AuthToneScope(new PvAuthBackground(row, true));
    layout()->addWidget(_content);
    if (_options.floating) {
        // On phones the support button sits at the top, and says so to itself.
        const bool top = PvBreakpoint::forWidth(width() > 0 ? width() : 1200) == PvBreakpoint::mobile;
        _floatingHolder = new AuthFloatingPlacement(top, _options.floating, this);
        _floatingHolder->show();
        placeFloating();
    }
}

void PvAuthScaffold::placeFloating()
{
    if (!_floatingHolder)
        return;
    const QSize s = _floatingHolder->sizeHint();
    const bool top = AuthFloatingPlacement::isTop(_options.floating);
    const QPoint at = top ? QPoint(width() - 12 - s.width(), 4) : QPoint(width() - 24 - s.width(), height() - 24 - s.height());
    _floatingHolder->setGeometry(QRect(at, s));
    _floatingHolder->raise();
}

} // namespace pv
