#include "offline/export/pdf_blocks.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace pv::localpdf {

namespace {

QFont fontOf(const TextStyle &s, double scale)
{
    QFont f(s.family);
    f.setWeight(QFont::Weight(s.weight));
    f.setPointSizeF(std::max(0.5, s.pt * scale));
    if (s.letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, s.letterSpacing * scale);
    f.setUnderline(s.underline);
    f.setKerning(true);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

struct Prepared
{
    QString text;
    QList<QTextLayout::FormatRange> formats;
    QFont font;
    QColor colour;
};

Prepared prepare(const std::vector<TextRun> &runs, double scale)
{
    Prepared p;
    for (const TextRun &r : runs) {
        QTextLayout::FormatRange range;
        range.start = int(p.text.size());
        range.length = int(r.text.size());
        range.format.setFont(fontOf(r.style, scale));
        range.format.setForeground(r.style.color);
        p.formats.push_back(range);
        p.text += r.text;
    }
    if (!runs.empty()) {
        p.font = fontOf(runs.front().style, scale);
        p.colour = runs.front().style.color;
    }
    // Line feeds become line separators so that QTextLayout breaks there.
    p.text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return p;
}

// Lays out the text in `width`; returns the height, and the widest line.
double layoutText(QTextLayout &layout, double width, double *widest = nullptr)
{
    layout.beginLayout();
    double y = 0;
    double maxWidth = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
        maxWidth = std::max(maxWidth, line.naturalTextWidth());
    }
    layout.endLayout();
    if (widest)
        *widest = maxWidth;
    return y;
}

class TextBlock final : public Block
{
public:
    TextBlock(const QPaintDevice *device, std::vector<TextRun> runs, Qt::Alignment align, bool shrink)
        : m_device(device), m_runs(std::move(runs)), m_align(align), m_shrink(shrink)
    {
    }

    double naturalWidth() const override
    {
        if (m_runs.empty())
            return 0;
        const Prepared p = prepare(m_runs, 1);
        QTextLayout layout(p.text, p.font, const_cast<QPaintDevice *>(m_device));
        layout.setFormats(p.formats);
        double widest = 0;
        layoutText(layout, 1e6, &widest);
        return std::ceil(widest * 100) / 100 + 0.01;
    }

    double height(double width) const override
    {
        if (m_runs.empty())
            return 0;
        const Prepared p = prepare(m_runs, scaleFor(width));
        QTextLayout layout(p.text, p.font, const_cast<QPaintDevice *>(m_device));
        layout.setFormats(p.formats);
        return layoutText(layout, m_shrink ? 1e6 : width);
    }

    void draw(PageOps &ops, double x, double y, double width) const override
    {
        if (m_runs.empty())
            return;
        const Prepared p = prepare(m_runs, scaleFor(width));
        DrawOp op;
        op.kind = DrawOp::Kind::text;
        op.rect = QRectF(x, y, width, height(width));
        op.text = p.text;
        op.formats = p.formats;
        op.font = p.font;
        op.color = p.colour;
        op.option = QTextOption(m_align);
        op.option.setWrapMode(m_shrink ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
        ops.push_back(op);
    }

private:
    double scaleFor(double width) const
    {
        if (!m_shrink)
            return 1;
        const double natural = naturalWidth();
        return natural > width && natural > 0 ? width / natural : 1;
    }

    const QPaintDevice *m_device;
    std::vector<TextRun> m_runs;
    Qt::Alignment m_align;
    bool m_shrink;
};

class GapBlock final : public Block
{
public:
    explicit GapBlock(double h) : m_h(h) {}
    double height(double) const override { return m_h; }
    void draw(PageOps &, double, double, double) const override {}

private:
    double m_h;
};

class ColumnBlock final : public Block
{
public:
    explicit ColumnBlock(std::vector<BlockPtr> children) : m_children(std::move(children)) {}
    double height(double w) const override
    {
        double h = 0;
        for (const BlockPtr &c : m_children)
            h += c->height(w);
        return h;
    }
    double naturalWidth() const override
    {
        double n = 0;
        for (const BlockPtr &c : m_children)
            n = std::max(n, c->naturalWidth());
        return n;
    }
    void draw(PageOps &ops, double x, double y, double w) const override
    {
        for (const BlockPtr &c : m_children) {
            c->draw(ops, x, y, w);
            y += c->height(w);
        }
    }

private:
    std::vector<BlockPtr> m_children;
};

class RuleBlock final : public Block
{
public:
    RuleBlock(double t, QColor c) : m_t(t), m_c(c) {}
    double height(double) const override { return m_t; }
    void draw(PageOps &ops, double x, double y, double w) const override
    {
        DrawOp op;
        op.kind = DrawOp::Kind::box;
        op.rect = QRectF(x, y, w, m_t);
        op.fill = m_c;
        ops.push_back(op);
    }

private:
    double m_t;
    QColor m_c;
};

class ImageBlock final : public Block
{
public:
    ImageBlock(QImage image, double band) : m_image(std::move(image)), m_band(band) {}
    double height(double) const override { return m_band; }
    void draw(PageOps &ops, double x, double y, double w) const override
    {
        if (m_image.isNull() || m_image.width() == 0 || m_image.height() == 0)
            return;
        const double scale = std::min(w / m_image.width(), m_band / m_image.height());
        DrawOp op;
        op.kind = DrawOp::Kind::image;
        op.rect = QRectF(x, y + (m_band - m_image.height() * scale) / 2, m_image.width() * scale,
                         m_image.height() * scale);
        op.image = m_image;
        ops.push_back(op);
    }

private:
    QImage m_image;
    double m_band;
};

class ModulesBlock final : public Block
{
public:
    ModulesBlock(std::vector<std::vector<bool>> m, double side) : m_matrix(std::move(m)), m_side(side) {}
    double height(double) const override { return m_side; }
    double naturalWidth() const override { return m_side; }
    void draw(PageOps &ops, double x, double y, double w) const override
    {
        if (m_matrix.empty())
            return;
        const double side = std::min(w, m_side);
        const double cell = side / double(m_matrix.size());
        DrawOp op;
        op.kind = DrawOp::Kind::modules;
        op.color = Qt::black;
        const double left = x + (w - side) / 2;
        for (size_t r = 0; r < m_matrix.size(); ++r) {
            // One rectangle per run of dark modules keeps the page small.
            size_t c = 0;
            while (c < m_matrix[r].size()) {
                if (!m_matrix[r][c]) {
                    ++c;
                    continue;
                }
                size_t end = c;
                while (end < m_matrix[r].size() && m_matrix[r][end])
                    ++end;
                op.modules.emplace_back(left + double(c) * cell, y + double(r) * cell, double(end - c) * cell, cell);
                c = end;
            }
        }
        ops.push_back(op);
    }

private:
    std::vector<std::vector<bool>> m_matrix;
    double m_side;
};

class BarsBlock final : public Block
{
public:
    BarsBlock(std::vector<bool> bars, double w, double h) : m_bars(std::move(bars)), m_w(w), m_h(h) {}
    double height(double) const override { return m_h; }
    double naturalWidth() const override { return m_w; }
    void draw(PageOps &ops, double x, double y, double w) const override
    {
        if (m_bars.empty())
            return;
        const double unit = std::min(w, m_w) / double(m_bars.size());
        DrawOp op;
        op.kind = DrawOp::Kind::modules;
        op.color = Qt::black;
        for (size_t i = 0; i < m_bars.size(); ++i)
            if (m_bars[i])
                op.modules.emplace_back(x + double(i) * unit, y, unit, m_h);
        ops.push_back(op);
    }

private:
    std::vector<bool> m_bars;
    double m_w, m_h;
};

class RotatedTextBlock final : public Block
{
public:
    RotatedTextBlock(const QPaintDevice *device, TextRun run, double degrees, double w, double h)
        : m_device(device), m_run(std::move(run)), m_degrees(degrees), m_w(w), m_h(h)
    {
    }
    double height(double) const override { return m_h; }
    void draw(PageOps &ops, double x, double y, double) const override
    {
        DrawOp op;
        op.kind = DrawOp::Kind::text;
        const Prepared p = prepare({m_run}, 1);
        op.text = p.text;
        op.formats = p.formats;
        op.font = p.font;
        op.color = p.colour;
        op.option = QTextOption(Qt::AlignHCenter);
        op.option.setWrapMode(QTextOption::NoWrap);
        op.rotation = m_degrees;
        op.rect = QRectF(x, y, m_w, m_h);
        Q_UNUSED(m_device);
        ops.push_back(op);
    }

private:
    const QPaintDevice *m_device;
    TextRun m_run;
    double m_degrees, m_w, m_h;
};

class BoxBlock final : public Block
{
public:
    BoxBlock(BlockPtr child, BoxStyle s) : m_child(std::move(child)), m_s(std::move(s)) {}

    double innerWidth(double w) const { return std::max(0.0, w - m_s.padding.left() - m_s.padding.right()); }
    double height(double w) const override
    {
        if (m_s.fixedHeight)
            return *m_s.fixedHeight;
        const double inner = m_child ? m_child->height(innerWidth(outer(w))) : 0;
        return inner + m_s.padding.top() + m_s.padding.bottom() + (m_s.bottomRule ? m_s.bottomRuleWidth : 0);
    }
    double naturalWidth() const override
    {
        if (m_s.fixedWidth)
            return *m_s.fixedWidth;
        return m_child ? m_child->naturalWidth() + m_s.padding.left() + m_s.padding.right() : 0;
    }
    void draw(PageOps &ops, double x, double y, double w) const override
    {
        w = outer(w);
        const double h = height(w);
        if (m_s.fill || m_s.border) {
            DrawOp op;
            op.kind = DrawOp::Kind::box;
            op.rect = QRectF(x, y, w, h - (m_s.bottomRule ? m_s.bottomRuleWidth : 0));
            op.fill = m_s.fill;
            op.stroke = m_s.border;
            op.strokeWidth = m_s.borderWidth;
            op.radius = m_s.radius;
            op.topCornersOnly = m_s.topCornersOnly;
            ops.push_back(op);
        }
        if (m_s.bottomRule) {
            DrawOp op;
            op.kind = DrawOp::Kind::box;
            op.rect = QRectF(x, y + h - m_s.bottomRuleWidth, w, m_s.bottomRuleWidth);
            op.fill = m_s.bottomRule;
            ops.push_back(op);
        }
        if (!m_child)
            return;
        const double iw = innerWidth(w);
        const double ch = m_child->height(iw);
        const double room = h - m_s.padding.top() - m_s.padding.bottom() - (m_s.bottomRule ? m_s.bottomRuleWidth : 0);
        double cy = y + m_s.padding.top();
        if (m_s.childAlign & Qt::AlignVCenter)
            cy += (room - ch) / 2;
        else if (m_s.childAlign & Qt::AlignBottom)
            cy += room - ch;
        m_child->draw(ops, x + m_s.padding.left(), cy, iw);
    }

private:
    double outer(double w) const { return m_s.fixedWidth ? std::min(w, *m_s.fixedWidth) : w; }

    BlockPtr m_child;
    BoxStyle m_s;
};

class RowBlock final : public Block
{
public:
    RowBlock(std::vector<RowItem> items, Qt::Alignment valign) : m_items(std::move(items)), m_valign(valign) {}

    std::vector<double> widths(double w) const
    {
        std::vector<double> out(m_items.size(), 0);
        double used = 0, weights = 0;
        for (size_t i = 0; i < m_items.size(); ++i) {
            const RowItem &it = m_items[i];
            if (it.fixed >= 0)
                out[i] = it.fixed;
            else if (it.natural)
                out[i] = it.block ? it.block->naturalWidth() + it.rightGap : it.rightGap;
            else
                weights += it.weight;
            used += out[i];
        }
        const double free = std::max(0.0, w - used);
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].fixed < 0 && !m_items[i].natural)
                out[i] = weights > 0 ? free * m_items[i].weight / weights : 0;
        // A natural item wider than the row takes what is left.
        for (size_t i = 0; i < m_items.size(); ++i)
            out[i] = std::min(out[i], w);
        return out;
    }
    double height(double w) const override
    {
        const auto ws = widths(w);
        double h = 0;
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].block)
                h = std::max(h, m_items[i].block->height(std::max(0.0, ws[i] - m_items[i].rightGap)));
        return h;
    }
    double naturalWidth() const override
    {
        double n = 0;
        for (const RowItem &it : m_items)
            n += it.fixed >= 0 ? it.fixed : (it.block ? it.block->naturalWidth() : 0) + it.rightGap;
        return n;
    }
    void draw(PageOps &ops, double x, double y, double w) const override
    {
        const auto ws = widths(w);
        const double h = height(w);
        double cx = x;
        for (size_t i = 0; i < m_items.size(); ++i) {
            const RowItem &it = m_items[i];
            const double iw = std::max(0.0, ws[i] - it.rightGap);
            if (it.block) {
                const double ih = it.block->height(iw);
                double cy = y;
                if (m_valign & Qt::AlignVCenter)
                    cy += (h - ih) / 2;
                else if (m_valign & Qt::AlignBottom)
                    cy += h - ih;
                it.block->draw(ops, cx, cy, iw);
            }
            cx += ws[i];
        }
    }

private:
    std::vector<RowItem> m_items;
    Qt::Alignment m_valign;
};

class Pager
{
public:
    explicit Pager(const PageFrame &f) : m_frame(f) { newPage(); }

    double top() const { return m_frame.margins.top(); }
    double bottom() const { return m_frame.page.height() - m_frame.margins.bottom() - m_frame.footerHeight; }
    double width() const { return m_frame.page.width() - m_frame.margins.left() - m_frame.margins.right(); }
    double x() const { return m_frame.margins.left(); }
    bool pageEmpty() const { return m_y <= top(); }

    void newPage()
    {
        m_pages.emplace_back();
        m_y = top();
    }

    // Places a block, moving it to a fresh page when it does not fit; one
    // taller than a page is clipped at the page's foot.
    void place(const BlockPtr &b, const BlockPtr &repeatHead = nullptr)
    {
        const double h = b->height(width());
        if (m_y + h > bottom() + 0.01 && !pageEmpty()) {
            newPage();
            if (repeatHead)
                place(repeatHead);
        }
        const bool clip = m_y + h > bottom() + 0.01;
        if (clip) {
            DrawOp on;
            on.kind = DrawOp::Kind::clipOn;
            on.rect = QRectF(x(), m_y, width(), bottom() - m_y);
            m_pages.back().push_back(on);
        }
        b->draw(m_pages.back(), x(), m_y, width());
        if (clip) {
            DrawOp off;
            off.kind = DrawOp::Kind::clipOff;
            m_pages.back().push_back(off);
            m_y = bottom();
        } else {
            m_y += h;
        }
    }

    std::vector<PageOps> take() { return std::move(m_pages); }

private:
    PageFrame m_frame;
    std::vector<PageOps> m_pages;
    double m_y = 0;
};

} // namespace

BlockPtr textBlock(const QPaintDevice *device, std::vector<TextRun> runs, Qt::Alignment align, bool shrink)
{
    return std::make_shared<TextBlock>(device, std::move(runs), align, shrink);
}
BlockPtr gap(double height) { return std::make_shared<GapBlock>(height); }
BlockPtr column(std::vector<BlockPtr> children) { return std::make_shared<ColumnBlock>(std::move(children)); }
BlockPtr rule(double thickness, const QColor &colour) { return std::make_shared<RuleBlock>(thickness, colour); }
BlockPtr imageBlock(const QImage &image, double band) { return std::make_shared<ImageBlock>(image, band); }
BlockPtr modulesBlock(std::vector<std::vector<bool>> matrix, double side)
{
    return std::make_shared<ModulesBlock>(std::move(matrix), side);
}
BlockPtr barsBlock(std::vector<bool> bars, double width, double height)
{
    return std::make_shared<BarsBlock>(std::move(bars), width, height);
}
BlockPtr rotatedText(const QPaintDevice *device, TextRun run, double degrees, double width, double height)
{
    return std::make_shared<RotatedTextBlock>(device, std::move(run), degrees, width, height);
}
BlockPtr box(BlockPtr child, BoxStyle style) { return std::make_shared<BoxBlock>(std::move(child), std::move(style)); }
BlockPtr row(std::vector<RowItem> items, Qt::Alignment valign)
{
    return std::make_shared<RowBlock>(std::move(items), valign);
}

std::vector<PageOps> flowPages(const std::vector<FlowItem> &flow, const PageFrame &frame)
{
    Pager pager(frame);
    for (const FlowItem &item : flow) {
        switch (item.kind) {
        case FlowItem::Kind::pageBreak:
            pager.newPage();
            break;
        case FlowItem::Kind::block:
            pager.place(item.block);
            break;
        case FlowItem::Kind::table: {
            // The head stays with its first row.
            pager.place(column({item.block, item.rows.empty() ? gap(0) : item.rows.front()}));
            for (size_t i = 1; i < item.rows.size(); ++i)
                pager.place(item.rows[i], item.block);
            break;
        }
        }
    }
    return pager.take();
}

void paintPage(QPainter &painter, const PageOps &ops, const QPaintDevice *device)
{
    for (const DrawOp &op : ops) {
        switch (op.kind) {
        case DrawOp::Kind::clipOn:
            painter.save();
            painter.setClipRect(op.rect);
            break;
        case DrawOp::Kind::clipOff:
            painter.restore();
            break;
        case DrawOp::Kind::box: {
            QPainterPath path;
            if (op.radius > 0 && op.topCornersOnly) {
                const QRectF r = op.rect;
                const double rad = std::min(op.radius, std::min(r.width(), r.height()) / 2);
                path.moveTo(r.left(), r.bottom());
                path.lineTo(r.left(), r.top() + rad);
                path.quadTo(r.left(), r.top(), r.left() + rad, r.top());
                path.lineTo(r.right() - rad, r.top());
                path.quadTo(r.right(), r.top(), r.right(), r.top() + rad);
                path.lineTo(r.right(), r.bottom());
                path.closeSubpath();
            } else if (op.radius > 0) {
                path.addRoundedRect(op.rect, op.radius, op.radius);
            } else {
                path.addRect(op.rect);
            }
            if (op.fill)
                painter.fillPath(path, *op.fill);
            if (op.stroke && op.strokeWidth > 0) {
                QPen pen(*op.stroke, op.strokeWidth);
                painter.strokePath(path, pen);
            }
            break;
        }
        case DrawOp::Kind::line:
            painter.setPen(QPen(op.color, op.strokeWidth));
            painter.drawLine(op.rect.topLeft(), op.rect.bottomRight());
            break;
        case DrawOp::Kind::image:
            painter.drawImage(op.rect, op.image);
            break;
        case DrawOp::Kind::modules:
            painter.setPen(Qt::NoPen);
            painter.setBrush(op.color);
            for (const QRectF &r : op.modules)
                painter.drawRect(r);
            painter.setBrush(Qt::NoBrush);
            break;
        case DrawOp::Kind::text: {
            QTextLayout layout(op.text, op.font, const_cast<QPaintDevice *>(device));
            const bool rotated = op.rotation != 0;
            const bool oneLine = rotated || op.option.wrapMode() == QTextOption::NoWrap;
            QTextOption option = op.option;
            if (oneLine)
                option.setAlignment(Qt::AlignLeft);
            layout.setTextOption(option);
            layout.setFormats(op.formats);
            double widest = 0;
            const double h = layoutText(layout, oneLine ? 1e6 : op.rect.width(), &widest);
            painter.setPen(op.color);
            if (rotated) {
                painter.save();
                painter.translate(op.rect.center());
                painter.rotate(-op.rotation);
                layout.draw(&painter, QPointF(-widest / 2, -h / 2));
                painter.restore();
            } else if (oneLine) {
                // Shrunk single lines: aligned within the rectangle by hand.
                double dx = 0;
                if (op.option.alignment() & Qt::AlignRight)
                    dx = op.rect.width() - widest;
                else if (op.option.alignment() & Qt::AlignHCenter)
                    dx = (op.rect.width() - widest) / 2;
                layout.draw(&painter, op.rect.topLeft() + QPointF(std::max(0.0, dx), 0));
            } else {
                layout.draw(&painter, op.rect.topLeft());
            }
            break;
        }
        }
    }
}

} // namespace pv::localpdf
