#pragma once

#include "data/models/card_statement/card_statement_records.h"
#include "data/repositories/base_repository.h"

namespace pv {

// The statements of the company's payment cards and their lines.
class CardStatementsRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<CardStatementsFeed> list(qint64 cardId);
    QCoro::Task<CardStatementLinesPayload> lines(qint64 cardId, qint64 statementId);
    QCoro::Task<CardStatementLineOptions> lineOptions(qint64 cardId, qint64 lineId, QString search);

private:
    static QString _statementsPath(qint64 cardId);
    static QString _linePath(qint64 cardId, qint64 lineId);
};

} // namespace pv
