#include "ui/components/toggles.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/hover.h"
#include "ui/components/icon.h"
#include "ui/components/markers.h"
#include "ui/components/motion.h"
#include "ui/components/paint_utils.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QPainter>

namespace pv {

namespace {
constexpr qreal kGap = 12;
} // namespace

PvChoiceBase::PvChoiceBase(const QString &label, const QString &description, QWidget *parent)
    : QAbstractButton(parent), _hover(new PvHover(this)), _label(label), _description(description)
{
    setCheckable(true);
    _hover->setTappable(true);
    connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
    const auto retext = [this] {
        // A French "&" stays a character, never a mnemonic.
        setText(_label.isEmpty() ? QString() : pv::tr(_label).replace(QLatin1Char('&'), QStringLiteral("&&")));
    };
    connect(&PvI18n::instance(), &PvI18n::changed, this, [this, retext] {
        retext();
        updateGeometry();
        update();
    });
    retext();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PvChoiceBase::nextCheckState()
{
    // An exclusive group that checked another button unchecks this one
    // through here: that is not the user's click.
    if (group() && group()->exclusive() && isChecked() && group()->checkedButton() != this) {
        setChecked(false);
        return;
    }
    if (_active)
        activate();
}

void PvChoiceBase::setActive(bool active)
{
    _active = active;
    _hover->setEnabled(active);
    setFocusPolicy(active ? Qt::StrongFocus : Qt::NoFocus);
}

qreal PvChoiceBase::contentOpacity() const { return _active ? 1 : 0.5; }

QSize PvChoiceBase::sizeHint() const
{
    const QSizeF mark = markSize();
    if (_label.isEmpty())
        return QSize(qCeil(mark.width()), qCeil(mark.height()));
    const qreal gap = markFirst() ? 10 : kGap;
    qreal textW = pvTextWidth(PvText::sm({}, 500), pv::tr(_label));
    qreal textH = PvText::sm().lineHeightPx();
    if (!_description.isEmpty()) {
        textW = std::max(textW, pvTextWidth(PvText::xs(), pv::tr(_description)));
        textH += PvText::xs().lineHeightPx();
    }
    return QSize(qCeil(mark.width() + gap + textW) + 1, qCeil(std::max(mark.height() + 2, textH)));
}

void PvChoiceBase::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(contentOpacity());
    const QSizeF mark = markSize();
    if (_label.isEmpty()) {
        paintMark(p, QRectF(QPointF(0, (height() - mark.height()) / 2), mark));
    } else {
        const qreal gap = markFirst() ? 10 : kGap;
        const qreal textW = width() - mark.width() - gap;
        const qreal textX = markFirst() ? mark.width() + gap : 0;
        const qreal lineH = PvText::sm().lineHeightPx();
        const bool twoLines = !_description.isEmpty();
        const qreal textTop = markFirst() ? 0 : (height() - lineH - (twoLines ? PvText::xs().lineHeightPx() : 0)) / 2;
        pvDrawText(p, QRectF(textX, textTop, textW, lineH), PvText::sm(t.text, markFirst() ? 400 : 500), pv::tr(_label));
        if (twoLines)
            pvDrawText(p, QRectF(textX, textTop + lineH, textW, PvText::xs().lineHeightPx()), PvText::xs(t.textMuted),
                       pv::tr(_description));
        const QRectF box = markFirst() ? QRectF(QPointF(0, 2), mark)
                                       : QRectF(QPointF(width() - mark.width(), (height() - mark.height()) / 2), mark);
        if (!markFirst() && !_active)
            p.setOpacity(0.5); // a labelled switch dims only the switch
        paintMark(p, box);
    }
    if (hasFocus()) {
        p.setOpacity(1);
        pvPaintFocusRing(p, QRectF(rect()), 4, t.focusRing, t.surface);
    }
}

void PvChoiceBase::keyPressEvent(QKeyEvent *event)
{
    if (_active && event->key() == Qt::Key_Space) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void PvChoiceBase::keyReleaseEvent(QKeyEvent *event)
{
    // Pressed on the key going down: the release has nothing left to do.
    if (event->key() == Qt::Key_Space) {
        event->accept();
        return;
    }
    QAbstractButton::keyReleaseEvent(event);
}

PvSwitch::PvSwitch(bool value, std::function<void(bool)> onChanged, PvSwitchOptions options, QWidget *parent)
    : PvChoiceBase(options.label, options.description, parent), _value(value), _onChanged(std::move(onChanged)),
      _options(std::move(options)), _knob(new PvAnimation(200, this))
{
    _knob->setValue(value ? 1 : 0);
    connect(_knob, &PvAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    setActive(bool(_onChanged));
    setChecked(value);
    // Checked from outside too (a button group): the knob follows.
    connect(this, &QAbstractButton::toggled, this, [this](bool on) { setValue(on); });
}

void PvSwitch::setValue(bool value)
{
    if (_value == value)
        return;
    _value = value;
    setChecked(value);
    if (value)
        _knob->forward();
    else
        _knob->reverse();
    update();
}

QSizeF PvSwitch::markSize() const
{
    if (phoneLook())
        return QSizeF(51, 31);
    return _options.large ? QSizeF(44, 24) : QSizeF(32, 16);
}

bool PvSwitch::phoneLook() const { return pvMobileFormStyleOf(this); }

namespace {
PvTextStyle phoneLabel(const QColor &c) { return PvText::poppins({.color = c, .letterSpacing = -0.2, .size = 15, .weight = 500}); }
PvTextStyle phoneDescription(const QColor &c) { return PvText::poppins({.color = c, .height = 1.3, .size = 12.5}); }
} // namespace

QSize PvSwitch::sizeHint() const
{
    if (!phoneLook())
        return PvChoiceBase::sizeHint();
    const QSizeF mark = markSize();
    if (label().isEmpty())
        return QSize(qCeil(mark.width()), qCeil(mark.height()));
    qreal textH = phoneLabel({}).lineHeightPx();
    qreal textW = pvTextWidth(phoneLabel({}), pv::tr(label()));
    if (!description().isEmpty()) {
        textH += 2 + phoneDescription({}).lineHeightPx();
        textW = std::max(textW, pvTextWidth(phoneDescription({}), pv::tr(description())));
    }
    return QSize(qCeil(textW + 12 + mark.width()), qCeil(std::max(mark.height(), textH) + 8));
}

void PvSwitch::showEvent(QShowEvent *event)
{
    // The phone row takes the full width.
    setSizePolicy(phoneLook() && !label().isEmpty() ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    PvChoiceBase::showEvent(event);
}

void PvSwitch::paintEvent(QPaintEvent *event)
{
    if (!phoneLook()) {
        PvChoiceBase::paintEvent(event);
        return;
    }
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(bool(_onChanged) ? 1 : 0.55);
    const QSizeF mark = markSize();
    const QRectF box(width() - mark.width(), (height() - mark.height()) / 2, mark.width(), mark.height());
    if (!label().isEmpty()) {
        const qreal textW = width() - mark.width() - 12;
        const qreal labelH = phoneLabel({}).lineHeightPx();
        const qreal descH = description().isEmpty() ? 0 : 2 + phoneDescription({}).lineHeightPx();
        const qreal top = (height() - labelH - descH) / 2;
        pvDrawText(p, QRectF(0, top, textW, labelH), phoneLabel(t.text), pv::tr(label()));
        if (descH > 0)
            pvDrawText(p, QRectF(0, top + labelH + 2, textW, descH - 2), phoneDescription(t.textMuted),
                       pv::tr(description()));
    }
    paintMark(p, box);
}

namespace {
qreal switchEase(qreal t) { return PvEase::out(t); }
} // namespace

void PvSwitch::paintMark(QPainter &p, const QRectF &box)
{
    const PvTheme &t = PvTheme::of(this);
    const bool phone = phoneLook();
    const QColor on = _options.activeColor.value_or(PvFixed::color(phone ? PvFixed::violet600 : PvFixed::indigo500));
    const QColor off = t.isDark ? t.borderStrong : PvFixed::color(PvFixed::gray200);
    const qreal k = switchEase(_knob->value());
    p.fillPath(pvRoundedPath(box, box.height() / 2), pvMix(off, on, k));
    const qreal knob = phone ? 27 : _options.large ? 20 : 12;
    const qreal pad = (box.height() - knob) / 2;
    const QRectF dot(box.left() + pad + (box.width() - 2 * pad - knob) * k, box.top() + pad, knob, knob);
    QPainterPath circle;
    circle.addEllipse(dot);
    pvPaintShadow(p, circle, PvFixed::color(PvFixed::shadowPanel), {0, 1}, 3);
    p.fillPath(circle, PvFixed::color(PvFixed::white));
}

void PvSwitch::activate()
{
    if (_onChanged)
        _onChanged(!_value);
}

PvCheckbox::PvCheckbox(std::optional<bool> value, std::function<void(std::optional<bool>)> onChanged,
                       PvCheckboxOptions options, QWidget *parent)
    : PvChoiceBase(options.label, options.description, parent), _value(value), _onChanged(std::move(onChanged)),
      _options(std::move(options))
{
    setActive(bool(_onChanged));
    setChecked(value.value_or(false));
}

void PvCheckbox::setValue(std::optional<bool> value)
{
    _value = value;
    setChecked(value.value_or(false));
    update();
}

std::optional<bool> PvCheckbox::nextState() const
{
    if (_options.tristate) {
        if (!_value)
            return false;
        if (*_value)
            return std::nullopt;
        return true;
    }
    return !(_value.value_or(false));
}

void PvCheckbox::paintMark(QPainter &p, const QRectF &box)
{
    const PvTheme &t = PvTheme::of(this);
    const bool checked = _value.value_or(false);
    const bool indeterminate = _options.tristate && !_value;
    const QPainterPath path = pvRoundedPath(box.adjusted(0.75, 0.75, -0.75, -0.75), 4);
    if (checked || indeterminate) {
        const QColor indigo = PvFixed::color(PvFixed::indigo600);
        p.fillPath(path, _look(0, indigo));
        p.setPen(QPen(_look(1, indigo), 1.5));
        p.drawPath(path);
        const QColor white = PvFixed::color(PvFixed::white);
        if (checked) {
            pvPaintIcon(p, box, PvIcons::check, box.width() * 0.8, white);
        } else {
            p.setPen(QPen(white, 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(box.left() + box.width() * 0.25, box.center().y()),
                       QPointF(box.right() - box.width() * 0.25, box.center().y()));
        }
    } else {
        p.fillPath(path, _look(0, t.inputFill));
        p.setPen(QPen(_look(1, t.borderStrong), 1.5));
        p.drawPath(path);
    }
}

void PvCheckbox::activate()
{
    if (_onChanged)
        _onChanged(nextState());
}

PvRadio::PvRadio(QVariant value, std::optional<QVariant> groupValue, std::function<void(QVariant)> onChanged,
                 const QString &label, const QString &description, qreal size, QWidget *parent)
    : PvChoiceBase(label, description, parent), _value(std::move(value)), _group(std::move(groupValue)),
      _onChanged(std::move(onChanged)), _size(size)
{
    setActive(bool(_onChanged));
    setChecked(_group && *_group == _value);
}

void PvRadio::setGroupValue(std::optional<QVariant> groupValue)
{
    _group = std::move(groupValue);
    setChecked(_group && *_group == _value);
    update();
}

void PvRadio::paintMark(QPainter &p, const QRectF &box)
{
    const PvTheme &t = PvTheme::of(this);
    const bool selected = isSelected();
    const qreal w = selected ? _size * 0.32 : 1.5;
    QPainterPath circle;
    circle.addEllipse(box.adjusted(w / 2, w / 2, -w / 2, -w / 2));
    p.fillPath(circle, t.inputFill);
    p.setPen(QPen(_look(1, selected ? PvFixed::color(PvFixed::indigo600) : t.borderStrong), w));
    p.drawPath(circle);
}

void PvRadio::activate()
{
    if (_onChanged)
        _onChanged(_value);
}

PvSelectCard::PvSelectCard(const QString &title, bool selected, PvSelectCardOptions options, QWidget *parent)
    : QAbstractButton(parent), _title(title), _options(std::move(options)), _hover(new PvHover(this))
{
    setCheckable(true);
    setChecked(selected);
    _hover->setEnabled(isActive());
    _hover->setTappable(true);
    setFocusPolicy(isActive() ? Qt::StrongFocus : Qt::NoFocus);
    connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
    connect(&PvI18n::instance(), &PvI18n::changed, this, qOverload<>(&QWidget::update));
}

void PvSelectCard::setSelected(bool selected)
{
    setChecked(selected);
    update();
}

void PvSelectCard::nextCheckState()
{
    if (group() && group()->exclusive() && isChecked() && group()->checkedButton() != this) {
        setChecked(false);
        return;
    }
    if (!isActive())
        return;
    auto fn = _options.onTap; // the owner selects, or not
    fn();
}

QSize PvSelectCard::sizeHint() const
{
    const qreal icon = _options.icon ? 36 : 0;
    const qreal textW = std::max(pvTextWidth(PvText::sm({}, 600), pv::tr(_title)),
                                 _options.description.isEmpty() ? 0 : pvTextWidth(PvText::xs(), pv::tr(_options.description)));
    const qreal textH = PvText::sm().lineHeightPx() + (_options.description.isEmpty() ? 0 : 2 + PvText::xs().lineHeightPx());
    const QMargins m = _options.padding;
    if (_options.horizontal)
        return QSize(qCeil(m.left() + icon + (icon ? 12 : 0) + textW + (_options.showCheck ? 20 : 0) + m.right()),
                     qCeil(m.top() + std::max(icon, textH) + m.bottom()));
    return QSize(qCeil(m.left() + std::max(icon, textW) + m.right()),
                 qCeil(m.top() + icon + (icon ? 10 : 0) + textH + m.bottom()));
}

void PvSelectCard::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool hovered = _hover->hovered();
    const qreal bw = isChecked() ? 2 : 1;
    const QPainterPath frame = pvRoundedPath(QRectF(rect()).adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2), 16);
    p.fillPath(frame, _look(0, isChecked() ? t.accentSoft : t.surface));
    p.setPen(QPen(_look(1, isChecked() ? PvFixed::color(PvFixed::indigo500) : hovered ? PvFixed::color(PvFixed::indigo300) : t.border), bw));
    p.drawPath(frame);
    if (!_options.enabled)
        p.setOpacity(0.5);
    const QRectF content = QRectF(rect()).marginsRemoved(_options.padding);
    qreal x = content.left(), y = content.top();
    const qreal textH = PvText::sm().lineHeightPx() + (_options.description.isEmpty() ? 0 : 2 + PvText::xs().lineHeightPx());
    if (_options.icon) {
        QRectF box;
        if (_options.horizontal)
            box = QRectF(x, content.center().y() - 18, 36, 36);
        else
            box = QRectF(content.center().x() - 18, y, 36, 36);
        const QColor fill = isChecked() ? (t.isDark ? t.accentSoft : PvFixed::color(PvFixed::indigo100)) : t.surfaceAlt;
        p.fillPath(pvRoundedPath(box, 36 * 0.3), fill);
        pvPaintIcon(p, box, *_options.icon, 36 * 0.45, isChecked() ? t.accent : t.textMuted);
        if (_options.horizontal)
            x += 48;
        else
            y += 46;
    }
    const Qt::Alignment align = _options.horizontal ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignHCenter | Qt::AlignVCenter;
    const qreal right = content.right() - (_options.horizontal && _options.showCheck ? 20 : 0);
    const qreal top = _options.horizontal ? content.center().y() - textH / 2 : y;
    const QRectF titleBox(x, top, right - x, PvText::sm().lineHeightPx());
    pvDrawText(p, titleBox, PvText::sm(isChecked() ? t.accentInk : t.text, 600), pv::tr(_title), align);
    if (!_options.description.isEmpty())
        pvDrawText(p, QRectF(x, titleBox.bottom() + 2, right - x, PvText::xs().lineHeightPx()), PvText::xs(t.textMuted),
                   pv::tr(_options.description), align);
    if (_options.showCheck && isChecked()) {
        const QRectF check(content.right() - 18, content.top(), 18, 18);
        QPainterPath dot;
        dot.addEllipse(check);
        p.fillPath(dot, PvFixed::color(PvFixed::indigo600));
        pvPaintIcon(p, check, PvIcons::check, 12, PvFixed::color(PvFixed::white));
    }
}

void PvSelectCard::keyPressEvent(QKeyEvent *event)
{
    if (isActive() && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void PvSelectCard::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space) {
        event->accept();
        return;
    }
    QAbstractButton::keyReleaseEvent(event);
}

} // namespace pv
