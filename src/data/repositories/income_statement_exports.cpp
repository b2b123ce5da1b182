// The income statement's report files.
#include "data/repositories/income_statement_repository.h"

#include <charconv>

namespace pv {

QString IncomeStatementRepository::amountText(double value)
{
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    QString text = QString::fromLatin1(buffer, int(written.ptr - buffer));
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && !text.contains(QLatin1String("inf"))
        && !text.contains(QLatin1String("nan")))
        text += QStringLiteral(".0");
    return text;
}

QCoro::Task<ApiDownload> IncomeStatementRepository::exportStatement(QString format, QDate from, QDate to)
{
    Json query = Json::object();
    query["format"] = format.toStdString();
    query["from"] = apiDate(from).toStdString();
    query["to"] = apiDate(to).toStdString();
    auto pending = api().getDownload(QStringLiteral("/reports/income-statement/export"), std::move(query));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiDownload> IncomeStatementRepository::bilan(QDate date, std::optional<double> treasury, double capital)
{
    Json query = Json::object();
    query["to"] = apiDate(date).toStdString();
    query["capital"] = amountText(capital).toStdString();
    query["treasury"] = treasury ? Json(amountText(*treasury).toStdString()) : Json();
    auto pending = api().getDownload(QStringLiteral("/reports/income-statement/bilan"), clean(query));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiDownload> IncomeStatementRepository::situation(QDate date)
{
    Json query = Json::object();
    query["to"] = apiDate(date).toStdString();
    auto pending = api().getDownload(QStringLiteral("/reports/income-statement/situation"), std::move(query));
    co_return co_await std::move(pending);
}

} // namespace pv
