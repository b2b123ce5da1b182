#pragma once

#include "data/models/parties/customer_groups.h"
#include "data/repositories/base_repository.h"

#include <exception>
#include <optional>

namespace pv {

// Customer groups: "/customer-groups". The server names a group by its token.
class CustomerGroupsRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    // "page" is sent only from page 2 on; the search is trimmed.
    QCoro::Task<Paginated<CustomerGroup>> list(qint64 page, std::optional<QString> search = std::nullopt);
    QCoro::Task<QList<CustomerGroupMember>> members(QString token);
    // None when the server does not know the group. A server without the
    // single-group route is searched page by page (at most 40 pages).
    QCoro::Task<std::optional<CustomerGroup>> findByToken(QString token);
    QCoro::Task<ApiAck> create(Json body);
    QCoro::Task<ApiAck> update(QString token, Json body);
    QCoro::Task<ApiAck> remove(QString token);
    // The group's new member count, or none.
    QCoro::Task<std::optional<qint64>> addMember(QString token, qint64 customerId);
    QCoro::Task<std::optional<qint64>> removeMember(QString token, qint64 customerId);
    // Fewer than 2 characters once trimmed: an empty list without a request.
    QCoro::Task<QList<CustomerGroupMember>> searchCustomers(QString token, QString search);

    static constexpr int kMaxScannedPages = 40;

    // A 404 with code "group_not_found".
    static bool isGroupNotFound(const std::exception_ptr &error);
    // A 404 or 405 without code: the server lacks the route.
    static bool isUnavailable(const std::exception_ptr &error);
};

} // namespace pv
