#include "data/repositories/repositories.h"
#include "features/customers/list_page/customers_list_controller.h"
#include "features/customers/list_page/customers_list_rules.h"
#include "standin_fault.h"
#include "support/signed_in_session.h"
#include "ui/components/toast.h"

#include <QTest>
#include <algorithm>
#include <QWidget>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::customers;
using pv::test::runTask;

namespace customers_list_test {

Customer customer(qint64 id, const QString &name)
{
    Json j = Json::object();
    j["id"] = id;
    j["display_name"] = name.toStdString();
    j["company"] = name.toStdString();
    return Customer::fromJson(j);
}

FilterValues filtersOf(std::initializer_list<std::pair<const char *, QStringList>> entries)
{
    FilterValues f;
    for (const auto &[key, values] : entries)
        f.set(QString::fromLatin1(key)) = values;
    return f;
}

TEST(CustomersListMatches, SearchAndEachFilterSection)
{
    Customer acme = customer(1, QStringLiteral("Acme SRL"));
    acme.firstName = QStringLiteral("Julie");
    acme.lastName = QStringLiteral("Dubois");
    acme.email = QStringLiteral("info@acme.be");
    acme.city = QStringLiteral("Liège");
    acme.customerCode = QStringLiteral("C0042");
    acme.vatNumber = QStringLiteral("BE0123456789");
    acme.countryId = 21;
    acme.peppolIdentifier = QStringLiteral("0208:0123456789");
    acme.createdAt = QDateTime(QDate(2025, 3, 10), QTime(15, 0));

    Customer person = customer(2, QStringLiteral("Marc Dupont"));
    person.isIndividual = true;
    person.isArchived = true;
    person.vatNumber = QStringLiteral("   ");

    struct Row
    {
        const char *name;
        const Customer *row;
        QString query;
        FilterValues filters;
        bool kept;
    };
    const std::vector<Row> rows{
        {"empty query keeps", &acme, QString(), {}, true},
        {"display name", &acme, QStringLiteral("acme"), {}, true},
        {"full name", &acme, QStringLiteral("julie dub"), {}, true},
        {"code", &acme, QStringLiteral("c0042"), {}, true},
        {"vat", &acme, QStringLiteral("be0123"), {}, true},
        {"city", &acme, QStringLiteral("liège"), {}, true},
        {"unknown text", &acme, QStringLiteral("zurich"), {}, false},
        {"status active", &acme, QString(), filtersOf({{"status", {"active"}}}), true},
        {"status archived refuses active", &acme, QString(), filtersOf({{"status", {"archived"}}}), false},
        {"status archived", &person, QString(), filtersOf({{"status", {"archived"}}}), true},
        {"empty set ignored", &person, QString(), filtersOf({{"status", {}}}), true},
        {"type company", &acme, QString(), filtersOf({{"type", {"company"}}}), true},
        {"type individual refuses company", &acme, QString(), filtersOf({{"type", {"individual"}}}), false},
        {"country by id", &acme, QString(), filtersOf({{"country", {"21"}}}), true},
        {"other country", &acme, QString(), filtersOf({{"country", {"22"}}}), false},
        {"no country never passes", &person, QString(), filtersOf({{"country", {"21"}}}), false},
        {"with vat", &acme, QString(), filtersOf({{"vat", {"with"}}}), true},
        {"blank vat counts as none", &person, QString(), filtersOf({{"vat", {"with"}}}), false},
        {"without vat", &person, QString(), filtersOf({{"vat", {"without"}}}), true},
        {"peppol yes", &acme, QString(), filtersOf({{"peppol", {"yes"}}}), true},
        {"peppol no refuses", &acme, QString(), filtersOf({{"peppol", {"no"}}}), false},
        {"created from that day", &acme, QString(), filtersOf({{"created", {"min:2025-03-10"}}}), true},
        {"created before the min", &acme, QString(), filtersOf({{"created", {"min:2025-03-11"}}}), false},
        {"created on the max day", &acme, QString(), filtersOf({{"created", {"max:2025-03-10"}}}), true},
        {"created after the max", &acme, QString(), filtersOf({{"created", {"max:2025-03-09"}}}), false},
        {"range with a time is ignored", &acme, QString(), filtersOf({{"created", {"min:2025-04-01T10:00"}}}), true},
        {"unreadable date is ignored", &acme, QString(), filtersOf({{"created", {"min:demain"}}}), true},
        {"no creation date is never removed", &person, QString(), filtersOf({{"created", {"min:2030-01-01"}}}), true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(customerMatches(*r.row, r.query, r.filters), r.kept);
    }
}

TEST(CustomersListCompare, KeysDirectionsAndMissingValues)
{
    Customer a = customer(1, QStringLiteral("alpha"));
    Customer b = customer(2, QStringLiteral("Bravo"));
    a.customerCode = QStringLiteral("C2");
    b.customerCode = QStringLiteral("C1");
    a.email = QStringLiteral("z@x.be");
    a.phone = QStringLiteral("+32 2");
    b.phone = QStringLiteral("+32 1");
    a.createdAt = QDateTime(QDate(1999, 12, 31), QTime(12, 0));
    struct Row
    {
        const char *name;
        PvSort sort;
        int expected; // sign of compare(a, b)
    };
    const std::vector<Row> rows{
        {"company lower-cased", {QStringLiteral("company"), true}, -1},
        {"name is the company key", {QStringLiteral("name"), true}, -1},
        {"company descending", {QStringLiteral("company"), false}, 1},
        {"code as text", {QStringLiteral("code"), true}, 1},
        {"absent e-mail counts as empty", {QStringLiteral("email"), true}, 1},
        {"phone", {QStringLiteral("phone"), true}, 1},
        {"absent date is 1 January 2000", {QStringLiteral("created_at"), true}, -1},
        {"absent date descending", {QStringLiteral("created_at"), false}, 1},
        {"unknown key is equal", {QStringLiteral("city"), true}, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        const int got = compareCustomers(a, b, r.sort);
        EXPECT_EQ((got > 0) - (got < 0), r.expected);
    }
}

TEST(CustomersListTexts, ViewsEmptyMessagesAndNames)
{
    EXPECT_EQ(nextCustomersView(kCustomersViewAll, kCustomersViewVat), kCustomersViewVat);
    EXPECT_EQ(nextCustomersView(kCustomersViewVat, kCustomersViewVat), kCustomersViewAll);
    EXPECT_EQ(nextCustomersView(kCustomersViewVat, kCustomersViewIntracom), kCustomersViewIntracom);

    const QString first = QStringLiteral("Créez votre premier client pour commencer à facturer.");
    const QString none = QStringLiteral("Aucun client ne correspond à votre recherche.");
    struct Row
    {
        const char *name;
        QString search;
        FilterValues filters;
        QString view;
        QString expected;
    };
    const std::vector<Row> rows{
        {"nothing active", QString(), customerDefaultFilters(), kCustomersViewAll, first},
        {"a search", QStringLiteral("x"), customerDefaultFilters(), kCustomersViewAll, none},
        {"a fixed section", QString(), filtersOf({{"status", {"active"}}}), kCustomersViewAll, none},
        {"only a tag filter", QString(), filtersOf({{"tags", {"3"}}}), kCustomersViewAll, first},
        {"a listing view", QString(), {}, kCustomersViewVat, none},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(customersEmptyMessage(r.search, r.filters, r.view), r.expected);
    }

    Customer coded = customer(7, QStringLiteral("A"));
    coded.customerCode = QStringLiteral("C0007");
    EXPECT_EQ(customerRowCsvName(coded), QStringLiteral("client_C0007.csv"));
    EXPECT_EQ(customerRowCsvName(customer(8, QStringLiteral("B"))), QStringLiteral("client_8.csv"));
    EXPECT_EQ(partialDeletionText(2, 3), QStringLiteral("2/3 clients supprimés."));
}

TEST(CustomersListSections, CountryOptionsFromTheLoadedRows)
{
    auto withCountry = [](qint64 id, qint64 countryId, const char *name) {
        Customer c = customer(id, QStringLiteral("C%1").arg(id));
        c.countryId = countryId;
        Country country;
        country.id = countryId;
        country.name = QString::fromUtf8(name);
        c.country = country;
        return c;
    };
    const QList<Customer> rows{withCountry(1, 150, "Pays-Bas"), withCountry(2, 21, "Belgique"),
                               withCountry(3, 21, "Belgique"), customer(4, QStringLiteral("Sans pays"))};
    const QList<FilterSection> sections = customerSectionsWithCountries(rows);
    QStringList keys;
    for (const FilterSection &s : sections)
        keys << s.key;
    EXPECT_EQ(keys, (QStringList{"status", "type", "country", "vat", "peppol", "created", "sort"}));
    const FilterSection &country = sections[2];
    ASSERT_EQ(country.options.size(), 2);
    EXPECT_EQ(country.options[0].label, QStringLiteral("Belgique"));
    EXPECT_EQ(country.options[0].value, QStringLiteral("21"));
    EXPECT_EQ(country.options[0].count, 2);
    EXPECT_EQ(country.options[1].label, QStringLiteral("Pays-Bas"));
    // The country chip shows the country's name.
    const QList<FilterTag> chips = filterTags(sections, filtersOf({{"country", {"150"}}, {"sort", {"company_asc"}}}));
    ASSERT_EQ(chips.size(), 1);
    EXPECT_EQ(chips[0].label, QStringLiteral("Pays-Bas"));
}

// Customers on the stand-in and the list controller of a page over them.
class CustomersListTest : public pv::test::SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        signIn();
        session->provideTo(&page);
        for (const char *name : {"Delta SRL", "Alpha SA", "Charlie BV"}) {
            Json c = Json::object();
            c["display_name"] = name;
            c["company"] = name;
            server.collection(QStringLiteral("customers")).insert(c);
        }
        repos = std::make_unique<Repositories>(*client);
        controller = std::make_unique<CustomersListController>(&page, *repos);
        controller->confirm = [this](QWidget *, QString title, QString message) -> QCoro::Task<bool> {
            asked << title + QStringLiteral(" / ") + message;
            co_return true;
        };
    }
    void TearDown() override
    {
        PvToast::discardAll();
        controller.reset();
        repos.reset();
        SignedInFixture::TearDown();
    }
    void loaded()
    {
        runTask(controller->list().reload());
        ASSERT_FALSE(controller->list().loading());
    }
    QStringList toasts() const
    {
        QStringList out;
        for (const auto &t : PvToast::list())
            out << t->message;
        return out;
    }

    QWidget page;
    std::unique_ptr<Repositories> repos;
    std::unique_ptr<CustomersListController> controller;
    QStringList asked;
};

TEST_F(CustomersListTest, LoadsTheWholeListWithTheSearchOnly)
{
    loaded();
    EXPECT_EQ(controller->list().rows().size(), 3);
    controller->list().onSearch(QStringLiteral("  alpha "));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->list().loading(); }, 5000));
    const auto gets = server.journalFor("GET", QStringLiteral("/customers"));
    ASSERT_EQ(gets.size(), 2u);
    EXPECT_TRUE(gets[0].query.isEmpty()) << "no paging, no page size, no search when empty";
    ASSERT_EQ(gets[1].query.size(), 1);
    EXPECT_EQ(gets[1].query[0].first, QStringLiteral("search"));
    EXPECT_EQ(gets[1].query[0].second, QStringLiteral("alpha"));
    ASSERT_EQ(controller->list().filtered().size(), 1);
    EXPECT_EQ(controller->list().filtered()[0].displayName, QStringLiteral("Alpha SA"));
}

TEST_F(CustomersListTest, BulkDeleteGoesOnAfterAFailureAndReportsTheCount)
{
    loaded();
    const quint64 before = server.journalFor("GET", QStringLiteral("/customers")).size();
    server.addFault("DELETE", QStringLiteral("/customers/2"),
                    StandinFault::answer(500, Json{{"message", "Suppression refusée par le serveur."}}));
    controller->list().selectAll();
    ASSERT_EQ(controller->list().selection().size(), 3);
    runTask(controller->deleteSelected());

    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], QStringLiteral("Confirmer la suppression / Êtes-vous sûr de vouloir supprimer les clients sélectionnés ? (3)"));
    const auto deletes = server.journalFor("DELETE", QStringLiteral("/customers/{id}"));
    ASSERT_EQ(deletes.size(), 3u) << "one request each, going on after the failure";
    EXPECT_EQ(toasts(), (QStringList{QStringLiteral("Suppression refusée par le serveur."), QStringLiteral("2/3 clients supprimés.")}));
    ASSERT_EQ(PvToast::list().size(), 2u);
    EXPECT_EQ(PvToast::list()[0]->options.type, PvToastType::error);
    EXPECT_EQ(PvToast::list()[1]->options.type, PvToastType::warning);
    EXPECT_TRUE(controller->list().selection().isEmpty());
    EXPECT_EQ(server.journalFor("GET", QStringLiteral("/customers")).size(), before + 1) << "the list reloads";
    ASSERT_EQ(controller->list().rows().size(), 1);
    EXPECT_EQ(controller->list().rows()[0].id, 2);
}

TEST_F(CustomersListTest, DeletionOutcomes)
{
    struct Row
    {
        const char *name;
        bool confirmed;
        int failStatus; // 0: the server deletes
        int deletes;
        QStringList toasts;
        int rowsLeft;
    };
    const std::vector<Row> rows{
        {"declined sends nothing", false, 0, 0, {}, 3},
        {"deleted leaves without reload", true, 0, 1, {QStringLiteral("Client supprimé avec succès.")}, 2},
        {"refused shows the server text", true, 422, 1, {QStringLiteral("Client lié à des factures.")}, 3},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        server.clearFaults();
        server.clearJournal();
        PvToast::discardAll();
        server.collection(QStringLiteral("customers")).insert(Json{{"id", 1}, {"display_name", "Delta SRL"}});
        loaded();
        controller->confirm = [ok = r.confirmed](QWidget *, QString, QString) -> QCoro::Task<bool> { co_return ok; };
        if (r.failStatus)
            server.addFault("DELETE", QStringLiteral("/customers/1"),
                            StandinFault::answer(r.failStatus, Json{{"message", "Client lié à des factures."}}));
        const quint64 gets = server.journalFor("GET", QStringLiteral("/customers")).size();
        controller->list().setSelection({1});
        const QList<Customer> loadedRows = controller->list().rows();
        const auto target = std::find_if(loadedRows.begin(), loadedRows.end(), [](const Customer &c) { return c.id == 1; });
        ASSERT_NE(target, loadedRows.end());
        runTask(controller->deleteOne(*target));
        EXPECT_EQ(int(server.journalFor("DELETE", QStringLiteral("/customers/{id}")).size()), r.deletes);
        EXPECT_EQ(toasts(), r.toasts);
        EXPECT_EQ(int(controller->list().rows().size()), r.rowsLeft);
        EXPECT_EQ(server.journalFor("GET", QStringLiteral("/customers")).size(), gets);
        if (r.rowsLeft == 2) {
            EXPECT_FALSE(controller->list().selection().contains(1));
        }
    }
}

TEST_F(CustomersListTest, ViewSwitchReturnsToPageOne)
{
    loaded();
    controller->list().setPerPage(1);
    controller->list().setPage(3);
    controller->list().onSearch(QString());
    controller->list().setPage(2);
    controller->setView(kCustomersViewVat);
    EXPECT_EQ(controller->view(), kCustomersViewVat);
    EXPECT_EQ(controller->list().page(), 1);
    controller->list().setPage(2);
    controller->setView(kCustomersViewVat);
    EXPECT_EQ(controller->view(), kCustomersViewAll);
    EXPECT_EQ(controller->list().page(), 1);
}

} // namespace customers_list_test
