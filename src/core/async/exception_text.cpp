#include "core/async/exception_text.h"

namespace pv {

QString exceptionText(std::exception_ptr error, const QString &unknown)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return unknown;
    }
}

} // namespace pv
