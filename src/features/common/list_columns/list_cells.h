#pragma once

#include "ui/components/icon.h"
#include "ui/components/popover.h"

#include <QString>
#include <optional>

class QWidget;

namespace pv {

struct ListTextCellOptions
{
    bool muted = true;    // secondary text colour, else the primary one
    bool numeric = false; // right-aligned
};

// A text cell of the list tables: the trimmed value on one line, cut with an
// ellipsis, 13 px; "-" in the faint colour when there is no value.
QWidget *listTextCell(QWidget *context, const std::optional<QString> &value, ListTextCellOptions options = {});

// The outlined copy icon of the list menus.
PvIconData listCopyIcon();

// A menu entry that copies `value` and confirms with the "Copié" toast; none
// when the trimmed value is empty. The value shows as the entry's hint.
std::optional<PvMenuItem> copyMenuItem(QWidget *context, const QString &label, const std::optional<QString> &value,
                                       std::optional<PvIconData> icon = std::nullopt);

} // namespace pv
