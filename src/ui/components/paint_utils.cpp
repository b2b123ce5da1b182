#include "ui/components/paint_utils.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <QTransform>

namespace pv {

void pvDrawText(QPainter &p, const QRectF &rect, const PvTextStyle &style, const QString &text, Qt::Alignment align,
                int lines)
{
    p.save();
    const QFont font = style.font();
    p.setFont(font);
    if (style.color.isValid())
        p.setPen(style.color);
    const QFontMetricsF fm(font);
    if (lines <= 1) {
        p.drawText(rect, int(align) | Qt::TextSingleLine, fm.elidedText(text, Qt::ElideRight, rect.width()));
        p.restore();
        return;
    }
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList shown;
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(rect.width());
        QString part = text.mid(line.textStart(), line.textLength());
        if (i == lines - 1 && line.textStart() + line.textLength() < text.size())
            part = fm.elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, rect.width());
        shown << part.trimmed();
    }
    layout.endLayout();
    const qreal lineH = style.lineHeightPx();
    qreal y = rect.top();
    if (align & Qt::AlignVCenter)
        y = rect.center().y() - lineH * shown.size() / 2;
    for (const QString &s : shown) {
        p.drawText(QRectF(rect.left(), y, rect.width(), lineH), int(align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, s);
        y += lineH;
    }
    p.restore();
}

qreal pvTextWidth(const PvTextStyle &style, const QString &text)
{
    return QFontMetricsF(style.font()).horizontalAdvance(text);
}

QPainterPath pvRoundedPath(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    const qreal r = std::min(radius, std::min(rect.width(), rect.height()) / 2);
    path.addRoundedRect(rect, r, r);
    return path;
}

void pvPaintFocusRing(QPainter &p, const QRectF &rect, qreal radius, const QColor &ring, const QColor &surface)
{
    p.save();
    p.setOpacity(1);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(surface, 1.5));
    p.drawPath(pvRoundedPath(rect.adjusted(2.75, 2.75, -2.75, -2.75), std::max<qreal>(0, radius - 2.75)));
    p.setPen(QPen(ring, 2));
    p.drawPath(pvRoundedPath(rect.adjusted(1, 1, -1, -1), std::max<qreal>(0, radius - 1)));
    p.restore();
}

void pvPaintShadow(QPainter &p, const QPainterPath &path, const QColor &color, QPointF offset, qreal blur, qreal spread)
{
    if (color.alpha() == 0 || blur <= 0)
        return;
    p.save();
    p.setPen(Qt::NoPen);
    const int steps = 6;
    const QRectF b = path.boundingRect();
    for (int i = steps; i >= 1; --i) {
        const qreal grow = spread + blur * i / steps / 2;
        QColor c = color;
        c.setAlphaF(color.alphaF() / steps);
        QTransform tr;
        const QPointF centre = b.center();
        const qreal sx = b.width() > 0 ? (b.width() + 2 * grow) / b.width() : 1;
        const qreal sy = b.height() > 0 ? (b.height() + 2 * grow) / b.height() : 1;
        tr.translate(centre.x() + offset.x(), centre.y() + offset.y());
        tr.scale(std::max<qreal>(0, sx), std::max<qreal>(0, sy));
        tr.translate(-centre.x(), -centre.y());
        p.setBrush(c);
        p.drawPath(tr.map(path));
    }
    p.restore();
}

QColor pvMix(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

QColor pvAlpha(QColor c, qreal opacity)
{
    c.setAlphaF(opacity);
    return c;
}

namespace {

// One horizontal box pass of radius r over premultiplied ARGB rows.
void boxPass(const QImage &src, QImage &dst, int r)
{
    const int w = src.width(), h = src.height();
    const int span = 2 * r + 1;
    for (int y = 0; y < h; ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        QRgb *out = reinterpret_cast<QRgb *>(dst.scanLine(y));
        int sa = 0, sr = 0, sg = 0, sb = 0;
        for (int i = -r; i <= r; ++i) {
            const QRgb c = in[std::clamp(i, 0, w - 1)];
            sa += qAlpha(c); sr += qRed(c); sg += qGreen(c); sb += qBlue(c);
        }
        for (int x = 0; x < w; ++x) {
            out[x] = qRgba(sr / span, sg / span, sb / span, sa / span);
            const QRgb add = in[std::min(x + r + 1, w - 1)];
            const QRgb drop = in[std::max(x - r, 0)];
            sa += qAlpha(add) - qAlpha(drop);
            sr += qRed(add) - qRed(drop);
            sg += qGreen(add) - qGreen(drop);
            sb += qBlue(add) - qBlue(drop);
        }
    }
}

} // namespace

QImage pvBlurred(const QImage &image, qreal sigma)
{
    if (image.isNull() || sigma <= 0)
        return image;
    // Three box blurs approximate a Gaussian; the box radius follows sigma.
    const int r = std::max(1, int(std::lround(std::sqrt(12 * sigma * sigma / 3 + 1) / 2)));
    QImage a = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage b(a.size(), a.format());
    b.setDevicePixelRatio(a.devicePixelRatio());
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(a, b, r);
        std::swap(a, b);
    }
    QTransform turn;
    turn.rotate(90);
    QImage t = a.transformed(turn);
    QImage u(t.size(), t.format());
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(t, u, r);
        std::swap(t, u);
    }
    QImage out = t.transformed(turn.inverted());
    out.setDevicePixelRatio(image.devicePixelRatio());
    return out;
}

} // namespace pv
