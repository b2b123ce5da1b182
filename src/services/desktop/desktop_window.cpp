#include "services/desktop/desktop_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <stdexcept>

namespace pv {

WidgetDesktopWindow::WidgetDesktopWindow(QWidget *window, QObject *parent)
    : DesktopWindow(parent)
    , endApplication([] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); })
    , _window(window)
{
}

void WidgetDesktopWindow::setUp()
{
    if (!_window)
        throw std::runtime_error("no main window");
    // The process lives on in the status item once the window is hidden or
    // closed; only destroy() ends it.
    QApplication::setQuitOnLastWindowClosed(false);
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
    if (endApplication)
        endApplication();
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
