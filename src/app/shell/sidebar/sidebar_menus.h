#pragma once

#include "ui/components/popover.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace pv {

class PvSwitch;
class ShellController;

using SidebarGo = std::function<void(const QString &location)>;

// The company menu: the user's companies (a pick switches and opens the
// dashboard), a new company, the company settings.
PvMenuEntries sidebarShopMenu(ShellController &shell, SidebarGo go);
// The user menu: profile, settings, offline sync, support, sign-out, the
// simplified navigation switch and the language.
PvMenuEntries sidebarUserMenu(ShellController &shell, SidebarGo go);

// The simplified navigation switch: shows the new value at once, saves it in
// the profile and puts it back when the save is refused.
class SidebarSimplifiedRow : public QWidget
{
    Q_OBJECT
public:
    explicit SidebarSimplifiedRow(ShellController &shell, QWidget *parent = nullptr);
    bool value() const;
    void change(bool value);

private:
    QPointer<ShellController> _shell;
    PvSwitch *_switch = nullptr;
};

// The four interface languages as flag tiles.
class SidebarLanguageRow : public QWidget
{
public:
    explicit SidebarLanguageRow(ShellController &shell, QWidget *parent = nullptr);
};

} // namespace pv
