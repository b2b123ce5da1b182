#include "app/main_window.h"

#include "app/routing/router.h"
#include "core/log.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <exception>

namespace pv {

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Pelvaro"));
    setMinimumSize(minimumWidth, minimumHeight);

    // 90 % of the screen's free area, at most 1680 x 1050, centred.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        const int width = qBound(minimumWidth, int(area.width() * 0.9), 1680);
        const int height = qBound(minimumHeight, int(area.height() * 0.9), 1050);
        resize(width, height);
        move(area.center() - QPoint(width / 2, height / 2));
    }
}

QString MainWindow::location() const
{
    return _router && !_router->currentLocation().isEmpty() ? _router->currentLocation() : _location;
}

void MainWindow::navigate(const QString &location)
{
    _location = location;
    _asked = true;
    emit navigationRequested(location);
    if (_router)
        _router->go(location);
}

void MainWindow::setRouter(Router *router)
{
    _router = router;
    if (_router && _asked)
        _router->go(_location);
}

void MainWindow::goHome()
{
    try {
        // Dialogs opened over this window go first, the last opened first.
        const QWidgetList tops = QApplication::topLevelWidgets();
        for (auto it = tops.crbegin(); it != tops.crend(); ++it) {
            auto *dialog = qobject_cast<QDialog *>(*it);
            if (dialog && dialog->isVisible() && dialog->parentWidget() && dialog->parentWidget()->window() == this)
                dialog->reject();
        }
        navigate(QString::fromLatin1(kHomeLocation));
    } catch (const std::exception &e) {
        log::error(QStringLiteral("home: ") + QString::fromUtf8(e.what()));
    }
}

void MainWindow::bringToFront()
{
    show();
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

} // namespace pv
