#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QWidget;

namespace pv {

class ShellController;

// The one place where the desktop shell's keyboard shortcuts are decided:
// Ctrl+K toggles the docked assistant, Escape closes it, Ctrl+Shift+F opens or
// closes the universal search. Ctrl+J is kept for the shell and does nothing
// yet. In the phone layout none of them acts; while a dialog, sheet or menu
// lies over the pages only the search's own close does, so that the overlay
// keeps its keys.
class ShellKeyRouter : public QObject
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<bool()> phone;       // the window is in the phone layout
        std::function<void()> openSearch;
        std::function<void()> closeSearch;
    };

    // Watches the key presses of `window` and its children.
    ShellKeyRouter(ShellController &shell, QWidget *window, Actions actions);
    ~ShellKeyRouter() override;

    // Decides one key press; answers whether the shell took it.
    bool handle(const QKeyEvent &event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<ShellController> _shell;
    QPointer<QWidget> _window;
    Actions _actions;
};

// The assistant's shortcut as shown next to its entries, and its tooltip.
QString intelligenceShortcutLabel();
QString intelligenceTooltip();

} // namespace pv
