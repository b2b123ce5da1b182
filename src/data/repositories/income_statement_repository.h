#pragma once

#include "data/models/income_statement/income_statement.h"
#include "data/repositories/base_repository.h"

#include <QDate>
#include <optional>

namespace pv {

// The income statement of a period and the pieces behind one account.
class IncomeStatementRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<IncomeStatementReport> load(QDate from, QDate to);
    QCoro::Task<IncomeAccountDetail> account(QString direction, QDate from, QString generalLedger, QDate to);

    // ---- Report files (a busy server answers a download flagged busy) ----------
    QCoro::Task<ApiDownload> exportStatement(QString format, QDate from, QDate to);
    QCoro::Task<ApiDownload> bilan(QDate date, std::optional<double> treasury, double capital);
    QCoro::Task<ApiDownload> situation(QDate date);
    // The shortest text that reads back as the same number; a whole number
    // keeps ".0" (1000 gives "1000.0").
    static QString amountText(double value);
};

} // namespace pv
