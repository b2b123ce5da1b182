#pragma once

#include "features/common/demo/demo_tour.h"

#include <QWidget>
#include <functional>

namespace pv::demo {

// The list of a tour's steps over the whole overlay: a dimmed barrier that
// closes it on a click, and a card (a bottom sheet under 640 px) with each
// group's steps; a row jumps to its step.
class DemoStepIndex : public QWidget
{
    Q_OBJECT
public:
    DemoStepIndex(const QList<DemoTocGroup> &groups, int current, int total, std::function<void()> onClose,
                  std::function<void(int)> onJump, QWidget *parent);
    QWidget *panel() const { return _panel; }
    // The spoken name of a row: number, title, then whether seen and current.
    static QString rowLabel(const DemoTocEntry &entry, bool current);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _placePanel();

    std::function<void()> _onClose;
    QWidget *_panel;
    QWidget *_list = nullptr;
};

} // namespace pv::demo
