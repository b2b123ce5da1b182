#pragma once

#include "app/navigation/plus_menu_entries.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace pv {

class ShellController;

// The phone plus menu: every module as a grid of tiles, section by section,
// in the user's order, with the dock of up to four favourites at the bottom.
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

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    void _rebuild();
    void _open(const SidebarNode &node);
    std::optional<qint64> _userId() const;

    QPointer<ShellController> _shell;
    Actions _actions;
    QWidget *_body = nullptr;
    QWidget *_dockBar = nullptr;
    QStringList _currentOrder;
    QStringList _dock;
};

} // namespace pv
