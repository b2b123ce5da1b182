#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;

namespace pv {

class DesktopAppService;
class PvButton;
class PvIcon;
class PvSwitch;

// The body of the "Cet ordinateur" settings section: synchronisation state
// and the immediate sync, the notifications and launch-at-login switches, the
// test notification and quitting for good. Follows the desktop service, the
// notification service and the offline mode as they change.
class DesktopSettingsPanel : public QWidget
{
    Q_OBJECT
public:
    enum class SyncIcon { syncing, synchronised, error };

    explicit DesktopSettingsPanel(DesktopAppService &service, QWidget *parent = nullptr);

    // The panel of the running desktop service; without one, the note that
    // the section exists only in the desktop application.
    static QWidget *section(QWidget *parent = nullptr);

    // The error shown under the status: the last immediate sync's, else the
    // sync engine's while it is in its error phase.
    QString errorText() const;
    SyncIcon syncIcon() const { return _icon; }

    QLabel *statusLabel() const { return _status; }
    QLabel *errorLabel() const { return _error; }
    PvButton *syncButton() const { return _syncButton; }
    PvSwitch *notificationsSwitch() const { return _notificationsSwitch; }
    QLabel *notificationsHelp() const { return _notificationsHelp; }
    PvSwitch *launchSwitch() const { return _launchSwitch; }
    QLabel *launchHelp() const { return _launchHelp; }
    QWidget *approvalRow() const { return _approval; }
    PvButton *testButton() const { return _testButton; }
    PvButton *quitButton() const { return _quitButton; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void _refresh();
    void _restyle();
    QHBoxLayout *_switchRow(QLabel *&title, QLabel *&help);
    void _placeSwitch(QHBoxLayout *row, PvSwitch *&current, std::optional<bool> &active, bool nowActive, bool value,
                      std::function<void(bool)> onChanged, const QString &name);

    QPointer<DesktopAppService> _service;
    SyncIcon _icon = SyncIcon::synchronised;
    QLabel *_heading = nullptr;
    PvIcon *_statusIcon = nullptr;
    QLabel *_status = nullptr;
    PvButton *_syncButton = nullptr;
    QLabel *_error = nullptr;
    QLabel *_scope = nullptr;
    QHBoxLayout *_notificationsRow = nullptr;
    QLabel *_notificationsTitle = nullptr;
    QLabel *_notificationsHelp = nullptr;
    PvSwitch *_notificationsSwitch = nullptr;
    std::optional<bool> _notificationsActive;
    QHBoxLayout *_launchRow = nullptr;
    QLabel *_launchTitle = nullptr;
    QLabel *_launchHelp = nullptr;
    PvSwitch *_launchSwitch = nullptr;
    std::optional<bool> _launchActive;
    QWidget *_approval = nullptr;
    QLabel *_approvalText = nullptr;
    PvButton *_approvalButton = nullptr;
    QLabel *_closing = nullptr;
    PvButton *_testButton = nullptr;
    PvButton *_quitButton = nullptr;
};

} // namespace pv
