#pragma once

#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#ifndef Q_MOC_RUN // moc cannot parse <coroutine>
#include <qcoro/qcorotask.h>
#endif

class QAbstractScrollArea;

namespace pv {

class PvLoop;

// The loading palette: sky, violet, fuchsia, orange.
QColor pvLoadingColor(int index);

// A base class for widgets driven by an endless loop while shown.
class PvLoopWidget : public QWidget
{
    Q_OBJECT
public:
    PvLoopWidget(int periodMs, QWidget *parent);
    qreal phase() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    PvLoop *_loop;
};

struct PvSkeletonOptions
{
    std::optional<qreal> width; // none: fills the width
    qreal height = 14;
    qreal radius = 8;
    bool circle = false;
    bool translucent = false;
};

// The shimmering placeholder.
class PvSkeleton : public PvLoopWidget
{
    Q_OBJECT
public:
    explicit PvSkeleton(PvSkeletonOptions options = {}, QWidget *parent = nullptr);
    // A block of placeholder lines (every second one 2 px lower, the last 60 % wide).
    static QWidget *lines(qreal height = 12, int lines = 3, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    std::pair<QColor, QColor> colors() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    PvSkeletonOptions _options;
};

class PvDotsLoader : public PvLoopWidget
{
    Q_OBJECT
public:
    explicit PvDotsLoader(qreal size = 12, qreal gap = 7, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    qreal _size, _gap;
};

class PvPulseDot : public PvLoopWidget
{
    Q_OBJECT
public:
    PvPulseDot(qreal size, bool ring, QWidget *parent = nullptr);
    QSize sizeHint() const override { return QSize(qCeil(_size), qCeil(_size)); }
    QColor colorAt(qreal t) const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    qreal _size;
    bool _ring;
};

struct PvSpinnerOptions
{
    std::optional<QColor> color;
    qreal strokeWidth = 2.5;
    std::optional<qreal> value; // none: indeterminate pulse
    std::optional<QColor> valueColor;
    std::optional<QColor> backgroundColor;
    Qt::PenCapStyle strokeCap = Qt::FlatCap;
};

class PvSpinner : public QWidget
{
    Q_OBJECT
public:
    PvSpinner(qreal size, PvSpinnerOptions options = {}, QWidget *parent = nullptr);
    QSize sizeHint() const override { return QSize(qCeil(_size), qCeil(_size)); }
    // The pulse shown without a value (none with a value).
    PvPulseDot *pulse() const { return _pulse; }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    qreal _size;
    PvSpinnerOptions _options;
    PvPulseDot *_pulse = nullptr;
};

// Centred dots with an optional translated message.
class PvLoadingState : public QWidget
{
    Q_OBJECT
public:
    explicit PvLoadingState(const QString &message = {}, QWidget *parent = nullptr);
    static QWidget *page(const QString &message = {}, qreal dotSize = 10, qreal gap = 8, int padding = 24,
                         QWidget *parent = nullptr);
};

// One row of a rounded group of rows: fill, outer corners, outline drawn once,
// divider under every row but the last.
class PvGroupedRowFrame : public QWidget
{
    Q_OBJECT
public:
    PvGroupedRowFrame(QWidget *child, bool first, bool last, qreal radius = 18, qreal dividerInset = 0,
                      QWidget *parent = nullptr);
    QColor edgeColor() const;
    std::optional<QColor> dividerColor() const;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    bool _first, _last;
    qreal _radius, _inset;
    QWidget *_overlay;
    friend class GroupedEdgeOverlay;
};

// The page-wide loader: dots and an optional translated message, centred.
class PvPageLoader : public QWidget
{
    Q_OBJECT
public:
    explicit PvPageLoader(const QString &message = {}, qreal dotSize = 10, qreal gap = 8,
                          QMargins padding = {24, 24, 24, 24}, QWidget *parent = nullptr);
};

class PvAnimation;

// Pull-to-refresh around a scrolling view: scrolling on past the top (the
// wheel or a touchpad, 80 px or more) starts `onRefresh`; a round chip with a
// pulse shows until it completes. `refresh()` starts one as the gesture does.
class PvRefresh : public QWidget
{
    Q_OBJECT
public:
    using Reload = std::function<QCoro::Task<void>()>;
    PvRefresh(Reload onRefresh, QAbstractScrollArea *child, qreal edgeOffset = 0, qreal displacement = 40,
              QWidget *parent = nullptr);
    bool isRefreshing() const { return _refreshing; }
    // Starts a refresh unless one runs; completes when it ended (an error of
    // the reload ends it too and is passed on).
    QCoro::Task<void> refresh();
    // How far the chip is shown, 0..1.
    qreal chipScale() const;
    static constexpr qreal kThreshold = 80;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeChip();
    void setRefreshing(bool refreshing);

    Reload _onRefresh;
    QAbstractScrollArea *_child;
    QWidget *_chip;
    PvAnimation *_scale;
    qreal _edge, _displacement;
    qreal _pull = 0;
    bool _refreshing = false;
};

} // namespace pv
