#pragma once

#include "theme/pv_breakpoint.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace pv {

// Shows the content that its builder makes for the breakpoint of the width
// available to it; rebuilds only when the class changes. Inside a parent that
// scrolls horizontally (unbounded width) it classifies by the window width.
class PvResponsive : public QWidget
{
    Q_OBJECT
public:
    using Builder = std::function<QWidget *(PvBreakpoint::Value)>;

    explicit PvResponsive(Builder builder, QWidget *parent = nullptr);

    PvBreakpoint::Value breakpoint() const { return _breakpoint; }
    QWidget *content() const { return _content; }
    // The width that decides the class.
    qreal availableWidth() const;

signals:
    void breakpointChanged(pv::PvBreakpoint::Value value);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildIfNeeded(bool force);

    Builder _builder;
    PvBreakpoint::Value _breakpoint = PvBreakpoint::desktop;
    QPointer<QWidget> _content;
    bool _built = false;
    QPointer<QWidget> _watchedWindow;
};

} // namespace pv
