#pragma once

#include "ui/components/icon.h"

#include <QColor>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

namespace pv {

struct PvTheme;
class PvKpiCard;

struct PvSummaryItem
{
    QString label; // shown unchanged
    PvIconData icon;
    QString value;
    std::optional<QColor> tint;
    std::optional<QColor> valueColor;
    QString sub;
    std::optional<double> numericValue;
    std::function<QString(double)> formatter;
    std::optional<double> delta; // percent against the previous period
    bool goodUp = true;
    std::optional<double> progress; // 0..1
    std::function<void()> onTap;
    bool selected = false;
    QString tooltip;
    std::function<QWidget *()> iconWidget;
};

struct PvSummaryTone
{
    // The colour with its lightness kept readable on the theme's surfaces.
    static QColor readable(const PvTheme &theme, const QColor &color);
    static QColor separator(const PvTheme &theme);
};

// The change pill of a figure.
struct PvDeltaLook
{
    enum class Tone { neutral, good, bad };
    Tone tone = Tone::neutral;
    QString text; // "+3,5 %", "−12 %"
    bool flat = true;
    std::optional<PvIconData> arrow;
};
PvDeltaLook pvDeltaLook(double delta, bool goodUp);
QColor pvDeltaColor(PvDeltaLook::Tone tone, bool dark);

// Geometry of the two looks for a width.
struct PvSummaryGrid
{
    int columns = 1;
    qreal tileWidth = 0;
};
PvSummaryGrid pvSummaryColoredGrid(qreal width, qreal minTileWidth, int count);
int pvSummaryStripColumns(qreal width, qreal minTileWidth, int count, bool compact);

struct PvSummaryCardsOptions
{
    bool compact = false;
    bool colored = false;
    bool loading = false;
    int skeletonCount = 4;
    qreal minTileWidth = 190;
};

// The row of key figures at the top of list and report screens: one panel
// split by thin lines, or one tinted card per figure.
class PvSummaryCards : public QWidget
{
    Q_OBJECT
public:
    PvSummaryCards(QList<PvSummaryItem> items, PvSummaryCardsOptions options = {}, QWidget *parent = nullptr);
    int tileCount() const;
    // Tiles per row at the current width (both looks).
    int columnsNow() const;
    QList<QWidget *> tiles() const { return _tiles; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *) override;
    void paintEvent(QPaintEvent *) override;

private:
    void place();
    int tileHeight() const;
    QList<PvSummaryItem> _items;
    PvSummaryCardsOptions _o;
    QList<QWidget *> _tiles;
};

// A strip from a screen's KPI cards, or none when any widget is something
// else (the screen keeps its own layout), unless loading.
PvSummaryCards *pvSummaryFromKpis(const QWidget *context, const QList<QWidget *> &widgets, bool loading = false,
                                  std::optional<int> skeletonCount = std::nullopt);
PvSummaryItem pvSummaryItemOf(const PvKpiCard &card, const PvTheme &theme);

} // namespace pv
