#include "ui/legal_html/legal_layout_items.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextCharFormat>
#include <QtMath>
#include <algorithm>
#include <numeric>

namespace pv {

namespace {

constexpr qreal kUnbounded = 1e7;

QTextCharFormat charFormatOf(const LegalTextStyle &style)
{
    QTextCharFormat format;
    format.setFont(style.font(), QTextCharFormat::FontPropertiesAll);
    if (style.color)
        format.setForeground(*style.color);
    if (style.background)
        format.setBackground(*style.background);
    if (style.decorationColor && (style.decoration & LegalUnderline))
        format.setUnderlineColor(*style.decorationColor);
    return format;
}

QColor textColorOf(const LegalTextStyle &style) { return style.color.value_or(QColor(Qt::black)); }

QPainterPath roundedPath(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    const qreal r = std::min({radius, rect.width() / 2, rect.height() / 2});
    if (r > 0)
        path.addRoundedRect(rect, r, r);
    else
        path.addRect(rect);
    return path;
}

} // namespace

void LegalItem::collectAnchors(QPointF at, QHash<QString, qreal> &out) const
{
    if (!key.isEmpty())
        out.insert(key, at.y());
}

// ---------------------------------------------------------------- paragraph

struct LegalParagraphItem::Segment
{
    // Text segment (layout set) or embedded box (box set).
    std::unique_ptr<QTextLayout> layout;
    struct LinkRange
    {
        int from;
        int to;
        QString target;
    };
    std::vector<LinkRange> links;
    LegalItemPtr box;
    QPointF boxPos;
};

struct LegalParagraphItem::Placed
{
    int segment;
    int line; // -1 for a box
};

LegalParagraphItem::LegalParagraphItem(std::vector<Piece> pieces, LegalTextStyle style, Qt::Alignment align)
    : m_style(std::move(style))
    , m_align(align)
{
    std::unique_ptr<Segment> text;
    QString content;
    QList<QTextLayout::FormatRange> formats;
    const auto finishText = [&] {
        if (!text)
            return;
        text->layout = std::make_unique<QTextLayout>(content, m_style.font());
        text->layout->setFormats(formats);
        text->layout->setCacheEnabled(true);
        m_segments.push_back(std::move(text));
        content.clear();
        formats.clear();
    };
    for (auto &piece : pieces) {
        if (auto *span = std::get_if<LegalTextSpan>(&piece)) {
            if (!text)
                text = std::make_unique<Segment>();
            QString t = span->text;
            t.replace(QLatin1Char('\n'), QChar::LineSeparator);
            const int from = int(content.size());
            content += t;
            formats.append({from, int(t.size()), charFormatOf(span->style)});
            if (!span->link.isEmpty())
                text->links.push_back({from, int(content.size()), span->link});
        } else {
            finishText();
            auto box = std::make_unique<Segment>();
            box->box = std::move(std::get<LegalItemPtr>(piece));
            m_segments.push_back(std::move(box));
        }
    }
    finishText();
}

LegalParagraphItem::~LegalParagraphItem() = default;

QSizeF LegalParagraphItem::layout(qreal width)
{
    m_placed.clear();
    width = std::max<qreal>(width, 1);
    const bool single = m_segments.size() == 1 && m_segments.front()->layout;
    const qreal minLine = m_style.lineHeight ? *m_style.lineHeight * m_style.size() : 0;

    struct VisualLine
    {
        std::vector<Placed> items;
        qreal used = 0;
        qreal ascent = 0;
        qreal descent = 0;
        qreal boxHeight = 0;
    };
    std::vector<VisualLine> lines(1);
    qreal x = 0;
    const auto newLine = [&] {
        lines.emplace_back();
        x = 0;
    };
    for (int s = 0; s < int(m_segments.size()); ++s) {
        Segment &seg = *m_segments[size_t(s)];
        if (seg.box) {
            const QSizeF boxSize = seg.box->layout(std::min(seg.box->maxContentWidth(), width));
            if (x > 0 && x + boxSize.width() > width)
                newLine();
            lines.back().items.push_back({s, -1});
            lines.back().boxHeight = std::max(lines.back().boxHeight, boxSize.height());
            seg.boxPos.setX(x);
            x += boxSize.width();
            lines.back().used = x;
            continue;
        }
        QTextLayout &tl = *seg.layout;
        QTextOption option(single ? m_align : Qt::AlignLeft);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        tl.setTextOption(option);
        tl.beginLayout();
        const QString &text = tl.text();
        for (int index = 0;; ++index) {
            QTextLine line = tl.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(std::max<qreal>(1, width - x));
            if (x > 0 && line.naturalTextWidth() > width - x) {
                newLine();
                line.setLineWidth(width);
            }
            line.setPosition(QPointF(x, 0));
            VisualLine &v = lines.back();
            v.items.push_back({s, index});
            v.ascent = std::max(v.ascent, line.ascent());
            v.descent = std::max(v.descent, line.descent());
            const int end = line.textStart() + line.textLength();
            const bool wrapped = end < text.size();
            const bool hardBreak = end > 0 && text.at(end - 1) == QChar::LineSeparator;
            x += line.naturalTextWidth();
            v.used = x;
            if (wrapped || hardBreak)
                newLine();
        }
        tl.endLayout();
    }
    if (lines.size() > 1 && lines.back().items.empty())
        lines.pop_back();

    qreal y = 0;
    for (VisualLine &v : lines) {
        const qreal textHeight = v.ascent + v.descent;
        const qreal content = std::max(textHeight, v.boxHeight);
        const qreal lineHeight = std::max(content, minLine);
        qreal shift = 0;
        if (!single) {
            if (m_align & Qt::AlignHCenter)
                shift = (width - v.used) / 2;
            else if (m_align & Qt::AlignRight)
                shift = width - v.used;
        }
        const qreal baseline = y + (lineHeight - textHeight) / 2 + v.ascent;
        for (const Placed &p : v.items) {
            Segment &seg = *m_segments[size_t(p.segment)];
            if (p.line < 0) {
                seg.boxPos = QPointF(seg.boxPos.x() + shift, y + (lineHeight - seg.box->size.height()) / 2);
            } else {
                QTextLine line = seg.layout->lineAt(p.line);
                line.setPosition(QPointF(line.position().x() + shift, baseline - line.ascent()));
            }
            m_placed.push_back(p);
        }
        y += lineHeight;
    }
    return size = QSizeF(width, y);
}

qreal LegalParagraphItem::maxContentWidth() const
{
    qreal widest = 0;
    qreal x = 0; // the open line continues from one segment to the next
    for (const auto &seg : m_segments) {
        if (seg->box) {
            x += seg->box->maxContentWidth();
            widest = std::max(widest, x);
            continue;
        }
        const QString text = seg->layout->text();
        const auto formats = seg->layout->formats();
        int from = 0;
        const QStringList parts = text.split(QChar::LineSeparator);
        for (int i = 0; i < parts.size(); ++i) {
            const QString &part = parts[i];
            qreal lineWidth = 0;
            for (const auto &range : formats) {
                const int a = std::max(range.start, from);
                const int b = std::min(range.start + range.length, from + int(part.size()));
                if (b > a)
                    lineWidth += QFontMetricsF(range.format.font()).horizontalAdvance(part.mid(a - from, b - a));
            }
            if (i > 0)
                x = 0;
            x += lineWidth;
            widest = std::max(widest, x);
            from += int(part.size()) + 1;
        }
    }
    return std::ceil(widest) + 1;
}

void LegalParagraphItem::paint(QPainter &painter, QPointF at) const
{
    painter.setPen(textColorOf(m_style));
    for (const auto &seg : m_segments) {
        if (seg->box)
            seg->box->paint(painter, at + seg->boxPos);
        else
            seg->layout->draw(&painter, at);
    }
}

QString LegalParagraphItem::linkAt(QPointF point) const
{
    for (const auto &seg : m_segments) {
        if (seg->box) {
            const QRectF rect(seg->boxPos, seg->box->size);
            if (rect.contains(point))
                return seg->box->linkAt(point - seg->boxPos);
            continue;
        }
        if (seg->links.empty())
            continue;
        for (int i = 0; i < seg->layout->lineCount(); ++i) {
            const QTextLine line = seg->layout->lineAt(i);
            if (!line.naturalTextRect().contains(point))
                continue;
            const int cursor = line.xToCursor(point.x(), QTextLine::CursorOnCharacter);
            for (const auto &link : seg->links)
                if (cursor >= link.from && cursor < link.to)
                    return link.target;
        }
    }
    return {};
}

QString LegalParagraphItem::plainText() const
{
    QString out;
    for (const auto &seg : m_segments)
        out += seg->box ? seg->box->plainText() : QString(seg->layout->text()).replace(QChar::LineSeparator, QLatin1Char('\n'));
    return out;
}

// ---------------------------------------------------------------- column

void LegalColumnItem::add(LegalItemPtr item, qreal gapBefore) { m_children.push_back({std::move(item), gapBefore, 0}); }

QSizeF LegalColumnItem::layout(qreal width)
{
    qreal y = 0;
    qreal widest = 0;
    for (Child &c : m_children) {
        y += c.gapBefore;
        c.y = y;
        const qreal w = shrinkToContent ? std::min(c.item->maxContentWidth(), width) : width;
        const QSizeF s = c.item->layout(w);
        widest = std::max(widest, s.width());
        y += s.height();
    }
    return size = QSizeF(shrinkToContent ? widest : width, y);
}

qreal LegalColumnItem::maxContentWidth() const
{
    qreal widest = 0;
    for (const Child &c : m_children)
        widest = std::max(widest, c.item->maxContentWidth());
    return widest;
}

void LegalColumnItem::paint(QPainter &painter, QPointF at) const
{
    const QRectF clip = painter.clipBoundingRect();
    const bool clipped = painter.hasClipping() && !clip.isEmpty();
    for (const Child &c : m_children) {
        const QPointF pos = at + QPointF(0, c.y);
        // Only what the exposed area shows is painted (long texts).
        if (clipped && (pos.y() > clip.bottom() + 200 || pos.y() + c.item->size.height() < clip.top() - 200))
            continue;
        c.item->paint(painter, pos);
    }
}

QString LegalColumnItem::linkAt(QPointF point) const
{
    for (const Child &c : m_children)
        if (point.y() >= c.y && point.y() < c.y + c.item->size.height())
            return c.item->linkAt(point - QPointF(0, c.y));
    return {};
}

void LegalColumnItem::collectAnchors(QPointF at, QHash<QString, qreal> &out) const
{
    LegalItem::collectAnchors(at, out);
    for (const Child &c : m_children)
        c.item->collectAnchors(at + QPointF(0, c.y), out);
}

QString LegalColumnItem::plainText() const
{
    QStringList parts;
    for (const Child &c : m_children)
        parts << c.item->plainText();
    return parts.join(QLatin1Char('\n'));
}

// ---------------------------------------------------------------- box

LegalBoxItem::LegalBoxItem(LegalItemPtr child)
    : m_child(std::move(child))
{
}

QSizeF LegalBoxItem::layout(qreal outerWidth)
{
    const qreal avail = std::max<qreal>(0, outerWidth - marginLeft - marginRight);
    const qreal horizontal = padding.left + padding.right + borderWidth(1) + borderWidth(3);
    const qreal vertical = padding.top + padding.bottom + borderWidth(0) + borderWidth(2);
    qreal boxWidth = avail;
    if (width)
        boxWidth = *width;
    else if (shrinkWrap)
        boxWidth = m_child->maxContentWidth() + horizontal;
    if (maxWidth)
        boxWidth = std::min(boxWidth, *maxWidth);
    if (minWidth)
        boxWidth = std::max(boxWidth, *minWidth);
    boxWidth = std::min(boxWidth, avail);
    const qreal inner = std::max<qreal>(0, boxWidth - horizontal);
    const QSizeF childSize = m_child->layout(centreContent ? std::min(inner, m_child->maxContentWidth()) : inner);
    qreal boxHeight = childSize.height() + vertical;
    if (height)
        boxHeight = *height;
    if (minHeight)
        boxHeight = std::max(boxHeight, *minHeight);
    qreal left = marginLeft;
    if (placement == Placement::Center)
        left += (avail - boxWidth) / 2;
    else if (placement == Placement::Right)
        left += avail - boxWidth;
    m_boxRect = QRectF(left, 0, boxWidth, boxHeight);
    QPointF childPos(left + borderWidth(3) + padding.left, borderWidth(0) + padding.top);
    if (centreContent) {
        childPos.rx() += std::max<qreal>(0, (inner - childSize.width()) / 2);
        childPos.ry() += std::max<qreal>(0, (boxHeight - vertical - childSize.height()) / 2);
    }
    m_childPos = childPos;
    return size = QSizeF(shrinkWrap ? boxWidth + marginLeft + marginRight : outerWidth, boxHeight);
}

qreal LegalBoxItem::maxContentWidth() const
{
    qreal w = width.value_or(m_child->maxContentWidth() + padding.left + padding.right + borderWidth(1) + borderWidth(3));
    if (maxWidth)
        w = std::min(w, *maxWidth);
    if (minWidth)
        w = std::max(w, *minWidth);
    return w + marginLeft + marginRight;
}

void LegalBoxItem::paint(QPainter &painter, QPointF at) const
{
    const QRectF box = m_boxRect.translated(at);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Shadows, the first listed on top; the blur is approximated by a few
    // widening layers of falling opacity.
    for (auto it = shadows.crbegin(); it != shadows.crend(); ++it) {
        const QRectF base = box.translated(it->offset).adjusted(-it->spread, -it->spread, it->spread, it->spread);
        const int steps = it->blur > 0 ? 4 : 1;
        for (int i = steps; i >= 1; --i) {
            const qreal grow = it->blur * i / steps / 2;
            QColor c = it->color;
            c.setAlphaF(c.alphaF() / float(steps));
            painter.fillPath(roundedPath(base.adjusted(-grow, -grow, grow, grow), radius + grow), c);
        }
    }
    const QPainterPath shape = roundedPath(box, radius);
    if (gradient) {
        const QPointF centre = box.center();
        const auto point = [&](QPointF p) { return centre + QPointF(p.x() * box.width() / 2, p.y() * box.height() / 2); };
        QGradientStops stops;
        for (int i = 0; i < gradient->colors.size(); ++i) {
            const qreal at = gradient->stops.isEmpty() ? qreal(i) / std::max<qsizetype>(1, gradient->colors.size() - 1)
                                                       : std::clamp<qreal>(gradient->stops[i], 0, 1);
            stops.append({at, gradient->colors[i]});
        }
        if (gradient->radial) {
            QRadialGradient g(centre, std::min(box.width(), box.height()) / 2);
            g.setStops(stops);
            painter.fillPath(shape, g);
        } else {
            QLinearGradient g(point(gradient->begin()), point(gradient->end()));
            g.setStops(stops);
            painter.fillPath(shape, g);
        }
    } else if (background) {
        painter.fillPath(shape, *background);
    }
    const bool uniform = borders[0] == borders[1] && borders[1] == borders[2] && borders[2] == borders[3];
    if (uniform && borders[0].drawn()) {
        const qreal w = borders[0].width;
        painter.setPen(QPen(borders[0].color, w));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(roundedPath(box.adjusted(w / 2, w / 2, -w / 2, -w / 2), std::max<qreal>(0, radius - w / 2)));
    } else if (!uniform) {
        painter.save();
        if (radius > 0)
            painter.setClipPath(shape, Qt::IntersectClip);
        const auto side = [&](const legal_css::BorderSide &b, QRectF r) {
            if (b.drawn())
                painter.fillRect(r, b.color);
        };
        side(borders[0], QRectF(box.left(), box.top(), box.width(), borders[0].width));
        side(borders[1], QRectF(box.right() - borders[1].width, box.top(), borders[1].width, box.height()));
        side(borders[2], QRectF(box.left(), box.bottom() - borders[2].width, box.width(), borders[2].width));
        side(borders[3], QRectF(box.left(), box.top(), borders[3].width, box.height()));
        painter.restore();
    }
    painter.restore();
    const bool clipChild = height.has_value() || radius > 0;
    if (clipChild) {
        painter.save();
        painter.setClipPath(shape, Qt::IntersectClip);
    }
    m_child->paint(painter, at + m_childPos);
    if (clipChild)
        painter.restore();
}

QString LegalBoxItem::linkAt(QPointF point) const
{
    if (!QRectF(m_childPos, m_child->size).contains(point))
        return {};
    return m_child->linkAt(point - m_childPos);
}

void LegalBoxItem::collectAnchors(QPointF at, QHash<QString, qreal> &out) const
{
    LegalItem::collectAnchors(at, out);
    m_child->collectAnchors(at + m_childPos, out);
}

QString LegalBoxItem::plainText() const { return m_child->plainText(); }

void LegalRuleItem::paint(QPainter &painter, QPointF at) const
{
    painter.fillRect(QRectF(at, size), m_color);
}

// ---------------------------------------------------------------- flex

void LegalFlexItem::add(LegalItemPtr item, Fit fit, qreal fixedWidth)
{
    m_children.push_back({std::move(item), fit, fixedWidth, {}});
}

QSizeF LegalFlexItem::layout(qreal width)
{
    const int n = int(m_children.size());
    if (n == 0)
        return size = {width, 0};
    const auto crossOffset = [&](qreal room) {
        switch (cross) {
        case Cross::Center: return room / 2;
        case Cross::End: return room;
        default: return qreal(0);
        }
    };
    if (column) {
        qreal y = 0;
        for (int i = 0; i < n; ++i) {
            Child &c = m_children[size_t(i)];
            if (i > 0 && rowGap > 0)
                y += rowGap;
            const qreal w = cross == Cross::Stretch ? width : std::min(c.item->maxContentWidth(), width);
            const QSizeF s = c.item->layout(w);
            c.pos = QPointF(crossOffset(width - s.width()), y);
            y += s.height();
        }
        return size = {width, y};
    }
    const qreal gaps = columnGap > 0 ? columnGap * (n - 1) : 0;
    std::vector<qreal> widths(size_t(n), 0);
    qreal used = 0;
    int flexCount = 0;
    for (int i = 0; i < n; ++i) {
        const Child &c = m_children[size_t(i)];
        if (c.fit == Fit::Fixed)
            widths[size_t(i)] = c.fixedWidth;
        else if (c.fit == Fit::Natural)
            widths[size_t(i)] = std::min(c.item->maxContentWidth(), std::max<qreal>(0, width - gaps - used));
        else
            ++flexCount;
        used += widths[size_t(i)];
    }
    const qreal free = std::max<qreal>(0, width - gaps - used);
    const qreal share = flexCount > 0 ? free / flexCount : 0;
    for (int i = 0; i < n; ++i) {
        const Child &c = m_children[size_t(i)];
        if (c.fit == Fit::Expanded)
            widths[size_t(i)] = share;
        else if (c.fit == Fit::Flexible)
            widths[size_t(i)] = std::min(c.item->maxContentWidth(), share);
    }
    qreal rowHeight = 0;
    qreal total = gaps;
    for (int i = 0; i < n; ++i) {
        const QSizeF s = m_children[size_t(i)].item->layout(widths[size_t(i)]);
        widths[size_t(i)] = s.width();
        total += s.width();
        rowHeight = std::max(rowHeight, s.height());
    }
    const qreal leftover = std::max<qreal>(0, width - total);
    qreal x = 0;
    qreal between = columnGap > 0 ? columnGap : 0;
    switch (main) {
    case Main::Center: x = leftover / 2; break;
    case Main::End: x = leftover; break;
    case Main::SpaceBetween: between += n > 1 ? leftover / (n - 1) : 0; break;
    case Main::SpaceAround: x = leftover / n / 2; between += leftover / n; break;
    case Main::SpaceEvenly: x = leftover / (n + 1); between += leftover / (n + 1); break;
    default: break;
    }
    for (int i = 0; i < n; ++i) {
        Child &c = m_children[size_t(i)];
        c.pos = QPointF(x, crossOffset(rowHeight - c.item->size.height()));
        x += widths[size_t(i)] + between;
    }
    return size = {width, rowHeight};
}

qreal LegalFlexItem::maxContentWidth() const
{
    qreal sum = 0;
    qreal widest = 0;
    for (const Child &c : m_children) {
        const qreal w = c.fit == Fit::Fixed ? c.fixedWidth : c.item->maxContentWidth();
        sum += w;
        widest = std::max(widest, w);
    }
    if (column)
        return widest;
    return sum + (m_children.empty() ? 0 : columnGap * qreal(m_children.size() - 1));
}

void LegalFlexItem::paint(QPainter &painter, QPointF at) const
{
    for (const Child &c : m_children)
        c.item->paint(painter, at + c.pos);
}

QString LegalFlexItem::linkAt(QPointF point) const
{
    for (const Child &c : m_children)
        if (QRectF(c.pos, c.item->size).contains(point))
            return c.item->linkAt(point - c.pos);
    return {};
}

void LegalFlexItem::collectAnchors(QPointF at, QHash<QString, qreal> &out) const
{
    LegalItem::collectAnchors(at, out);
    for (const Child &c : m_children)
        c.item->collectAnchors(at + c.pos, out);
}

QString LegalFlexItem::plainText() const
{
    QStringList parts;
    for (const Child &c : m_children)
        parts << c.item->plainText();
    return parts.join(column ? QLatin1Char('\n') : QLatin1Char(' '));
}

// ---------------------------------------------------------------- table

QSizeF LegalTableItem::layout(qreal width)
{
    m_rowTops.clear();
    const qreal cellWidth = columns > 0 ? width / columns : 0;
    qreal y = 0;
    for (Row &row : rows) {
        m_rowTops.push_back(y);
        qreal h = 0;
        for (auto &cell : row.cells)
            if (cell)
                h = std::max(h, cell->layout(cellWidth).height());
        y += h;
    }
    m_rowTops.push_back(y);
    return size = {width, y};
}

qreal LegalTableItem::maxContentWidth() const
{
    qreal widest = 0;
    for (const Row &row : rows)
        for (const auto &cell : row.cells)
            if (cell)
                widest = std::max(widest, cell->maxContentWidth());
    return widest * columns;
}

void LegalTableItem::paint(QPainter &painter, QPointF at) const
{
    const qreal cellWidth = columns > 0 ? size.width() / columns : 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const Row &row = rows[r];
        const QRectF rect(at.x(), at.y() + m_rowTops[r], size.width(), m_rowTops[r + 1] - m_rowTops[r]);
        if (row.background)
            painter.fillRect(rect, *row.background);
        for (size_t c = 0; c < row.cells.size(); ++c)
            if (row.cells[c])
                row.cells[c]->paint(painter, QPointF(rect.left() + cellWidth * qreal(c), rect.top()));
        if (row.bottom.drawn())
            painter.fillRect(QRectF(rect.left(), rect.bottom() - row.bottom.width, rect.width(), row.bottom.width),
                             row.bottom.color);
    }
    if (gridWidth > 0) {
        painter.save();
        painter.setPen(QPen(gridColor, gridWidth));
        const qreal half = gridWidth / 2;
        painter.drawRect(QRectF(at, size).adjusted(half, half, -half, -half));
        for (int c = 1; c < columns; ++c)
            painter.drawLine(QPointF(at.x() + cellWidth * c, at.y()), QPointF(at.x() + cellWidth * c, at.y() + size.height()));
        for (size_t r = 1; r + 1 < m_rowTops.size(); ++r)
            painter.drawLine(QPointF(at.x(), at.y() + m_rowTops[r]), QPointF(at.x() + size.width(), at.y() + m_rowTops[r]));
        painter.restore();
    }
}

QString LegalTableItem::linkAt(QPointF point) const
{
    const qreal cellWidth = columns > 0 ? size.width() / columns : 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (point.y() < m_rowTops[r] || point.y() >= m_rowTops[r + 1] || cellWidth <= 0)
            continue;
        const size_t c = size_t(point.x() / cellWidth);
        if (c < rows[r].cells.size() && rows[r].cells[c])
            return rows[r].cells[c]->linkAt(point - QPointF(cellWidth * qreal(c), m_rowTops[r]));
    }
    return {};
}

void LegalTableItem::collectAnchors(QPointF at, QHash<QString, qreal> &out) const
{
    LegalItem::collectAnchors(at, out);
    const qreal cellWidth = columns > 0 ? size.width() / columns : 0;
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].cells.size(); ++c)
            if (rows[r].cells[c])
                rows[r].cells[c]->collectAnchors(at + QPointF(cellWidth * qreal(c), m_rowTops[r]), out);
}

QString LegalTableItem::plainText() const
{
    QStringList lines;
    for (const Row &row : rows) {
        QStringList cells;
        for (const auto &cell : row.cells)
            cells << (cell ? cell->plainText() : QString());
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

// ---------------------------------------------------------------- list item

LegalListItem::LegalListItem(QString marker, LegalTextStyle markerStyle, qreal slotHeight, qreal gap, LegalItemPtr body)
    : m_marker(std::move(marker))
    , m_markerStyle(std::move(markerStyle))
    , m_slotHeight(slotHeight)
    , m_gap(gap)
    , m_body(std::move(body))
{
    m_markerStyle.decoration = 0;
    m_markerStyle.background.reset();
}

QSizeF LegalListItem::layout(qreal width)
{
    const QSizeF body = m_body->layout(width);
    return size = {width, std::max(body.height(), m_slotHeight)};
}

void LegalListItem::paint(QPainter &painter, QPointF at) const
{
    painter.save();
    painter.setFont(m_markerStyle.font());
    painter.setPen(textColorOf(m_markerStyle));
    const qreal area = 96;
    painter.drawText(QRectF(at.x() - area, at.y(), area - m_gap, m_slotHeight), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     m_marker);
    painter.restore();
    m_body->paint(painter, at);
}

void LegalListItem::collectAnchors(QPointF at, QHash<QString, qreal> &out) const
{
    LegalItem::collectAnchors(at, out);
    m_body->collectAnchors(at, out);
}

} // namespace pv
