#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QTextLayout>
#include <QTextOption>
#include <memory>
#include <optional>
#include <vector>

class QPaintDevice;
class QPainter;

// A small block layout for the device-made PDF. The layout pass only measures
// and records draw operations per page (a display list), so the page count is
// known before the footers are drawn; painting replays the list.
namespace pv::localpdf {

struct TextStyle
{
    QString family;
    int weight = QFont::Normal;
    double pt = 7.5;
    QColor color;
    double letterSpacing = 0;
    bool underline = false;
};

struct TextRun
{
    QString text;
    TextStyle style;
};

struct DrawOp
{
    enum class Kind { text, box, line, image, modules, clipOn, clipOff };
    Kind kind = Kind::box;
    QRectF rect;
    // text
    QString text;
    QList<QTextLayout::FormatRange> formats;
    QFont font;
    QTextOption option;
    QColor color;
    double rotation = 0;
    // box and line
    std::optional<QColor> fill;
    std::optional<QColor> stroke;
    double strokeWidth = 0;
    double radius = 0;
    bool topCornersOnly = false;
    QImage image;
    std::vector<QRectF> modules;
};

using PageOps = std::vector<DrawOp>;

class Block
{
public:
    virtual ~Block() = default;
    virtual double height(double width) const = 0;
    virtual void draw(PageOps &ops, double x, double y, double width) const = 0;
    // The width the block asks for on one line; 0 when it fills what it gets.
    virtual double naturalWidth() const { return 0; }
};
using BlockPtr = std::shared_ptr<const Block>;

// Runs of styled text that wrap in the given width. `shrink` keeps the text on
// its natural width and scales it down (never up) when that is too wide.
BlockPtr textBlock(const QPaintDevice *device, std::vector<TextRun> runs, Qt::Alignment align = Qt::AlignLeft,
                   bool shrink = false);
BlockPtr gap(double height);
BlockPtr column(std::vector<BlockPtr> children);
BlockPtr rule(double thickness, const QColor &colour);
BlockPtr imageBlock(const QImage &image, double bandHeight);
// Square module matrix (QR code) drawn as vector rectangles, fitted in the box.
BlockPtr modulesBlock(std::vector<std::vector<bool>> matrix, double side);
// Bars of a linear barcode, fitted to width × height.
BlockPtr barsBlock(std::vector<bool> bars, double width, double height);
// Rotated text centred on its own rectangle (the watermark).
BlockPtr rotatedText(const QPaintDevice *device, TextRun run, double degrees, double width, double height);

struct BoxStyle
{
    QMarginsF padding;
    std::optional<QColor> fill;
    std::optional<QColor> border;
    double borderWidth = 0;
    double radius = 0;
    bool topCornersOnly = false;
    std::optional<QColor> bottomRule;
    double bottomRuleWidth = 0;
    std::optional<double> fixedHeight;
    std::optional<double> fixedWidth;
    Qt::Alignment childAlign = Qt::AlignTop;
};
BlockPtr box(BlockPtr child, BoxStyle style);

struct RowItem
{
    BlockPtr block;
    double weight = 0;        // share of the width left after fixed and natural items
    double fixed = -1;        // a fixed width when >= 0
    bool natural = false;     // the child's own width
    double rightGap = 0;      // space kept free on the item's right
};
BlockPtr row(std::vector<RowItem> items, Qt::Alignment valign = Qt::AlignTop);

struct FlowItem
{
    enum class Kind { block, table, pageBreak };
    Kind kind = Kind::block;
    BlockPtr block;                // block, or the table's head row
    std::vector<BlockPtr> rows;    // table rows
};

struct PageFrame
{
    QSizeF page;
    QMarginsF margins;
    double footerHeight = 0;
};

// Lays the flow out over as many pages as it needs. Tables break between rows
// and repeat their head; a block or row taller than a page sits alone on a
// page, clipped, so the layout always ends.
std::vector<PageOps> flowPages(const std::vector<FlowItem> &flow, const PageFrame &frame);

void paintPage(QPainter &painter, const PageOps &ops, const QPaintDevice *device);

} // namespace pv::localpdf
