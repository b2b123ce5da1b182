#include "data/repositories/shop_roles_repository.h"

#include <stdexcept>

namespace pv {

Json ShopRolesRepository::stateOf(const Json &answer)
{
    const Json &data = field(answer, "data");
    if (!data.is_object())
        throw std::runtime_error("shop roles: the answer carries no state");
    return data;
}

QCoro::Task<Json> ShopRolesRepository::load()
{
    auto pending = api().get(QStringLiteral("/shop-roles"));
    const Json answer = co_await std::move(pending);
    co_return stateOf(answer);
}

QCoro::Task<Json> ShopRolesRepository::saveRole(std::optional<qint64> roleId, QString name, Json options,
                                                Json permissions)
{
    Json body = Json::object();
    body["name"] = name.toStdString();
    body["permissions"] = std::move(permissions);
    body["options"] = std::move(options);
    Json answer;
    if (roleId) {
        auto pending = api().put(QStringLiteral("/shop-roles/roles/") + seg(*roleId), std::move(body));
        answer = co_await std::move(pending);
    } else {
        auto pending = api().post(QStringLiteral("/shop-roles/roles"), std::move(body));
        answer = co_await std::move(pending);
    }
    co_return stateOf(answer);
}

QCoro::Task<Json> ShopRolesRepository::deleteRole(qint64 roleId)
{
    auto pending = api().del(QStringLiteral("/shop-roles/roles/") + seg(roleId));
    const Json answer = co_await std::move(pending);
    co_return stateOf(answer);
}

QCoro::Task<Json> ShopRolesRepository::preview(std::optional<QString> member, std::optional<QString> role)
{
    Json query = Json::object();
    if (member)
        query["member"] = member->toStdString();
    if (role)
        query["role"] = role->toStdString();
    ApiGetOptions options;
    if (!query.empty())
        options.withQuery(std::move(query));
    auto pending = api().get(QStringLiteral("/shop-roles/preview"), std::move(options));
    const Json answer = co_await std::move(pending);
    co_return stateOf(answer);
}

QCoro::Task<Json> ShopRolesRepository::assign(qint64 userId, qint64 roleId)
{
    Json body = Json::object();
    body["role_id"] = roleId;
    auto pending = api().post(QStringLiteral("/shop-roles/members/") + seg(userId) + QStringLiteral("/role"),
                              std::move(body));
    const Json answer = co_await std::move(pending);
    co_return stateOf(answer);
}

QCoro::Task<Json> ShopRolesRepository::remove(qint64 userId)
{
    auto pending = api().del(QStringLiteral("/shop-roles/members/") + seg(userId));
    const Json answer = co_await std::move(pending);
    co_return stateOf(answer);
}

QCoro::Task<Json> ShopRolesRepository::invite(QString email, std::optional<qint64> roleId, QString locale)
{
    Json body = Json::object();
    body["email"] = email.toStdString();
    body["role_id"] = nullable(roleId);
    body["locale"] = locale.toStdString();
    auto pending = api().post(QStringLiteral("/shop-roles/invitations"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return stateOf(answer);
}

QCoro::Task<Json> ShopRolesRepository::revokeInvitation(qint64 invitationId)
{
    auto pending = api().del(QStringLiteral("/shop-roles/invitations/") + seg(invitationId));
    const Json answer = co_await std::move(pending);
    co_return stateOf(answer);
}

QCoro::Task<Json> ShopRolesRepository::transfer(QString confirmName, QString password, qint64 userId)
{
    Json body = Json::object();
    body["user_id"] = userId;
    body["password"] = password.toStdString();
    body["confirm_name"] = confirmName.toStdString();
    auto pending = api().post(QStringLiteral("/shop-roles/transfer"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return stateOf(answer);
}

} // namespace pv
