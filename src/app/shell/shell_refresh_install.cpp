#include "app/shell/shell_refresh_install.h"

#include "app/shell/shell_controller.h"
#include "features/common/shell/shell_refresh.h"

#include <QPointer>

namespace pv {

namespace {

QCoro::Task<void> refreshThrough(QPointer<ShellController> shell, bool bankOnly)
{
    if (!shell)
        co_return;
    if (bankOnly)
        co_await shell->refreshBankStatus();
    else
        co_await shell->refresh();
}

} // namespace

void installShellRefresh(ShellController &shell)
{
    QPointer<ShellController> held(&shell);
    ShellRefresh::instance().install([held] { return refreshThrough(held, false); },
                                     [held] { return refreshThrough(held, true); });
}

} // namespace pv
