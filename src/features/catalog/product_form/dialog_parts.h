#pragma once

// Pieces shared by the product form's dialogs.

#include "ui/components/icon.h"

#include <QString>

#include <exception>
#include <functional>

class QHBoxLayout;
class QWidget;

namespace pv {
class PvButton;
}

namespace pv::catalog {

// "Annuler" (closes with nothing) and the dialog's main button, at the right.
QHBoxLayout *catalogDialogButtons(QWidget *form, const QString &label, PvIconData icon, std::function<void()> onPress,
                                  PvButton **primary);
// The explanation at the top of a dialog, wrapped (the title row keeps one line).
QWidget *catalogDialogIntro(const QString &french);
// The error toast of a failed request (nothing for an expired session).
void showCatalogFailure(QWidget *form, std::exception_ptr error);

inline constexpr PvIconData kCatalogCheckIcon{0xE5CA};

} // namespace pv::catalog
