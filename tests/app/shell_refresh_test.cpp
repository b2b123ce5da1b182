#include "app/shell/shell_refresh_install.h"
#include "features/common/shell/shell_refresh.h"
#include "core/async/detach.h"
#include "features/documents/sending/iban_guard.h"
#include "shell_controller_fixture.h"

#include <gtest/gtest.h>

namespace pv {
namespace {

using ShellRefreshTest = test::ShellControllerFixture;

QCoro::Task<void> bankStatusThenMark(std::shared_ptr<bool> done)
{
    co_await ShellRefresh::instance().refreshBankStatus();
    *done = true;
}

// Features reach the shell's refreshes without knowing the shell: a request
// runs the whole refresh, a bank status refresh only its own read; each is
// announced as it starts, and the documents' bank guard reads its flag again
// with it. Without a shell installed, nothing is asked and nothing hangs.
TEST_F(ShellRefreshTest, FeaturesReachTheShellsRefreshesAndTheBankGuardFollows)
{
    start();
    Repositories::provideAtRoot(repos.get());
    documents::IbanGuard::instance().followShell();
    QList<bool> announced;
    QObject listener;
    QObject::connect(&ShellRefresh::instance(), &ShellRefresh::refreshing, &listener,
                     [&announced](bool bankOnly) { announced.append(bankOnly); });
    const struct
    {
        const char *name;
        bool install;
        bool whole;
        bool blockedAnswer;
        size_t profileReads;
        size_t bankReads;
        size_t guardReads;
    } rows[] = {
        {"whole refresh", true, true, true, 1, 1, 1},
        {"bank status only", true, false, false, 0, 1, 1},
        {"no shell", false, true, true, 0, 0, 0},
        {"no shell, bank status", false, false, true, 0, 0, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.install)
            installShellRefresh(*shell);
        else
            ShellRefresh::instance().install(nullptr, nullptr);
        route("GET", QStringLiteral("/shop/bank-accounts"),
              Json{{"data", Json::array()}, {"sales_send_blocked", row.blockedAnswer}});
        const bool blockedBefore = documents::IbanGuard::instance().blocked();
        const size_t profile = requests("GET", QStringLiteral("/user/profile"));
        const size_t bank = requests("GET", QStringLiteral("/bank-sync/status"));
        const size_t guard = requests("GET", QStringLiteral("/shop/bank-accounts"));
        announced.clear();
        auto done = std::make_shared<bool>(false);
        if (row.whole) {
            ShellRefresh::instance().request();
            *done = true;
        } else {
            detach(bankStatusThenMark(done), QStringLiteral("bank status test"));
        }
        ASSERT_TRUE(test::TaskRunner::waitUntil([&] {
            return *done && requests("GET", QStringLiteral("/bank-sync/status")) == bank + row.bankReads
                   && requests("GET", QStringLiteral("/shop/bank-accounts")) == guard + row.guardReads
                   && (!row.guardReads || documents::IbanGuard::instance().blocked() == row.blockedAnswer);
        }));
        test::processEvents();
        EXPECT_EQ(requests("GET", QStringLiteral("/user/profile")), profile + row.profileReads);
        EXPECT_EQ(announced, row.install ? QList<bool>{!row.whole} : QList<bool>{});
        EXPECT_EQ(documents::IbanGuard::instance().blocked(), row.guardReads ? row.blockedAnswer : blockedBefore);
    }
    Repositories::provideAtRoot(nullptr);
}

} // namespace
} // namespace pv
