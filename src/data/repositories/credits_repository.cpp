#include "data/repositories/credits_repository.h"

namespace pv {

QCoro::Task<CreditsFeed> CreditsRepository::feed(QString status, std::optional<QString> type,
                                                 std::optional<QString> direction)
{
    const Json query = clean(Json{{"type", droppedWhenEmpty(type)},
                                  {"status", droppedWhenEmpty(status)},
                                  {"direction", nullable(direction)}});
    const QString path = direction ? QStringLiteral("/credits-ext") : QStringLiteral("/credits");
    auto pending = api().get(path, ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    CreditsFeed result;
    result.credits = mapList(rows(answer, {"credits", "data"}), Credit::fromJson);
    result.stats = CreditStats::fromJson(asMap(field(answer, "stats")));
    co_return result;
}

QCoro::Task<Credit> CreditsRepository::show(qint64 id)
{
    auto pending = api().get(QStringLiteral("/credits/") + seg(id));
    const Json answer = co_await std::move(pending);
    co_return Credit::fromJson(block(answer, {"credit", "data"}));
}

QCoro::Task<QList<AttachedFile>> CreditsRepository::files(qint64 id)
{
    auto pending = api().get(QStringLiteral("/credits/") + seg(id) + QStringLiteral("/files"));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"files", "data"}), AttachedFile::fromJson);
}

QCoro::Task<ApiAck> CreditsRepository::create(Json body)
{
    const bool directed = body.is_object() && body.contains("direction");
    const QString path = directed ? QStringLiteral("/credits-ext") : QStringLiteral("/credits");
    auto pending = api().post(path, clean(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> CreditsRepository::uploadFile(qint64 id, QByteArray bytes, QString fileName)
{
    auto pending = api().postFile(QStringLiteral("/credits/") + seg(id) + QStringLiteral("/files"), std::move(bytes),
                                  QStringLiteral("file"), std::move(fileName));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> CreditsRepository::markInstallmentPaid(qint64 installmentId, Json payment)
{
    const QString path = QStringLiteral("/credits/installments/") + seg(installmentId) + QStringLiteral("/mark-paid");
    auto pending = api().post(path, clean(payment));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

} // namespace pv
