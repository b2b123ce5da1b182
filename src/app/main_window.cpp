#include "app/main_window.h"

#include <QGuiApplication>
#include <QScreen>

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

} // namespace pv
