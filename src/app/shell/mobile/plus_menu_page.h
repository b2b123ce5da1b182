#pragma once

#include "app/navigation/plus_menu_entries.h"

#include <QPointer>
#include <QWidget>
#include <vector>
#include <functional>

namespace pv {

class PlusMenuEditor;
class PvAnimation;
struct PvA11yAction;
class PvLoop;
class ShellController;

// The phone plus menu: every module as a grid of tiles, section by section,
// in the user's order, with the dock of up to four favourites at the bottom.
// A long press enters edit mode: a lifted tile moves inside its grid, onto
// the dock or (from the dock) out of it; "OK" saves.
class PlusMenuPage : public QWidget
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void(const QString &location)> go;
        std::function<void()> close;
    };

    PlusMenuPage(ShellController &shell, Actions actions, QWidget *parent = nullptr);

    const QStringList &currentOrder() const { return _currentOrder; }
    const QStringList &dock() const { return _dock; }
    PlusMenuEditor &editor() const { return *_editor; }
    // What was announced to screen readers, in order.
    const QStringList &announcements() const { return _announcements; }
    QWidget *dockBar() const { return _dockBar; }
    QWidget *doneButton() const { return _done; }
    QWidget *resetButton() const { return _reset; }
    // The slugs of each grid as shown, top entries first.
    QList<QStringList> gridSlugs() const;
    // The rocking angle of a grid tile now (radians; 0 at rest) and the dock's
    // sideways shift while it shakes.
    qreal tileAngle(const QString &slug) const;
    qreal dockShift() const;
    // How far a grid tile is still drawn from its place while it glides there.
    QPointF tileGlide(const QString &slug) const;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    void _rebuild();
    void _applyEdits();
    void _rebuildDock();
    void _dragOver(const QString &slug, QPoint global);
    void _drop(const QString &slug, bool fromDock, QPoint global);
    void _open(const SidebarNode &node);
    void _openSub(const SidebarNode &node);
    void _applyWiggle();
    std::vector<PvA11yAction> _gridActions(const QString &slug);
    std::vector<PvA11yAction> _dockActions(const QString &slug);
    std::optional<qint64> _userId() const;

    QPointer<ShellController> _shell;
    Actions _actions;
    QWidget *_body = nullptr;
    QWidget *_dockBar = nullptr;
    QStringList _currentOrder;
    QStringList _dock;
    PlusMenuEditor *_editor = nullptr;
    PvLoop *_wiggle = nullptr;
    PvAnimation *_shake = nullptr;
    PvAnimation *_glide = nullptr;
    QStringList _announcements;
    QWidget *_done = nullptr;
    QWidget *_reset = nullptr;
    struct Grid
    {
        QPointer<QWidget> widget;
        QList<QPointer<QWidget>> tiles;
        QStringList slugs;
    };
    QList<Grid> _grids;
    QHash<QString, SidebarNode> _bySlug;
    bool _applyQueued = false;
};

} // namespace pv
