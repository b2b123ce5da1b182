#pragma once

#include "ui/components/icon.h"

#include <QLinearGradient>
#include <QList>
#include <QMargins>
#include <QWidget>
#include <functional>
#include <optional>

namespace pv {

class PvHover;

// The rounded surface shared by cards, panels and headers: fill, 1 px border
// (70 % in the light theme), soft shadow in the light theme only, and an
// inner content area. With `clip` the content is cut to the rounded shape and
// the border drawn over it.
class PvCardFrame : public QWidget
{
    Q_OBJECT
public:
    struct Look
    {
        qreal radius = 20;
        std::optional<QColor> color; // none: the theme's surface
        bool shadow = true;
        bool clip = false;
        bool border = true;
        qreal borderOpacityLight = 0.7;
        qreal borderOpacityDark = 1.0;
    };
    explicit PvCardFrame(Look look, QWidget *parent = nullptr);

    // The widget children go in; it fills the frame inside the shadow room.
    QWidget *content() const { return _content; }
    const Look &look() const { return _look; }
    void setLook(Look look);
    // Room kept around the surface for the shadow.
    QMargins shadowRoom() const;
    QRectF surfaceRect() const;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    Look _look;
    QWidget *_content;
    QWidget *_edge = nullptr;
};

struct PvCardOptions
{
    QString title; // French source texts
    QString subtitle;
    std::optional<PvIconData> icon;
    bool iconGradient = false;
    QWidget *leading = nullptr;
    QWidget *trailing = nullptr;
    QMargins padding{16, 16, 16, 16};
    qreal radius = 20;
    QMargins margin;
    std::optional<QColor> color;
    bool shadow = true;
    std::function<void()> onTap;
    bool clipContent = false;
    std::optional<qreal> height;
    bool headerDivider = true;
    QWidget *footer = nullptr;
};

// The header row of a card: icon box (or `leading`), title and subtitle, `trailing`.
class PvCardHeader : public QWidget
{
    Q_OBJECT
public:
    PvCardHeader(const QString &title, const QString &subtitle, std::optional<PvIconData> icon, bool iconGradient,
                 QWidget *leading, QWidget *trailing, QWidget *parent = nullptr);
};

// The plain card with an optional header and footer. The header shows only
// with a title, a leading or a trailing part.
class PvCard : public QWidget
{
    Q_OBJECT
public:
    PvCard(QWidget *child, PvCardOptions options = {}, QWidget *parent = nullptr);
    bool hasHeader() const { return _header != nullptr; }
    QWidget *header() const { return _header; }
    QWidget *body() const { return _body; }
    PvCardFrame *frame() const { return _frame; }

private:
    PvCardOptions _o;
    PvCardFrame *_frame;
    QWidget *_header = nullptr;
    QWidget *_body;
    PvHover *_hover = nullptr;
};

struct PvGradientCardOptions
{
    QLinearGradient gradient; // in object-bounding-box coordinates (0..1)
    QMargins padding{20, 20, 20, 20};
    qreal radius = 20;
    bool shadow = true;
    std::optional<qreal> height;
    std::function<void()> onTap;
    bool motion = false;
};

// A card on a coloured gradient; content defaults to white.
class PvGradientCard : public QWidget
{
    Q_OBJECT
public:
    PvGradientCard(QWidget *child, PvGradientCardOptions options, QWidget *parent = nullptr);
    const PvGradientCardOptions &options() const { return _o; }
    // Room kept around the card for its glow.
    QMargins shadowRoom() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    PvGradientCardOptions _o;
    PvHover *_hover = nullptr;
};

// A left-to-right or diagonal gradient in bounding-box coordinates.
QLinearGradient pvBoxGradient(const QList<QColor> &colors, bool diagonal = true, const QList<qreal> &stops = {});

struct PvKpiCardOptions
{
    PvIconData icon;
    QString label; // shown upper-cased and unchanged
    QString subtitle; // French source text
    QString value;
    std::optional<double> numericValue;
    std::function<QString(double)> formatter;
    QLinearGradient gradient;
    QString badge;
    std::optional<PvIconData> badgeIcon;
    QWidget *footer = nullptr;
    std::function<void()> onTap;
};

// A key figure on a gradient: icon, label, subtitle, the figure counting up,
// an optional badge and footer.
class PvKpiCard : public QWidget
{
    Q_OBJECT
public:
    explicit PvKpiCard(PvKpiCardOptions options, QWidget *parent = nullptr);
    const PvKpiCardOptions &options() const { return _o; }
    // The placeholder shown while the figures load.
    static QWidget *skeleton(const QLinearGradient &gradient, std::optional<qreal> height = std::nullopt);

private:
    PvKpiCardOptions _o;
};

// The default text of a counted figure: two decimals, a point, no grouping.
QString pvDefaultFigure(double value);

struct PvStatRow
{
    QString label;
    QString value;
    std::optional<PvIconData> icon;
    std::optional<QColor> color;
    std::optional<double> numericValue;
    std::function<QString(double)> formatter;
};

struct PvStatColumn
{
    PvIconData icon;
    QString label; // shown unchanged
    QString value;
    QList<PvStatRow> rows;
    std::optional<QColor> valueColor;
    QString sub;
    std::optional<double> numericValue;
    std::function<QString(double)> formatter;
    std::function<QWidget *()> pill;
};

// Cells per row of a stat block: floor(width / minimum), within 1..count; the
// rows in order, the last one possibly shorter.
QList<int> pvStatBlockRows(qreal width, qreal minColumnWidth, int count);

// The dashboard's band of figures on the indigo gradient, split into columns.
class PvStatBlock : public QWidget
{
    Q_OBJECT
public:
    PvStatBlock(QList<PvStatColumn> columns, qreal minColumnWidth = 230, QWidget *parent = nullptr);
    QList<int> rowsNow() const { return pvStatBlockRows(width(), _min, int(_columns.size())); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *) override;
    void paintEvent(QPaintEvent *) override;

private:
    void place();
    QList<PvStatColumn> _columns;
    qreal _min;
    QList<QWidget *> _cells;
};

// The placeholder of a four-column stat block.
class PvStatBlockSkeleton : public QWidget
{
    Q_OBJECT
public:
    explicit PvStatBlockSkeleton(QWidget *parent = nullptr);
    QList<int> rowsNow() const { return pvStatBlockRows(width(), 230, 4); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
};

} // namespace pv
