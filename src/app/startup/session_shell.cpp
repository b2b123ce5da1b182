#include "app/startup/session_shell.h"

#include "core/session/app_session.h"
#include "core/json/json_helpers.h"

namespace pv {

SessionShell::SessionShell(AppSession &session, QObject *parent)
    : OfflineShell(parent)
    , _session(session)
{
    _link = connect(&session, &AppSession::changed, this, &SessionShell::_onSession);
}

SessionShell::~SessionShell()
{
    disconnect(_link);
}

std::optional<qint64> SessionShell::currentShopId() const
{
    if (_session.state() != SessionState::signedIn)
        return std::nullopt;
    if (_chosen && _chosenBy == asIntOrNull(field(_session.user(), "id")))
        return _chosen;
    const std::optional<qint64> fallback = asIntOrNull(field(_session.user(), "default_shop_id"));
    if (fallback && *fallback > 0)
        return fallback;
    return std::nullopt;
}

QString SessionShell::shopName() const
{
    const std::optional<qint64> shop = currentShopId();
    const Json &user = _session.user();
    const Json &shops = field(user, "shops");
    if (shop && shops.is_array()) {
        for (const Json &entry : shops) {
            if (asIntOrNull(field(entry, "id")) == shop)
                return asText(field(entry, "name"));
        }
    }
    return asText(field(user, "shop_name"));
}

QCoro::Task<void> SessionShell::refresh()
{
    co_return;
}

void SessionShell::selectShop(qint64 shopId)
{
    if (shopId <= 0)
        return;
    const Json &shops = field(_session.user(), "shops");
    if (shops.is_array() && !shops.empty()) {
        bool member = false;
        for (const Json &entry : shops)
            member = member || asIntOrNull(field(entry, "id")) == shopId;
        if (!member)
            return;
    }
    _chosen = shopId;
    _chosenBy = asIntOrNull(field(_session.user(), "id"));
    emit changed();
}

void SessionShell::_onSession()
{
    if (_session.state() == SessionState::signedOut)
        _chosen.reset();
    // Every session change may change the name or the default company.
    emit changed();
}

} // namespace pv
