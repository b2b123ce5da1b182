#pragma once

#include "data/models/income_statement/income_statement.h"
#include "data/repositories/base_repository.h"

#include <QDate>

namespace pv {

// The income statement of a period and the pieces behind one account.
class IncomeStatementRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<IncomeStatementReport> load(QDate from, QDate to);
    QCoro::Task<IncomeAccountDetail> account(QString direction, QDate from, QString generalLedger, QDate to);
};

} // namespace pv
