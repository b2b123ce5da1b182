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

} // namespace pv
