#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace pv {

class PlasmaOrb;
class PvAnimation;

// The floating bottom bar of the phone layout: a pill of four tabs (home,
// documents, customers, more) whose highlight is a lens following the
// finger, and the assistant orb beside it. A tab acts on release, on the tab
// under the finger; a tap on the orb opens the assistant's quick menu, a long
// press the voice assistant. Under a full-window page the bar is invisible and
// takes no input; under any other overlay its pill turns opaque.
class MobileTabBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 68;
    static constexpr int kSide = 14;
    static constexpr int kBottom = 8;
    static constexpr int kTabs = 4;
    enum Tab { home = 0, documents = 1, customers = 2, more = 3 };

    struct Actions
    {
        std::function<void(const QString &location)> go;
        std::function<void()> openPlusMenu;
        // The quick menu anchored on the orb (its rectangle on the screen).
        std::function<void(const QRect &orb)> openAssistantMenu;
        std::function<void()> openVoiceAssistant;
    };

    explicit MobileTabBar(Actions actions, QWidget *parent = nullptr);
    ~MobileTabBar() override;

    void setLocation(const QString &location);
    // The tab active for a location (the more tab never is), or -1.
    static int indexFor(const QString &location);
    // What a tab does: the first three go to their root, even when active;
    // the more tab opens the plus menu and keeps the page opened from it.
    void tap(int tab);

    int activeIndex() const { return _active; }
    int hoverIndex() const { return _hover; }
    bool dragging() const { return _drag.has_value(); }
    // The lens's left edge inside the strip, and the strip inside the bar.
    qreal lensLeft() const;
    QRectF stripRect() const;
    bool covered() const { return _covered; }
    bool opaquePill() const { return _opaque; }
    PlasmaOrb *orb() const { return _orb; }
    QWidget *tabTarget(int tab) const { return _targets.value(tab); }
    QSize sizeHint() const override { return QSize(390, kRowHeight + kBottom); }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void _move(qreal x);
    void _end();
    void _slideLensTo(qreal left, bool fast);
    void _followOverlays();
    void _place();

    Actions _actions;
    QString _location;
    int _active = -1;
    int _hover = -1;
    std::optional<qreal> _drag; // the finger's position in the strip while down
    qreal _lensFrom = 0;
    qreal _lensTo = 0;
    bool _elastic = true;
    bool _covered = false;
    bool _opaque = false;
    PvAnimation *_lens;
    PvAnimation *_fade;
    PlasmaOrb *_orb;
    QList<QWidget *> _targets;
};

} // namespace pv
