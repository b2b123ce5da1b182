#include "ui/components/label.h"

#include "core/formats/build_label.h"
#include "core/i18n/pv_i18n.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/paint_utils.h"

#include <QFontMetricsF>
#include <QPainter>

namespace pv {

PvLabel::PvLabel(const QString &text, StyleFn style, int lines, QWidget *parent)
    : QLabel(parent), _style(std::move(style)), _lines(lines)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setWordWrap(lines != 1);
    setText(text);
    applyStyle();
    connect(&PvThemeHost::instance(), &PvThemeHost::themeChanged, this, [this] { applyStyle(); });
}

PvLabel *PvLabel::translated(const QString &source, StyleFn style, int lines, QWidget *parent)
{
    auto *label = new PvLabel(pv::tr(source), std::move(style), lines, parent);
    label->_translate = true;
    label->_source = source;
    connect(&PvI18n::instance(), &PvI18n::changed, label, [label] { label->setText(pv::tr(label->_source)); });
    return label;
}

void PvLabel::setStyleFn(StyleFn style)
{
    _style = std::move(style);
    applyStyle();
}

void PvLabel::setSourceText(const QString &source)
{
    _source = source;
    setText(_translate ? pv::tr(source) : source);
}

PvTextStyle PvLabel::currentStyle() const { return _style(PvTheme::of(this)); }

void PvLabel::applyStyle()
{
    const PvTextStyle s = currentStyle();
    setFont(s.font());
    QPalette pal = palette();
    if (s.color.isValid())
        pal.setColor(QPalette::WindowText, s.color);
    setPalette(pal);
    updateGeometry();
    update();
}

QSize PvLabel::sizeHint() const
{
    if (_lines != 1)
        return QLabel::sizeHint();
    const QFontMetricsF fm(font());
    const QMargins m = contentsMargins();
    return QSize(qCeil(fm.horizontalAdvance(text())) + 1 + m.left() + m.right(),
                 qCeil(currentStyle().lineHeightPx()) + m.top() + m.bottom());
}

QSize PvLabel::minimumSizeHint() const
{
    if (_lines != 1)
        return QLabel::minimumSizeHint();
    return QSize(0, sizeHint().height());
}

void PvLabel::paintEvent(QPaintEvent *event)
{
    if (_lines == 1) {
        QPainter p(this);
        PvTextStyle s = currentStyle();
        s.color = palette().color(QPalette::WindowText);
        pvDrawText(p, contentsRect(), s, text(), alignment());
        return;
    }
    QLabel::paintEvent(event);
}

PvBuildLabelText::PvBuildLabelText(std::optional<QColor> color, qreal size, QWidget *parent)
    : QWidget(parent), _color(color), _size(size)
{
    // Asked once per process: the package information does not change.
    static const QString appVersion = AppPackageInfo::current().version;
    _version = appVersion;
    connect(&PvThemeHost::instance(), &PvThemeHost::themeChanged, this, qOverload<>(&QWidget::update));
}

void PvBuildLabelText::setVersion(const QString &version)
{
    _version = version;
    updateGeometry();
    update();
}

QString PvBuildLabelText::text() const { return buildLabel(_version); }

QSize PvBuildLabelText::sizeHint() const
{
    const QString t = text();
    if (t.isEmpty())
        return QSize(0, 14);
    PvTextOptions o;
    o.letterSpacing = 0.2;
    const PvTextStyle s = PvText::sans(_size, {}, o);
    return QSize(qCeil(pvTextWidth(s, t)) + 2, qCeil(s.lineHeightPx()));
}

void PvBuildLabelText::paintEvent(QPaintEvent *)
{
    const QString t = text();
    if (t.isEmpty())
        return;
    PvTextOptions o;
    o.letterSpacing = 0.2;
    const PvTextStyle s = PvText::sans(_size, _color.value_or(PvTheme::of(this).textMuted), o);
    QPainter p(this);
    pvDrawText(p, rect(), s, t, Qt::AlignCenter);
}

} // namespace pv
