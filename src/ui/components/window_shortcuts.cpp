#include "ui/components/window_shortcuts.h"

#include <QShortcut>
#include <QWidget>

namespace pv {

PvWindowShortcuts::PvWindowShortcuts(QWidget *window) : QObject(window)
{
    setObjectName(QStringLiteral("pvWindowShortcuts"));
}

PvWindowShortcuts *PvWindowShortcuts::of(QWidget *widget)
{
    if (!widget)
        return nullptr;
    QWidget *window = widget->window();
    if (auto *found = window->findChild<PvWindowShortcuts *>(QString(), Qt::FindDirectChildrenOnly))
        return found;
    return new PvWindowShortcuts(window);
}

void PvWindowShortcuts::add(QObject *owner, const QKeySequence &sequence, std::function<bool()> handler)
{
    if (!owner || sequence.isEmpty())
        return;
    _handlers.push_back({owner, sequence, std::move(handler)});
    connect(owner, &QObject::destroyed, this, [this] {
        std::erase_if(_handlers, [](const Handler &h) { return !h.owner; });
    });
    for (QShortcut *s : _shortcuts)
        if (s->key() == sequence)
            return;
    auto *shortcut = new QShortcut(sequence, static_cast<QWidget *>(parent()), nullptr, nullptr, Qt::WindowShortcut);
    shortcut->setAutoRepeat(false);
    connect(shortcut, &QShortcut::activated, this, [this, sequence] { run(sequence); });
    _shortcuts.push_back(shortcut);
}

void PvWindowShortcuts::remove(QObject *owner)
{
    std::erase_if(_handlers, [owner](const Handler &h) { return !h.owner || h.owner == owner; });
}

int PvWindowShortcuts::handlerCount(const QKeySequence &sequence) const
{
    return int(std::count_if(_handlers.begin(), _handlers.end(),
                             [&](const Handler &h) { return h.owner && h.sequence == sequence; }));
}

void PvWindowShortcuts::run(const QKeySequence &sequence)
{
    // A copy: a handler may add or remove others.
    const std::vector<Handler> handlers = _handlers;
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
        if (it->owner && it->sequence == sequence && it->run())
            return;
}

} // namespace pv
