#include "data/repositories/social_contributions_repository.h"

namespace pv {

QCoro::Task<QList<SocialTransactionOption>> SocialContributionsRepository::searchTransactions(QString search)
{
    const Json query = clean(Json{{"q", trimmed(search)}});
    auto pending = api().get(QStringLiteral("/social-contributions/transactions/search"),
                             ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"transactions", "data"}), SocialTransactionOption::fromJson);
}

} // namespace pv
