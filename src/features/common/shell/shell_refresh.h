#pragma once

#include <QObject>
#include <functional>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace pv {

// The shell's refreshes as the features reach them without knowing the
// shell: the application installs the calls, features ask through them
// (nothing happens while no shell is installed) and follow `refreshing`,
// which the shell emits as each of its refreshes starts.
class ShellRefresh : public QObject
{
    Q_OBJECT
public:
    using Run = std::function<QCoro::Task<void>()>;

    static ShellRefresh &instance();

    // The whole refresh and the bank status refresh of the shell.
    void install(Run refresh, Run refreshBankStatus);
    bool installed() const { return bool(_refresh); }

    // Starts the shell's refresh without waiting; a failure is only logged.
    void request();
    // Runs the shell's bank status refresh; a failure or a missing shell is
    // ignored.
    QCoro::Task<void> refreshBankStatus();

    // Said by the shell as a refresh starts; `bankOnly` for a bank status
    // refresh alone.
    void announce(bool bankOnly);

signals:
    void refreshing(bool bankOnly);

private:
    Run _refresh;
    Run _bankStatus;
};

} // namespace pv
