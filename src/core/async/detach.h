#pragma once

#include "core/log.h"

#include <QString>
#include <exception>
#include <qcoro/qcorotask.h>
#include <utility>

namespace pv {

namespace detail {

void logDetachedFailure(const QString &what, std::exception_ptr error);

template<typename T>
QCoro::Task<void> runDetached(QCoro::Task<T> task, QString what)
{
    try {
        co_await std::move(task);
    } catch (...) {
        logDetachedFailure(what, std::current_exception());
    }
}

} // namespace detail

// Starts fire-and-forget work. A task that nobody awaits would swallow its
// failure; this one logs it with the "PVERR-ASYNC " prefix instead.
// `what` names the work in the log line.
template<typename T>
void detach(QCoro::Task<T> task, const QString &what)
{
    // The returned task may be dropped: QCoro keeps the frame alive until the
    // coroutine has finished.
    (void)detail::runDetached<T>(std::move(task), what);
}

} // namespace pv
