#include "features/listings/listings_api.h"

#include "core/api/api_client.h"
#include "core/json/json_helpers.h"

namespace pv::listings {

namespace {
QString listingPath(qint64 id, const char *tail = "")
{
    return QStringLiteral("/listings/") + QString::number(id) + QString::fromLatin1(tail);
}
} // namespace

QCoro::Task<ListingsIndex> ListingsApi::index()
{
    auto pending = _api.get(QStringLiteral("/listings"));
    const Json answer = co_await std::move(pending);
    co_return ListingsIndex::fromJson(answer);
}

QCoro::Task<ListingDetail> ListingsApi::show(qint64 id)
{
    auto pending = _api.get(listingPath(id));
    const Json answer = co_await std::move(pending);
    co_return ListingDetail::fromJson(answer);
}

QCoro::Task<ListingDetail> ListingsApi::generate(int year, ListingType type)
{
    Json body = Json::object();
    body["year"] = year;
    body["type"] = listingTypeWire(type).toStdString();
    auto pending = _api.post(QStringLiteral("/listings/generate"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return ListingDetail::fromJson(answer);
}

QCoro::Task<QList<ListingExport>> ListingsApi::history(qint64 id)
{
    auto pending = _api.get(listingPath(id, "/history"));
    const Json answer = co_await std::move(pending);
    co_return listingExportsOf(answer);
}

QCoro::Task<ListingSummary> ListingsApi::markFiled(qint64 id, QString reference)
{
    Json body = Json::object();
    const QString trimmed = reference.trimmed();
    if (!trimmed.isEmpty())
        body["reference"] = trimmed.toStdString();
    auto pending = _api.post(listingPath(id, "/mark-filed"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return ListingSummary::fromJson(asMap(field(answer, "listing")));
}

QCoro::Task<ListingSummary> ListingsApi::unmarkFiled(qint64 id)
{
    auto pending = _api.post(listingPath(id, "/unmark-filed"), Json::object());
    const Json answer = co_await std::move(pending);
    co_return ListingSummary::fromJson(asMap(field(answer, "listing")));
}

QCoro::Task<QByteArray> ListingsApi::exportIntracom(int year)
{
    auto pending = _api.getBytes(QStringLiteral("/listings/intracom/") + QString::number(year) + QStringLiteral("/export"));
    co_return co_await std::move(pending);
}

QCoro::Task<QByteArray> ListingsApi::exportXml(qint64 id)
{
    auto pending = _api.getBytes(listingPath(id, "/export/xml"));
    co_return co_await std::move(pending);
}

QCoro::Task<std::pair<QString, QString>> ListingsApi::pdf(qint64 id)
{
    auto pending = _api.get(listingPath(id, "/pdf"));
    const Json answer = co_await std::move(pending);
    const QString name = asText(field(answer, "filename"));
    co_return std::make_pair(asText(field(answer, "url")), name.isEmpty() ? QStringLiteral("listing.pdf") : name);
}

} // namespace pv::listings
