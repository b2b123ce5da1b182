#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QVBoxLayout;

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
    PvSwitch *launchSwitch() const { return _launchSwitch; }
    QWidget *approvalRow() const { return _approval; }
    PvButton *testButton() const { return _testButton; }
    PvButton *quitButton() const { return _quitButton; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void _refresh();
    void _restyle();
    void _placeSwitch(QVBoxLayout *box, PvSwitch *&current, QString &key, const QString &newKey, PvSwitch *made);

    QPointer<DesktopAppService> _service;
    SyncIcon _icon = SyncIcon::synchronised;
    QLabel *_heading = nullptr;
    PvIcon *_statusIcon = nullptr;
    QLabel *_status = nullptr;
    PvButton *_syncButton = nullptr;
    QLabel *_error = nullptr;
    QLabel *_scope = nullptr;
    QVBoxLayout *_notificationsBox = nullptr;
    PvSwitch *_notificationsSwitch = nullptr;
    QString _notificationsKey;
    QVBoxLayout *_launchBox = nullptr;
    PvSwitch *_launchSwitch = nullptr;
    QString _launchKey;
    QWidget *_approval = nullptr;
    QLabel *_approvalText = nullptr;
    PvButton *_approvalButton = nullptr;
    QLabel *_closing = nullptr;
    PvButton *_testButton = nullptr;
    PvButton *_quitButton = nullptr;
};

} // namespace pv
