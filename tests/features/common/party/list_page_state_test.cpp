#include "core/api/api_exception.h"
#include "data/repositories/customers_repository.h"
#include "features/common/party/list/list_page_state.h"
#include "standin_fault.h"
#include "support/signed_in_session.h"
#include "ui/components/toast.h"
#include "ui/files/save_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::party;
using pv::test::runTask;

namespace list_page_state_test {

using State = ListPageState<Customer>;

FilterValues sortOf(QStringList values)
{
    FilterValues f;
    f.set(QStringLiteral("sort")) = std::move(values);
    return f;
}

QString nameOf(const Customer &c) { return c.displayName; }

int compareCustomers(const Customer &a, const Customer &b, const PvSort &s)
{
    int c = 0;
    if (s.key == QLatin1String("company"))
        c = QString::compare(nameOf(a), nameOf(b), Qt::CaseInsensitive);
    else if (s.key == QLatin1String("id"))
        c = a.id < b.id ? -1 : (a.id > b.id ? 1 : 0);
    return s.ascending ? c : -c;
}

// Customers on the stand-in and a list page state fetching them.
class ListPageStateTest : public pv::test::SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        signIn();
        session->provideTo(&page);
        const QStringList names = {QStringLiteral("Delta SRL"), QStringLiteral("alpha"), QStringLiteral("Charlie"),
                                   QStringLiteral("Bravo"), QStringLiteral("Echo")};
        for (qsizetype i = 0; i < names.size(); ++i) {
            Json c = Json::object();
            c["display_name"] = names[i].toStdString();
            c["company"] = names[i].toStdString();
            c["is_archived"] = i % 2 == 1;
            server.collection(QStringLiteral("customers")).insert(c);
        }
        repo = std::make_unique<CustomersRepository>(*client);
    }
    void TearDown() override
    {
        PvToast::discardAll();
        state.reset();
        repo.reset();
        SignedInFixture::TearDown();
    }

    State::Operations operations()
    {
        State::Operations ops;
        CustomersRepository *r = repo.get();
        ops.fetch = [r](QString search) -> QCoro::Task<QList<Customer>> {
            CustomerListOptions o;
            if (!search.trimmed().isEmpty())
                o.search = search.trimmed();
            o.perPage = 100;
            auto page = co_await r->list(o);
            co_return page.items;
        };
        ops.defaultFilters = sortOf({QStringLiteral("company_asc")});
        ops.matches = [](const Customer &c, const QString &query, const FilterValues &f) {
            if (!query.isEmpty() && !nameOf(c).toLower().contains(query))
                return false;
            const QStringList *status = f.find(QStringLiteral("status"));
            if (status && !status->isEmpty())
                return status->contains(c.isArchived ? QStringLiteral("archived") : QStringLiteral("active"));
            return true;
        };
        ops.compare = compareCustomers;
        ops.idOf = [](const Customer &c) { return c.id; };
        return ops;
    }
    State &started()
    {
        state = std::make_unique<State>(&page, operations());
        runTask(state->reload());
        return *state;
    }
    static QStringList names(const QList<Customer> &rows)
    {
        QStringList out;
        for (const Customer &c : rows)
            out << nameOf(c);
        return out;
    }

    QWidget page;
    std::unique_ptr<CustomersRepository> repo;
    std::unique_ptr<State> state;
};

TEST(ListSortFromFilters, ReadsTheFirstSortValue)
{
    struct Row
    {
        QStringList values;
        std::optional<PvSort> expected;
    };
    const std::vector<Row> rows = {
        {{QStringLiteral("created_at_desc")}, PvSort{QStringLiteral("created_at"), false}},
        {{QStringLiteral("company_asc")}, PvSort{QStringLiteral("company"), true}},
        {{QStringLiteral("name")}, PvSort{QStringLiteral("name"), true}},
        {{QStringLiteral("_desc")}, PvSort{QStringLiteral("_desc"), true}},
        {{QStringLiteral("total_DESC")}, PvSort{QStringLiteral("total"), true}},
        {{QStringLiteral("name_desc"), QStringLiteral("id_asc")}, PvSort{QStringLiteral("name"), false}},
        {{}, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.values.join(QLatin1Char(',')).toStdString());
        EXPECT_EQ(sortFromFilters(sortOf(row.values)), row.expected);
    }
    EXPECT_EQ(sortFromFilters(FilterValues()), std::nullopt);
}

TEST(ListCsv, MarksQuotesAndEndsEveryLine)
{
    struct Row
    {
        QString cell;
        QString written;
    };
    const std::vector<Row> rows = {
        {QStringLiteral("plain"), QStringLiteral("plain")},
        {QStringLiteral("a,b"), QStringLiteral("a,b")},
        {QStringLiteral("a;b"), QStringLiteral("\"a;b\"")},
        {QStringLiteral("say \"hi\""), QStringLiteral("\"say \"\"hi\"\"\"")},
        {QStringLiteral("two\nlines"), QStringLiteral("\"two\nlines\"")},
        {QStringLiteral("cr\ronly"), QStringLiteral("cr\ronly")},
        {QString(), QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.cell.toStdString());
        EXPECT_EQ(buildCsv({QStringLiteral("H")}, {{row.cell}}), QStringLiteral("\uFEFFH\n") + row.written + u'\n');
    }
    EXPECT_EQ(buildCsv({QStringLiteral("A"), QStringLiteral("B")}, {}), QStringLiteral("\uFEFFA;B\n"));
    // Rows of different widths are written as they are.
    EXPECT_EQ(buildCsv({QStringLiteral("A"), QStringLiteral("B")}, {{QStringLiteral("1")}, {"2", "3", "4"}}),
              QStringLiteral("\uFEFFA;B\n1\n2;3;4\n"));
}

TEST_F(ListPageStateTest, FiltersSortsAndPagesInMemory)
{
    State &s = started();
    EXPECT_FALSE(s.loading());
    EXPECT_EQ(names(s.filtered()), (QStringList{"alpha", "Bravo", "Charlie", "Delta SRL", "Echo"}));

    s.setPerPage(2);
    struct Row
    {
        int page;
        QStringList expected;
    };
    for (const Row &row : std::vector<Row>{{1, {"alpha", "Bravo"}},
                                           {3, {"Echo"}},
                                           {4, {}},
                                           {0, {"alpha", "Bravo"}},
                                           {-3, {"alpha", "Bravo"}}}) {
        SCOPED_TRACE(row.page);
        s.setPage(row.page);
        EXPECT_EQ(names(s.pageRows()), row.expected);
    }

    // Every change but setPage and reload goes back to page 1.
    s.setPage(3);
    s.applyFilters(sortOf({QStringLiteral("company_desc")}));
    EXPECT_EQ(s.page(), 1);
    EXPECT_EQ(names(s.filtered()).first(), QStringLiteral("Echo"));
    s.setPage(2);
    s.removeFilterTag(FilterTag{QStringLiteral("nothing"), {}, QStringLiteral("x"), {}, {}});
    EXPECT_EQ(s.page(), 1);
    s.setPage(2);
    runTask(s.reload());
    EXPECT_EQ(s.page(), 2);

    // A header click wins over the "sort" filter from then on.
    s.setSort(PvSort{QStringLiteral("company"), true});
    s.applyFilters(sortOf({QStringLiteral("company_desc")}));
    EXPECT_EQ(names(s.filtered()).first(), QStringLiteral("alpha"));
}

TEST_F(ListPageStateTest, SelectsAcrossPagesButNotWhatFiltersHide)
{
    State &s = started();
    s.setPerPage(2);
    FilterValues f = copyFilters(s.filters());
    f.add(QStringLiteral("status"), QStringLiteral("active"));
    s.applyFilters(f);
    s.selectAll();
    EXPECT_EQ(s.selection().size(), 3); // Delta, Charlie, Echo: every page of the filtered rows

    s.removeFilterTag(FilterTag{QStringLiteral("status"), {}, QStringLiteral("active"), {}, {}});
    EXPECT_EQ(s.filters().find(QStringLiteral("status"))->size(), 0); // the emptied set stays
    // A search that the server answers without the selected row: the identity
    // stays in the selection, selectedRows ignores it until the row is back.
    s.selectWhere([](const Customer &c) { return c.displayName == QStringLiteral("Charlie"); });
    s.onSearch(QStringLiteral("  ECH "));
    runTask(s.reload());
    EXPECT_EQ(names(s.filtered()), QStringList{QStringLiteral("Echo")});
    EXPECT_TRUE(s.selectedRows().isEmpty());
    s.onSearch(QString());
    runTask(s.reload());
    EXPECT_EQ(names(s.selectedRows()), QStringList{QStringLiteral("Charlie")});
    // A filter hiding a selected row does not unselect it.
    s.applyFilters(f);
    s.selectAll();
    s.applyFilters(FilterValues());
    EXPECT_EQ(s.selectedRows().size(), 3);
    s.clearSelection();
    EXPECT_TRUE(s.selectedRows().isEmpty());
}

TEST_F(ListPageStateTest, AnOlderSearchAnswerNeverReplacesTheNewerList)
{
    State &s = started();
    StandinFault slow;
    slow.delay = std::chrono::milliseconds(400);
    slow.remaining = 1;
    server.addFault("GET", QStringLiteral("/customers"), slow);
    s.onSearch(QStringLiteral("ch")); // slow: answers Charlie last
    s.onSearch(QStringLiteral("ec"));
    QTest::qWait(50);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.loading(); }, 3000));
    EXPECT_EQ(names(s.rows()), QStringList{QStringLiteral("Echo")});
    QTest::qWait(600); // the slow answer arrives now, and is dropped
    EXPECT_EQ(server.journalFor("GET", QStringLiteral("/customers")).size(), 3u);
    EXPECT_EQ(names(s.rows()), QStringList{QStringLiteral("Echo")});
    EXPECT_FALSE(s.loading());
}

TEST_F(ListPageStateTest, LoadFailuresBecomeTheErrorState)
{
    struct Row
    {
        const char *name;
        StandinFault fault;
        QString error;
    };
    StandinFault dropped;
    dropped.drop = true;
    const std::vector<Row> rows = {
        {"server message", StandinFault::answer(500, Json{{"message", "Base indisponible."}}),
         QStringLiteral("Base indisponible.")},
        {"empty message", StandinFault::answer(503, Json{{"message", ""}}), QStringLiteral("Erreur serveur (503).")},
        {"no connection", dropped, QStringLiteral("Connexion impossible. Vérifiez votre réseau.")},
        // The session check after a 401 keeps the session: the error shows
        // instead of an endless skeleton.
        {"401, session alive", StandinFault::answer(401, Json{{"message", "Unauthenticated."}}),
         QStringLiteral("Unauthenticated.")},
    };
    State &s = started();
    const QStringList before = names(s.rows());
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        StandinFault fault = row.fault; // every attempt, retries included
        server.addFault("GET", QStringLiteral("/customers"), fault);
        runTask(s.reload());
        EXPECT_FALSE(s.loading());
        EXPECT_EQ(s.error().value_or(QString()), row.error);
        EXPECT_EQ(names(s.rows()), before); // a failed load keeps the rows
        EXPECT_EQ(session->state(), SessionState::signedIn);
        server.clearFaults();
    }
    runTask(s.reload());
    EXPECT_EQ(s.error(), std::nullopt);
}

TEST_F(ListPageStateTest, DeletesOneAfterAnotherAndCountsSuccesses)
{
    State &s = started();
    const QList<Customer> three = s.filtered().mid(0, 3);
    const qint64 failing = three[1].id;
    server.addFault("DELETE", QStringLiteral("/customers/%1").arg(failing),
                    StandinFault::answer(422, Json{{"message", "Client lié à des factures."}}));
    PvToast::discardAll();
    CustomersRepository *r = repo.get();
    const int done = runTask(s.deleteSequentially(three, [r](Customer c) -> QCoro::Task<void> {
        co_await r->remove(c.id);
    }));
    EXPECT_EQ(done, 2);
    EXPECT_EQ(server.journalFor("DELETE", QStringLiteral("/customers/{id}")).size(), 3u);
    ASSERT_EQ(PvToast::list().size(), 1u);
    EXPECT_EQ(PvToast::list().back()->message, QStringLiteral("Client lié à des factures."));
}

TEST_F(ListPageStateTest, ExportsTheFilteredRowsAsCsv)
{
    State &s = started();
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("liste.csv"));
    bool cancel = false;
    pvSetSaveDialog([&](PvSaveRequest) -> QCoro::Task<std::optional<QString>> {
        co_return cancel ? std::nullopt : std::optional<QString>(target);
    });
    auto convert = [](const QList<Customer> &rows) {
        QList<QStringList> cells;
        for (const Customer &c : rows)
            cells.append({nameOf(c), c.isArchived ? QStringLiteral("oui;archivé") : QString()});
        return cells;
    };
    const QStringList headers = {QStringLiteral("Nom"), QStringLiteral("Archivé")};
    runTask(s.exportCsv(convert, QStringLiteral("clients.csv"), headers));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF" "Nom;Archivé\nalpha;\"oui;archivé\"\n"));
    ASSERT_FALSE(PvToast::list().empty());
    EXPECT_EQ(PvToast::list().back()->message, QStringLiteral("5 ligne(s) exportée(s)."));

    struct Row
    {
        const char *name;
        bool cancel;
        std::optional<QList<Customer>> rows;
        QString toast; // empty: none
    };
    for (const Row &row : std::vector<Row>{{"cancelled", true, std::nullopt, QString()},
                                           {"no rows", false, QList<Customer>(), QStringLiteral("Aucune ligne à exporter.")}}) {
        SCOPED_TRACE(row.name);
        PvToast::discardAll();
        cancel = row.cancel;
        runTask(s.exportCsv(convert, QStringLiteral("clients.csv"), headers, row.rows));
        const QString shown = PvToast::list().empty() ? QString() : PvToast::list().back()->message;
        EXPECT_EQ(shown, row.toast);
    }
    pvSetSaveDialog({});
}

} // namespace list_page_state_test
