#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;

namespace pv {
class AppSession;
class PvButton;
} // namespace pv

namespace pv::offline {

// Shown at "/locked" when the application started offline on a stored
// session: unlocks the offline data after the device's own authentication,
// or gives the stored session up. Without local authentication on this
// machine every attempt answers "not available" and the page stays.
class OfflineLockPage : public QWidget
{
    Q_OBJECT
public:
    explicit OfflineLockPage(QWidget *parent = nullptr);

    bool busy() const { return _busy; }
    const std::optional<QString> &error() const { return _error; }
    // Runs one unlock attempt unless one runs.
    void unlock();
    PvButton *unlockButton() const { return _unlock; }
    QLabel *errorLabel() const { return _errorLabel; }

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<void> _attempt();
    void _render();

    bool _busy = false;
    bool _autoStarted = false;
    std::optional<QString> _error;
    QLabel *_text = nullptr;
    QLabel *_errorLabel = nullptr;
    PvButton *_unlock = nullptr;
    PvButton *_home = nullptr;
    PvButton *_other = nullptr;
};

} // namespace pv::offline
