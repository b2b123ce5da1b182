#pragma once

// Pieces shared by the product form's dialogs.

#include "ui/components/icon.h"

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace pv {
class PvButton;
}

namespace pv::catalog {

// The dialog's bottom row, kept in view under the scrolling body: "Annuler"
// (closes `form`'s dialog with nothing) and the main button, at the right.
QWidget *catalogDialogFooter(QWidget *form, const QString &label, PvIconData icon, std::function<void()> onPress,
                             PvButton **primary);
// The explanation at the top of a dialog, wrapped (the title row keeps one line).
QWidget *catalogDialogIntro(const QString &french);
// The error toast of a failed request (nothing for an expired session).
void showCatalogFailure(QWidget *form, std::exception_ptr error);

inline constexpr PvIconData kCatalogCheckIcon{0xE5CA};

} // namespace pv::catalog
