#pragma once

#include "data/models/cloud/cloud.h"
#include "data/repositories/base_repository.h"

#include <QList>
#include <functional>
#include <optional>

namespace pv {

// The filters of one page of cloud items; each may be absent.
struct CloudItemsQuery
{
    CloudItemsQuery() {}
    std::optional<QString> category;
    std::optional<qint64> year;
    std::optional<QString> thirdParty;
    std::optional<QString> tag;
    std::optional<QString> search;
    qint64 page = 1;
};

// The company's document cloud ("/cloud-documents"): reads.
class CloudRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    static constexpr qint64 kItemsPerPage = 50;

    QCoro::Task<CloudInfo> info();
    QCoro::Task<CloudTree> tree();
    QCoro::Task<CloudPageData> items(CloudItemsQuery query);
    QCoro::Task<QList<CloudTrashItem>> trash();
    QCoro::Task<CloudAuditPage> accessLog(qint64 pageSize, qint64 page = 1);

    // ---- Files ---------------------------------------------------------------------
    // Every file under "files[]"; "category" is always sent, even empty.
    QCoro::Task<CloudUploadResult> upload(QList<ApiUploadFile> files, std::optional<ApiCancel> cancel,
                                          QString category,
                                          std::function<void(qint64, qint64)> onProgress = {});
    QCoro::Task<ApiAck> rename(qint64 id, QString name);
    // Moves the item to the trash.
    QCoro::Task<ApiAck> trashItem(qint64 id);
    QCoro::Task<ApiAck> restore(qint64 trashedId);
    // A busy server (503, 429) raises ApiException "Serveur occupé, ...".
    QCoro::Task<QByteArray> fileBytes(qint64 id, bool download = false);
    // One archive of the chosen files (180 s at most).
    QCoro::Task<QByteArray> bulkDownload(QList<qint64> ids);
};

} // namespace pv
