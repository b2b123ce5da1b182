// Writes of one document at a time, selections, exports and the print merge.
#include "data/repositories/documents_repository.h"
#include "core/json/json_bounds.h"

#include "core/files/safe_file_name.h"

#include <QRandomGenerator>
#include <QStringList>

#include <chrono>
#include <stdexcept>

namespace pv {

namespace {

QString writtenDocumentPath(qint64 id, const char *tail = "")
{
    return QStringLiteral("/documents/") + BaseRepository::seg(id) + QLatin1String(tail);
}

QString actionsPath(const char *tail)
{
    return QStringLiteral("/document-actions") + QLatin1String(tail);
}

QString joinedIds(const QList<qint64> &ids)
{
    QStringList parts;
    for (qint64 id : ids)
        parts.append(QString::number(id));
    return parts.join(QLatin1Char(','));
}

Json idsBody(const char *key, const QList<qint64> &ids)
{
    Json body = Json::object();
    body[key] = BaseRepository::idList(ids);
    return body;
}

} // namespace

// ---- Single-document writes ------------------------------------------------

QCoro::Task<ApiAck> DocumentsRepository::remove(qint64 id)
{
    ApiClient *client = &api();
    const QString path = writtenDocumentPath(id);
    OnlineWrite send = [client, path]() { return client->del(path); };
    OfflineWrite keep = [id](OfflineWriter &writer) { return writer.deleteDocument(id); };
    auto pending = offlineFirst(std::move(send), std::move(keep));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> DocumentsRepository::restore(qint64 id)
{
    auto pending = ack(api().post(writtenDocumentPath(id, "/restore")));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> DocumentsRepository::toggleSubmitted(qint64 id)
{
    bool olderServer = false;
    Json answer;
    try {
        auto pending = api().post(QStringLiteral("/document-actions/") + seg(id) + QStringLiteral("/submit-accountant"));
        answer = co_await std::move(pending);
    } catch (const ApiException &error) {
        if (error.statusCode() != 404 && error.statusCode() != 405)
            throw;
        olderServer = true;
    }
    if (olderServer) {
        auto fallback = ack(api().post(writtenDocumentPath(id, "/toggle-submitted")));
        co_return co_await std::move(fallback);
    }
    co_return ackOf(answer);
}

QCoro::Task<ApiAck> DocumentsRepository::listAction(qint64 id, QString action, std::optional<Json> payload)
{
    const QString path = QStringLiteral("/document-actions/") + seg(id) + QLatin1Char('/') + seg(action);
    Json body = payload && payload->is_object() ? *payload : Json::object();
    auto pending = ack(api().post(path, std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> DocumentsRepository::addPayment(qint64 id, QDate date, qint64 paymentTypeId, double amount,
                                                    std::optional<QString> reason, Json extra)
{
    Json body = Json::object();
    body["amount_paid"] = amount;
    body["date"] = apiDate(date).toStdString();
    body["payment_type_id"] = paymentTypeId;
    body["reason"] = droppedWhenEmpty(reason);
    if (extra.is_object()) {
        for (const auto &entry : extra.items())
            body[entry.key()] = entry.value();
    }
    body = clean(body);
    // The device's copy also carries the amount under the name the stored
    // document uses.
    Json offlineBody = body;
    offlineBody["amount"] = amount;
    ApiClient *client = &api();
    const QString path = writtenDocumentPath(id, "/transactions");
    OnlineWrite send = [client, path, body]() { return client->post(path, body); };
    OfflineWrite keep = [id, offlineBody](OfflineWriter &writer) { return writer.addPayment(id, offlineBody); };
    auto pending = offlineFirst(std::move(send), std::move(keep));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> DocumentsRepository::updatePayment(qint64 paymentId, QDate date, qint64 paymentTypeId,
                                                       double amount)
{
    Json body = Json::object();
    body["amount_paid"] = amount;
    body["date"] = apiDate(date).toStdString();
    body["payment_type_id"] = paymentTypeId;
    auto pending = ack(api().put(QStringLiteral("/transactions/") + seg(paymentId), clean(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> DocumentsRepository::deletePayment(qint64 paymentId)
{
    auto pending = ack(api().del(QStringLiteral("/transactions/") + seg(paymentId)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> DocumentsRepository::revertPayment(qint64 paymentId, QString reason)
{
    Json body = Json::object();
    body["reason"] = reason.toStdString();
    auto pending = ack(api().post(QStringLiteral("/transactions/") + seg(paymentId) + QStringLiteral("/revert"),
                                  std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> DocumentsRepository::revertBankLink(qint64 linkId, QString reason)
{
    Json body = Json::object();
    body["reason"] = reason.toStdString();
    auto pending = ack(api().post(QStringLiteral("/bank-links/") + seg(linkId) + QStringLiteral("/revert"),
                                  std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> DocumentsRepository::createDeliveryNote(DeliveryNoteRequest request)
{
    Json quantities = Json::object();
    for (const auto &[lineId, quantity] : request.quantities)
        quantities[QString::number(lineId).toStdString()] = quantity;
    Json warehouses = Json::object();
    for (const auto &[lineId, warehouseId] : request.warehouses)
        warehouses[QString::number(lineId).toStdString()] = warehouseId;
    Json body = Json::object();
    body["quantities"] = quantities.empty() ? Json() : quantities;
    body["date"] = apiDate(request.date).toStdString();
    body["notes"] = trimmed(request.notes);
    body["warehouse_id"] = nullable(request.warehouseId);
    body["warehouses"] = warehouses.empty() ? Json() : warehouses;
    body["allow_negative"] = request.allowNegative ? Json(true) : Json();
    body["idempotency_key"] = request.idempotencyKey.toStdString();
    auto pending = ack(api().post(writtenDocumentPath(request.sourceId, "/delivery-notes"), clean(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> DocumentsRepository::invoiceFromDeliveryNotes(QList<qint64> deliveryNoteIds, QDate date,
                                                                  QString idempotencyKey)
{
    Json body = Json::object();
    body["delivery_note_ids"] = idList(deliveryNoteIds);
    body["date"] = apiDate(date).toStdString();
    body["idempotency_key"] = idempotencyKey.toStdString();
    auto pending = ack(api().post(QStringLiteral("/delivery-notes/invoice"), std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> DocumentsRepository::cancelDeliveryNote(qint64 deliveryNoteId)
{
    auto pending = ack(api().post(QStringLiteral("/delivery-notes/") + seg(deliveryNoteId) + QStringLiteral("/cancel")));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> DocumentsRepository::linkPurchase(qint64 id, qint64 purchaseId)
{
    auto pending = ack(api().post(writtenDocumentPath(id, "/purchase-link/") + seg(purchaseId)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> DocumentsRepository::unlinkPurchaseCredit(qint64 id, qint64 linkedId)
{
    auto pending = ack(api().del(writtenDocumentPath(id, "/purchase-link/") + seg(linkedId)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> DocumentsRepository::duplicateApprove(qint64 id)
{
    auto pending = ack(api().post(writtenDocumentPath(id, "/duplicate-approve")));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> DocumentsRepository::duplicateReject(qint64 id)
{
    auto pending = ack(api().post(writtenDocumentPath(id, "/duplicate-reject")));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> DocumentsRepository::duplicateMerge(qint64 id, Json body)
{
    auto pending = ack(api().post(writtenDocumentPath(id, "/duplicate-merge"), std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> DocumentsRepository::duplicateMergePair(qint64 id, qint64 otherId, bool keepOther)
{
    Json body = Json::object();
    body["keep"] = keepOther ? "other" : "self";
    auto pending = ack(api().post(writtenDocumentPath(id, "/duplicates/") + seg(otherId) + QStringLiteral("/merge"),
                                  std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> DocumentsRepository::duplicateDismiss(qint64 id, qint64 otherId)
{
    auto pending = ack(api().post(writtenDocumentPath(id, "/duplicates/") + seg(otherId) + QStringLiteral("/dismiss")));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> DocumentsRepository::duplicateRestore(qint64 id, qint64 otherId)
{
    auto pending = ack(api().del(writtenDocumentPath(id, "/duplicates/") + seg(otherId) + QStringLiteral("/dismiss")));
    co_return co_await std::move(pending);
}

QCoro::Task<Json> DocumentsRepository::reviewRotate(qint64 id, std::optional<qint64> cloudFileId, bool ocr,
                                                    std::vector<std::pair<qint64, int>> rotations)
{
    Json turns = Json::object();
    for (const auto &[page, degrees] : rotations)
        turns[QString::number(page).toStdString()] = degrees;
    Json body = Json::object();
    body["cloud_file_id"] = nullable(cloudFileId);
    body["rotations"] = std::move(turns);
    body["ocr"] = ocr;
    auto pending = api().post(writtenDocumentPath(id, "/rotate"), clean(body));
    co_return co_await std::move(pending);
}

QCoro::Task<Json> DocumentsRepository::reviewFx(qint64 id, QString currency, bool apply)
{
    Json body = Json::object();
    body["currency"] = currency.toStdString();
    body["apply"] = apply;
    auto pending = api().post(writtenDocumentPath(id, "/review-fx"), std::move(body));
    co_return co_await std::move(pending);
}

QCoro::Task<QList<Json>> DocumentsRepository::accountingCodes(QString search)
{
    Json query = clean(Json{{"q", droppedWhenEmpty(search)}});
    ApiGetOptions options;
    if (!query.empty())
        options.withQuery(std::move(query));
    auto pending = api().get(QStringLiteral("/document-review/accounting-codes"), std::move(options));
    const Json answer = co_await std::move(pending);
    const Json &codes = field(answer, "codes");
    QList<Json> result;
    for (const Json &item : asMapList(codes.is_null() ? field(answer, "data") : codes))
        result.append(item);
    co_return result;
}

QCoro::Task<QByteArray> DocumentsRepository::templatePreview(qint64 templateId)
{
    auto pending = api().getBytes(QStringLiteral("/document-templates/") + seg(templateId) + QStringLiteral("/preview"));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> DocumentsRepository::requestSignature(qint64 id, Json body)
{
    auto pending = ack(api().post(writtenDocumentPath(id, "/signature/request"), std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<QByteArray> DocumentsRepository::signaturePdf(qint64 id)
{
    auto pending = api().getBytes(writtenDocumentPath(id, "/signature/pdf"));
    co_return co_await std::move(pending);
}

QString DocumentsRepository::newIdempotencyKey()
{
    // The system generator draws from the operating system's secure source.
    quint8 bytes[16];
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes), sizeof(bytes) / sizeof(quint32));
    bytes[6] = quint8((bytes[6] & 0x0F) | 0x40);
    bytes[8] = quint8((bytes[8] & 0x3F) | 0x80);
    const QString hex = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bytes), 16).toHex());
    return hex.mid(0, 8) + QLatin1Char('-') + hex.mid(8, 4) + QLatin1Char('-') + hex.mid(12, 4) + QLatin1Char('-')
           + hex.mid(16, 4) + QLatin1Char('-') + hex.mid(20, 12);
}

// ---- Selections, exports and print merge -----------------------------------

QCoro::Task<ApiAck> DocumentsRepository::forceDelete(QList<qint64> ids)
{
    auto pending = ack(api().post(actionsPath("/force-delete"), idsBody("ids", ids)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> DocumentsRepository::emptyTrash(qint64 documentTypeId, qint64 expectedCount)
{
    Json body = Json::object();
    body["document_type_id"] = documentTypeId;
    body["expected_count"] = expectedCount;
    auto pending = ack(api().post(actionsPath("/empty-trash"), std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<Json> DocumentsRepository::bulkPaidPreview(QList<qint64> ids)
{
    auto pending = api().post(actionsPath("/bulk-paid/preview"), idsBody("ids", ids));
    co_return co_await std::move(pending);
}

QCoro::Task<Json> DocumentsRepository::bulkPaidApply(QList<qint64> ids)
{
    auto pending = api().post(actionsPath("/bulk-paid/apply"), idsBody("ids", ids));
    co_return co_await std::move(pending);
}

QCoro::Task<Json> DocumentsRepository::bulkPaidUndo(QString batch, QList<qint64> ids)
{
    const QString path = actionsPath("/bulk-paid/") + seg(batch) + QStringLiteral("/undo");
    auto pending = api().post(path, idsBody("ids", ids));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> DocumentsRepository::sendEmails(QList<qint64> ids)
{
    auto pending = ack(api().post(actionsPath("/send-email"), idsBody("ids", ids)));
    co_return co_await std::move(pending);
}

QCoro::Task<QList<Json>> DocumentsRepository::emailPreview(QList<qint64> ids)
{
    Json query = Json::object();
    query["ids"] = joinedIds(ids).toStdString();
    auto pending = api().get(actionsPath("/email-preview"), ApiGetOptions().withQuery(std::move(query)));
    const Json answer = co_await std::move(pending);
    QList<Json> result;
    const Json &documents = field(field(answer, "data"), "documents");
    if (documents.is_array()) {
        for (const Json &item : documents) {
            if (item.is_object())
                result.append(item);
        }
    }
    co_return result;
}

QCoro::Task<QByteArray> DocumentsRepository::bulkExportCsv(QList<qint64> ids)
{
    ApiPostRawOptions options;
    options.withBody(idsBody("ids", ids)).withTimeout(std::chrono::seconds(90));
    auto pending = api().postRaw(actionsPath("/bulk-export-csv"), std::move(options));
    const ApiRawResponse response = co_await std::move(pending);
    co_return response.body;
}

QCoro::Task<QByteArray> DocumentsRepository::downloadZip(QList<qint64> ids, QString format)
{
    Json query = Json::object();
    query["ids"] = joinedIds(ids).toStdString();
    query["format"] = format.toStdString();
    auto pending = api().getBytes(actionsPath("/zip"), std::move(query));
    co_return co_await std::move(pending);
}

QCoro::Task<QByteArray> DocumentsRepository::exportXml(qint64 id)
{
    auto pending = api().getBytes(QStringLiteral("/document-actions/") + seg(id) + QStringLiteral("/xml"));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> DocumentsRepository::exportByPeriod(Json body)
{
    auto pending = ack(api().post(QStringLiteral("/documents/export-by-period"), std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<Json> DocumentsRepository::bulkSubmitPreflight(QList<qint64> ids)
{
    auto pending = api().post(QStringLiteral("/documents/bulk-submit-preflight"), idsBody("document_ids", ids));
    co_return co_await std::move(pending);
}

QCoro::Task<Json> DocumentsRepository::bulkToggleSubmitted(QList<qint64> ids, std::optional<QString> cutoffDate)
{
    Json body = idsBody("document_ids", ids);
    body["submit"] = true;
    if (cutoffDate)
        body["cutoff_date"] = cutoffDate->toStdString();
    auto pending = api().post(QStringLiteral("/documents/bulk-toggle-submitted"), std::move(body));
    co_return co_await std::move(pending);
}

namespace {
Json tokensBody(const QStringList &tokens)
{
    Json list = Json::array();
    for (const QString &token : tokens)
        list.push_back(token.toStdString());
    return Json{{"document_ids", list}};
}
} // namespace

QCoro::Task<Json> DocumentsRepository::bulkSubmitPreflightTokens(QStringList tokens)
{
    auto pending = api().post(QStringLiteral("/documents/bulk-submit-preflight"), tokensBody(tokens));
    co_return co_await std::move(pending);
}

QCoro::Task<Json> DocumentsRepository::bulkSubmitTokens(QStringList tokens, std::optional<QString> cutoffDate)
{
    Json body = tokensBody(tokens);
    body["submit"] = true;
    if (cutoffDate)
        body["cutoff_date"] = cutoffDate->toStdString();
    auto pending = api().post(QStringLiteral("/documents/bulk-toggle-submitted"), std::move(body));
    co_return co_await std::move(pending);
}

QCoro::Task<QString> DocumentsRepository::printMergeStart()
{
    ApiPostRawOptions options;
    options.withBody(Json::object()).withTimeout(std::chrono::seconds(25));
    auto pending = api().postRaw(actionsPath("/print-merge"), std::move(options));
    const ApiRawResponse response = co_await std::move(pending);
    // Throws on a body that is not JSON.
    const Json answer = parseOutsideJsonOrThrow(response.body.toStdString());
    const Json &job = field(field(answer, "data"), "job");
    if (!job.is_string())
        throw std::runtime_error("print merge: the answer carries no job");
    co_return QString::fromStdString(job.get<std::string>());
}

QCoro::Task<void> DocumentsRepository::printMergePart(QString job, qint64 index, QByteArray pdf)
{
    const QString path = actionsPath("/print-merge/") + seg(job) + QStringLiteral("/part");
    ApiFormFields fields;
    fields.append({QStringLiteral("index"), QString::number(index)});
    auto pending = api().postMultipartRaw(path, std::move(pdf), std::move(fields));
    co_await std::move(pending);
}

QCoro::Task<QByteArray> DocumentsRepository::printMergeFinish(QString job)
{
    ApiPostRawOptions options;
    options.withBody(Json::object()).withTimeout(std::chrono::seconds(180));
    auto pending = api().postRaw(actionsPath("/print-merge/") + seg(job) + QStringLiteral("/finish"),
                                 std::move(options));
    const ApiRawResponse response = co_await std::move(pending);
    co_return response.body;
}

QCoro::Task<void> DocumentsRepository::printMergeCancel(QString job)
{
    auto pending = api().del(actionsPath("/print-merge/") + seg(job));
    co_await std::move(pending);
}

QString DocumentsRepository::zipFileName(const QString &typeSlug, const QString &format, const QDate &day)
{
    return safeFileName(typeSlug + QLatin1Char('-') + format + QLatin1Char('-') + apiDate(day) + QStringLiteral(".zip"),
                        QStringLiteral("documents.zip"));
}

} // namespace pv
