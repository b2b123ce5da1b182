#include "theme/pv_upper_text.h"

#include "theme/pv_theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace pv {

PvUpperText::PvUpperText(const QString &text, qreal size, QWidget *parent)
    : QWidget(parent), _text(text), _size(size)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void PvUpperText::setText(const QString &text) { _text = text; updateGeometry(); update(); }
void PvUpperText::setColor(const QColor &color) { _color = color; update(); }
void PvUpperText::setWeight(int weight) { _weight = weight; updateGeometry(); update(); }
void PvUpperText::setTracking(qreal tracking) { _tracking = tracking; updateGeometry(); update(); }
void PvUpperText::setMaxLines(int lines) { _maxLines = qMax(1, lines); updateGeometry(); update(); }

PvTextStyle PvUpperText::style() const
{
    const QColor color = _color.isValid() ? _color : PvTheme::of(this).textMuted;
    return PvText::upper(color, _size, _tracking, _weight);
}

QSize PvUpperText::sizeHint() const
{
    const auto s = style();
    const QFontMetricsF fm(s.font());
    return QSize(int(std::ceil(fm.horizontalAdvance(_text.toUpper()))),
                 int(std::ceil(s.lineHeightPx() * _maxLines)));
}

QSize PvUpperText::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

void PvUpperText::paintEvent(QPaintEvent *)
{
    const auto s = style();
    QPainter p(this);
    p.setFont(s.font());
    p.setPen(s.color);
    const QFontMetricsF fm(p.font());
    const qreal lineHeight = s.lineHeightPx();
    const qreal lead = (lineHeight - fm.height()) / 2; // even leading

    QTextLayout layout(_text.toUpper(), p.font());
    layout.beginLayout();
    qreal y = 0;
    int lines = 0;
    QString rest;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width());
        ++lines;
        if (lines == _maxLines) {
            rest = layout.text().mid(line.textStart());
            break;
        }
        line.setPosition(QPointF(0, y + lead));
        y += lineHeight;
    }
    layout.endLayout();
    for (int i = 0; i < layout.lineCount() && i < _maxLines - 1; ++i)
        layout.lineAt(i).draw(&p, QPointF());
    if (!rest.isEmpty() || lines == 0) {
        const QString last = fm.elidedText(rest, Qt::ElideRight, width());
        p.drawText(QPointF(0, y + lead + fm.ascent()), last);
    }
}

} // namespace pv
