#pragma once

#include <QMainWindow>
#include <QString>

namespace pv {

// The application's one top-level window; the shell and its pages fill it.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);

    static constexpr int minimumWidth = 1100;
    static constexpr int minimumHeight = 720;
    static constexpr const char *kHomeLocation = "/dashboard";

    // The location the window shows, as the router will read it.
    const QString &location() const { return _location; }
    // Asks for a location; the router follows navigationRequested.
    void navigate(const QString &location);
    // The error screen's way out: closes the dialogs over the window, then
    // goes to the home page. Never throws.
    void goHome();
    // Shows, restores and raises the window.
    void bringToFront();

signals:
    void navigationRequested(const QString &location);

private:
    QString _location = QString::fromLatin1(kHomeLocation);
};

} // namespace pv
