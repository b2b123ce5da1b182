#include "features/documents/print/print_shortcut.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <vector>

namespace pv::documents {

namespace {

// Live shortcuts, the most recently made last. Each removes itself when it goes.
std::vector<PvPrintShortcut *> &shortcutStack()
{
    static std::vector<PvPrintShortcut *> stack;
    return stack;
}

} // namespace

PvPrintShortcut::PvPrintShortcut(QWidget *screen, std::function<void()> print)
    : QObject(screen)
    , _screen(screen)
    , _print(std::move(print))
{
    shortcutStack().push_back(this);
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

PvPrintShortcut::~PvPrintShortcut() { std::erase(shortcutStack(), this); }

bool PvPrintShortcut::isTop() const { return !shortcutStack().empty() && shortcutStack().back() == this; }

bool PvPrintShortcut::matches(int key, Qt::KeyboardModifiers modifiers)
{
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    const bool meta = modifiers.testFlag(Qt::MetaModifier);
    return key == Qt::Key_P && control != meta && !modifiers.testFlag(Qt::AltModifier) &&
           !modifiers.testFlag(Qt::ShiftModifier);
}

bool PvPrintShortcut::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !isTop())
        return QObject::eventFilter(watched, event);
    // Only keys of the screen's own window; the first receiver consumes the
    // press, so it does not travel on through the parents.
    if (!watched->isWidgetType() || !_screen || static_cast<QWidget *>(watched)->window() != _screen->window())
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->isAutoRepeat() || !matches(key->key(), key->modifiers()) || !_print || !_screen ||
        !_screen->isVisible())
        return QObject::eventFilter(watched, event);
    _print();
    return true;
}

} // namespace pv::documents
