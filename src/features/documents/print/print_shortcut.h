#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace pv::documents {

// Ctrl+P (or Cmd+P) prints from the screen that was opened last among those
// that offer printing: each screen puts one around itself; only the newest
// live one answers, and only while it is shown and has a print action.
class PvPrintShortcut : public QObject
{
    Q_OBJECT
public:
    // `screen` is the widget whose visibility says whether it is current.
    PvPrintShortcut(QWidget *screen, std::function<void()> print);
    ~PvPrintShortcut() override;

    void setPrintAction(std::function<void()> print) { _print = std::move(print); }
    bool isTop() const;
    // Whether a key press with these modifiers and key prints (exactly one of
    // Ctrl and Meta, neither Alt nor Shift, the key P).
    static bool matches(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> _screen;
    std::function<void()> _print;
};

} // namespace pv::documents
