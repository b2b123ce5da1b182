#pragma once

#include "ui/components/motion.h"

#include "ui/components/icon.h"

#include <QVariant>
#include <QMargins>
#include <QScrollArea>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace pv {

class PvHover;

struct PvTab
{
    QString label; // French source text
    std::optional<PvIconData> icon;
    std::optional<int> count;
};

enum class PvTabsSize { sm, md, lg };

struct PvTabsOptions
{
    bool compact = false;
    bool pill = false;
    bool stretch = false;
    PvTabsSize size = PvTabsSize::md;
};

// The segmented tab bar. It keeps no selection of its own beyond what the
// owner sets; without onChanged it is read-only. Left and Right move the
// choice while it has the keyboard focus.
class PvTabs : public QWidget
{
    Q_OBJECT
public:
    PvTabs(std::vector<PvTab> tabs, int selected, std::function<void(int)> onChanged, PvTabsOptions options = {},
           QWidget *parent = nullptr);

    void setSelected(int index);
    int selected() const { return _selected; }
    const std::vector<PvTab> &tabs() const { return _tabs; }
    // The box of tab `index` inside the bar.
    QRectF tabRect(int index) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int indexAt(QPointF pos) const;
    qreal tabHeight() const;
    qreal naturalWidth(int index) const;

    std::vector<PvTab> _tabs;
    int _selected;
    std::function<void(int)> _onChanged;
    PvTabsOptions _options;
    PvHover *_hover;
    int _hoverIndex = -1;
    PvLookTween _look{this, 200}; // tab and chip looks ease over 200 ms
};

// The underlined tab bar of detail pages; every tab reports its index.
class PvUnderlineTabs : public QWidget
{
    Q_OBJECT
public:
    PvUnderlineTabs(std::vector<PvTab> tabs, int selected, std::function<void(int)> onChanged, QWidget *parent = nullptr);
    void setSelected(int index);
    int selected() const { return _selected; }
    const std::vector<PvTab> &tabs() const { return _tabs; }
    QRectF tabRect(int index) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    qreal tabWidth(int index) const;
    int indexAt(QPointF pos) const;
    std::vector<PvTab> _tabs;
    int _selected;
    std::function<void(int)> _onChanged;
    PvHover *_hover;
    int _hoverIndex = -1;
    PvLookTween _look{this, 200}; // tab and chip looks ease over 200 ms
};

// A horizontal scroller: its child keeps its natural width and scrolls
// sideways, the mouse wheel included, under a thin scroll bar.
class PvHScroll : public QScrollArea
{
    Q_OBJECT
public:
    explicit PvHScroll(QWidget *child, QMargins padding = {}, QWidget *parent = nullptr);

protected:
    void wheelEvent(QWheelEvent *event) override;
};

struct PvChipOption
{
    QVariant value;
    QString label; // French source text
    std::optional<PvIconData> icon;
};

// A row of chips of which one is chosen; `segmented` joins them in one bar.
class PvChipGroup : public QWidget
{
    Q_OBJECT
public:
    PvChipGroup(std::vector<PvChipOption> options, std::optional<QVariant> selected,
                std::function<void(QVariant)> onChanged, bool segmented = false, bool compact = false,
                QWidget *parent = nullptr);

    void setSelected(std::optional<QVariant> selected);
    QRectF chipRect(int index) const;
    const std::vector<PvChipOption> &chipOptions() const { return _options; }
    // The chosen chip's index, -1 for none.
    int selectedIndex() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int indexAt(QPointF pos) const;

    std::vector<PvChipOption> _options;
    std::optional<QVariant> _selected;
    std::function<void(QVariant)> _onChanged;
    bool _segmented;
    bool _compact;
    PvHover *_hover;
    int _hoverIndex = -1;
    PvLookTween _look{this, 200}; // tab and chip looks ease over 200 ms
};

} // namespace pv
