#pragma once

#include "data/models/cloud/cloud.h"
#include "data/repositories/base_repository.h"

#include <QList>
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
};

} // namespace pv
