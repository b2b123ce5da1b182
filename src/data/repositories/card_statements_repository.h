#pragma once

#include "data/models/card_statement/card_statement_records.h"
#include "data/repositories/base_repository.h"

#include <QByteArray>

namespace pv {

// The statements of the company's payment cards and their lines.
class CardStatementsRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<CardStatementsFeed> list(qint64 cardId);
    QCoro::Task<CardStatementLinesPayload> lines(qint64 cardId, qint64 statementId);
    QCoro::Task<CardStatementLineOptions> lineOptions(qint64 cardId, qint64 lineId, QString search);

    // ---- Writes -------------------------------------------------------------
    QCoro::Task<CardStatementUploadResult> upload(qint64 cardId, QByteArray bytes, QString fileName);
    QCoro::Task<CardStatementUploadResult> parse(qint64 cardId, qint64 statementId);
    QCoro::Task<CardStatementAutoLinkResult> autoLink(qint64 cardId, qint64 statementId);
    // The statement the answer carries, or none.
    QCoro::Task<std::optional<CardStatement>> linkBank(qint64 cardId, qint64 statementId, qint64 transactionId);
    QCoro::Task<std::optional<CardStatement>> unlinkBank(qint64 cardId, qint64 statementId);
    QCoro::Task<ApiAck> remove(qint64 cardId, qint64 statementId);
    QCoro::Task<QByteArray> downloadBytes(qint64 cardId, qint64 statementId);
    QCoro::Task<CardStatementLineResult> linkLine(qint64 cardId, qint64 lineId, qint64 targetId, QString targetType);
    QCoro::Task<CardStatementLineResult> justifyLine(qint64 cardId, qint64 lineId, QString label);
    QCoro::Task<CardStatementLineResult> attachLineFile(qint64 cardId, qint64 lineId, QByteArray bytes,
                                                        QString fileName);
    QCoro::Task<CardStatementLineResult> unlinkLine(qint64 cardId, qint64 lineId);

private:
    // The answer's "data" when it is a map, else the whole answer; a refusal raises.
    static Json _data(const Json &answer);
    static std::optional<CardStatement> _statement(const Json &answer);
    static QString _statementPath(qint64 cardId, qint64 statementId);
    static QString _statementsPath(qint64 cardId);
    static QString _linePath(qint64 cardId, qint64 lineId);
};

} // namespace pv
