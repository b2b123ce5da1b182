#include "ui/views/cards/stat_number.h"

#include "ui/components/count_up.h"
#include "ui/components/paint_utils.h"
#include "ui/views/layout/view_parts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>

namespace pv {

namespace {

const QRegularExpression &shape()
{
    static const QRegularExpression re(
        QStringLiteral("^([^0-9]*)([0-9](?:[0-9\\s\\x{00A0}\\x{202F}.,']*[0-9])?)([^0-9]*)$"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::DotMatchesEverythingOption);
    return re;
}

const QRegularExpression &separator()
{
    static const QRegularExpression re(QStringLiteral("[.,]"));
    return re;
}

QString digitsOf(const QString &s)
{
    QString out;
    for (QChar c : s)
        if (c.isDigit() && c.unicode() < 128)
            out += c;
    return out;
}

} // namespace

std::optional<PvStatNumber> PvStatNumber::tryParse(const QString &text)
{
    const auto m = shape().match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString core = m.captured(2);
    if (digitsOf(core).size() >= 16)
        return std::nullopt;
    PvStatNumber n;
    n.prefix = m.captured(1);
    n.suffix = m.captured(3);
    QString integer = core;
    QString fraction;
    const qsizetype last = core.lastIndexOf(separator());
    if (last >= 0) {
        const QChar s = core.at(last);
        const QChar other = s == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
        const qsizetype after = core.size() - last - 1;
        const bool hasOther = core.contains(other);
        const bool several = core.count(s) > 1;
        const bool grouping = hasOther ? several : (several || after == 3);
        if (!grouping) {
            fraction = core.mid(last + 1);
            if (after < 1 || after > 4 || digitsOf(fraction).size() != fraction.size())
                return std::nullopt;
            n.decimals = int(after);
            n.decimalSeparator = QString(s);
            integer = core.left(last);
        }
    }
    for (QChar c : integer)
        if (!c.isDigit()) {
            n.groupSeparator = QString(c);
            break;
        }
    QString plain = digitsOf(integer);
    if (plain.isEmpty())
        return std::nullopt;
    if (n.decimals > 0)
        plain += QLatin1Char('.') + fraction;
    bool ok = false;
    n.value = plain.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

QString PvStatNumber::format(double x) const
{
    double magnitude = std::abs(x);
    if (magnitude == 0)
        magnitude = 0; // no "-0"
    const QString fixed = QString::number(magnitude, 'f', decimals);
    const qsizetype dot = fixed.indexOf(QLatin1Char('.'));
    QString whole = dot >= 0 ? fixed.left(dot) : fixed;
    const QString frac = dot >= 0 ? fixed.mid(dot + 1) : QString();
    if (groupSeparator && whole.size() >= 4) {
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, *groupSeparator);
    }
    QString out = prefix + whole;
    if (decimals > 0)
        out += decimalSeparator + frac;
    return out + suffix;
}

PvInstantValues::PvInstantValues(bool instant, QWidget *child, QWidget *parent) : QWidget(parent), _instant(instant)
{
    pvHoldChild(this, child);
}

bool PvInstantValues::of(const QWidget *widget)
{
    for (const QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *marker = qobject_cast<const PvInstantValues *>(w))
            return marker->instant();
    return false;
}

PvStatValue::PvStatValue(const QString &text, PvTextStyle style, int maxLines, QWidget *parent)
    : QWidget(parent), _text(text), _number(PvStatNumber::tryParse(text)), _style(std::move(style)), _lines(maxLines)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void PvStatValue::showEvent(QShowEvent *)
{
    if (_started || !_number)
        return;
    // The first showing decides whether the figure counts: under an instant
    // marker it appears at its final value.
    _started = true;
    _value = new PvAnimatedValue(_number->value, 900, 0, PvInstantValues::of(this), this);
    connect(_value, &PvAnimatedValue::changed, this, qOverload<>(&QWidget::update));
}

void PvStatValue::setText(const QString &text)
{
    if (text == _text)
        return;
    _text = text;
    _number = PvStatNumber::tryParse(text);
    if (_number && _value)
        _value->setValue(_number->value); // runs from the number shown
    updateGeometry();
    update();
}

void PvStatValue::setStyle(PvTextStyle style)
{
    _style = std::move(style);
    updateGeometry();
    update();
}

QString PvStatValue::shownText() const
{
    if (!_number)
        return _text;
    const double v = _value ? _value->current() : 0;
    return std::abs(v - _number->value) >= 1e-9 ? _number->format(v) : _text;
}

QSize PvStatValue::sizeHint() const
{
    const QFontMetricsF fm(_style.font());
    return QSize(int(std::ceil(fm.horizontalAdvance(_text))) + 2, int(std::ceil(_style.lineHeightPx())));
}

void PvStatValue::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    pvDrawText(p, rect(), _style, shownText(), Qt::AlignLeft | Qt::AlignVCenter, _lines);
}

PvStatBar::PvStatBar(double value, Painter painter, QWidget *parent)
    : QWidget(parent), _painter(std::move(painter)), _value(new PvAnimatedValue(value, 900, 0, false, this))
{
    connect(_value, &PvAnimatedValue::changed, this, qOverload<>(&QWidget::update));
}

double PvStatBar::current() const { return _value->current(); }
void PvStatBar::setValue(double value) { _value->setValue(value); }

void PvStatBar::paintEvent(QPaintEvent *)
{
    if (!_painter)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    _painter(p, QRectF(rect()), _value->current());
}

PvStatCardMotion::PvStatCardMotion(QWidget *child, QWidget *parent) : QWidget(parent)
{
    pvHoldChild(this, child);
}

} // namespace pv
