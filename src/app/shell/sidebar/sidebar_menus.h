#pragma once

#include "ui/components/popover.h"

#include <QPointer>
#include <QUrl>
#include <optional>
#include <qcoro/qcorotask.h>
#include <QWidget>
#include <functional>

namespace pv {

class PvSwitch;
class ShellController;

using SidebarGo = std::function<void(const QString &location)>;

// The company menu: the user's companies (a pick switches and opens the
// dashboard), a new company, the company settings.
PvMenuEntries sidebarShopMenu(ShellController &shell, SidebarGo go);
// The user menu: profile, settings, offline sync, support and feedback, the
// address row, sign-out, the simplified navigation and dark-mode switches and
// the language.
// `context`: the window the business card opens over.
PvMenuEntries sidebarUserMenu(ShellController &shell, SidebarGo go, QWidget *context = nullptr);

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

// Light or dark: the switch shows whether the theme is dark now and sets an
// explicit mode (replacing the system mode).
class SidebarDarkModeRow : public QWidget
{
    Q_OBJECT
public:
    explicit SidebarDarkModeRow(QWidget *parent = nullptr);
    bool value() const;
    void change(bool dark);

private:
    void _show();
    PvSwitch *_switch = nullptr;
    QWidget *_icon = nullptr;
    QWidget *_label = nullptr;
};

// The user's address as the server saw it, after the country's flag (a globe
// without a country).
class SidebarIpRow : public QWidget
{
public:
    SidebarIpRow(const QString &ip, const std::optional<QString> &country, QWidget *parent = nullptr);
};

// Where "Donnez votre avis" leads: the web application's dashboard with the
// satisfaction survey open; none without a web base.
QUrl sidebarFeedbackUrl();
// Opens it in the browser.
QCoro::Task<void> openFeedback(QUrl url);

// The four interface languages as flag tiles.
class SidebarLanguageRow : public QWidget
{
public:
    explicit SidebarLanguageRow(ShellController &shell, QWidget *parent = nullptr);
};

} // namespace pv
