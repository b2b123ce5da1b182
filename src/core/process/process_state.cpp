#include "core/process/process_state.h"

#include "core/async/exception_text.h"
#include "core/log.h"

#include <exception>
#include <vector>

namespace pv {

namespace {

struct Registered
{
    const char *name;
    ProcessState::Lifetime lifetime;
    std::function<void()> reset;
};

// Built on first use: registrars run during static initialisation, in any
// order across files.
std::vector<Registered> &registry()
{
    static std::vector<Registered> entries;
    return entries;
}

void resetWhere(bool sessionOnly)
{
    // Latest first, as objects are torn down; one failing reset does not keep
    // the others from running.
    const std::vector<Registered> entries = registry();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (sessionOnly && it->lifetime != ProcessState::Lifetime::session)
            continue;
        try {
            it->reset();
        } catch (...) {
            log::error(QStringLiteral("reset de %1 échoué: %2")
                           .arg(QString::fromLatin1(it->name), exceptionText(std::current_exception())));
        }
    }
}

} // namespace

void ProcessState::registerReset(const char *name, Lifetime lifetime, std::function<void()> reset)
{
    registry().push_back(Registered{name, lifetime, std::move(reset)});
}

void ProcessState::resetSession() { resetWhere(true); }

void ProcessState::resetAll() { resetWhere(false); }

} // namespace pv
