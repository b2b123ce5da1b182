#include "data/repositories/peppol_repository.h"

#include "data/repositories/bank_repository.h"

namespace pv {

namespace {

QString peppolDocumentPath(qint64 id, const char *tail)
{
    return QStringLiteral("/peppol/documents/") + BaseRepository::seg(id) + QLatin1String(tail);
}

} // namespace

QCoro::Task<PeppolSettings> PeppolRepository::settings()
{
    auto pending = api().get(QStringLiteral("/peppol/settings"));
    const Json answer = co_await std::move(pending);
    co_return PeppolSettings::fromJson(answer);
}

QCoro::Task<PeppolSettings> PeppolRepository::verifyStatus()
{
    auto pending = api().post(QStringLiteral("/peppol/verify"), Json::object());
    const Json answer = co_await std::move(pending);
    co_return PeppolSettings::fromJson(answer);
}

QCoro::Task<PeppolStats> PeppolRepository::stats()
{
    auto pending = api().get(QStringLiteral("/peppol/stats"));
    const Json answer = co_await std::move(pending);
    co_return PeppolStats::fromJson(answer);
}

QCoro::Task<Paginated<PeppolDocument>> PeppolRepository::_box(QString path, Json filters)
{
    Json query{{"per_page", 500}, {"page", nullptr}, {"status", nullptr}};
    BankRepository::merge(query, filters);
    query = clean(query);
    auto pending = api().get(path, ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return Paginated<PeppolDocument>::fromResponse(answer, PeppolDocument::fromJson,
                                                      {"peppolDocuments", "documents", "data"});
}

QCoro::Task<Paginated<PeppolDocument>> PeppolRepository::inbox(Json filters)
{
    auto pending = _box(QStringLiteral("/peppol/inbox"), std::move(filters));
    co_return co_await std::move(pending);
}

QCoro::Task<Paginated<PeppolDocument>> PeppolRepository::outbox(Json filters)
{
    auto pending = _box(QStringLiteral("/peppol/outbox"), std::move(filters));
    co_return co_await std::move(pending);
}

QCoro::Task<PeppolDocument> PeppolRepository::_item(QString path)
{
    auto pending = api().get(path);
    const Json answer = co_await std::move(pending);
    co_return PeppolDocument::fromJson(block(answer, {"document", "data", "peppolDocument"}));
}

QCoro::Task<PeppolDocument> PeppolRepository::inboxItem(qint64 id)
{
    auto pending = _item(QStringLiteral("/peppol/inbox/") + seg(id));
    co_return co_await std::move(pending);
}

QCoro::Task<PeppolDocument> PeppolRepository::outboxItem(qint64 id)
{
    auto pending = _item(QStringLiteral("/peppol/outbox/") + seg(id));
    co_return co_await std::move(pending);
}

QCoro::Task<QByteArray> PeppolRepository::inboxPdf(qint64 id)
{
    auto pending = api().getBytes(QStringLiteral("/peppol/inbox/") + seg(id) + QStringLiteral("/pdf"));
    co_return co_await std::move(pending);
}

QCoro::Task<QList<Json>> PeppolRepository::events(qint64 id)
{
    auto pending = api().get(peppolDocumentPath(id, "/events"));
    const Json answer = co_await std::move(pending);
    QList<Json> result;
    for (const Json &row : rows(answer, {"events", "data"}))
        result.append(row);
    co_return result;
}

QCoro::Task<PeppolPanel> PeppolRepository::panel(qint64 id)
{
    auto pending = api().get(peppolDocumentPath(id, "/panel"));
    const Json answer = co_await std::move(pending);
    co_return PeppolPanel::fromJson(answer);
}

QCoro::Task<ApiAck> PeppolRepository::markAs(qint64 id, QString state)
{
    Json body{{"state", state.toStdString()}, {"status", state.toStdString()}};
    auto pending = api().post(peppolDocumentPath(id, "/mark-as"), std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<PeppolRetryResult> PeppolRepository::retryDocument(qint64 id)
{
    const QString path = peppolDocumentPath(id, "/retry");
    try {
        auto pending = api().post(path);
        const Json answer = co_await std::move(pending);
        co_return PeppolRetryResult::fromJson(answer);
    } catch (const ApiException &error) {
        const bool refusal = !error.isOffline() && error.statusCode() >= 400 && error.statusCode() != 401;
        if (!refusal)
            throw;
        const Json body = error.body() && error.body()->is_object() ? *error.body() : Json::object();
        co_return PeppolRetryResult::fromJson(body, error.statusCode(), error.message());
    }
}

QCoro::Task<ApiAck> PeppolRepository::importInbox(qint64 id)
{
    auto pending = api().post(QStringLiteral("/peppol/inbox/") + seg(id) + QStringLiteral("/import"));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

// ---- Registration and automatic import --------------------------------------------

QCoro::Task<ApiAck> PeppolRepository::requestRegistration(Json body)
{
    auto pending = api().post(QStringLiteral("/peppol/request"), std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> PeppolRepository::requestRegistrationWithFile(QByteArray bytes, QString fileName)
{
    auto pending = api().postFile(QStringLiteral("/peppol/request"), std::move(bytes), QStringLiteral("file"),
                                  std::move(fileName));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> PeppolRepository::deleteRequest(std::optional<Json> payload)
{
    Json body = payload ? *payload : Json{{"reason_type", "other"}};
    auto pending = api().post(QStringLiteral("/peppol/request/delete"), std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<QByteArray> PeppolRepository::inboxUbl(qint64 id)
{
    auto pending = api().getBytes(QStringLiteral("/peppol/inbox/") + seg(id) + QStringLiteral("/ubl"));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> PeppolRepository::importAll()
{
    auto pending = api().post(QStringLiteral("/peppol/inbox/import-all"));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<PeppolSettings> PeppolRepository::setAutoImport(bool enabled, std::optional<bool> notifyByEmail)
{
    Json body{{"auto_import_peppol", enabled},
              {"auto_import_peppol_notify_email", enabled && notifyByEmail ? *notifyByEmail : false}};
    auto pending = api().post(QStringLiteral("/peppol/auto-import"), std::move(body));
    const Json answer = co_await std::move(pending);
    ackOf(answer); // a refusal is a failure, not settings
    if (answer.is_object() && answer.contains("auto_import"))
        co_return PeppolSettings::fromJson(answer);
    auto reading = settings();
    co_return co_await std::move(reading);
}

} // namespace pv
