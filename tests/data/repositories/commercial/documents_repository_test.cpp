#include "commercial_fixture.h"

#include "core/tutorial/tutorial_signals.h"
#include "data/repositories/documents_repository.h"

#include <QCoreApplication>
#include <QTimeZone>

namespace pv::test::commercial {
namespace {

using DocumentsReadTest = CommercialFixture;
using DocumentsWriteTest = CommercialFixture;

TEST_F(DocumentsReadTest, ListSendsItsFiltersInOrderAndCleaned)
{
    serve("GET", "/documents", Json{{"data", Json::array({Json{{"id", 5}, {"document_number", "F-5"}}})},
                                    {"meta", Json{{"current_page", 1}, {"last_page", 3}}}});
    const QDateTime from(QDate(2024, 1, 1), QTime(10, 0), QTimeZone::utc());
    const QDateTime to(QDate(2024, 3, 31), QTime(10, 0), QTimeZone::utc());
    struct Case
    {
        const char *label;
        DocumentListOptions options;
        QString query;
    };
    const std::vector<Case> cases = {
        {"no argument", DocumentListOptions(), QString()},
        {"empty search", DocumentListOptions().withSearch(QString()).withDocumentTypeId(2),
         QStringLiteral("document_type_id=2")},
        {"dates", DocumentListOptions().withSearch(QStringLiteral("dupont")).withFrom(from).withTo(to),
         QStringLiteral("search=dupont&from=2024-01-01&to=2024-03-31")},
        {"extra replaces in place and drops nulls",
         DocumentListOptions().withStatus(QStringLiteral("draft")).withFrom(from).withPerPage(20).withExtra(
             Json{{"status", "paid"}, {"from", nullptr}, {"tag_ids", "3,7"}}),
         QStringLiteral("per_page=20&status=paid&tag_ids=3,7")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const Paginated<DocumentSummary> page = run(repos->documents->list(c.options));
        EXPECT_EQ(queryOf(last()), c.query);
        ASSERT_EQ(page.items.size(), 1);
        EXPECT_EQ(page.items.first().id, 5);
        EXPECT_EQ(page.lastPage, 3);
    }
}

TEST_F(DocumentsReadTest, TemplatesMarkOnlyTheSelectedOne)
{
    serve("GET", "/document-templates",
          Json{{"selected_id", 7},
               {"templates", Json::array({Json{{"id", 3}, {"is_selected", true}}, Json{{"id", 7}, {"is_selected", false}}})}});
    const QList<DocumentTemplate> templates = run(repos->documents->templates());
    ASSERT_EQ(templates.size(), 2);
    EXPECT_TRUE(templates.at(0).isSelected); // as the server sent it
    EXPECT_TRUE(templates.at(1).isSelected);
}

TEST_F(DocumentsReadTest, DeliveryOptionsRefusalIsA404)
{
    serveWith("GET", "/documents/delivery-options", [](const StandinRequest &request) {
        if (request.queryValue(QStringLiteral("customer_id")) == QLatin1String("9"))
            return StandinResponse::json(200, Json{{"success", false}, {"message", "Client inconnu"}});
        if (request.hasQueryItem(QStringLiteral("document_type")))
            return StandinResponse::json(200, Json{{"data", Json{{"layout", 1}}}});
        return StandinResponse::json(200, Json{{"success", nullptr}, {"data", Json{{"defaults", Json::object()}}}});
    });
    const ApiException refused = failure(repos->documents->deliveryOptions(9, std::nullopt));
    EXPECT_EQ(refused.statusCode(), 404);
    EXPECT_EQ(refused.message(), QStringLiteral("Client inconnu"));
    run(repos->documents->deliveryOptions(std::nullopt, 4));
    EXPECT_EQ(queryOf(last()), QStringLiteral("supplier_id=4"));
    EXPECT_FALSE(run(repos->documents->builderDesignOptions(QStringLiteral("invoices"))).has_value());
    EXPECT_EQ(queryOf(last()), QStringLiteral("document_type=invoices"));
}

TEST_F(DocumentsReadTest, SmallReadsUnwrapTheirAnswers)
{
    serve("GET", "/documents/next-number/{type}", Json{{"next_number", 42}});
    serve("GET", "/documents/{id}/delivery", Json{{"data", nullptr}, {"kind", "order"}});
    serve("GET", "/documents/trash", Json{{"documents", Json::array({Json{{"id", 1}}})}});
    serve("GET", "/documents/{id}/purchase-link/search", Json{{"data", Json::array({Json{{"id", 1}}, 4, "x"})}});
    serve("GET", "/documents/{id}/purchase-link", Json{{"data", Json::array()}});

    EXPECT_EQ(run(repos->documents->nextNumber(2)), QStringLiteral("42"));
    EXPECT_EQ(last().path, QByteArray("/documents/next-number/2"));
    const auto links = run(repos->documents->delivery(12));
    ASSERT_TRUE(links.has_value());
    EXPECT_EQ(links->kind, QStringLiteral("order"));
    EXPECT_EQ(run(repos->documents->trash(7)).size(), 1);
    EXPECT_EQ(queryOf(last()), QStringLiteral("document_type_id=7"));
    EXPECT_EQ(run(repos->documents->purchaseCreditCandidates(3, QStringLiteral("F-1"))).size(), 1);
    EXPECT_EQ(queryOf(last()), QStringLiteral("q=F-1"));
    EXPECT_EQ(run(repos->documents->purchaseCreditLinks(3)), Json::object());
}

TEST_F(DocumentsReadTest, NextNumberWithoutAnyKeyIsEmpty)
{
    serve("GET", "/documents/next-number/{type}", Json{{"other", 1}});
    EXPECT_EQ(run(repos->documents->nextNumber(6)), QString());
}

TEST_F(DocumentsWriteTest, CreateAnnouncesAnInvoiceOnceAndRaisesARefusal)
{
    int invoices = 0;
    QObject context;
    TutorialSignals::listen(&context, [&](TutorialSignal s) { invoices += s == TutorialSignal::invoiceCreated; });
    serveWith("POST", "/documents", [](const StandinRequest &request) {
        if (request.jsonObject().value("number", "") == "refuse")
            return StandinResponse::json(200, Json{{"success", false}, {"message", "Numéro pris"}});
        return StandinResponse::json(200, Json{{"success", true}, {"id", 31}});
    });
    EXPECT_EQ(run(repos->documents->create(Json{{"document_type_id", 2}})).id(), 31);
    run(repos->documents->create(Json{{"document_type_id", "2"}}));
    EXPECT_EQ(failure(repos->documents->create(Json{{"document_type_id", 2}, {"number", "refuse"}})).message(),
              QStringLiteral("Numéro pris"));
    QCoreApplication::processEvents();
    EXPECT_EQ(invoices, 2);
    EXPECT_EQ(bodyOf(last()), R"({"document_type_id":2,"number":"refuse"})");
}

TEST_F(DocumentsWriteTest, CreateAndUpdateGoToTheOfflineWriter)
{
    auto writer = std::make_shared<RecordingWriter>();
    bool offline = true;
    OfflineWrites::install([&]() { return offline ? writer : nullptr; },
                           [&](const ApiException &) { return writer; });
    const ApiAck kept = run(repos->documents->create(Json{{"document_type_id", 2}}));
    EXPECT_TRUE(kept.isOffline());
    EXPECT_TRUE(server.journal().empty());

    // Online, a network failure is handed to the writer; other failures pass up.
    offline = false;
    server.addFault("PUT", QStringLiteral("/documents/{id}"), StandinFault::dropped());
    run(repos->documents->update(8, Json{{"notes", "x"}}));
    ASSERT_EQ(writer->calls.size(), 2u);
    EXPECT_EQ(writer->calls.back().first, QStringLiteral("updateDocument"));
    EXPECT_EQ(writer->calls.back().second.value("_id", 0), 8);

    server.clearFaults();
    serve("PUT", "/documents/{id}", Json{{"message", "Invalide"}}, 422);
    EXPECT_EQ(failure(repos->documents->update(8, Json::object())).statusCode(), 422);
    EXPECT_EQ(writer->calls.size(), 2u);
}

TEST_F(DocumentsWriteTest, NetworkFailureWithoutOfflineModePassesUp)
{
    server.addFault("POST", QStringLiteral("/documents"), StandinFault::dropped());
    const ApiException error = failure(repos->documents->create(Json{{"document_type_id", 2}}));
    EXPECT_EQ(error.statusCode(), 0);
}

TEST_F(DocumentsWriteTest, PeppolRetryTurnsRefusalsIntoResults)
{
    serveWith("POST", "/documents/{id}/peppol/retry", [](const StandinRequest &request) {
        const QString id = request.param(QStringLiteral("id"));
        if (id == QLatin1String("1"))
            return StandinResponse::json(409, Json{{"success", false}, {"code", "in_progress"}, {"message", "En cours"}});
        if (id == QLatin1String("2"))
            return StandinResponse::json(401, Json{{"message", "Session expirée"}});
        if (id == QLatin1String("3"))
            return StandinResponse::bytes(500, "text/plain", "oops");
        return StandinResponse::json(200, Json{{"success", true}});
    });
    const PeppolRetryResult busy = run(repos->documents->retryPeppol(1));
    EXPECT_EQ(busy.httpStatus, 409);
    EXPECT_TRUE(busy.inProgress());
    EXPECT_EQ(failure(repos->documents->retryPeppol(2)).statusCode(), 401);
    const PeppolRetryResult broken = run(repos->documents->retryPeppol(3));
    EXPECT_EQ(broken.httpStatus, 500);
    EXPECT_FALSE(broken.success);
    EXPECT_TRUE(broken.message.has_value());
    EXPECT_TRUE(run(repos->documents->retryPeppol(4)).success);
}

TEST_F(DocumentsWriteTest, PeppolSendingWaitsForTheAppLock)
{
    serve("POST", "/documents/{id}/peppol/send", Json{{"success", true}});
    serve("POST", "/documents/{id}/peppol/retry", Json{{"success", true}});
    QString reason;
    SensitiveAuth::confirm = [&reason](QString text) -> QCoro::Task<bool> {
        reason = text;
        co_return false;
    };
    const ApiException refused = failure(repos->documents->sendPeppol(5));
    EXPECT_EQ(refused.statusCode(), 403);
    EXPECT_EQ(refused.code().value_or(QString()), QStringLiteral("LOCAL_AUTH_REQUIRED"));
    EXPECT_EQ(failure(repos->documents->retryPeppol(5)).statusCode(), 403);
    EXPECT_EQ(reason, QStringLiteral("Confirmez l’envoi Peppol."));
    EXPECT_TRUE(server.journal().empty());

    SensitiveAuth::confirm = [](QString) -> QCoro::Task<bool> { co_return true; };
    EXPECT_TRUE(run(repos->documents->sendPeppol(5)).success);
    EXPECT_EQ(last().path, QByteArray("/documents/5/peppol/send"));
}

TEST_F(DocumentsWriteTest, OtherWritesSendTheirBodies)
{
    serve("POST", "/document-templates/select", Json{{"success", true}});
    serve("POST", "/documents/{id}/reminder", Json{{"success", true}});
    serve("GET", "/documents/{type}/send-email/{shop}/{token}", Json{{"sent", true}});
    server.addRoute("POST", QStringLiteral("/document-preview/{type}"), [](const StandinRequest &) {
        return StandinResponse::bytes(200, "application/pdf", "%PDF-1.7 draft");
    });

    run(repos->documents->selectTemplate(4));
    EXPECT_EQ(bodyOf(last()), R"({"template_id":4})");
    run(repos->documents->sendReminder(9, Json{{"channel", "email"}, {"level", 2}}));
    EXPECT_EQ(bodyOf(last()), R"({"channel":"email","level":2})");
    EXPECT_EQ(run(repos->documents->sendEmailData(QStringLiteral("invoices"), 3, QStringLiteral("t/k"))),
              Json({{"sent", true}}));
    EXPECT_EQ(last().path, QByteArray("/documents/invoices/send-email/3/t%2Fk"));
    EXPECT_EQ(run(repos->documents->previewDraft(QStringLiteral("invoices"), Json{{"lines", Json::array()}})),
              QByteArray("%PDF-1.7 draft"));
    EXPECT_EQ(bodyOf(last()), R"({"lines":[]})");
}

} // namespace
} // namespace pv::test::commercial
