#include "data/repositories/accounting_repository.h"

namespace pv {

QCoro::Task<QList<AccountingIntegration>> AccountingRepository::integrations()
{
    auto pending = api().get(QStringLiteral("/accounting-integrations"));
    const Json answer = co_await std::move(pending);
    const std::optional<qint64> defaultId = asIntOrNull(field(answer, "default_id"));
    co_return mapList(rows(answer, {"integrations", "data"}),
                      [&defaultId](const Json &row) { return AccountingIntegration::fromJson(row, defaultId); });
}

QCoro::Task<Json> AccountingRepository::accountantMandates(QString locale)
{
    const Json query{{"locale", locale.toStdString()}};
    auto pending = api().get(QStringLiteral("/accountant-mandates"), ApiGetOptions().withQuery(query));
    co_return co_await std::move(pending);
}

} // namespace pv
