#pragma once

#include "app/shell/shell_controller.h"
#include "ui/components/icon.h"

#include <QColor>
#include <QString>

namespace pv {

// How a company alert looks and where its action leads: the accent of the
// theme, the glyph, the title and short text, the action's label (a French
// key), its icon and the page that takes the user there.
struct ShellAlertLook
{
    QColor accent;
    PvIconData glyph;
    QString title;
    QString text;
    const char *action = "";
    PvIconData actionIcon;
    const char *route = "";
};

// `inRows`: the notification rows name the bank reconnection in full.
ShellAlertLook shellAlertLook(ShellAlertKind kind, qint64 reconnects, bool dark, bool inRows);

} // namespace pv
