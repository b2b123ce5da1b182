#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv {

class ShellController;
class Timer;

// Invites the user, on the dashboard, to connect a bank when the company
// has none: 700 ms after the shell lands on exactly "/dashboard", never in
// demo mode, once per run and at most every seven days per company.
class BankSetupPrompter : public QObject
{
    Q_OBJECT
public:
    using ShowFn = std::function<QCoro::Task<void>(QWidget *context)>;
    // `demo` answers whether demo mode is on; `show` opens the invitation
    // (showBankSetupModal unless a test says otherwise).
    BankSetupPrompter(ShellController &shell, QWidget *context, std::function<bool()> demo,
                      std::function<void(const QString &)> go, ShowFn show = {}, QObject *parent = nullptr);
    ~BankSetupPrompter() override;

    // The shell's step on each of its builds, with its current location.
    void maybePrompt(const QString &location);
    bool scheduled() const { return _scheduled; }
    // While this answers true (the terms gate checks or shows its sheet) the
    // invitation waits, looking again every 700 ms.
    void setHeldBack(std::function<bool()> held) { _held = std::move(held); }

private:
    void _fire();

    QPointer<ShellController> _shell;
    QPointer<QWidget> _context;
    std::function<bool()> _demo;
    std::function<void(const QString &)> _go;
    ShowFn _show;
    std::function<bool()> _held;
    std::unique_ptr<Timer> _timer;
    bool _scheduled = false;
};

// The invitation itself: counts as shown at once, then follows the answer
// ("connect": the bank pages; "mobile": the web application's bank page in
// the browser; "later" or dismissed: nothing).
QCoro::Task<void> showBankSetupModal(QWidget *context, ShellController &shell, std::function<void(const QString &)> go);

} // namespace pv
