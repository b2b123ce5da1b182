#pragma once

#include "data/repositories/base_repository.h"

#include <optional>

namespace pv {

// The users of the shop, their roles and rights, invitations and the transfer
// of ownership ("/shop-roles"). Every answer is the whole roles state of the
// shop (the map under "data"); an answer without that map fails.
class ShopRolesRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<Json> load();
    // Creates the role when `roleId` is none, else changes it.
    QCoro::Task<Json> saveRole(std::optional<qint64> roleId, QString name, Json options, Json permissions);
    QCoro::Task<Json> deleteRole(qint64 roleId);
    QCoro::Task<Json> preview(std::optional<QString> member, std::optional<QString> role);
    QCoro::Task<Json> assign(qint64 userId, qint64 roleId);
    QCoro::Task<Json> remove(qint64 userId);
    QCoro::Task<Json> invite(QString email, std::optional<qint64> roleId, QString locale);
    QCoro::Task<Json> revokeInvitation(qint64 invitationId);
    // The owner confirms with the shop's name and their own password.
    QCoro::Task<Json> transfer(QString confirmName, QString password, qint64 userId);

    // The map under "data"; throws a type error for any other answer.
    static Json stateOf(const Json &answer);
};

} // namespace pv
