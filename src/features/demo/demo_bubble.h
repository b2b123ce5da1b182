#pragma once

#include <QFrame>

class QLabel;

namespace pv {
class PvButton;
}

namespace pv::demo {

class DemoController;

// The speech bubble of the current step: pill, title, text, progress and
// the Passer / Précédent / Suivant controls.
class DemoBubble : public QFrame
{
    Q_OBJECT
public:
    DemoBubble(DemoController &demo, QWidget *parent = nullptr);
    void refresh();
    // 600 with a scene, else 380, never wider than the screen less 32.
    static int widthFor(bool scene, int screenWidth);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DemoController &_demo;
    QLabel *_pill;
    QLabel *_tourTitle;
    QLabel *_title;
    QLabel *_text;
    QLabel *_hint;
    QLabel *_busy;
    QWidget *_progress;
    PvButton *_skip;
    PvButton *_previous;
    PvButton *_next;
    PvButton *_close;
};

} // namespace pv::demo
