// Document writes, selections, exports and the print merge, as the stand-in's
// journal saw them, and the stateful flows of the commercial stand-in.
#include "commercial_fixture.h"

#include "data/repositories/documents_repository.h"
#include "standin_commercial_routes.h"

#include <QRegularExpression>
#include <functional>
#include <set>

namespace pv::test::commercial {
namespace {

template<typename T>
QCoro::Task<void> finishWrite(QCoro::Task<T> task)
{
    co_await std::move(task);
}

const StandinPart *partNamed(const StandinJournalEntry &entry, const QString &name)
{
    for (const StandinPart &part : entry.parts) {
        if (part.name == name)
            return &part;
    }
    return nullptr;
}

class DocumentsWritesTest : public CommercialFixture
{
protected:
    DocumentsRepository &docs() { return *repos->documents; }
};

// One request per case: method, path, query and body exactly as sent.
TEST_F(DocumentsWritesTest, EachWriteSendsItsRequest)
{
    for (const char *method : {"GET", "POST", "PUT", "DELETE"})
        serveWith(method, "/{a}", [](const StandinRequest &) { return StandinResponse::json(200, Json{{"success", true}}); });
    const QByteArray pathPatterns[] = {"/{a}/{b}", "/{a}/{b}/{c}", "/{a}/{b}/{c}/{d}", "/{a}/{b}/{c}/{d}/{e}"};
    for (const QByteArray &pattern : pathPatterns) {
        for (const char *method : {"GET", "POST", "PUT", "DELETE"})
            serveWith(method, QString::fromLatin1(pattern),
                      [](const StandinRequest &) { return StandinResponse::json(200, Json{{"success", true}}); });
    }

    DeliveryNoteRequest plain;
    plain.sourceId = 4;
    plain.date = QDate(2025, 3, 5);
    plain.idempotencyKey = QStringLiteral("k-1");
    plain.notes = QStringLiteral("   ");
    plain.quantities = {{12, 2.5}, {13, 1}};
    DeliveryNoteRequest full = plain;
    full.notes = QStringLiteral("  Porte arrière  ");
    full.allowNegative = true;
    full.warehouseId = 3;
    full.warehouses = {{12, 3}};

    struct Case
    {
        const char *label;
        std::function<QCoro::Task<void>(DocumentsRepository &)> call;
        QByteArray method;
        QByteArray path; // as sent, still encoded; "?" then the decoded query
        std::string body; // empty: none sent
    };
    const std::vector<Case> cases = {
        {"restore", [](DocumentsRepository &d) { return finishWrite(d.restore(7)); }, "POST", "/documents/7/restore", "{}"},
        {"list action without payload", [](DocumentsRepository &d) { return finishWrite(d.listAction(7, QStringLiteral("mark-paid"))); },
         "POST", "/document-actions/7/mark-paid", "{}"},
        {"list action payload", [](DocumentsRepository &d) { return finishWrite(d.listAction(7, QStringLiteral("convert"), Json{{"to", 2}})); },
         "POST", "/document-actions/7/convert", R"({"to":2})"},
        {"payment: no reason, extra replaces the date",
         [](DocumentsRepository &d) { return finishWrite(d.addPayment(7, QDate(2025, 1, 2), 3, 120.5, QString(), Json{{"date", "2025-01-09"}, {"time", "09:05"}})); },
         "POST", "/documents/7/transactions", R"({"amount_paid":120.5,"date":"2025-01-09","payment_type_id":3,"time":"09:05"})"},
        {"payment: a blank reason is sent as it is",
         [](DocumentsRepository &d) { return finishWrite(d.addPayment(7, QDate(2025, 1, 2), 3, 10, QStringLiteral(" "))); },
         "POST", "/documents/7/transactions", R"({"amount_paid":10.0,"date":"2025-01-02","payment_type_id":3,"reason":" "})"},
        {"update payment", [](DocumentsRepository &d) { return finishWrite(d.updatePayment(9, QDate(2025, 2, 1), 1, 50)); }, "PUT",
         "/transactions/9", R"({"amount_paid":50.0,"date":"2025-02-01","payment_type_id":1})"},
        {"revert payment", [](DocumentsRepository &d) { return finishWrite(d.revertPayment(9, QStringLiteral("doublon"))); }, "POST",
         "/transactions/9/revert", R"({"reason":"doublon"})"},
        {"revert bank link", [](DocumentsRepository &d) { return finishWrite(d.revertBankLink(4, QString())); }, "POST", "/bank-links/4/revert",
         R"({"reason":""})"},
        {"delivery note, plain", [plain](DocumentsRepository &d) { return finishWrite(d.createDeliveryNote(plain)); }, "POST",
         "/documents/4/delivery-notes", R"({"quantities":{"12":2.5,"13":1.0},"date":"2025-03-05","idempotency_key":"k-1"})"},
        {"delivery note, everything", [full](DocumentsRepository &d) { return finishWrite(d.createDeliveryNote(full)); }, "POST",
         "/documents/4/delivery-notes",
         R"({"quantities":{"12":2.5,"13":1.0},"date":"2025-03-05","notes":"Porte arrière","warehouse_id":3,"warehouses":{"12":3},"allow_negative":true,"idempotency_key":"k-1"})"},
        {"invoice from notes", [](DocumentsRepository &d) { return finishWrite(d.invoiceFromDeliveryNotes({3, 4}, QDate(2025, 3, 6), QStringLiteral("k-2"))); },
         "POST", "/delivery-notes/invoice", R"({"delivery_note_ids":[3,4],"date":"2025-03-06","idempotency_key":"k-2"})"},
        {"cancel note", [](DocumentsRepository &d) { return finishWrite(d.cancelDeliveryNote(3)); }, "POST", "/delivery-notes/3/cancel", "{}"},
        {"link purchase", [](DocumentsRepository &d) { return finishWrite(d.linkPurchase(7, 8)); }, "POST", "/documents/7/purchase-link/8", "{}"},
        {"unlink purchase", [](DocumentsRepository &d) { return finishWrite(d.unlinkPurchaseCredit(7, 8)); }, "DELETE", "/documents/7/purchase-link/8", ""},
        {"duplicate approve", [](DocumentsRepository &d) { return finishWrite(d.duplicateApprove(7)); }, "POST", "/documents/7/duplicate-approve", "{}"},
        {"duplicate reject", [](DocumentsRepository &d) { return finishWrite(d.duplicateReject(7)); }, "POST", "/documents/7/duplicate-reject", "{}"},
        {"duplicate merge", [](DocumentsRepository &d) { return finishWrite(d.duplicateMerge(7, Json{{"existing_document_id", 5}})); }, "POST",
         "/documents/7/duplicate-merge", R"({"existing_document_id":5})"},
        {"merge pair keeps self", [](DocumentsRepository &d) { return finishWrite(d.duplicateMergePair(7, 5, false)); }, "POST",
         "/documents/7/duplicates/5/merge", R"({"keep":"self"})"},
        {"merge pair keeps other", [](DocumentsRepository &d) { return finishWrite(d.duplicateMergePair(7, 5, true)); }, "POST",
         "/documents/7/duplicates/5/merge", R"({"keep":"other"})"},
        {"dismiss", [](DocumentsRepository &d) { return finishWrite(d.duplicateDismiss(7, 5)); }, "POST", "/documents/7/duplicates/5/dismiss", "{}"},
        {"restore dismissed", [](DocumentsRepository &d) { return finishWrite(d.duplicateRestore(7, 5)); }, "DELETE", "/documents/7/duplicates/5/dismiss", ""},
        {"rotate without cloud file", [](DocumentsRepository &d) { return finishWrite(d.reviewRotate(7, std::nullopt, true, {{2, 90}})); }, "POST",
         "/documents/7/rotate", R"({"rotations":{"2":90},"ocr":true})"},
        {"rotate a cloud file", [](DocumentsRepository &d) { return finishWrite(d.reviewRotate(7, 11, false, {{1, 180}, {3, 270}})); }, "POST",
         "/documents/7/rotate", R"({"cloud_file_id":11,"rotations":{"1":180,"3":270},"ocr":false})"},
        {"fx rate", [](DocumentsRepository &d) { return finishWrite(d.reviewFx(7, QStringLiteral("USD"))); }, "POST", "/documents/7/review-fx",
         R"({"currency":"USD","apply":false})"},
        {"signature request", [](DocumentsRepository &d) { return finishWrite(d.requestSignature(7, Json{{"email", "a@b.be"}})); }, "POST",
         "/documents/7/signature/request", R"({"email":"a@b.be"})"},
        {"force delete", [](DocumentsRepository &d) { return finishWrite(d.forceDelete({1, 2})); }, "POST", "/document-actions/force-delete", R"({"ids":[1,2]})"},
        {"empty trash", [](DocumentsRepository &d) { return finishWrite(d.emptyTrash(2, 4)); }, "POST", "/document-actions/empty-trash",
         R"({"document_type_id":2,"expected_count":4})"},
        {"bulk paid preview", [](DocumentsRepository &d) { return finishWrite(d.bulkPaidPreview({3})); }, "POST", "/document-actions/bulk-paid/preview", R"({"ids":[3]})"},
        {"bulk paid apply", [](DocumentsRepository &d) { return finishWrite(d.bulkPaidApply({3, 4})); }, "POST", "/document-actions/bulk-paid/apply", R"({"ids":[3,4]})"},
        {"bulk paid undo, batch as one segment", [](DocumentsRepository &d) { return finishWrite(d.bulkPaidUndo(QStringLiteral("b/1"), {3})); }, "POST",
         "/document-actions/bulk-paid/b%2F1/undo", R"({"ids":[3]})"},
        {"send e-mails", [](DocumentsRepository &d) { return finishWrite(d.sendEmails({3})); }, "POST", "/document-actions/send-email", R"({"ids":[3]})"},
        {"export by period", [](DocumentsRepository &d) { return finishWrite(d.exportByPeriod(Json{{"start_date", "2025-01-01"}, {"type", "zip"}})); },
         "POST", "/documents/export-by-period", R"({"start_date":"2025-01-01","type":"zip"})"},
        {"preflight", [](DocumentsRepository &d) { return finishWrite(d.bulkSubmitPreflight({5, 6})); }, "POST", "/documents/bulk-submit-preflight",
         R"({"document_ids":[5,6]})"},
        {"submit without cut-off", [](DocumentsRepository &d) { return finishWrite(d.bulkToggleSubmitted({5})); }, "POST",
         "/documents/bulk-toggle-submitted", R"({"document_ids":[5],"submit":true})"},
        {"submit with cut-off", [](DocumentsRepository &d) { return finishWrite(d.bulkToggleSubmitted({5}, QStringLiteral("2025-03-31"))); }, "POST",
         "/documents/bulk-toggle-submitted", R"({"document_ids":[5],"submit":true,"cutoff_date":"2025-03-31"})"},
        {"accounting codes, empty search", [](DocumentsRepository &d) { return finishWrite(d.accountingCodes(QString())); }, "GET",
         "/document-review/accounting-codes", ""},
        {"accounting codes, blank search kept", [](DocumentsRepository &d) { return finishWrite(d.accountingCodes(QStringLiteral(" 60"))); },
         "GET", "/document-review/accounting-codes?q= 60", ""},
        {"e-mail preview", [](DocumentsRepository &d) { return finishWrite(d.emailPreview({3, 7, 12})); }, "GET",
         "/document-actions/email-preview?ids=3,7,12", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const std::size_t before = journalSize();
        run(c.call(docs()));
        EXPECT_EQ(journalSize(), before + 1);
        const StandinJournalEntry &entry = last();
        EXPECT_EQ(entry.method, c.method);
        const QString query = queryOf(entry);
        EXPECT_EQ(QString::fromLatin1(c.path), QString::fromLatin1(entry.path) + (query.isEmpty() ? QString() : u'?' + query));
        if (c.body.empty())
            EXPECT_TRUE(entry.body.isEmpty());
        else
            EXPECT_EQ(bodyOf(entry), c.body);
    }
}

TEST_F(DocumentsWritesTest, DeleteAndPaymentFallBackOnTheOfflineWriter)
{
    serve("DELETE", "/documents/{id}", Json{{"success", true}});
    auto writer = attachOffline(true);
    EXPECT_TRUE(run(docs().remove(5)).isOffline());
    EXPECT_TRUE(run(docs().addPayment(5, QDate(2025, 1, 2), 1, 40)).isOffline());
    EXPECT_TRUE(server.journal().empty());
    ASSERT_EQ(writer->calls.size(), 2u);
    EXPECT_EQ(writer->calls[0].first, QStringLiteral("deleteDocument"));
    // The device's copy of the payment carries the amount twice.
    EXPECT_EQ(writer->calls[1].second.dump(),
              R"({"amount_paid":40.0,"date":"2025-01-02","payment_type_id":1,"amount":40.0,"_id":5})");

    // Online again: a dropped connection hands the write over, a refusal passes up.
    writer = attachOffline(false);
    server.addFault("POST", QStringLiteral("/documents/{id}/transactions"), StandinFault::dropped());
    EXPECT_TRUE(run(docs().addPayment(5, QDate(2025, 1, 2), 1, 40)).isOffline());
    EXPECT_EQ(writer->calls.size(), 1u);
    server.clearFaults();
    serve("POST", "/documents/{id}/transactions", Json{{"message", "Montant trop élevé"}}, 422);
    EXPECT_EQ(failure(docs().addPayment(5, QDate(2025, 1, 2), 1, 40)).statusCode(), 422);
    EXPECT_EQ(writer->calls.size(), 1u);

    // Without offline mode the network failure reaches the caller.
    OfflineWrites::install(nullptr, nullptr);
    server.addFault("DELETE", QStringLiteral("/documents/{id}"), StandinFault::dropped());
    EXPECT_EQ(failure(docs().remove(5)).statusCode(), 0);
}

TEST_F(DocumentsWritesTest, AccountantSwitchFallsBackOnlyForAMissingRoute)
{
    serve("POST", "/documents/{id}/toggle-submitted", Json{{"success", true}, {"message", "ok"}});
    struct Case
    {
        int status;
        bool secondRequest;
    };
    for (const Case &c : {Case{404, true}, Case{405, true}, Case{500, false}, Case{422, false}}) {
        SCOPED_TRACE(c.status);
        server.clearJournal();
        serve("POST", "/document-actions/{id}/submit-accountant", Json{{"message", "non"}}, c.status);
        if (c.secondRequest)
            EXPECT_TRUE(run(docs().toggleSubmitted(3)).success);
        else
            EXPECT_EQ(failure(docs().toggleSubmitted(3)).statusCode(), c.status);
        EXPECT_EQ(count("POST", "/documents/{id}/toggle-submitted"), c.secondRequest ? 1u : 0u);
    }
    server.clearJournal();
    server.addFault("POST", QStringLiteral("/document-actions/{id}/submit-accountant"), StandinFault::dropped());
    EXPECT_EQ(failure(docs().toggleSubmitted(3)).statusCode(), 0);
    EXPECT_EQ(count("POST", "/documents/{id}/toggle-submitted"), 0u);
}

TEST_F(DocumentsWritesTest, IdempotencyKeysAreRandomVersionFourUuids)
{
    static const QRegularExpression shape(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    std::set<QString> seen;
    for (int i = 0; i < 64; ++i) {
        const QString key = DocumentsRepository::newIdempotencyKey();
        EXPECT_EQ(key.size(), 36);
        EXPECT_TRUE(shape.match(key).hasMatch()) << key.toStdString();
        seen.insert(key);
    }
    EXPECT_EQ(seen.size(), 64u);
}

TEST_F(DocumentsWritesTest, AnswersAreReadTolerantly)
{
    serve("GET", "/document-review/accounting-codes",
          Json{{"codes", nullptr}, {"data", Json::array({Json{{"code", "604"}}, 7, "x"})}});
    EXPECT_EQ(run(docs().accountingCodes(QStringLiteral("60"))).size(), 1);

    serveWith("GET", "/document-actions/email-preview", [](const StandinRequest &request) {
        const QString ids = request.queryValue(QStringLiteral("ids"));
        if (ids == u"1")
            return StandinResponse::json(200, Json{{"data", Json::array({Json{{"id", 1}}})}});
        if (ids == u"2")
            return StandinResponse::json(200, Json{{"data", Json{{"documents", Json{{"id", 2}}}}}});
        return StandinResponse::json(200, Json{{"data", Json{{"documents", Json::array({Json{{"id", 3}}, 4})}}}});
    });
    EXPECT_TRUE(run(docs().emailPreview({1})).isEmpty());
    EXPECT_TRUE(run(docs().emailPreview({2})).isEmpty());
    EXPECT_EQ(run(docs().emailPreview({3})).size(), 1);

    // A write refused with "success" false is a failure, never a quiet success.
    serve("POST", "/document-actions/{id}/{action}", Json{{"success", false}, {"message", "Déjà payé"}});
    EXPECT_EQ(failure(docs().listAction(3, QStringLiteral("mark-paid"))).message(), QStringLiteral("Déjà payé"));
}

TEST_F(DocumentsWritesTest, DownloadsGiveTheBodyAndRaiseErrorStatuses)
{
    serveWith("GET", "/document-actions/zip", [](const StandinRequest &) {
        return StandinResponse::bytes(200, "application/zip", QByteArray("PK\x03\x04zip"));
    });
    serveWith("POST", "/document-actions/bulk-export-csv", [](const StandinRequest &request) {
        if (request.jsonObject().value("ids", Json::array()).empty())
            return StandinResponse::json(422, Json{{"message", "Aucun document"}});
        return StandinResponse::bytes(200, "text/csv", QByteArray("id;number\n1;F-1\n"));
    });
    serveWith("GET", "/document-templates/{id}/preview",
              [](const StandinRequest &) { return StandinResponse::message(404, QStringLiteral("absent")); });
    EXPECT_EQ(run(docs().downloadZip({1, 2})), QByteArray("PK\x03\x04zip"));
    EXPECT_EQ(queryOf(last()), QStringLiteral("ids=1,2&format=pdf"));
    EXPECT_EQ(run(docs().bulkExportCsv({1})), QByteArray("id;number\n1;F-1\n"));
    EXPECT_EQ(failure(docs().bulkExportCsv({})).message(), QStringLiteral("Aucun document"));
    EXPECT_EQ(failure(docs().templatePreview(3)).statusCode(), 404);
    // The saved name is plain, whatever the type slug holds.
    EXPECT_EQ(DocumentsRepository::zipFileName(QStringLiteral("invoices"), QStringLiteral("pdf"), QDate(2025, 3, 5)),
              QStringLiteral("invoices-pdf-2025-03-05.zip"));
    EXPECT_FALSE(DocumentsRepository::zipFileName(QStringLiteral("../x"), QStringLiteral("pdf"), QDate(2025, 3, 5))
                     .contains(QLatin1Char('/')));
}

// ---- Flows through the commercial stand-in ------------------------------------------

class DocumentFlowsTest : public DocumentsWritesTest
{
protected:
    void SetUp() override
    {
        DocumentsWritesTest::SetUp();
        StandinCollection &documents = server.collection(QStringLiteral("documents"));
        documents.insert(Json{{"id", 1}, {"document_type_id", 2}, {"number", "F-1"}, {"total", 100.0}, {"status", "sent"}});
        documents.insert(Json{{"id", 2}, {"document_type_id", 2}, {"number", "F-2"}, {"total", 50.0}, {"status", "sent"}});
        standinInstallCommercialRoutes(server);
    }
};

TEST_F(DocumentFlowsTest, TheTrashKeepsDeletedDocumentsUntilRestoredOrPurged)
{
    run(docs().remove(1));
    run(docs().remove(2));
    EXPECT_EQ(run(docs().trash(2)).size(), 2);
    run(docs().restore(1));
    EXPECT_EQ(run(docs().show(1)).id, 1);
    ASSERT_EQ(run(docs().trash(2)).size(), 1);
    // The list the user saw must still be the trash's content.
    EXPECT_EQ(failure(docs().emptyTrash(2, 3)).statusCode(), 409);
    run(docs().emptyTrash(2, 1));
    EXPECT_TRUE(run(docs().trash(2)).isEmpty());
}

TEST_F(DocumentFlowsTest, PaymentsAreListedWithTheDocument)
{
    run(docs().addPayment(1, QDate(2025, 1, 10), 1, 60, QStringLiteral("acompte")));
    run(docs().addPayment(1, QDate(2025, 1, 20), 1, 40));
    const QList<Transaction> payments = run(docs().transactions(1));
    ASSERT_EQ(payments.size(), 2);
    EXPECT_EQ(run(docs().show(1)).status, QStringLiteral("paid"));
}

TEST_F(DocumentFlowsTest, ARepeatedDeliveryNoteWithTheSameKeyIsAppliedOnce)
{
    DeliveryNoteRequest request;
    request.sourceId = 1;
    request.date = QDate(2025, 3, 5);
    request.idempotencyKey = DocumentsRepository::newIdempotencyKey();
    request.quantities = {{1, 500}};
    const ApiException shortage = failure(docs().createDeliveryNote(request));
    EXPECT_EQ(shortage.statusCode(), 422);
    EXPECT_EQ(shortage.code().value_or(QString()), QStringLiteral("insufficient_stock"));

    // Confirmed by the user: the same key with negative stock allowed, sent twice.
    request.allowNegative = true;
    const ApiAck first = run(docs().createDeliveryNote(request));
    const ApiAck again = run(docs().createDeliveryNote(request));
    EXPECT_EQ(first.id(), again.id());
    EXPECT_EQ(server.collection(QStringLiteral("delivery-notes")).size(), 1);

    const QString invoiceKey = DocumentsRepository::newIdempotencyKey();
    const ApiAck invoice = run(docs().invoiceFromDeliveryNotes({*first.id()}, QDate(2025, 3, 6), invoiceKey));
    run(docs().invoiceFromDeliveryNotes({*first.id()}, QDate(2025, 3, 6), invoiceKey));
    EXPECT_EQ(server.collection(QStringLiteral("documents")).size(), 3);
    EXPECT_EQ(run(docs().show(*invoice.id())).documentTypeId.value_or(0), 2);
}

TEST_F(DocumentFlowsTest, ThePrintMergeJoinsPartsByPosition)
{
    const QString job = run(docs().printMergeStart());
    EXPECT_FALSE(job.isEmpty());
    // Parts arrive in any order; the position alone places them.
    run(docs().printMergePart(job, 1, QByteArray("%PDF-second")));
    run(docs().printMergePart(job, 0, QByteArray("%PDF-first")));
    const StandinPart *index = partNamed(last(), QStringLiteral("index"));
    const StandinPart *file = partNamed(last(), QStringLiteral("file"));
    ASSERT_TRUE(index && file);
    EXPECT_EQ(index->body, QByteArray("0"));
    EXPECT_EQ(file->fileName, QStringLiteral("document.pdf"));
    EXPECT_EQ(run(docs().printMergeFinish(job)), QByteArray("%PDF-first%PDF-second"));
    // A finished job is gone: cancelling it is refused.
    EXPECT_EQ(failure(docs().printMergeCancel(job)).statusCode(), 404);

    const QString dropped = run(docs().printMergeStart());
    run(docs().printMergeCancel(dropped));
    EXPECT_EQ(failure(docs().printMergeFinish(dropped)).statusCode(), 404);
}

TEST_F(DocumentsWritesTest, APrintMergeAnswerWithoutAJobFails)
{
    serve("POST", "/document-actions/print-merge", Json{{"data", Json{{"id", 3}}}});
    EXPECT_THROW(run(docs().printMergeStart()), std::exception);
    serveWith("POST", "/document-actions/print-merge",
              [](const StandinRequest &) { return StandinResponse::bytes(200, "text/html", "<html>"); });
    EXPECT_THROW(run(docs().printMergeStart()), std::exception);
}

} // namespace
} // namespace pv::test::commercial
