#include "core/async/detach.h"

#include "core/async/exception_text.h"

namespace pv::detail {

void logDetachedFailure(const QString &what, std::exception_ptr error)
{
    log::asyncError(what + QStringLiteral(": ") + exceptionText(error));
}

} // namespace pv::detail
