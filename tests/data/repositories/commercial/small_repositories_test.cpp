// Search, recurring invoices, invoices to remind, stock, cloud, OCR,
// notifications, to-do, data export, the small repositories and the two
// settings-section repositories (opening hours, POS employees).
#include "commercial_fixture.h"

#include "data/repositories/cloud_repository.h"
#include "data/repositories/data_export_repository.h"
#include "data/repositories/notifications_repository.h"
#include "data/repositories/ocr_repository.h"
#include "data/repositories/opening_hours_repository.h"
#include "data/repositories/pos_employees_repository.h"
#include "data/repositories/recurring_repository.h"
#include "data/repositories/route_sheets_repository.h"
#include "data/repositories/search_repository.h"
#include "data/repositories/stock_repository.h"
#include "data/repositories/to_remind_repository.h"
#include "data/repositories/todo_repository.h"
#include "standin_commercial_routes.h"

#include "core/tutorial/tutorial_signals.h"

#include <QCoreApplication>

namespace pv::test::commercial {
namespace {

using SmallTest = CommercialFixture;

TEST_F(SmallTest, SearchSharesItsTypesReadAndBoundsTheLimit)
{
    serve("GET", "/search/types", Json{{"types", Json::array({Json{{"type", "customers"}, {"label", "Clients"}}})}});
    serve("GET", "/search", Json{{"query", "x"}, {"groups", Json::array()}});
    SearchRepository search(*client);
    auto a = search.types();
    auto b = search.types();
    auto c = search.types();
    EXPECT_EQ(run(std::move(a)).size(), 1);
    EXPECT_EQ(run(std::move(b)).size(), 1);
    EXPECT_EQ(run(std::move(c)).size(), 1);
    run(search.types());
    EXPECT_EQ(count("GET", "/search/types"), 1u);

    struct Case
    {
        std::optional<qint64> limit;
        QStringList kinds;
        QString query;
    };
    for (const Case &k : {Case{12, {QStringLiteral("customers"), QStringLiteral("documents")}, QStringLiteral("q=dup&types=customers,documents&limit=12")},
                          Case{std::nullopt, {}, QStringLiteral("q=dup")}, Case{0, {}, QStringLiteral("q=dup&limit=1")},
                          Case{50, {}, QStringLiteral("q=dup&limit=20")}}) {
        SCOPED_TRACE(k.query.toStdString());
        run(search.search(QStringLiteral("dup"), k.limit, k.kinds));
        EXPECT_EQ(queryOf(last()), k.query);
    }
}

TEST_F(SmallTest, AFailedTypesReadIsAskedAgain)
{
    serve("GET", "/search/types", Json{{"message", "panne"}}, 500);
    SearchRepository search(*client);
    EXPECT_THROW(run(search.types()), ApiException);
    serve("GET", "/search/types", Json{{"types", Json::array()}});
    run(search.types());
    EXPECT_EQ(count("GET", "/search/types"), 2u);
}

TEST_F(SmallTest, RecurringInvoicesListReadAndChange)
{
    serve("GET", "/recurring-invoices", Json{{"data", Json::array({Json{{"id", 1}}})}});
    serve("GET", "/recurring-invoices/{id}", Json{{"data", Json{{"id", 4}}}, {"generated", Json::array({Json{{"id", 9}}})}});
    serve("PUT", "/recurring-invoices/{id}", Json{{"data", Json{{"id", 4}}}, {"master", Json{{"id", 2}}}, {"block_reason", "no_email"}});
    serve("POST", "/recurring-invoices/{id}/cancel", Json{{"success", true}});
    RecurringRepository recurring(*client);
    const RecurringInvoicesFeed feed = run(recurring.list(100, QStringLiteral("all"), 1, QStringLiteral("  ")));
    EXPECT_EQ(queryOf(last()), QStringLiteral("status=all&page=1&per_page=100"));
    EXPECT_EQ(feed.lastPage, 1);
    EXPECT_EQ(feed.total, 0);
    const RecurringInvoiceDetail detail = run(recurring.show(4));
    EXPECT_FALSE(detail.master.has_value());
    EXPECT_EQ(detail.generated.size(), 1);
    const RecurringInvoiceDetail changed = run(recurring.updateSettings(4, Json{{"recurring_due_days", 30}}));
    EXPECT_EQ(bodyOf(last()), R"({"recurring_due_days":30})");
    EXPECT_TRUE(changed.master.has_value());
    EXPECT_EQ(changed.blockReason.value_or(QString()), QStringLiteral("no_email"));
    run(recurring.cancel(4));
    EXPECT_EQ(last().body, QByteArray("{}"));
}

TEST_F(SmallTest, ToRemindQueriesAndFeedsFollowTheirDefaults)
{
    serve("GET", "/to-remind", Json{{"rows", Json::array({Json{{"id", 3}, {"next_auto", "2025-01-01"}}})},
                                    {"customers", Json::array({Json{{"id", 1}, {"name", nullptr}}, Json{{"id", 2}, {"name", 42}}})}});
    ToRemindRepository remind(*client);
    ToRemindQuery query;
    ToRemindFeed feed = run(remind.list(query, 1, 25));
    EXPECT_EQ(queryOf(last()), QStringLiteral("ignored=hide&sort=overdue&page=1&per_page=25"));
    EXPECT_EQ(feed.meta.globalMode, QStringLiteral("off"));
    EXPECT_EQ(feed.meta.maxBulkSend, 25);
    EXPECT_EQ(feed.lastPage, 1);
    ASSERT_EQ(feed.customers.size(), 2);
    EXPECT_EQ(feed.customers[0].second, QString());
    EXPECT_EQ(feed.customers[1].second, QStringLiteral("42"));
    EXPECT_FALSE(feed.rows.first().nextAutoDate.has_value());

    query.q = QStringLiteral("   ");
    query.level = QStringLiteral("0");
    query.min = 100;
    run(remind.list(query, 2, 25));
    QStringList keys;
    for (const auto &item : last().query)
        keys.append(item.first);
    EXPECT_EQ(keys.join(u','), QStringLiteral("level,ignored,min,sort,page,per_page"));
    EXPECT_EQ(last().queryValue(QStringLiteral("level")), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(last().queryValue(QStringLiteral("min")).toDouble(), 100.0);
}

TEST_F(SmallTest, StockReadsAndExportsSendTheirQueries)
{
    serve("GET", "/stock/overview", Json{{"products", Json::array()}});
    serveWith("GET", "/stock/export", [](const StandinRequest &) { return StandinResponse::bytes(200, "application/pdf", "%PDF"); });
    StockOverviewQuery query;
    query.search = QStringLiteral("  ");
    query.date = QDate(2025, 3, 1);
    query.sort = QStringLiteral("name");
    query.ascending = false;
    const StockOverview overview = run(repos->stock->overview(query));
    EXPECT_EQ(queryOf(last()), QStringLiteral("date=2025-03-01&sort=name&sortOrder=desc&page=1&perPage=25"));
    EXPECT_EQ(overview.lastPage, 1);
    EXPECT_EQ(overview.currencySymbol, QStringLiteral("€"));

    EXPECT_EQ(run(repos->stock->exportInventory(std::nullopt, QDate(2025, 3, 1), QStringLiteral("pdf"), QStringLiteral(" "), std::nullopt)),
              QByteArray("%PDF"));
    EXPECT_EQ(queryOf(last()), QStringLiteral("type=inventory&format=pdf&date=2025-03-01"));
    run(repos->stock->exportInventory(4, QDate(2025, 3, 1), QStringLiteral("excel"), QStringLiteral(" vis "), 2));
    EXPECT_EQ(queryOf(last()), QStringLiteral("type=inventory&format=excel&warehouse_id=2&search=vis&category_id=4&date=2025-03-01"));
    run(repos->stock->exportReport(QStringLiteral("csv"), QDate(2025, 1, 1), QDate(2025, 2, 1), QDate(2025, 1, 31), QStringLiteral("movements")));
    EXPECT_EQ(queryOf(last()), QStringLiteral("type=movements&format=csv&from=2025-01-01&to=2025-01-31&snapshot_date=2025-02-01"));

    serveWith("GET", "/route-sheets/export", [](const StandinRequest &) { return StandinResponse::bytes(200, "text/csv", "a;b"); });
    run(repos->routeSheets->exportSheets(QStringLiteral("csv")));
    EXPECT_EQ(queryOf(last()), QStringLiteral("format=csv"));
    run(repos->routeSheets->exportSheets(QStringLiteral("pdf"), QDate(2025, 1, 1), QDate(2025, 1, 31)));
    EXPECT_EQ(queryOf(last()), QStringLiteral("from=2025-01-01&to=2025-01-31&format=pdf"));

    EXPECT_TRUE(StockMovement::fromJson(Json{{"type", "ADDITION"}}).isAddition());
    EXPECT_TRUE(StockMovement::fromJson(Json::object()).isAddition());
    EXPECT_FALSE(StockMovement::fromJson(Json{{"type", "removal"}}).isAddition());
}

TEST_F(SmallTest, CloudFilesTravelAsTheirPartsAndBusyServersAreErrors)
{
    serve("GET", "/cloud-documents/items", Json{{"items", Json::array()}});
    CloudItemsQuery query;
    query.category = QString();
    query.search = QStringLiteral("   ");
    run(repos->cloud->items(query));
    EXPECT_EQ(queryOf(last()), QStringLiteral("page=1&per_page=50"));

    serveWith("GET", "/cloud-documents/items/{id}/file", [](const StandinRequest &request) {
        const QString id = request.param(QStringLiteral("id"));
        if (id == u"1")
            return StandinResponse::bytes(200, "application/pdf", "%PDF-1");
        if (id == u"2")
            return StandinResponse::message(503, QStringLiteral("occupé")).withHeader("Retry-After", "4");
        return StandinResponse::message(404, QStringLiteral("absent"));
    });
    EXPECT_EQ(run(repos->cloud->fileBytes(1)), QByteArray("%PDF-1"));
    EXPECT_TRUE(queryOf(last()).isEmpty());
    run(repos->cloud->fileBytes(1, true));
    EXPECT_EQ(queryOf(last()), QStringLiteral("download=1"));
    const ApiException busy = failure(repos->cloud->fileBytes(2));
    EXPECT_EQ(busy.statusCode(), 503);
    EXPECT_EQ(busy.message(), QStringLiteral("Serveur occupé, réessayez dans quelques instants."));
    EXPECT_EQ(failure(repos->cloud->fileBytes(3)).statusCode(), 404);

    serve("POST", "/cloud-documents/upload", Json{{"success", true}, {"uploaded", 1}});
    ApiUploadFile file;
    file.bytes = QByteArray("%PDF");
    file.filename = QStringLiteral("facture.pdf");
    run(repos->cloud->upload({file}, std::nullopt, QString()));
    ASSERT_EQ(last().parts.size(), 2u);
    bool sawCategory = false;
    for (const StandinPart &part : last().parts)
        sawCategory = sawCategory || (part.name == u"category" && part.body.isEmpty());
    EXPECT_TRUE(sawCategory);

    serve("POST", "/cloud-documents/items/{id}/rename", Json{{"success", true}});
    run(repos->cloud->rename(5, QStringLiteral("Bon de commande.pdf")));
    EXPECT_EQ(bodyOf(last()), R"({"name":"Bon de commande.pdf"})");
    serveWith("POST", "/cloud-documents/bulk-download", [](const StandinRequest &) { return StandinResponse::bytes(200, "application/zip", "PK"); });
    EXPECT_EQ(run(repos->cloud->bulkDownload({5, 6})), QByteArray("PK"));
    EXPECT_EQ(bodyOf(last()), R"({"ids":[5,6]})");
}

TEST_F(SmallTest, OcrAndNotificationsFollowTheirRules)
{
    serve("GET", "/background-tasks", Json{{"tasks", Json::array()}});
    QStringList ids;
    for (int i = 1; i <= 60; ++i)
        ids.append(QString::number(i));
    run(repos->ocr->backgroundTasks(ids));
    EXPECT_EQ(last().queryValue(QStringLiteral("ids")).split(u',').size(), 50);
    run(repos->ocr->backgroundTasks({}));
    EXPECT_TRUE(queryOf(last()).isEmpty());
    serve("GET", "/ocr/batches/{id}", Json{{"batch_id", "a b/c"}});
    run(repos->ocr->batchStatus(QStringLiteral("a b/c")));
    EXPECT_EQ(last().path, QByteArray("/ocr/batches/a%20b%2Fc"));
    serve("POST", "/ocr/bulk-upload", Json{{"success", false}});
    ApiUploadFile file;
    file.bytes = QByteArray("PK");
    file.filename = QStringLiteral("lot.zip");
    const ApiException refused = failure(repos->ocr->bulkUpload(2, {file}, {}));
    EXPECT_EQ(refused.statusCode(), 400);
    EXPECT_EQ(refused.message(), QStringLiteral("L'envoi du lot a échoué"));
    serve("POST", "/background-tasks/clear", Json{{"success", true}});
    run(repos->ocr->clearBackgroundTasks());
    EXPECT_EQ(last().body, QByteArray("{}"));

    serve("GET", "/notifications/feed", Json{{"data", Json::array()}});
    run(repos->notifications->feed(std::nullopt, 1, std::nullopt));
    EXPECT_EQ(queryOf(last()), QStringLiteral("scope=all&page=1&per_page=20"));
    run(repos->notifications->feed(QStringLiteral("unread"), 2, 7));
    EXPECT_EQ(queryOf(last()), QStringLiteral("scope=shop&shop_id=7&filter=unread&page=2&per_page=20"));
    serve("POST", "/notifications/{id}/toggle-read", Json{{"success", true}});
    EXPECT_TRUE(run(repos->notifications->setRead(4, true)));
    EXPECT_EQ(bodyOf(last()), R"({"read":true})");
}

TEST_F(SmallTest, ToDoTasksAreCreatedToggledAndDeleted)
{
    standinInstallCommercialRoutes(server);
    const TodoTask task = run(repos->todo->create(Json{{"title", "Commander du chêne"}}));
    run(repos->todo->create(Json{{"title", "Appeler Martin"}}));
    EXPECT_EQ(run(repos->todo->list()).tasks.size(), 2);
    EXPECT_TRUE(run(repos->todo->toggle(task.id)).completedAt.has_value());
    EXPECT_EQ(last().body, QByteArray("{}"));
    EXPECT_FALSE(run(repos->todo->setCompleted(task.id, false)).completedAt.has_value());
    EXPECT_EQ(bodyOf(last()), R"({"completed":false})");
    EXPECT_EQ(run(repos->todo->update(task.id, Json{{"title", "Commander du hêtre"}})).title, QStringLiteral("Commander du hêtre"));
    run(repos->todo->remove(task.id));
    const TodoFeed feed = run(repos->todo->list(QStringLiteral("pending")));
    EXPECT_EQ(queryOf(last()), QStringLiteral("filter=pending"));
    EXPECT_EQ(feed.tasks.size(), 1);
}

TEST_F(SmallTest, DataExportRequestsAndLostStatuses)
{
    standinInstallCommercialRoutes(server);
    int shared = 0;
    QObject context;
    TutorialSignals::listen(&context, [&](TutorialSignal s) { shared += s == TutorialSignal::accountantShared; });
    DataExportRepository::Request request;
    request.sections = {QStringLiteral("documents"), QStringLiteral("customers")};
    request.sendToAccountant = true;
    request.email = QStringLiteral("   ");
    request.start = QDateTime(QDate(2025, 3, 5), QTime(14, 0));
    const DataExportStatus started = run(repos->dataExport->request(request));
    EXPECT_EQ(bodyOf(last()),
              R"({"sections":["documents","customers"],"send_to_me":false,"send_to_accountant":true,"start_date":"2025-03-05"})");
    const DataExportStatus done = run(repos->dataExport->status(*started.trackingId));
    EXPECT_EQ(done.status, QStringLiteral("done"));

    const DataExportStatus lost = run(repos->dataExport->status(QStringLiteral("exp-99")));
    EXPECT_EQ(lost.status, QStringLiteral("unknown"));
    EXPECT_EQ(lost.message.value_or(QString()), QStringLiteral("Export introuvable ou expiré."));
    serve("GET", "/data-export/status/{id}", Json{{"message", "panne"}}, 500);
    EXPECT_EQ(failure(repos->dataExport->status(QStringLiteral("exp-1"))).statusCode(), 500);

    // A refused request announces nothing.
    request.sections.clear();
    EXPECT_EQ(failure(repos->dataExport->request(request)).statusCode(), 422);
    QCoreApplication::processEvents();
    EXPECT_EQ(shared, 1);
}

TEST_F(SmallTest, OpeningHoursAddressTheirScopeAboveTheApiRoot)
{
    std::vector<StandinJournalEntry> seen;
    QObject::connect(&server, &StandinServer::requestRecorded, &server,
                     [&seen](const StandinJournalEntry &entry) { seen.push_back(entry); });
    OpeningHoursRepository hours(*client);
    auto attempt = [](QCoro::Task<void> task) {
        try {
            pv::test::runTask(std::move(task));
        } catch (const ApiException &) {
            // The stand-in serves only the mobile root: what matters is the request.
        }
    };
    attempt(hours.addSpecialDays(std::nullopt, OpeningHoursRepository::specialDay(QDate(2025, 12, 25), std::nullopt, true, false, {}, QStringLiteral(" "))));
    attempt(hours.addSpecialDays(7, OpeningHoursRepository::specialDay(QDate(2025, 8, 1), QDate(2025, 8, 15), false, true, {}, QStringLiteral("Été"))));
    attempt(hours.deleteSpecialDaysBetween(std::nullopt, QDate(2025, 3, 1), QDate(2025, 3, 31)));
    OhDay closed;
    closed.weekday = QStringLiteral("mon");
    closed.isClosed = true;
    closed.ranges = {OhRange{QStringLiteral("09:00"), QStringLiteral("12:00")}};
    OhDay open;
    open.weekday = QStringLiteral("tue");
    open.isClosed = false;
    open.ranges = {OhRange{QStringLiteral("09:00"), QStringLiteral("18:00")}};
    attempt(hours.saveShop({closed, open}));
    ASSERT_EQ(seen.size(), 4u);
    auto where = [](const StandinJournalEntry &entry) {
        // The client may send the dot step as it is or resolved: both leave the mobile root.
        QByteArray target = entry.target;
        target.replace("/api/mobile/../", "/api/");
        return target;
    };
    EXPECT_EQ(where(seen[0]), QByteArray("/api/shop/opening-hours/shop/special-days"));
    EXPECT_EQ(bodyOf(seen[0]), R"({"date":"2025-12-25","is_closed":true})");
    EXPECT_EQ(where(seen[1]), QByteArray("/api/shop/opening-hours/locations/7/special-days"));
    EXPECT_EQ(bodyOf(seen[1]), R"({"date_from":"2025-08-01","date_to":"2025-08-15","is_closed":false,"is_24h":true,"label":"Été"})");
    EXPECT_EQ(where(seen[2]), QByteArray("/api/shop/opening-hours/shop/special-days?date_from=2025-03-01&date_to=2025-03-31"));
    EXPECT_EQ(seen[2].method, QByteArray("DELETE"));
    EXPECT_EQ(bodyOf(seen[3]),
              R"({"days":[{"weekday":"mon","is_closed":true},{"weekday":"tue","ranges":[{"opens_at":"09:00","closes_at":"18:00"}]}]})");

    // Location details never fail, offline included.
    EXPECT_TRUE(run(hours.locationDetails()).empty());
}

TEST_F(SmallTest, PosEmployeesSendTrimmedPinsAndNeverKeepThem)
{
    serve("POST", "/shop/pos/employees", Json{{"employee", Json{{"id", 3}}}, {"pin", "4821"}});
    serve("POST", "/shop/pos/employees/{id}/pin", Json{{"employee", Json{{"id", 3}}}, {"pin", "9034"}});
    serve("GET", "/shop/pos/employees/logs", Json{{"data", Json::array()}});
    serve("PUT", "/shop/pos/employees/{id}", Json{{"employee", Json{{"id", 3}, {"pos_enabled", true}}}});
    PosEmployeesRepository pos(*client);
    PosEmployeesRepository::NewEmployee blank;
    blank.firstName = QStringLiteral(" Léa ");
    blank.lastName = QStringLiteral("Martin ");
    blank.pin = QStringLiteral("   ");
    run(pos.create(blank));
    EXPECT_EQ(bodyOf(last()),
              R"({"first_name":"Léa","last_name":"Martin","user_id":null,"employee_id":null,"pos_role":"caissier","permissions":[],"pin":null})");
    PosEmployeesRepository::NewEmployee typed = blank;
    typed.pin = QStringLiteral(" 4821 ");
    const PosEmployeeSaved saved = run(pos.create(typed));
    EXPECT_EQ(Json::parse(last().body.toStdString()).value("pin", ""), "4821");
    EXPECT_EQ(saved.pin.value_or(QString()), QStringLiteral("4821"));
    EXPECT_FALSE(saved.toString().contains(QStringLiteral("4821")));

    run(pos.regeneratePin(3));
    EXPECT_EQ(last().body, QByteArray("{}"));
    run(pos.logs(QString(), std::nullopt, 1));
    EXPECT_EQ(queryOf(last()), QStringLiteral("page=1&per_page=50"));
    run(pos.logs(QStringLiteral("refund"), 3, 2));
    EXPECT_EQ(queryOf(last()), QStringLiteral("employee_id=3&action=refund&page=2&per_page=50"));
    EXPECT_TRUE(run(pos.enable(3)).posEnabled);
    EXPECT_EQ(bodyOf(last()), R"({"pos_enabled":true})");
}

} // namespace
} // namespace pv::test::commercial
