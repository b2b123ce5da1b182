#include "app/startup/bank_line_opener.h"
#include "data/repositories/bank_repository.h"
#include "data/repositories/repositories.h"
#include "standin_finance_seed.h"
#include "support/signed_in_session.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace pv::test {
namespace {

class BankLineOpenerTest : public SignedInFixture
{
protected:
    QCoro::Task<void> record(BankJustifyRequest request)
    {
        shown.append(request);
        co_return;
    }
    QList<BankJustifyRequest> shown;
};

TEST_F(BankLineOpenerTest, ReadsTheLineThenOpensItsSheetWhileTheWindowLasts)
{
    // The demonstration company's bank routes.
    standinSeedFinance(server);
    signIn();
    Repositories repos(*client);
    StandinCollection &lines = server.collection(QStringLiteral("bank-transactions"));
    lines.insert(Json{{"id", 7}, {"amount", "-45.10"}, {"counterpart", "Proximus"}, {"communication", "+++090/9337/55493+++"},
                      {"justification", "Téléphone"}});
    lines.insert(Json{{"id", 8}, {"amount", "12,50"}, {"counterparty", "Client Dupont"}});
    lines.insert(Json{{"id", 9}, {"amount", "douze"}});
    lines.insert(Json{{"id", 10}});
    struct Row
    {
        qint64 id;
        BankJustifyRequest expected;
    };
    const Row rows[] = {
        {7, {7, -45.10, QStringLiteral("Proximus"), QStringLiteral("+++090/9337/55493+++"), QStringLiteral("Téléphone")}},
        {8, {8, 12.5, QStringLiteral("Client Dupont"), {}, {}}},
        {9, {9, 0, {}, {}, {}}},
        {10, {10, 0, {}, {}, {}}},
    };
    auto window = std::make_unique<QWidget>();
    const auto sheet = [this](BankJustifyRequest request) { return record(std::move(request)); };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.id);
        shown.clear();
        runTask(openBankLine(*repos.bank, row.id, window.get(), sheet));
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.first(), row.expected);
    }

    // The line read bare, without "transaction".
    server.addRoute("GET", QStringLiteral("/bank-transactions/{id}/detail"), [](const StandinRequest &) {
        return StandinResponse::json(200, Json{{"amount", 3}, {"counterpart", "Banque"}});
    });
    shown.clear();
    runTask(openBankLine(*repos.bank, 11, window.get(), sheet));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first(), (BankJustifyRequest{11, 3, QStringLiteral("Banque"), {}, {}}));

    // Closed window: read, nothing opened; a failed read reaches the caller.
    shown.clear();
    window.reset();
    runTask(openBankLine(*repos.bank, 11, nullptr, sheet));
    EXPECT_TRUE(shown.isEmpty());
    server.addRoute("GET", QStringLiteral("/bank-transactions/{id}/detail"),
                    [](const StandinRequest &) { return StandinResponse::failure(404, QStringLiteral("Introuvable")); });
    EXPECT_THROW(runTask(openBankLine(*repos.bank, 99, nullptr, sheet)), std::exception);
}

} // namespace
} // namespace pv::test
