#include "core/async/detach.h"

namespace pv::detail {

void logDetachedFailure(const QString &what, std::exception_ptr error)
{
    QString reason;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        reason = QString::fromUtf8(e.what());
    } catch (...) {
        reason = QStringLiteral("unknown error");
    }
    log::asyncError(what + QStringLiteral(": ") + reason);
}

} // namespace pv::detail
