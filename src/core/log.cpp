#include "core/log.h"
#include "core/async_failure_log.h"

#include "core/async/exception_text.h"

#include <QDebug>
#include <exception>

namespace pv::log {

void error(const QString &message) { qWarning().noquote() << "PVERR " + message; }

void asyncError(const QString &message) { qWarning().noquote() << "PVERR-ASYNC " + message; }

void asyncFailure(const QString &what)
{
    asyncError(what + QStringLiteral(": ") + exceptionText(std::current_exception()));
}

namespace {
std::terminate_handler previousTerminate = nullptr;

void onTerminate()
{
    if (auto current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception &e) {
            error(QStringLiteral("uncaught exception: %1").arg(QString::fromUtf8(e.what())));
        } catch (...) {
            error(QStringLiteral("uncaught exception of unknown type"));
        }
    } else {
        error(QStringLiteral("terminate called without an active exception"));
    }
    if (previousTerminate)
        previousTerminate();
    std::abort();
}
} // namespace

void installTopLevelHooks()
{
    auto previous = std::set_terminate(onTerminate);
    if (previous != onTerminate)
        previousTerminate = previous;
}

} // namespace pv::log
