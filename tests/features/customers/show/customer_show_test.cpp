#include "data/repositories/repositories.h"
#include "features/customers/show/customer_show_controller.h"
#include "standin_fault.h"
#include "support/signed_in_session.h"
#include "ui/components/toast.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::customers;
using pv::test::runTask;

namespace customer_show_test {

// One customer with two invoices and the payments of the ledger on the stand-in.
class CustomerShowTest : public pv::test::SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        signIn();
        session->provideTo(&page);
        server.collection(QStringLiteral("customers"))
            .insert(Json{{"id", 5}, {"display_name", "Garage Peeters BV"}, {"company", "Garage Peeters BV"}, {"language_id", 2}});
        StandinCollection &docs = server.collection(QStringLiteral("documents"));
        docs.insert(Json{{"id", 31}, {"customer_id", 5}, {"document_number", "F2026-0031"}, {"date", "2026-10-08"},
                         {"total", 1210.0}, {"remaining", 0.0}, {"status", "paid"}});
        docs.insert(Json{{"id", 32}, {"customer_id", 5}, {"document_number", "F2026-0032"}, {"date", "2026-11-08"},
                         {"total", 605.0}, {"remaining", 605.0}, {"status", "sent"}});
        docs.insert(Json{{"id", 40}, {"customer_id", 6}, {"document_number", "F2026-0040"}, {"date", "2026-11-09"},
                         {"total", 99.0}, {"remaining", 0.0}, {"status", "paid"}});
        StandinCollection &ledger = server.collection(QStringLiteral("transactions"));
        ledger.insert(Json{{"id", 1}, {"customer_id", 5}, {"document_id", 31}, {"document_number", "F2026-0031"}, {"amount_paid", 1210.0}});
        ledger.insert(Json{{"id", 2}, {"customer_id", 5}, {"document_number", "F2026-0032"}, {"amount_paid", 100.0}});
        ledger.insert(Json{{"id", 3}, {"customer_id", 5}, {"document_id", 77}, {"document_number", "F2025-0999"}, {"amount_paid", 50.0}});
        ledger.insert(Json{{"id", 4}, {"customer_id", 6}, {"document_id", 40}, {"amount_paid", 99.0}});
        server.collection(QStringLiteral("languages")).insert(Json{{"id", 2}, {"name", "Nederlands"}, {"code", "nl"}});
        repos = std::make_unique<Repositories>(*client);
    }
    void TearDown() override
    {
        PvToast::discardAll();
        controller.reset();
        repos.reset();
        SignedInFixture::TearDown();
    }
    CustomerShowController &loaded(qint64 id = 5)
    {
        controller = std::make_unique<CustomerShowController>(&page, *repos, id, ContactsNav([this](const QString &p) { moves << p; }));
        runTask(controller->load());
        return *controller;
    }

    QWidget page;
    std::unique_ptr<Repositories> repos;
    std::unique_ptr<CustomerShowController> controller;
    QStringList moves;
};

TEST_F(CustomerShowTest, LoadsCustomerDetailAndLanguage)
{
    CustomerShowController &c = loaded();
    ASSERT_TRUE(c.customer());
    EXPECT_FALSE(c.loading());
    EXPECT_FALSE(c.error());
    ASSERT_TRUE(c.detail());
    EXPECT_EQ(c.detail()->documents.size(), 2);
    EXPECT_DOUBLE_EQ(c.detail()->stats.totalUnpaid, 605.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.language().has_value(); }, 5000));
    EXPECT_EQ(c.language()->name, QStringLiteral("Nederlands"));
}

TEST_F(CustomerShowTest, DetailFailureShowsTheEmptyDetail)
{
    server.addFault("GET", QStringLiteral("/customers/5/detail"), StandinFault::answer(500, Json{{"message", "Erreur interne."}}));
    CustomerShowController &c = loaded();
    ASSERT_TRUE(c.customer());
    EXPECT_FALSE(c.error()) << "the page shows the customer, without a message";
    ASSERT_TRUE(c.detail());
    EXPECT_TRUE(c.detail()->documents.isEmpty());
    EXPECT_DOUBLE_EQ(c.detail()->stats.totalSpent, 0.0);
    EXPECT_EQ(c.detail()->stats.purchasesCount, 0);
    EXPECT_FALSE(c.detail()->stats.lastPurchaseDate);
    // No payment can match a document of the empty detail.
    runTask(c.loadTransactions());
    ASSERT_TRUE(c.transactions());
    EXPECT_TRUE(c.transactions()->isEmpty());
}

TEST_F(CustomerShowTest, CustomerFailuresGiveThePageError)
{
    struct Row
    {
        const char *name;
        StandinFault fault;
        QString error;
    };
    const std::vector<Row> rows{
        {"404 has its own text", StandinFault::answer(404, Json{{"message", "No query results"}}), QStringLiteral("Ce client n'existe plus.")},
        {"other statuses show the server's text", StandinFault::answer(500, Json{{"message", "Base indisponible."}}), QStringLiteral("Base indisponible.")},
        {"a dropped connection", StandinFault::dropped(), QStringLiteral("Connexion impossible. Vérifiez votre réseau.")},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        server.clearFaults();
        server.addFault("GET", QStringLiteral("/customers/5"), r.fault);
        CustomerShowController &c = loaded();
        EXPECT_FALSE(c.loading());
        EXPECT_FALSE(c.customer());
        EXPECT_EQ(c.error().value_or(QString()), r.error);
    }
}

TEST_F(CustomerShowTest, TransactionsMatchTheDocumentsAndLoadOnce)
{
    CustomerShowController &c = loaded();
    c.setTab(CustomerShowController::transactionsTab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.transactions().has_value(); }, 5000));
    QList<qint64> ids;
    for (const Transaction &t : *c.transactions())
        ids << t.id;
    EXPECT_EQ(ids, (QList<qint64>{1, 2})) << "by document id, else by number; others left out";
    const auto gets = server.journalFor("GET", QStringLiteral("/transactions"));
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_EQ(gets[0].query, (StandinQueryItems{{QStringLiteral("per_page"), QStringLiteral("500")},
                                                {QStringLiteral("customer_id"), QStringLiteral("5")}}));
    c.setTab(CustomerShowController::infoTab);
    c.setTab(CustomerShowController::transactionsTab);
    QCoreApplication::processEvents();
    EXPECT_EQ(server.journalFor("GET", QStringLiteral("/transactions")).size(), 1u);
}

TEST_F(CustomerShowTest, DeletionAndPeppolLookup)
{
    CustomerShowController &c = loaded();
    c.confirm = [](QWidget *, QString, QString) -> QCoro::Task<bool> { co_return false; };
    runTask(c.remove());
    EXPECT_TRUE(server.journalFor("DELETE", QStringLiteral("/customers/5")).empty());
    c.confirm = [](QWidget *, QString, QString) -> QCoro::Task<bool> { co_return true; };
    runTask(c.remove());
    EXPECT_EQ(server.journalFor("DELETE", QStringLiteral("/customers/5")).size(), 1u);
    ASSERT_FALSE(PvToast::list().empty());
    EXPECT_EQ(PvToast::list().back()->message, QStringLiteral("Client supprimé avec succès."));
    EXPECT_EQ(moves, QStringList{QStringLiteral("/customers")});

    struct Row
    {
        const char *name;
        Json answer;
        QString toast;
    };
    const std::vector<Row> rows{
        {"identity found", Json{{"id", 5}, {"display_name", "Garage Peeters BV"}, {"peppol_scheme", "0208"}, {"peppol_identifier", "0812345603"}},
         QStringLiteral("Identifiant Peppol : 0208:0812345603")},
        {"scheme without identifier", Json{{"id", 5}, {"display_name", "Garage Peeters BV"}, {"peppol_scheme", "0208"}},
         QStringLiteral("Aucun identifiant Peppol trouvé pour ce client.")},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        route("POST", QStringLiteral("/customers/5/peppol/verify"), Json{{"success", true}, {"data", r.answer}});
        PvToast::discardAll();
        runTask(c.verifyPeppol());
        EXPECT_FALSE(c.verifying());
        ASSERT_FALSE(PvToast::list().empty());
        EXPECT_EQ(PvToast::list().back()->message, r.toast);
        EXPECT_EQ(c.customer()->peppolScheme, QStringLiteral("0208"));
    }
}

TEST(CustomerPeppolIdentity, OwnFieldsElseThePeppolBlock)
{
    struct Row
    {
        const char *name;
        Json customer;
        QString identity;
    };
    const std::vector<Row> rows{
        {"own fields", Json{{"peppol_scheme", "0208"}, {"peppol_identifier", "0123"}}, QStringLiteral("0208:0123")},
        {"block fills in", Json{{"peppol", Json{{"scheme", "9925"}, {"identifier", "BE0123"}}}}, QStringLiteral("9925:BE0123")},
        {"own scheme, block identifier", Json{{"peppol_scheme", "0208"}, {"peppol", Json{{"identifier", "0456"}}}}, QStringLiteral("0208:0456")},
        {"identifier alone", Json{{"peppol_identifier", "0123"}}, QString()},
        {"nothing", Json::object(), QString()},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        Json j = r.customer;
        j["id"] = 1;
        EXPECT_EQ(customerPeppolIdentity(Customer::fromJson(j)), r.identity);
    }
}

} // namespace customer_show_test
