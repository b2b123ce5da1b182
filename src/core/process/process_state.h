#pragma once

#include <functional>

namespace pv {

// The one owner of the process-wide state: the class-level hooks, the current
// instances and the caches kept in statics. Each such static declares its own
// reset next to its definition (see `ProcessReset`), so the application can
// tear them all down in one place and a test starts from a clean process.
class ProcessState
{
public:
    enum class Lifetime {
        // Installed by the start-up for the life of the application: cleared
        // when the application is taken down (and after each test).
        process,
        // Belongs to one user in one company: also cleared on sign-out and on
        // a change of company.
        session,
    };

    ProcessState() = delete;

    static void registerReset(const char *name, Lifetime lifetime, std::function<void()> reset);
    // Sign-out and company switch: the session state only.
    static void resetSession();
    // Everything, session state included.
    static void resetAll();
};

// Registers a reset for the static defined beside it, at start-up, before any
// code can install the hook:
//     ApiClient::WriteCallback ApiClient::writeHook;
//     static const ProcessReset writeHookReset("ApiClient::writeHook", [] { ApiClient::writeHook = nullptr; });
class ProcessReset
{
public:
    ProcessReset(const char *name, std::function<void()> reset,
                 ProcessState::Lifetime lifetime = ProcessState::Lifetime::process)
    {
        ProcessState::registerReset(name, lifetime, std::move(reset));
    }
};

} // namespace pv
