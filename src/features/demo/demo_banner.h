#pragma once

#include <QWidget>

namespace pv::demo {

class DemoController;

// The slim band at the top of the shell's pages while demo mode is on: the
// data are fictitious, the way back to the launcher and the way out.
class DemoBanner : public QWidget
{
    Q_OBJECT
public:
    DemoBanner(DemoController &demo, bool compact, QWidget *parent = nullptr);
    // Asks, then leaves demo mode.
    void quit();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DemoController &_demo;
};

} // namespace pv::demo
