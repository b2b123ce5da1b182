#include "data/repositories/cloud_repository.h"

namespace pv {

QCoro::Task<CloudInfo> CloudRepository::info()
{
    auto pending = api().get(QStringLiteral("/cloud-documents/info"));
    const Json answer = co_await std::move(pending);
    co_return CloudInfo::fromJson(answer);
}

QCoro::Task<CloudTree> CloudRepository::tree()
{
    auto pending = api().get(QStringLiteral("/cloud-documents/tree"));
    const Json answer = co_await std::move(pending);
    co_return CloudTree::fromJson(answer);
}

QCoro::Task<CloudPageData> CloudRepository::items(CloudItemsQuery query)
{
    Json map = Json::object();
    map["category"] = droppedWhenEmpty(query.category);
    map["year"] = nullable(query.year);
    map["third_party"] = droppedWhenEmpty(query.thirdParty);
    map["tag"] = droppedWhenEmpty(query.tag);
    map["q"] = trimmed(query.search);
    map["page"] = query.page;
    map["per_page"] = kItemsPerPage;
    auto pending = api().get(QStringLiteral("/cloud-documents/items"), ApiGetOptions().withQuery(clean(map)));
    const Json answer = co_await std::move(pending);
    co_return CloudPageData::fromJson(answer);
}

QCoro::Task<QList<CloudTrashItem>> CloudRepository::trash()
{
    auto pending = api().get(QStringLiteral("/cloud-documents/trash"));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"items"}), CloudTrashItem::fromJson);
}

QCoro::Task<CloudAuditPage> CloudRepository::accessLog(qint64 pageSize, qint64 page)
{
    Json map = Json::object();
    map["family"] = "access";
    map["page"] = page;
    map["per_page"] = pageSize;
    auto pending = api().get(QStringLiteral("/cloud-documents/audit"), ApiGetOptions().withQuery(std::move(map)));
    const Json answer = co_await std::move(pending);
    co_return CloudAuditPage::fromJson(answer);
}

} // namespace pv
