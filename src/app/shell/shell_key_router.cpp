#include "app/shell/shell_key_router.h"

#include "app/shell/shell_controller.h"
#include "core/i18n/pv_i18n.h"
#include "features/common/search/universal_search_panel.h"
#include "ui/navigation/overlay_counters.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace pv {

namespace {

Qt::KeyboardModifiers plainModifiers(const QKeyEvent &event)
{
    return event.modifiers() & ~Qt::KeypadModifier;
}

bool isAssistantShortcut(const QKeyEvent &event)
{
    return !event.isAutoRepeat() && event.key() == Qt::Key_K && plainModifiers(event) == Qt::ControlModifier;
}

} // namespace

ShellKeyRouter::ShellKeyRouter(ShellController &shell, QWidget *window, Actions actions)
    : QObject(window)
    , _shell(&shell)
    , _window(window)
    , _actions(std::move(actions))
{
    // Key presses go to the focused widget, whichever it is: only an
    // application filter sees them all before the widgets do.
    qApp->installEventFilter(this);
}

ShellKeyRouter::~ShellKeyRouter()
{
    qApp->removeEventFilter(this);
}

bool ShellKeyRouter::handle(const QKeyEvent &event)
{
    if (event.type() != QEvent::KeyPress || !_shell)
        return false;
    if (_actions.phone && _actions.phone())
        return false;
    const bool overlay = PvOverlayCounters::instance().overlayDepth() > 0;
    if (isUniversalSearchShortcut(event)) {
        if (UniversalSearchOpen::instance().value()) {
            if (_actions.closeSearch)
                _actions.closeSearch();
            return true;
        }
        if (overlay || !_actions.openSearch)
            return false;
        _actions.openSearch();
        return true;
    }
    if (overlay)
        return false;
    if (isAssistantShortcut(event)) {
        _shell->toggleIntelligence();
        return true;
    }
    if (event.key() == Qt::Key_Escape && plainModifiers(event) == Qt::NoModifier && _shell->assistantOpen()) {
        _shell->closeIntelligence();
        return true;
    }
    return false;
}

bool ShellKeyRouter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !_window || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->window() != _window->window())
        return false;
    try {
        return handle(*static_cast<QKeyEvent *>(event));
    } catch (...) {
        return false;
    }
}

QString intelligenceShortcutLabel()
{
    return QStringLiteral("Ctrl K");
}

QString intelligenceTooltip()
{
    return pv::tr(QStringLiteral("Pelvaro Intelligence")) + QStringLiteral(" · ") + intelligenceShortcutLabel();
}

} // namespace pv
