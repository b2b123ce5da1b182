#pragma once

#include <QFrame>
#include <QString>
#include <functional>

class QLabel;

namespace pv {
class PvButton;
class PvIconButton;
} // namespace pv

namespace pv::demo {

class DemoController;

// The speech bubble of the current step: pill, title, optional scene, text,
// progress, the Passer / Précédent / Suivant controls and keyboard hints.
class DemoBubble : public QFrame
{
    Q_OBJECT
public:
    DemoBubble(DemoController &demo, QWidget *parent = nullptr);
    void refresh();
    // Whether the step's target has been revealed, and the screen's size:
    // the scene appears (afresh) once the step is ready.
    void setStage(bool ready, QSize screen);
    // 600 with a scene, else 380, never wider than the screen less 32.
    static int widthFor(bool scene, int screenWidth);
    // The scene's box: 150 on screens under 560 high, else 196 under 500
    // wide, else 236.
    static int sceneHeight(QSize screen);
    // The progress bar's filled share now (it eases over 220 ms).
    qreal progressShown() const;
    // Opens the step index; unset, the bubble offers none.
    std::function<void()> onOpenStepIndex;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _placeScene();
    void _syncKeyboard();

    DemoController &_demo;
    PvButton *_pill;
    PvIconButton *_tocButton;
    QLabel *_tourTitle;
    QWidget *_sceneBox;
    QWidget *_scene = nullptr;
    QString _sceneKey;
    QLabel *_title;
    QLabel *_text;
    QLabel *_hint;
    QLabel *_busy;
    QWidget *_progress;
    PvButton *_skip;
    PvButton *_previous;
    PvButton *_next;
    PvButton *_finish;
    PvIconButton *_close;
    QWidget *_keys;
    bool _ready = false;
    QSize _screen;
};

} // namespace pv::demo
