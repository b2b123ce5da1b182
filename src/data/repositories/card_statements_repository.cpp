#include "data/repositories/card_statements_repository.h"

#include "data/repositories/refusals.h"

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

// ---- Writes -----------------------------------------------------------------

Json CardStatementsRepository::_data(const Json &answer)
{
    raiseRefusal(answer);
    return block(answer, {"data"});
}

std::optional<CardStatement> CardStatementsRepository::_statement(const Json &answer)
{
    const Json &statement = field(_data(answer), "statement");
    if (!statement.is_object())
        return std::nullopt;
    return CardStatement::fromJson(statement);
}

QString CardStatementsRepository::_statementPath(qint64 cardId, qint64 statementId)
{
    return _statementsPath(cardId) + QLatin1Char('/') + seg(statementId);
}

QCoro::Task<CardStatementUploadResult> CardStatementsRepository::upload(qint64 cardId, QByteArray bytes,
                                                                        QString fileName)
{
    auto pending = api().postFile(_statementsPath(cardId), std::move(bytes), QStringLiteral("file"),
                                  std::move(fileName));
    const Json answer = co_await std::move(pending);
    co_return CardStatementUploadResult::fromJson(_data(answer));
}

QCoro::Task<CardStatementUploadResult> CardStatementsRepository::parse(qint64 cardId, qint64 statementId)
{
    auto pending = api().post(_statementPath(cardId, statementId) + QStringLiteral("/parse"));
    const Json answer = co_await std::move(pending);
    co_return CardStatementUploadResult::fromJson(_data(answer));
}

QCoro::Task<CardStatementAutoLinkResult> CardStatementsRepository::autoLink(qint64 cardId, qint64 statementId)
{
    auto pending = api().post(_statementPath(cardId, statementId) + QStringLiteral("/auto-link"));
    const Json answer = co_await std::move(pending);
    co_return CardStatementAutoLinkResult::fromJson(_data(answer));
}

QCoro::Task<std::optional<CardStatement>> CardStatementsRepository::linkBank(qint64 cardId, qint64 statementId,
                                                                             qint64 transactionId)
{
    auto pending = api().post(_statementPath(cardId, statementId) + QStringLiteral("/link-bank"),
                              Json{{"tx_id", transactionId}});
    const Json answer = co_await std::move(pending);
    co_return _statement(answer);
}

QCoro::Task<std::optional<CardStatement>> CardStatementsRepository::unlinkBank(qint64 cardId, qint64 statementId)
{
    auto pending = api().del(_statementPath(cardId, statementId) + QStringLiteral("/link-bank"));
    const Json answer = co_await std::move(pending);
    co_return _statement(answer);
}

QCoro::Task<ApiAck> CardStatementsRepository::remove(qint64 cardId, qint64 statementId)
{
    auto pending = api().del(_statementPath(cardId, statementId));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<QByteArray> CardStatementsRepository::downloadBytes(qint64 cardId, qint64 statementId)
{
    auto pending = api().getBytes(_statementPath(cardId, statementId) + QStringLiteral("/download"));
    co_return co_await std::move(pending);
}

QCoro::Task<CardStatementLineResult> CardStatementsRepository::linkLine(qint64 cardId, qint64 lineId,
                                                                        qint64 targetId, QString targetType)
{
    Json body{{"target_type", targetType.toStdString()}, {"target_id", targetId}};
    auto pending = api().post(_linePath(cardId, lineId) + QStringLiteral("/link"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return CardStatementLineResult::fromJson(_data(answer));
}

QCoro::Task<CardStatementLineResult> CardStatementsRepository::justifyLine(qint64 cardId, qint64 lineId,
                                                                           QString label)
{
    Json body{{"label", label.toStdString()}};
    auto pending = api().post(_linePath(cardId, lineId) + QStringLiteral("/justify"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return CardStatementLineResult::fromJson(_data(answer));
}

QCoro::Task<CardStatementLineResult> CardStatementsRepository::attachLineFile(qint64 cardId, qint64 lineId,
                                                                              QByteArray bytes, QString fileName)
{
    auto pending = api().postFile(_linePath(cardId, lineId) + QStringLiteral("/attach"), std::move(bytes),
                                  QStringLiteral("file"), std::move(fileName));
    const Json answer = co_await std::move(pending);
    co_return CardStatementLineResult::fromJson(_data(answer));
}

QCoro::Task<CardStatementLineResult> CardStatementsRepository::unlinkLine(qint64 cardId, qint64 lineId)
{
    auto pending = api().del(_linePath(cardId, lineId) + QStringLiteral("/link"));
    const Json answer = co_await std::move(pending);
    co_return CardStatementLineResult::fromJson(_data(answer));
}

} // namespace pv
