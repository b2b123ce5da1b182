#pragma once

#include "theme/pv_space.h"
#include "ui/components/icon.h"

#include <QColor>
#include <QList>
#include <QMargins>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

namespace pv {

class PvHover;

// One chip or segment of the phone controls.
struct PvMobileChip
{
    QVariant value;
    QString label; // translated by the caller
    std::optional<PvIconData> icon;
    QString svgAsset; // takes precedence over the icon in chips
    std::optional<int> count;
    std::optional<QColor> color;
};

// A scrolling row of filter chips; tapping the selected chip clears the
// choice only with `allowDeselect`.
class PvMobileChips : public QWidget
{
    Q_OBJECT
public:
    PvMobileChips(QList<PvMobileChip> items, std::optional<QVariant> selected,
                  std::function<void(std::optional<QVariant>)> onSelected, bool allowDeselect = false,
                  QMargins padding = {}, QWidget *parent = nullptr);
    void tap(int index);
    QRectF chipRect(int index) const;
    // The fill of chip `index` as drawn now.
    QColor fillOf(int index) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    qreal chipWidth(int index) const;
    QList<PvMobileChip> _items;
    std::optional<QVariant> _selected;
    std::function<void(std::optional<QVariant>)> _onSelected;
    bool _allowDeselect;
    QMargins _padding;
};

// The phone segmented control: segments share the track equally.
class PvMobileSegmented : public QWidget
{
    Q_OBJECT
public:
    PvMobileSegmented(QList<PvMobileChip> segments, QVariant selected, std::function<void(QVariant)> onChanged,
                      QWidget *parent = nullptr);
    void tap(int index);
    QSize sizeHint() const override { return QSize(300, 42); }

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QList<PvMobileChip> _segments;
    QVariant _selected;
    std::function<void(QVariant)> _onChanged;
};

// A key figure tile of phone pages.
class PvMobileStat : public QWidget
{
    Q_OBJECT
public:
    PvMobileStat(const QString &label, const QString &value, PvIconData icon, std::optional<QColor> color = {},
                 const QString &sub = {}, std::function<void()> onTap = {}, bool stacked = false, QWidget *parent = nullptr);
};

// Cells of a stats grid: rows of `columns`, the last completed with empty cells.
QList<QList<int>> pvStatsGridRows(int count, int columns);

class PvMobileStatsGrid : public QWidget
{
    Q_OBJECT
public:
    PvMobileStatsGrid(QList<QWidget *> stats, int columns = 2, QWidget *parent = nullptr);
};

// The list card of phone lists.
class PvMobileListCard : public QWidget
{
    Q_OBJECT
public:
    PvMobileListCard(QWidget *child, std::function<void()> onTap = {}, std::function<void()> onLongPress = {},
                     QMargins padding = QMargins(PvSpace::s3_5, PvSpace::s3, PvSpace::s3, PvSpace::s3), QMargins margin = QMargins(PvSpace::none, PvSpace::none, PvSpace::none, PvSpace::s2_5),
                     QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QMargins _margin;
};

// A tinted status pill.
class PvMobileStatusBadge : public QWidget
{
    Q_OBJECT
public:
    PvMobileStatusBadge(const QString &label, QColor color, std::optional<PvIconData> icon = {}, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString _label;
    QColor _color;
    std::optional<PvIconData> _icon;
};

// A thin progress bar (value within 0..1).
class PvMobileProgress : public QWidget
{
    Q_OBJECT
public:
    PvMobileProgress(double value, std::optional<QColor> color = {}, qreal height = 6, QWidget *parent = nullptr);
    double fraction() const { return std::clamp(_value, 0.0, 1.0); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    double _value;
    std::optional<QColor> _color;
    qreal _height;
};

// Placeholder cards of a phone list.
class PvMobileSkeletonList : public QWidget
{
    Q_OBJECT
public:
    PvMobileSkeletonList(int count, int lines, QWidget *parent = nullptr);
};

// Fades and lifts its child in once, over 420 ms plus `delay`.
class PvMobileAppear : public QWidget
{
    Q_OBJECT
public:
    PvMobileAppear(QWidget *child, int delayMs = 0, QWidget *parent = nullptr);
    int durationMs() const { return 420 + _delay; }

private:
    int _delay;
};

} // namespace pv
