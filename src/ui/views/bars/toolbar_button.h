#pragma once

#include "ui/components/icon.h"
#include "ui/components/motion.h"

#include <QAbstractButton>
#include <functional>
#include <memory>
#include <optional>

namespace pv {

class PvHover;
class Timer;

struct ToolbarButtonOptions
{
    QString label; // French source text
    PvIconData icon{0xE5D2};
    std::function<void()> onTap; // none: disabled
    bool dropdown = false;
    bool active = false;
    int count = 0;
    std::optional<QColor> hoverColor;
    bool compact = false;
    QString tooltip; // French source text; shown after kTooltipDelayMs of hovering
};

// A button of the list pages' toolbars: icon and label (a compact one shows
// only its icon below 900 px of window width), an optional count pill and
// drop-down chevron; active, hovered and idle looks ease over 150 ms.
class ToolbarButton : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int kTooltipDelayMs = 600;
    static constexpr int kLabelMinWindowWidth = 900;

    explicit ToolbarButton(ToolbarButtonOptions options, QWidget *parent = nullptr);
    ~ToolbarButton() override;

    const ToolbarButtonOptions &options() const { return _o; }
    void setActive(bool active);
    void setCount(int count);
    bool labelShown() const;
    // The tooltip is on screen (the hover lasted long enough).
    bool tooltipShown() const { return _tooltipShown; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showTooltip();
    qreal height() const { return _o.compact ? 28 : 32; }

    ToolbarButtonOptions _o;
    PvHover *_hover;
    PvLookTween _look{this};
    std::unique_ptr<Timer> _tipTimer;
    bool _tooltipShown = false;
};

// Toolbar buttons side by side in one bordered, rounded row with thin rules.
class ToolbarGroup : public QWidget
{
    Q_OBJECT
public:
    explicit ToolbarGroup(QList<QWidget *> children, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;
};

} // namespace pv
