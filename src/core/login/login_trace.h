#pragma once

#include <QSet>
#include <QString>

#include <optional>

namespace pv {

class ProcessReset;

// Measures a sign-in from the first tap to the first dashboard, one debug line
// per step, each prefixed "[login-speed] ". One trace runs at a time.
class LoginTrace
{
public:
    // Starts a trace ("password", "pin", ...), replacing any running one.
    static void start(const QString &label);
    // Logs a step once per trace, with the milliseconds since start.
    static void mark(const QString &step);
    // Logs the total and ends the trace; `source` is "cache local" or "réseau".
    static void dashboardShown(const QString &source);
    // Logs why the sign-in stopped and ends the trace.
    static void cancel(const QString &reason);

    static bool isRunning() { return _startedMs.has_value(); }

private:
    static qint64 elapsedMs();
    static void log(const QString &line);

    static std::optional<qint64> _startedMs;
    static const ProcessReset _processReset;
    static QString _label;
    static QSet<QString> _seen;
};

} // namespace pv
