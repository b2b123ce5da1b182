#pragma once

#include "app/status/status_scaffold.h"

#include <QPointer>
#include <memory>
#include <optional>

class QLabel;

namespace pv {

class AppStatusService;
class AppUpdateService;
class PvButton;
class Timer;

// Where support mails go.
inline constexpr const char *kSupportEmail = "support@pelvaro.be";

// Shown while a maintenance blocks logins: the announcement, its end, a retry
// and a display-only countdown 30 → 1 → 30 (the service keeps its own timer).
class MaintenanceScreen : public StatusScaffold
{
    Q_OBJECT
public:
    static constexpr int kCountdownStart = 30;

    MaintenanceScreen(AppStatusService &status, QWidget *parent = nullptr);
    ~MaintenanceScreen() override;

    int countdown() const { return _countdown; }
    QLabel *countdownLabel() const { return _countdownLine; }
    PvButton *infoLink() const { return _info; }
    void retry();
    void refresh();

private:
    void _tick();

    QPointer<AppStatusService> _status;
    int _countdown = kCountdownStart;
    std::unique_ptr<Timer> _timer;
    QLabel *_countdownLine = nullptr;
    PvButton *_info = nullptr;
};

// Shown while the server demands a newer version.
class UpdateRequiredScreen : public StatusScaffold
{
    Q_OBJECT
public:
    UpdateRequiredScreen(AppStatusService &status, AppUpdateService &updates, QWidget *parent = nullptr);

    // The status's store address, else the offered release's store, else its
    // download address; only http and https count.
    std::optional<QString> updateUrl() const;
    void refresh();

private:
    QPointer<AppStatusService> _status;
    QPointer<AppUpdateService> _updates;
};

// The dismissible banner of a disruption (or a maintenance that does not
// block logins), at the top of the window.
class DisruptionBanner : public QWidget
{
    Q_OBJECT
public:
    DisruptionBanner(AppStatusService &status, QWidget *parent = nullptr);
    void refresh();
    QSize sizeHint() const override;
    PvButton *closeButton() const { return _close; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QPointer<AppStatusService> _status;
    QLabel *_title = nullptr;
    QLabel *_message = nullptr;
    QLabel *_end = nullptr;
    PvButton *_info = nullptr;
    PvButton *_close = nullptr;
};

} // namespace pv
