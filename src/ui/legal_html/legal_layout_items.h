#pragma once

#include "ui/legal_html/legal_css.h"
#include "ui/legal_html/legal_html_style.h"

#include <QHash>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <variant>
#include <vector>

class QPainter;

namespace pv {

// One laid-out piece of a legal text. Items are built once per text and laid
// out again whenever the width changes; they paint themselves with QPainter.
class LegalItem
{
public:
    virtual ~LegalItem() = default;
    // Lays the item out in the given width; returns and keeps its size.
    virtual QSizeF layout(qreal width) = 0;
    // The width the item would take with unlimited room (no wrapping).
    virtual qreal maxContentWidth() const = 0;
    virtual void paint(QPainter &painter, QPointF at) const = 0;
    // The link target under a point of the item's own coordinates.
    virtual QString linkAt(QPointF) const { return {}; }
    // Top offsets of the keyed items inside, relative to `at`.
    virtual void collectAnchors(QPointF at, QHash<QString, qreal> &out) const;
    // The visible text, blocks separated by line breaks (tests and copies).
    virtual QString plainText() const { return {}; }

    QSizeF size;
    QString key;
};

using LegalItemPtr = std::unique_ptr<LegalItem>;

class LegalEmptyItem final : public LegalItem
{
public:
    QSizeF layout(qreal) override { return size = QSizeF(0, 0); }
    qreal maxContentWidth() const override { return 0; }
    void paint(QPainter &, QPointF) const override {}
};

// A styled run of text; `link` is the target when the run belongs to a link.
struct LegalTextSpan
{
    QString text;
    LegalTextStyle style;
    QString link;
};

// A paragraph of text spans and embedded boxes, wrapped to the width.
class LegalParagraphItem final : public LegalItem
{
public:
    using Piece = std::variant<LegalTextSpan, LegalItemPtr>;
    LegalParagraphItem(std::vector<Piece> pieces, LegalTextStyle style, Qt::Alignment align);
    ~LegalParagraphItem() override;

    QSizeF layout(qreal width) override;
    qreal maxContentWidth() const override;
    void paint(QPainter &painter, QPointF at) const override;
    QString linkAt(QPointF point) const override;
    QString plainText() const override;

private:
    struct Segment;
    struct Placed;
    std::vector<std::unique_ptr<Segment>> m_segments;
    std::vector<Placed> m_placed;
    LegalTextStyle m_style;
    Qt::Alignment m_align;
};

// Blocks one under the other at full width with fixed gaps before each.
class LegalColumnItem final : public LegalItem
{
public:
    void add(LegalItemPtr item, qreal gapBefore = 0);
    QSizeF layout(qreal width) override;
    qreal maxContentWidth() const override;
    void paint(QPainter &painter, QPointF at) const override;
    QString linkAt(QPointF point) const override;
    void collectAnchors(QPointF at, QHash<QString, qreal> &out) const override;
    QString plainText() const override;
    bool shrinkToContent = false; // children take their own width, aligned to the start

private:
    struct Child
    {
        LegalItemPtr item;
        qreal gapBefore = 0;
        qreal y = 0;
    };
    std::vector<Child> m_children;
};

// The box of an element: padding, background, borders, radius, shadows,
// sizes and horizontal placement.
class LegalBoxItem final : public LegalItem
{
public:
    enum class Placement { None, Left, Center, Right };
    explicit LegalBoxItem(LegalItemPtr child);

    QSizeF layout(qreal width) override;
    qreal maxContentWidth() const override;
    void paint(QPainter &painter, QPointF at) const override;
    QString linkAt(QPointF point) const override;
    void collectAnchors(QPointF at, QHash<QString, qreal> &out) const override;
    QString plainText() const override;

    legal_css::EdgeInsets padding;
    std::optional<QColor> background;
    std::optional<legal_css::Gradient> gradient;
    legal_css::BorderSide borders[4]; // top, right, bottom, left
    qreal radius = 0;
    QList<legal_css::BoxShadow> shadows;
    std::optional<qreal> width, height, minWidth, maxWidth, minHeight;
    bool centreContent = false;
    bool shrinkWrap = false; // an embedded box takes its content's width
    Placement placement = Placement::None;
    qreal marginLeft = 0;
    qreal marginRight = 0;

private:
    qreal borderWidth(int side) const { return borders[side].drawn() ? borders[side].width : 0; }
    LegalItemPtr m_child;
    QRectF m_boxRect;   // the decorated box inside the item
    QPointF m_childPos; // the child's position inside the item
};

// A horizontal rule: a bar of the full width.
class LegalRuleItem final : public LegalItem
{
public:
    LegalRuleItem(qreal thickness, QColor color) : m_thickness(thickness), m_color(color) {}
    QSizeF layout(qreal width) override { return size = {width, m_thickness}; }
    qreal maxContentWidth() const override { return 0; }
    void paint(QPainter &painter, QPointF at) const override;

private:
    qreal m_thickness;
    QColor m_color;
};

class LegalFlexItem final : public LegalItem
{
public:
    enum class Fit { Natural, Fixed, Flexible, Expanded };
    enum class Cross { Start, Center, End, Stretch };
    enum class Main { Start, Center, End, SpaceBetween, SpaceAround, SpaceEvenly };
    bool column = false;
    qreal rowGap = 0;
    qreal columnGap = 0;
    Cross cross = Cross::Start;
    Main main = Main::Start;

    void add(LegalItemPtr item, Fit fit = Fit::Natural, qreal fixedWidth = 0);
    QSizeF layout(qreal width) override;
    qreal maxContentWidth() const override;
    void paint(QPainter &painter, QPointF at) const override;
    QString linkAt(QPointF point) const override;
    void collectAnchors(QPointF at, QHash<QString, qreal> &out) const override;
    QString plainText() const override;

private:
    struct Child
    {
        LegalItemPtr item;
        Fit fit;
        qreal fixedWidth;
        QPointF pos;
    };
    std::vector<Child> m_children;
};

class LegalTableItem final : public LegalItem
{
public:
    struct Row
    {
        std::vector<LegalItemPtr> cells; // null: an empty place
        std::optional<QColor> background;
        legal_css::BorderSide bottom;
    };
    std::vector<Row> rows;
    int columns = 0;
    qreal gridWidth = 0;
    QColor gridColor;

    QSizeF layout(qreal width) override;
    qreal maxContentWidth() const override;
    void paint(QPainter &painter, QPointF at) const override;
    QString linkAt(QPointF point) const override;
    void collectAnchors(QPointF at, QHash<QString, qreal> &out) const override;
    QString plainText() const override;

private:
    std::vector<qreal> m_rowTops; // plus the bottom of the last row
};

// A list item whose marker hangs to the left of its body, centred on the
// first line.
class LegalListItem final : public LegalItem
{
public:
    LegalListItem(QString marker, LegalTextStyle markerStyle, qreal slotHeight, qreal gap, LegalItemPtr body);
    QSizeF layout(qreal width) override;
    qreal maxContentWidth() const override { return m_body->maxContentWidth(); }
    void paint(QPainter &painter, QPointF at) const override;
    QString linkAt(QPointF point) const override { return m_body->linkAt(point); }
    void collectAnchors(QPointF at, QHash<QString, qreal> &out) const override;
    QString plainText() const override { return m_marker + QLatin1Char(' ') + m_body->plainText(); }
    const QString &marker() const { return m_marker; }

private:
    QString m_marker;
    LegalTextStyle m_markerStyle;
    qreal m_slotHeight;
    qreal m_gap;
    LegalItemPtr m_body;
};

} // namespace pv
