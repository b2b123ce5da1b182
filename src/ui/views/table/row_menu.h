#pragma once

#include "ui/components/popover.h"

#include <QList>
#include <functional>

class QWidget;

namespace pv {

// One pressable button found among a row's actions.
struct PvRowMenuButton
{
    QString label;
    std::optional<PvIconData> icon;
    std::function<void()> onPressed; // none: disabled
};

// The automatic row menu from what a row's action widgets offer: "Ouvrir"
// first (when `onOpen` is given), then each enabled button once by label, then
// each enabled dropdown's entries as a group after a divider, a label never
// repeated. A label starting with "Supprimer" (translated) is a danger item.
PvMenuEntries pvComposeRowMenu(const std::function<void()> &onOpen, const QList<PvRowMenuButton> &buttons,
                               const QList<PvMenuEntries> &groups);

// Walks action widgets depth first (at most 7 levels) for buttons and menus.
struct PvRowActionScan
{
    QList<PvRowMenuButton> buttons;
    QList<PvMenuEntries> groups;
};
PvRowActionScan pvScanRowActions(const QList<QWidget *> &actions);

// Whether a menu holds at least one item (a menu without items is not opened).
bool pvMenuHasItem(const PvMenuEntries &entries);

} // namespace pv
