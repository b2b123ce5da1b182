#include "core/login/login_trace.h"
#include "core/process/process_state.h"

#include "core/clock.h"

#include <QtDebug>

namespace pv {

std::optional<qint64> LoginTrace::_startedMs;
QString LoginTrace::_label;
QSet<QString> LoginTrace::_seen;
const ProcessReset LoginTrace::_processReset("LoginTrace", [] {
    _startedMs.reset();
    _label.clear();
    _seen.clear();
});

void LoginTrace::start(const QString &label)
{
    _startedMs = Clock::instance().nowMs();
    _label = label;
    _seen.clear();
    log(QStringLiteral("start ") + label);
}

void LoginTrace::mark(const QString &step)
{
    if (!_startedMs || _seen.contains(step))
        return;
    _seen.insert(step);
    log(QStringLiteral("%1 %2 +%3 ms").arg(_label, step).arg(elapsedMs()));
}

void LoginTrace::dashboardShown(const QString &source)
{
    if (!_startedMs)
        return;
    log(QStringLiteral("%1 DASHBOARD (%2) TOTAL %3 ms").arg(_label, source).arg(elapsedMs()));
    _startedMs.reset();
}

void LoginTrace::cancel(const QString &reason)
{
    if (!_startedMs)
        return;
    log(QStringLiteral("%1 annulé (%2) +%3 ms").arg(_label, reason).arg(elapsedMs()));
    _startedMs.reset();
}

qint64 LoginTrace::elapsedMs()
{
    return _startedMs ? Clock::instance().nowMs() - *_startedMs : 0;
}

void LoginTrace::log(const QString &line)
{
    qDebug().noquote() << QStringLiteral("[login-speed] ") + line;
}

} // namespace pv
