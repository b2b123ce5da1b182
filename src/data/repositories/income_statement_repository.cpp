#include "data/repositories/income_statement_repository.h"

namespace pv {

QCoro::Task<IncomeStatementReport> IncomeStatementRepository::load(QDate from, QDate to)
{
    const Json query{{"from", apiDate(from).toStdString()}, {"to", apiDate(to).toStdString()}};
    auto pending = api().get(QStringLiteral("/reports/income-statement"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return IncomeStatementReport::fromJson(answer);
}

QCoro::Task<IncomeAccountDetail> IncomeStatementRepository::account(QString direction, QDate from,
                                                                   QString generalLedger, QDate to)
{
    const Json query{{"from", apiDate(from).toStdString()},
                     {"to", apiDate(to).toStdString()},
                     {"gl", generalLedger.toStdString()},
                     {"direction", direction.toStdString()}};
    auto pending = api().get(QStringLiteral("/reports/income-statement/account"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return IncomeAccountDetail::fromJson(answer);
}

} // namespace pv
