#include "data/repositories/documents_repository.h"
#include "core/async/copied.h"

#include "core/auth/sensitive_auth.h"
#include "core/i18n/pv_i18n.h"
#include "core/tutorial/tutorial_signals.h"

#include <chrono>

namespace pv {

namespace {

QString documentPath(qint64 id, const char *tail = "")
{
    return QStringLiteral("/documents/") + BaseRepository::seg(id) + QLatin1String(tail);
}

} // namespace

QString DocumentsRepository::peppolReason()
{
    return pv::tr("Confirmez l’envoi Peppol.");
}

QCoro::Task<Json> DocumentsRepository::_get(QString path, std::optional<Json> query,
                                            std::chrono::milliseconds timeout)
{
    ApiGetOptions options;
    options.withTimeout(timeout);
    if (query)
        options.withQuery(std::move(*query));
    auto pending = api().get(std::move(path), std::move(options));
    co_return co_await std::move(pending);
}

QList<Json> DocumentsRepository::_mapsOfData(const Json &answer)
{
    QList<Json> maps;
    const Json &data = field(answer, "data");
    if (!data.is_array())
        return maps;
    for (const Json &item : data) {
        if (item.is_object())
            maps.append(item);
    }
    return maps;
}

// ---- Reads and lookups -----------------------------------------------------

QCoro::Task<Paginated<DocumentSummary>> DocumentsRepository::list(DocumentListOptions options)
{
    Json query = Json::object();
    query["document_type_id"] = nullable(options.documentTypeId);
    query["search"] = droppedWhenEmpty(options.search);
    query["limit"] = nullable(options.limit);
    query["offset"] = nullable(options.offset);
    query["per_page"] = nullable(options.perPage);
    query["status"] = nullable(options.status);
    query["from"] = options.from ? Json(apiDate(*options.from).toStdString()) : Json();
    query["to"] = options.to ? Json(apiDate(*options.to).toStdString()) : Json();
    if (options.extra.is_object()) {
        for (const auto &entry : options.extra.items())
            query[entry.key()] = entry.value();
    }
    query = clean(query);
    auto pending = _get(QStringLiteral("/documents"),
                        query.empty() ? std::nullopt : std::optional<Json>(std::move(query)));
    const Json answer = co_await std::move(pending);
    co_return Paginated<DocumentSummary>::fromResponse(answer, DocumentSummary::fromJson, {"data", "documents"});
}

QCoro::Task<DocumentDetail> DocumentsRepository::show(qint64 id)
{
    auto pending = _get(documentPath(id));
    const Json answer = co_await std::move(pending);
    co_return DocumentDetail::fromJson(block(answer, {"document", "data"}));
}

QCoro::Task<QList<DocumentLine>> DocumentsRepository::lines(qint64 id)
{
    auto pending = _get(documentPath(id, "/lines"));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"data", "lines"}), DocumentLine::fromJson);
}

QCoro::Task<DocumentEditData> DocumentsRepository::editData(qint64 id)
{
    auto pending = _get(documentPath(id, "/edit"));
    const Json answer = co_await std::move(pending);
    co_return DocumentEditData::fromJson(answer);
}

QCoro::Task<QList<DocumentHistoryItem>> DocumentsRepository::history(qint64 id)
{
    auto pending = _get(documentPath(id, "/history"));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"items", "data"}), DocumentHistoryItem::fromJson);
}

QCoro::Task<QList<Transaction>> DocumentsRepository::transactions(qint64 id)
{
    auto pending = _get(documentPath(id, "/transactions"));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"data", "transactions"}), Transaction::fromJson);
}

QCoro::Task<DocumentReminderData> DocumentsRepository::reminderData(qint64 id)
{
    auto pending = _get(documentPath(id, "/reminder"));
    const Json answer = co_await std::move(pending);
    co_return DocumentReminderData::fromJson(answer);
}

QCoro::Task<Json> DocumentsRepository::reviewData(qint64 id)
{
    return _get(documentPath(id, "/review"));
}

QCoro::Task<Json> DocumentsRepository::reviewQueue(qint64 id)
{
    return _get(documentPath(id, "/review-queue"));
}

QCoro::Task<Json> DocumentsRepository::duplicateAnalysis(qint64 id)
{
    return _get(documentPath(id, "/duplicate-analysis"));
}

QCoro::Task<std::optional<DocumentDeliveryLinks>> DocumentsRepository::delivery(qint64 id)
{
    auto pending = _get(documentPath(id, "/delivery"));
    const Json answer = co_await std::move(pending);
    const Json &data = field(answer, "data");
    co_return DocumentDeliveryLinks::fromJsonOrNull(data.is_null() ? answer : data);
}

QCoro::Task<QString> DocumentsRepository::nextNumber(qint64 typeId)
{
    auto pending = _get(QStringLiteral("/documents/next-number/") + seg(typeId));
    const Json answer = co_await std::move(pending);
    co_return asText(firstOf(answer, {"number", "next_number", "data"}));
}

QCoro::Task<QList<TrashedDocument>> DocumentsRepository::trash(qint64 typeId)
{
    Json query = Json::object();
    query["document_type_id"] = typeId;
    auto pending = _get(QStringLiteral("/documents/trash"), std::move(query));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"data", "documents"}), TrashedDocument::fromJson);
}

QCoro::Task<TrashCounts> DocumentsRepository::trashCounts()
{
    auto pending = _get(QStringLiteral("/document-actions/trash-counts"));
    const Json answer = co_await std::move(pending);
    co_return TrashCounts::fromJson(answer);
}

QCoro::Task<QList<DocumentLineAttribute>> DocumentsRepository::lineAttributes()
{
    auto pending = _get(QStringLiteral("/document-line-attributes"));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"data"}), DocumentLineAttribute::fromJson);
}

QCoro::Task<QList<DocumentTemplate>> DocumentsRepository::templates()
{
    auto pending = _get(QStringLiteral("/document-templates"));
    const Json answer = co_await std::move(pending);
    const std::optional<qint64> selectedId = asIntOrNull(field(answer, "selected_id"));
    QList<DocumentTemplate> result;
    for (const Json &row : rows(answer, {"templates", "data"})) {
        try {
            if (selectedId && asInt(field(row, "id")) == *selectedId) {
                Json marked = row;
                marked["is_selected"] = true;
                result.append(DocumentTemplate::fromJson(marked));
            } else {
                result.append(DocumentTemplate::fromJson(row));
            }
        } catch (...) {
            // An unreadable row is skipped like every other list row.
        }
    }
    co_return result;
}

QCoro::Task<QList<DeliveryNoteRow>> DocumentsRepository::uninvoicedDeliveryNotes(std::optional<qint64> customerId)
{
    Json query = clean(Json{{"customer_id", nullable(customerId)}});
    auto pending = _get(QStringLiteral("/delivery-notes/uninvoiced"),
                        query.empty() ? std::nullopt : std::optional<Json>(std::move(query)));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"data"}), DeliveryNoteRow::fromJson);
}

QCoro::Task<DocumentDeliveryOptions> DocumentsRepository::deliveryOptions(std::optional<qint64> customerId,
                                                                          std::optional<qint64> supplierId,
                                                                          std::chrono::milliseconds timeout)
{
    Json query = Json::object();
    if (customerId)
        query["customer_id"] = QString::number(*customerId).toStdString();
    if (supplierId)
        query["supplier_id"] = QString::number(*supplierId).toStdString();
    auto pending = _get(QStringLiteral("/documents/delivery-options"),
                        query.empty() ? std::nullopt : std::optional<Json>(std::move(query)), timeout);
    const Json answer = co_await std::move(pending);
    const Json &success = field(answer, "success");
    if (success.is_boolean() && !success.get<bool>())
        throw ApiException(404, asText(field(answer, "message")));
    const Json &data = field(answer, "data");
    co_return DocumentDeliveryOptions::fromDefaults(data.is_object() ? data : answer);
}

QCoro::Task<std::optional<Json>> DocumentsRepository::builderDesignOptions(QString typeSlug,
                                                                          std::chrono::milliseconds timeout)
{
    Json query = Json::object();
    query["document_type"] = typeSlug.toStdString();
    auto pending = _get(QStringLiteral("/documents/delivery-options"), std::move(query), timeout);
    const Json answer = co_await std::move(pending);
    const Json &success = field(answer, "success");
    if (success.is_boolean() && !success.get<bool>())
        co_return std::nullopt;
    const Json &data = field(answer, "data");
    const Json &design = field(data.is_object() ? data : answer, "design_options");
    if (!design.is_object())
        co_return std::nullopt;
    co_return design;
}

QCoro::Task<QList<Json>> DocumentsRepository::purchaseCreditCandidates(qint64 id, std::optional<QString> search)
{
    Json query = clean(Json{{"q", nullable(search)}});
    auto pending = _get(documentPath(id, "/purchase-link/search"),
                        query.empty() ? std::nullopt : std::optional<Json>(std::move(query)));
    const Json answer = co_await std::move(pending);
    co_return _mapsOfData(answer);
}

QCoro::Task<Json> DocumentsRepository::purchaseCreditLinks(qint64 id)
{
    auto pending = _get(documentPath(id, "/purchase-link"));
    const Json answer = co_await std::move(pending);
    co_return asMap(field(answer, "data"));
}

QCoro::Task<QList<Json>> DocumentsRepository::creditOffsets(qint64 id)
{
    auto pending = _get(QStringLiteral("/document-actions/") + seg(id) + QStringLiteral("/credit-offsets"));
    const Json answer = co_await std::move(pending);
    co_return _mapsOfData(answer);
}

// ---- Writes, sending and previews ------------------------------------------

QCoro::Task<ApiAck> DocumentsRepository::create(Json body)
{
    if (std::shared_ptr<OfflineWriter> writer = OfflineWrites::maybe()) {
        auto kept = writer->createDocument(body);
        co_return co_await std::move(kept);
    }
    std::shared_ptr<OfflineWriter> fallback;
    std::exception_ptr failure;
    Json answer;
    try {
        auto pending = api().post(QStringLiteral("/documents"), body);
        answer = co_await std::move(pending);
    } catch (const ApiException &error) {
        fallback = OfflineWrites::onFailure(error);
        failure = std::current_exception();
    }
    if (failure) {
        if (!fallback)
            std::rethrow_exception(failure);
        auto kept = fallback->createDocument(body);
        co_return co_await std::move(kept);
    }
    // A refused creation raises here, before any milestone is announced.
    ApiAck result = ackOf(answer);
    TutorialSignals::documentCreated(field(body, "document_type_id"));
    co_return result;
}

QCoro::Task<ApiAck> DocumentsRepository::update(qint64 id, Json body)
{
    OnlineWrite send = [this, id, body]() { return api().put(documentPath(id), body); };
    OfflineWrite keep = [id, body](OfflineWriter &writer) { return writer.updateDocument(id, body); };
    auto pending = offlineFirst(std::move(send), std::move(keep));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> DocumentsRepository::sendPeppol(qint64 id)
{
    auto confirmed = SensitiveAuth::require(peppolReason());
    co_await std::move(confirmed);
    auto pending = ack(api().post(documentPath(id, "/peppol/send")));
    co_return co_await std::move(pending);
}

QCoro::Task<PeppolRetryResult> DocumentsRepository::retryPeppol(qint64 id)
{
    // The refusal of the app lock passes up as it is: it is no retry result.
    auto confirmed = SensitiveAuth::require(peppolReason());
    co_await std::move(confirmed);
    const QString path = documentPath(id, "/peppol/retry");
    ApiClient *client = &api();
    Request request = [client, path]() { return client->post(path); };
    auto pending = peppolRetryRequest(std::move(request));
    co_return co_await std::move(pending);
}

QCoro::Task<PeppolRetryResult> DocumentsRepository::peppolRetryRequest(Request request)
{
    std::optional<PeppolRetryResult> refused;
    Json answer;
    try {
        auto pending = request();
        answer = co_await std::move(pending);
    } catch (const ApiException &error) {
        const bool offline = error.code() && *error.code() == QLatin1String("OFFLINE");
        if (offline || error.statusCode() < 400 || error.statusCode() == 401)
            throw;
        const Json body = error.body() && error.body()->is_object() ? *error.body() : Json::object();
        refused = PeppolRetryResult::fromJson(body, error.statusCode(), error.message());
    }
    if (refused)
        co_return copied(*refused);
    co_return PeppolRetryResult::fromJson(answer);
}

QCoro::Task<Json> DocumentsRepository::sendEmailData(QString typeSlug, qint64 shopId, QString token)
{
    // A GET that sends an e-mail: never answered from, nor kept in, the device's copy.
    auto pending = api().getConditional(QStringLiteral("/documents/") + seg(typeSlug) + QStringLiteral("/send-email/")
                                        + seg(shopId) + QLatin1Char('/') + seg(token));
    const ApiConditional answer = co_await std::move(pending);
    co_return answer.json;
}

QCoro::Task<ApiAck> DocumentsRepository::sendReminder(qint64 id, Json body)
{
    auto pending = ack(api().post(documentPath(id, "/reminder"), std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> DocumentsRepository::reviewDone(qint64 id)
{
    auto pending = ack(api().post(documentPath(id, "/review-done")));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> DocumentsRepository::selectTemplate(qint64 templateId)
{
    Json body = Json::object();
    body["template_id"] = templateId;
    auto pending = ack(api().post(QStringLiteral("/document-templates/select"), std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<QByteArray> DocumentsRepository::previewDraft(QString typeSlug, Json body)
{
    ApiPostRawOptions options;
    options.withBody(std::move(body)).withTimeout(std::chrono::seconds(40));
    auto pending = api().postRaw(QStringLiteral("/document-preview/") + seg(typeSlug), std::move(options));
    const ApiRawResponse response = co_await std::move(pending);
    co_return response.body;
}

} // namespace pv
