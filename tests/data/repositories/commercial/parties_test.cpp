// Customers, suppliers and customer groups: reads, writes and their offline road.
#include "commercial_fixture.h"

#include "data/repositories/customer_groups_repository.h"
#include "data/repositories/customers_repository.h"
#include "data/repositories/suppliers_repository.h"
#include "standin_commercial_routes.h"

namespace pv::test::commercial {
namespace {

using PartiesTest = CommercialFixture;

TEST_F(PartiesTest, ListQueriesFollowTheirCleaningRules)
{
    serve("GET", "/customers", Json{{"data", Json::array()}});
    serve("GET", "/suppliers", Json{{"suppliers", Json::array()}});
    serve("GET", "/customer-groups", Json{{"groups", Json::array()}});
    struct Case
    {
        const char *label;
        std::function<QCoro::Task<void>(Repositories &)> call;
        QString query;
    };
    auto drop = [](auto task) -> QCoro::Task<void> { co_await std::move(task); };
    const std::vector<Case> cases = {
        {"customers: empty search dropped", [drop](Repositories &r) { return drop(r.customers->list(CustomerListOptions().withSearch(QString()).withPage(2))); },
         QStringLiteral("page=2")},
        {"customers: blanks kept", [drop](Repositories &r) { return drop(r.customers->list(CustomerListOptions().withSearch(QStringLiteral("  ")))); },
         QStringLiteral("search=  ")},
        {"suppliers: archived false is 0", [drop](Repositories &r) {
             SupplierListOptions options;
             options.archived = false;
             return drop(r.suppliers->list(options));
         },
         QStringLiteral("archived=0")},
        {"suppliers: archived absent", [drop](Repositories &r) { return drop(r.suppliers->list(SupplierListOptions().withPerPage(50))); },
         QStringLiteral("per_page=50")},
        {"groups: page 1 and a trimmed search", [drop](Repositories &r) { return drop(r.customerGroups->list(1, QStringLiteral("  vip "))); },
         QStringLiteral("search=vip")},
        {"groups: page 3 and blanks", [drop](Repositories &r) { return drop(r.customerGroups->list(3, QStringLiteral("   "))); },
         QStringLiteral("page=3")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        run(c.call(*repos));
        EXPECT_EQ(queryOf(last()), c.query);
    }
}

TEST_F(PartiesTest, PeppolVerificationReadsTheCustomerAgainWhenTheAnswerLacksIt)
{
    serveWith("POST", "/customers/{id}/peppol/verify", [](const StandinRequest &request) {
        if (request.param(QStringLiteral("id")) == u"1")
            return StandinResponse::json(200, Json{{"data", nullptr}, {"customer", Json{{"id", 1}, {"name", "Dupont"}}}});
        return StandinResponse::json(200, Json{{"success", true}});
    });
    serve("GET", "/customers/{id}", Json{{"data", Json{{"id", 2}, {"name", "Martin"}}}});
    EXPECT_EQ(run(repos->customers->verifyPeppol(1)).id, 1);
    EXPECT_EQ(count("GET", "/customers/{id}"), 0u);
    EXPECT_EQ(run(repos->customers->verifyPeppol(2)).id, 2);
    EXPECT_EQ(count("GET", "/customers/{id}"), 1u);
}

TEST_F(PartiesTest, RegistryLookupTurnsOnlyKnownMissesIntoNone)
{
    for (int status : {404, 422, 503}) {
        SCOPED_TRACE(status);
        serve("GET", "/parties/registry-lookup", Json{{"message", "absent"}}, status);
        EXPECT_FALSE(run(repos->customers->registryLookup(QStringLiteral("BE0123"))).has_value());
    }
    serve("GET", "/parties/registry-lookup", Json{{"message", "panne"}}, 500);
    EXPECT_EQ(failure(repos->customers->registryLookup(QStringLiteral("BE0123"))).statusCode(), 500);
}

TEST_F(PartiesTest, FindByTokenScansThePagesOnlyWhenTheRouteIsMissing)
{
    serveWith("GET", "/customer-groups/{token}", [](const StandinRequest &request) {
        if (request.param(QStringLiteral("token")) == u"gone")
            return StandinResponse::json(404, Json{{"message", "absent"}, {"code", "group_not_found"}});
        return StandinResponse::message(404, QStringLiteral("Route absente"));
    });
    serveWith("GET", "/customer-groups", [](const StandinRequest &request) {
        const QString page = request.queryValue(QStringLiteral("page"), QStringLiteral("1"));
        const Json group{{"id", page.toInt()}, {"token", "tok-" + page.toStdString()}, {"name", "G"}};
        return StandinResponse::json(200, Json{{"groups", Json::array({group})},
                                               {"meta", Json{{"current_page", page.toInt()}, {"last_page", 50}}}});
    });
    EXPECT_FALSE(run(repos->customerGroups->findByToken(QStringLiteral("gone"))).has_value());
    EXPECT_EQ(count("GET", "/customer-groups"), 0u);

    const std::optional<CustomerGroup> second = run(repos->customerGroups->findByToken(QStringLiteral("tok-2")));
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->id, 2);
    EXPECT_EQ(count("GET", "/customer-groups"), 2u);

    server.clearJournal();
    EXPECT_FALSE(run(repos->customerGroups->findByToken(QStringLiteral("never"))).has_value());
    EXPECT_EQ(count("GET", "/customer-groups"), 40u); // never page 41
}

TEST_F(PartiesTest, AddressesAndNotesReadOnlyTheirOwnKeys)
{
    serveWith("GET", "/customers/{id}/delivery-addresses", [](const StandinRequest &request) {
        if (request.param(QStringLiteral("id")) == u"1")
            return StandinResponse::json(200, Json{{"addresses", Json::array({Json{{"id", 4}}})}});
        return StandinResponse::json(200, Json{{"other", Json::array({Json{{"id", 5}}})}});
    });
    EXPECT_EQ(run(repos->customers->deliveryAddresses(1)).size(), 1);
    EXPECT_TRUE(run(repos->customers->deliveryAddresses(2)).isEmpty());
}

TEST_F(PartiesTest, WritesSendTheirRequests)
{
    for (const QString &pattern : {QStringLiteral("/{a}/{b}"), QStringLiteral("/{a}/{b}/{c}"), QStringLiteral("/{a}/{b}/{c}/{d}"),
                                  QStringLiteral("/{a}/{b}/{c}/{d}/{e}")}) {
        for (const char *method : {"GET", "POST", "PUT", "DELETE"})
            serve(method, pattern, Json{{"success", true}, {"url", "https://cdn.test/a.png"}, {"count", 3}});
    }
    auto drop = [](auto task) -> QCoro::Task<void> { co_await std::move(task); };
    struct Case
    {
        const char *label;
        std::function<QCoro::Task<void>(Repositories &)> call;
        QByteArray method;
        QString path;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"customer full", [drop](Repositories &r) { return drop(r.customers->createFull(Json{{"name", "A"}})); }, "POST", "/customers/full", R"({"name":"A"})"},
        {"customer full update", [drop](Repositories &r) { return drop(r.customers->updateFull(3, Json{{"name", "B"}})); }, "PUT", "/customers/3/full", R"({"name":"B"})"},
        {"relink", [drop](Repositories &r) { return drop(r.customers->relinkEnterprise(3)); }, "POST", "/customers/3/relink-enterprise", "{}"},
        {"unlink", [drop](Repositories &r) { return drop(r.suppliers->unlinkEnterprise(3)); }, "POST", "/suppliers/3/unlink-enterprise", "{}"},
        {"password", [drop](Repositories &r) { return drop(r.customers->generatePassword(3)); }, "POST", "/customers/3/generate-password", "{}"},
        {"address default", [drop](Repositories &r) { return drop(r.customers->makeDefaultDeliveryAddress(3, 8)); }, "POST",
         "/customers/3/delivery-addresses/8/default", "{}"},
        {"note", [drop](Repositories &r) { return drop(r.customers->addNote(3, QStringLiteral("Rappeler"))); }, "POST", "/customers/3/notes",
         R"({"body":"Rappeler","source":"app"})"},
        {"delete note", [drop](Repositories &r) { return drop(r.customers->deleteNote(6)); }, "DELETE", "/customer-notes/6", ""},
        {"communication kind is one segment", [drop](Repositories &r) { return drop(r.customers->communication(QStringLiteral("mail/x"), 4)); },
         "GET", "/communications/mail%2Fx/4", ""},
        {"listing by e-mail", [drop](Repositories &r) { return drop(r.customers->exportListingByEmail(QStringLiteral("intracom"), 2024)); },
         "POST", "/customers/listing/export-email", R"({"year":2024,"type":"intracom"})"},
        {"supplier logs", [drop](Repositories &r) { return drop(r.suppliers->verificationLogs(3)); }, "GET", "/suppliers/3/verification-logs?limit=20", ""},
        {"supplier status", [drop](Repositories &r) { return drop(r.suppliers->verifyStatus(3)); }, "POST", "/suppliers/3/verify-status", R"({"refresh":false})"},
        {"group delete", [drop](Repositories &r) { return drop(r.customerGroups->remove(QStringLiteral("t 1"))); }, "DELETE", "/customer-groups/t%201", ""},
        {"group member", [drop](Repositories &r) { return drop(r.customerGroups->addMember(QStringLiteral("t1"), 9)); }, "POST",
         "/customer-groups/t1/add-member", R"({"customer_id":9})"},
        {"group search trimmed", [drop](Repositories &r) { return drop(r.customerGroups->searchCustomers(QStringLiteral("t1"), QStringLiteral(" du "))); },
         "GET", "/customer-groups/t1/search-customers?q=du", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const std::size_t before = journalSize();
        run(c.call(*repos));
        EXPECT_EQ(journalSize(), before + 1);
        const QString query = queryOf(last());
        EXPECT_EQ(last().method, c.method);
        EXPECT_EQ(QString::fromLatin1(last().path) + (query.isEmpty() ? QString() : u'?' + query), c.path);
        if (c.body.empty())
            EXPECT_TRUE(last().body.isEmpty());
        else
            EXPECT_EQ(bodyOf(last()), c.body);
    }

    // The avatar travels as one file part; its address comes back.
    const std::optional<QString> url = run(repos->customers->uploadAvatar(3, QByteArray("\x89PNG"), QStringLiteral("me.png")));
    EXPECT_EQ(url.value_or(QString()), QStringLiteral("https://cdn.test/a.png"));
    ASSERT_EQ(last().parts.size(), 1u);
    EXPECT_EQ(last().parts.front().name, QStringLiteral("profile_image"));
    EXPECT_EQ(last().parts.front().fileName, QStringLiteral("me.png"));

    // Fewer than two letters: no request at all.
    const std::size_t before = journalSize();
    EXPECT_TRUE(run(repos->customerGroups->searchCustomers(QStringLiteral("t1"), QStringLiteral(" d "))).isEmpty());
    EXPECT_EQ(journalSize(), before);
}

TEST_F(PartiesTest, SimpleWritesGoToTheOfflineWriterWithoutNetwork)
{
    serve("PUT", "/customers/{id}", Json{{"success", true}});
    serve("PUT", "/suppliers/{id}", Json{{"message", "TVA invalide"}}, 422);
    auto writer = attachOffline(true);
    EXPECT_TRUE(run(repos->customers->update(3, Json{{"name", "X"}})).isOffline());
    EXPECT_TRUE(run(repos->customers->remove(3)).isOffline());
    EXPECT_TRUE(run(repos->suppliers->remove(4)).isOffline());
    EXPECT_TRUE(server.journal().empty());

    writer = attachOffline(false);
    server.addFault("PUT", QStringLiteral("/customers/{id}"), StandinFault::dropped());
    EXPECT_TRUE(run(repos->customers->update(3, Json{{"name", "X"}})).isOffline());
    EXPECT_EQ(failure(repos->suppliers->update(4, Json::object())).statusCode(), 422);
    ASSERT_EQ(writer->calls.size(), 1u);
    EXPECT_EQ(writer->calls.front().first, QStringLiteral("updateCustomer"));
    EXPECT_EQ(writer->calls.front().second.dump(), R"({"name":"X","_id":3})");
}

// ---- Flows through the commercial stand-in ------------------------------------------

class PartyFlowsTest : public CommercialFixture
{
protected:
    void SetUp() override
    {
        CommercialFixture::SetUp();
        standinInstallCommercialRoutes(server);
    }
};

TEST_F(PartyFlowsTest, ACreatedCustomerIsListedAndItsChangesAreKept)
{
    const ApiAck created = run(repos->customers->create(Json{{"name", "Atelier Renard"}, {"email", "renard@example.be"}}));
    ASSERT_TRUE(created.id().has_value());
    const Paginated<Customer> page = run(repos->customers->list(CustomerListOptions().withSearch(QStringLiteral("Renard"))));
    ASSERT_EQ(page.items.size(), 1);
    EXPECT_EQ(page.items.first().id, *created.id());

    run(repos->customers->update(*created.id(), Json{{"name", "Atelier Renard & fils"}}));
    EXPECT_EQ(run(repos->customers->show(*created.id())).displayName, QStringLiteral("Atelier Renard & fils"));
    run(repos->customers->remove(*created.id()));
    EXPECT_TRUE(run(repos->customers->list()).items.isEmpty());

    const ApiAck supplier = run(repos->suppliers->create(Json{{"name", "Scierie Lambert"}}));
    EXPECT_EQ(run(repos->suppliers->list()).items.size(), 1);
    EXPECT_EQ(run(repos->suppliers->show(*supplier.id())).id, *supplier.id());
}

TEST_F(PartyFlowsTest, NotesAndAddressesFollowTheirCustomer)
{
    const qint64 id = *run(repos->customers->create(Json{{"name", "Dupont"}})).id();
    const CustomerNote note = run(repos->customers->addNote(id, QStringLiteral("Préfère le matin")));
    EXPECT_EQ(run(repos->customers->notes(id)).size(), 1);
    run(repos->customers->deleteNote(note.id));
    EXPECT_TRUE(run(repos->customers->notes(id)).isEmpty());

    const CustomerDeliveryAddress first = run(repos->customers->createDeliveryAddress(id, Json{{"address", "Rue A 1"}}));
    const CustomerDeliveryAddress second = run(repos->customers->createDeliveryAddress(id, Json{{"address", "Rue B 2"}}));
    run(repos->customers->makeDefaultDeliveryAddress(id, second.id));
    run(repos->customers->updateDeliveryAddress(id, first.id, Json{{"address", "Rue A 10"}}));
    run(repos->customers->deleteDeliveryAddress(id, first.id));
    const QList<CustomerDeliveryAddress> left = run(repos->customers->deliveryAddresses(id));
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.first().id, second.id);
}

TEST_F(PartyFlowsTest, GroupsAreAddressedByTokenAndCountTheirMembers)
{
    const qint64 alice = *run(repos->customers->create(Json{{"name", "Alice Durand"}})).id();
    run(repos->customers->create(Json{{"name", "Bruno Durand"}}));
    run(repos->customerGroups->create(Json{{"name", "Fidèles"}}));
    const Paginated<CustomerGroup> groups = run(repos->customerGroups->list(1));
    ASSERT_EQ(groups.items.size(), 1);
    const QString token = groups.items.first().token;

    EXPECT_EQ(run(repos->customerGroups->addMember(token, alice)).value_or(-1), 1);
    EXPECT_EQ(run(repos->customerGroups->members(token)).size(), 1);
    // Candidates are the customers not in the group yet.
    EXPECT_EQ(run(repos->customerGroups->searchCustomers(token, QStringLiteral("Durand"))).size(), 1);
    EXPECT_EQ(run(repos->customerGroups->removeMember(token, alice)).value_or(-1), 0);

    run(repos->customerGroups->update(token, Json{{"name", "Très fidèles"}}));
    EXPECT_EQ(run(repos->customerGroups->findByToken(token))->name, QStringLiteral("Très fidèles"));
    run(repos->customerGroups->remove(token));
    EXPECT_FALSE(run(repos->customerGroups->findByToken(token)).has_value());
}

} // namespace
} // namespace pv::test::commercial
