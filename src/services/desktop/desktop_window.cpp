#include "services/desktop/desktop_window.h"

#include <QCloseEvent>
#include <stdexcept>

namespace pv {

WidgetDesktopWindow::WidgetDesktopWindow(QWidget *window, QObject *parent)
    : DesktopWindow(parent)
    , _window(window)
{
}

void WidgetDesktopWindow::setUp()
{
    if (!_window)
        throw std::runtime_error("no main window");
    _window->installEventFilter(this);
}

void WidgetDesktopWindow::show()
{
    if (!_window)
        return;
    if (_window->isMinimized())
        _window->showNormal();
    _window->show();
    _window->raise();
    _window->activateWindow();
}

void WidgetDesktopWindow::hide()
{
    if (_window)
        _window->hide();
}

void WidgetDesktopWindow::destroy()
{
    if (!_window)
        throw std::runtime_error("no main window");
    _prevent = false;
    _window->close();
}

bool WidgetDesktopWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _window && event->type() == QEvent::Close && _prevent) {
        event->ignore();
        emit closeRequested();
        return true;
    }
    return DesktopWindow::eventFilter(watched, event);
}

} // namespace pv
