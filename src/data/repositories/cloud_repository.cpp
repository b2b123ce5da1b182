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

// ---- Files -------------------------------------------------------------------------

#include "core/i18n/pv_i18n.h"

#include <chrono>

namespace pv {

QCoro::Task<CloudUploadResult> CloudRepository::upload(QList<ApiUploadFile> files, std::optional<ApiCancel> cancel,
                                                       QString category,
                                                       std::function<void(qint64, qint64)> onProgress)
{
    ApiFormFields fields;
    fields.append({QStringLiteral("category"), category});
    ApiUploadOptions options;
    options.withField(QStringLiteral("files[]"));
    if (onProgress)
        options.withProgress(std::move(onProgress));
    if (cancel)
        options.withCancel(*cancel);
    auto pending = api().uploadFiles(QStringLiteral("/cloud-documents/upload"), std::move(fields), std::move(files),
                                     std::move(options));
    const Json answer = co_await std::move(pending);
    co_return CloudUploadResult::fromJson(answer);
}

QCoro::Task<ApiAck> CloudRepository::rename(qint64 id, QString name)
{
    Json body = Json::object();
    body["name"] = name.toStdString();
    auto pending = ack(api().post(QStringLiteral("/cloud-documents/items/") + seg(id) + QStringLiteral("/rename"),
                                  std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> CloudRepository::trashItem(qint64 id)
{
    auto pending = ack(api().del(QStringLiteral("/cloud-documents/items/") + seg(id)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> CloudRepository::restore(qint64 trashedId)
{
    auto pending = ack(api().post(QStringLiteral("/cloud-documents/trash/") + seg(trashedId) + QStringLiteral("/restore")));
    co_return co_await std::move(pending);
}

QCoro::Task<QByteArray> CloudRepository::fileBytes(qint64 id, bool download)
{
    std::optional<Json> query;
    if (download)
        query = Json{{"download", 1}};
    auto pending = api().getDownload(QStringLiteral("/cloud-documents/items/") + seg(id) + QStringLiteral("/file"),
                                     std::move(query));
    const ApiDownload file = co_await std::move(pending);
    if (file.busy)
        throw ApiException(file.statusCode, pv::tr("Serveur occupé, réessayez dans quelques instants."));
    co_return file.bytes;
}

QCoro::Task<QByteArray> CloudRepository::bulkDownload(QList<qint64> ids)
{
    Json body = Json::object();
    body["ids"] = idList(ids);
    ApiPostRawOptions options;
    options.withBody(std::move(body)).withTimeout(std::chrono::seconds(180));
    auto pending = api().postRaw(QStringLiteral("/cloud-documents/bulk-download"), std::move(options));
    const ApiRawResponse response = co_await std::move(pending);
    co_return response.body;
}

} // namespace pv
