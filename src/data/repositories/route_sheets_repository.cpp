#include "data/repositories/route_sheets_repository.h"

namespace pv {

QCoro::Task<QByteArray> RouteSheetsRepository::exportSheets(QString format, std::optional<QDate> from,
                                                             std::optional<QDate> to)
{
    Json query = Json::object();
    query["from"] = from ? Json(apiDate(*from).toStdString()) : Json();
    query["to"] = to ? Json(apiDate(*to).toStdString()) : Json();
    query["format"] = format.toStdString();
    auto pending = api().getBytes(QStringLiteral("/route-sheets/export"), clean(query));
    co_return co_await std::move(pending);
}

} // namespace pv
