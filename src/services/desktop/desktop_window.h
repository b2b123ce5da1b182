#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace pv {

// The main window as the desktop service drives it.
class DesktopWindow : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Throws when the window cannot be managed.
    virtual void setUp() = 0;
    // While prevented, closing the window only emits closeRequested.
    virtual void setPreventClose(bool prevent) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    // Closes the window for good.
    virtual void destroy() = 0;

signals:
    void closeRequested();
};

// The window manager over a top-level widget.
class WidgetDesktopWindow final : public DesktopWindow
{
    Q_OBJECT
public:
    explicit WidgetDesktopWindow(QWidget *window, QObject *parent = nullptr);

    // Ends the process once the window is destroyed: the application's event
    // loop is left unless replaced (tests).
    std::function<void()> endApplication;

    void setUp() override;
    void setPreventClose(bool prevent) override { _prevent = prevent; }
    void show() override;
    void hide() override;
    void destroy() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> _window;
    bool _prevent = false;
};

} // namespace pv
