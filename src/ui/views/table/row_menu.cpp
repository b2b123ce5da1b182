#include "ui/views/table/row_menu.h"

#include "core/i18n/pv_i18n.h"
#include "ui/components/button.h"
#include "ui/components/hover.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace pv {

namespace {

constexpr int kMaxDepth = 7;

bool isDanger(const QString &label)
{
    return label.toLower().startsWith(pv::tr(QStringLiteral("Supprimer")).toLower());
}

// Presses a design-system button as the keyboard does, so that the menu runs
// exactly what the button would.
std::function<void()> pressOf(QWidget *button)
{
    QPointer<QWidget> target(button);
    return [target] {
        if (!target)
            return;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(target, &press);
    };
}

void walk(QWidget *w, int depth, PvRowActionScan &out)
{
    if (!w || depth >= kMaxDepth)
        return;
    if (auto *icon = qobject_cast<PvIconButton *>(w)) {
        auto *hover = icon->findChild<PvHover *>(QString(), Qt::FindDirectChildrenOnly);
        const bool enabled = hover && hover->isEnabled();
        out.buttons << PvRowMenuButton{icon->toolTip(), std::nullopt, enabled ? pressOf(icon) : nullptr};
        return;
    }
    if (auto *button = qobject_cast<PvButton *>(w)) {
        out.buttons << PvRowMenuButton{pv::tr(button->label()), button->options().icon,
                                       button->isActive() ? pressOf(button) : nullptr};
        return;
    }
    if (auto *menu = qobject_cast<PvDropdownMenu *>(w)) {
        // An enabled menu with entries becomes a group; it is not walked into.
        if (menu->isMenuEnabled())
            if (PvMenuEntries entries = menu->entries(); !entries.empty())
                out.groups << std::move(entries);
        return;
    }
    // Containers: their widget children in layout order.
    for (QObject *child : w->children())
        if (auto *cw = qobject_cast<QWidget *>(child); cw && !cw->isWindow())
            walk(cw, depth + 1, out);
}

} // namespace

PvRowActionScan pvScanRowActions(const QList<QWidget *> &actions)
{
    PvRowActionScan out;
    for (QWidget *w : actions)
        walk(w, 0, out);
    return out;
}

bool pvMenuHasItem(const PvMenuEntries &entries)
{
    for (const auto &e : entries)
        if (std::holds_alternative<PvMenuItem>(e))
            return true;
    return false;
}

PvMenuEntries pvComposeRowMenu(const std::function<void()> &onOpen, const QList<PvRowMenuButton> &buttons,
                               const QList<PvMenuEntries> &groups)
{
    PvMenuEntries entries;
    QSet<QString> seen;
    const auto add = [&](const QString &raw, const std::optional<PvIconData> &icon, const std::function<void()> &tap) {
        const QString label = raw.trimmed();
        if (label.isEmpty() || !tap || seen.contains(label.toLower()))
            return;
        seen.insert(label.toLower());
        PvMenuItem item;
        item.label = label;
        item.icon = icon;
        item.onTap = tap;
        item.danger = isDanger(label);
        entries.push_back(std::move(item));
    };
    if (onOpen)
        add(pv::tr(QStringLiteral("Ouvrir")), PvIconData{0xE89E}, onOpen);
    for (const auto &b : buttons)
        add(b.label, b.icon, b.onPressed);

    for (const PvMenuEntries &group : groups) {
        PvMenuEntries kept;
        for (const auto &e : group) {
            if (const auto *item = std::get_if<PvMenuItem>(&e)) {
                const QString key = item->label.trimmed().toLower();
                if (seen.contains(key))
                    continue;
                seen.insert(key);
            }
            kept.push_back(e);
        }
        while (!kept.empty() && std::holds_alternative<PvMenuDivider>(kept.front()))
            kept.erase(kept.begin());
        if (!pvMenuHasItem(kept))
            continue;
        if (!entries.empty())
            entries.push_back(PvMenuDivider{});
        for (auto &e : kept) {
            if (std::holds_alternative<PvMenuDivider>(e) && !entries.empty()
                && std::holds_alternative<PvMenuDivider>(entries.back()))
                continue;
            entries.push_back(std::move(e));
        }
    }
    while (!entries.empty() && std::holds_alternative<PvMenuDivider>(entries.back()))
        entries.pop_back();
    return entries;
}

} // namespace pv
