#include "shell_controller_fixture.h"

#include "app/status/bank_setup_prompt.h"

#include <QWidget>

namespace pv::test {

namespace {

QCoro::Task<void> shown()
{
    co_return;
}

} // namespace

// A company without a bank, on the fake clock.
class BankSetupPrompt : public ShellControllerFixture
{
protected:
    void SetUp() override
    {
        ShellControllerFixture::SetUp();
        start();
        processEvents();
        ASSERT_TRUE(shell->bankMissing());
    }
    std::unique_ptr<BankSetupPrompter> prompter(bool demo = false)
    {
        return std::make_unique<BankSetupPrompter>(*shell, &context, [demo] { return demo; }, nullptr,
                                                   [this](QWidget *) {
                                                       ++shows;
                                                       shell->markBankSetupPrompted();
                                                       return shown();
                                                   });
    }

    QWidget context;
    int shows = 0;
};

TEST_F(BankSetupPrompt, OnlyOnTheDashboardItself)
{
    struct Row
    {
        const char *location;
        bool demo;
        int shows;
    };
    const Row rows[] = {
        {"/dashboard?tab=1", false, 0},
        {"/dashboard/sales", false, 0},
        {"/customers", false, 0},
        {"/dashboard", true, 0},
        {"/dashboard", false, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.location);
        shows = 0;
        auto p = prompter(row.demo);
        p->maybePrompt(QString::fromLatin1(row.location));
        clock.advance(std::chrono::milliseconds(699));
        processEvents();
        EXPECT_EQ(shows, 0) << "not before 700 ms";
        clock.advance(std::chrono::milliseconds(1));
        processEvents();
        EXPECT_EQ(shows, row.shows);
    }
}

TEST_F(BankSetupPrompt, OncePerRunAndNotWhenTheBankArrived)
{
    auto p = prompter();
    p->maybePrompt(QStringLiteral("/dashboard"));
    p->maybePrompt(QStringLiteral("/dashboard"));
    clock.advance(std::chrono::milliseconds(700));
    processEvents();
    EXPECT_EQ(shows, 1);
    auto again = prompter();
    again->maybePrompt(QStringLiteral("/dashboard"));
    clock.advance(std::chrono::seconds(2));
    processEvents();
    EXPECT_EQ(shows, 1) << "once per run";
    EXPECT_FALSE(again->scheduled());
}

TEST_F(BankSetupPrompt, ABankLinkedDuringTheWaitCancels)
{
    auto p = prompter();
    p->maybePrompt(QStringLiteral("/dashboard"));
    EXPECT_TRUE(p->scheduled());
    route("GET", QStringLiteral("/bank-sync/status"), Json{{"linked", true}, {"accounts", Json::array()}});
    runTask(shell->refreshBankStatus());
    clock.advance(std::chrono::milliseconds(700));
    processEvents();
    EXPECT_EQ(shows, 0);
    EXPECT_FALSE(p->scheduled()) << "a later build may schedule again";
}

// The terms gate's check and sheet hold the invitation back; it comes at the
// next look (every 700 ms) after the hold ends, once.
TEST_F(BankSetupPrompt, WaitsWhileTheTermsGateChecksOrShows)
{
    bool held = true;
    auto p = prompter();
    p->setHeldBack([&held] { return held; });
    p->maybePrompt(QStringLiteral("/dashboard"));
    for (int i = 0; i < 5; ++i) {
        clock.advance(std::chrono::milliseconds(700));
        processEvents();
    }
    EXPECT_EQ(shows, 0);
    EXPECT_TRUE(p->scheduled());
    held = false;
    clock.advance(std::chrono::milliseconds(699));
    processEvents();
    EXPECT_EQ(shows, 0) << "not before the next look";
    clock.advance(std::chrono::milliseconds(1));
    processEvents();
    EXPECT_EQ(shows, 1);
    clock.advance(std::chrono::seconds(5));
    processEvents();
    EXPECT_EQ(shows, 1);
}

} // namespace pv::test
