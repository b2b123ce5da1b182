#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QShortcut;
class QWidget;

namespace pv {

// The one owner of a window's shared shortcuts (Ctrl+A of the tables, ...).
// Each sequence is one window shortcut; its handlers are asked newest first
// and the first that answers true takes the keys. Text fields keep their own
// meaning of a sequence, since Qt asks the focused widget first.
class PvWindowShortcuts : public QObject
{
    Q_OBJECT
public:
    // The owner of `widget`'s window, created on first use (none without a widget).
    static PvWindowShortcuts *of(QWidget *widget);

    // Adds a handler kept as long as `owner` lives or until remove(owner).
    void add(QObject *owner, const QKeySequence &sequence, std::function<bool()> handler);
    void remove(QObject *owner);
    // Handlers registered for `sequence` now.
    int handlerCount(const QKeySequence &sequence) const;

private:
    explicit PvWindowShortcuts(QWidget *window);
    void run(const QKeySequence &sequence);

    struct Handler
    {
        QPointer<QObject> owner;
        QKeySequence sequence;
        std::function<bool()> run;
    };
    std::vector<Handler> _handlers;
    std::vector<QShortcut *> _shortcuts;
};

} // namespace pv
