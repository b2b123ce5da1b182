#include "features/common/shell/shell_refresh.h"

#include "core/async/detach.h"
#include "core/process/process_state.h"

namespace pv {

namespace {
const ProcessReset shellRefreshReset("ShellRefresh", [] { ShellRefresh::instance().install(nullptr, nullptr); });
} // namespace

ShellRefresh &ShellRefresh::instance()
{
    static ShellRefresh *one = new ShellRefresh;
    return *one;
}

void ShellRefresh::install(Run refresh, Run refreshBankStatus)
{
    _refresh = std::move(refresh);
    _bankStatus = std::move(refreshBankStatus);
}

void ShellRefresh::request()
{
    if (_refresh)
        detach(_refresh(), QStringLiteral("shell refresh"));
}

QCoro::Task<void> ShellRefresh::refreshBankStatus()
{
    if (!_bankStatus)
        co_return;
    // A copy: the shell may be replaced while this one runs.
    const Run run = _bankStatus;
    try {
        co_await run();
    } catch (...) {
        // The caller goes on whatever the shell answered.
    }
}

void ShellRefresh::announce(bool bankOnly) { emit refreshing(bankOnly); }

} // namespace pv
