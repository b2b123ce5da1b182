#include "data/repositories/card_statements_repository.h"

namespace pv {

QString CardStatementsRepository::_statementsPath(qint64 cardId)
{
    return QStringLiteral("/bank-cards/") + seg(cardId) + QStringLiteral("/statements");
}

QString CardStatementsRepository::_linePath(qint64 cardId, qint64 lineId)
{
    return QStringLiteral("/bank-cards/") + seg(cardId) + QStringLiteral("/lines/") + seg(lineId);
}

QCoro::Task<CardStatementsFeed> CardStatementsRepository::list(qint64 cardId)
{
    auto pending = api().get(_statementsPath(cardId));
    const Json answer = co_await std::move(pending);
    co_return CardStatementsFeed::fromJson(block(answer, {"data"}));
}

QCoro::Task<CardStatementLinesPayload> CardStatementsRepository::lines(qint64 cardId, qint64 statementId)
{
    const QString path = _statementsPath(cardId) + QLatin1Char('/') + seg(statementId) + QStringLiteral("/lines");
    auto pending = api().get(path);
    const Json answer = co_await std::move(pending);
    co_return CardStatementLinesPayload::fromJson(block(answer, {"data"}));
}

QCoro::Task<CardStatementLineOptions> CardStatementsRepository::lineOptions(qint64 cardId, qint64 lineId,
                                                                           QString search)
{
    const Json query = clean(Json{{"q", trimmed(search)}});
    auto pending = api().get(_linePath(cardId, lineId) + QStringLiteral("/options"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return CardStatementLineOptions::fromJson(block(answer, {"data"}));
}

} // namespace pv
