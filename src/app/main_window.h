#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>

namespace pv {

class Router;

// The application's one top-level window; the shell and its pages fill it.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);

    static constexpr int minimumWidth = 1100;
    static constexpr int minimumHeight = 720;
    static constexpr const char *kHomeLocation = "/dashboard";

    // The location the router shows; before it exists, the last one asked.
    QString location() const;
    // Asks the router for a location (emits navigationRequested first); one
    // asked before the router exists is taken when it arrives.
    void navigate(const QString &location);
    void setRouter(Router *router);
    // The error screen's way out: closes the dialogs over the window, then
    // goes to the home page. Never throws.
    void goHome();
    // Shows, restores and raises the window.
    void bringToFront();

signals:
    void navigationRequested(const QString &location);

private:
    QString _location = QString::fromLatin1(kHomeLocation);
    bool _asked = false;
    QPointer<Router> _router;
};

} // namespace pv
