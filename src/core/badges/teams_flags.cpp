#include "core/badges/teams_flags.h"

#include <QStringList>
#include <QUrl>

namespace pv {

QStringList TeamsFlags::storeHosts{QStringLiteral("apps.apple.com"), QStringLiteral("itunes.apple.com"),
                                   QStringLiteral("play.google.com")};

TeamsFlags::TeamsFlags(QObject *parent)
    : ServerFlags(QStringLiteral("/team/abilities"), QStringLiteral("teams abilities: "), parent)
{
}

bool TeamsFlags::_set(bool loaded, bool employee, bool manager, std::optional<qint64> shopId)
{
    if (_loaded == loaded && _employee == employee && _manager == manager && _shopId == shopId)
        return false;
    _loaded = loaded;
    _employee = employee;
    _manager = manager;
    _shopId = shopId;
    return true;
}

bool TeamsFlags::clear()
{
    return _set(false, false, false, std::nullopt);
}

namespace {

QString textOf(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>()).trimmed();
    if (value.is_number() || value.is_boolean())
        return QString::fromStdString(value.dump()).trimmed();
    return {};
}

} // namespace

bool TeamsFlags::apply(const Json &answer)
{
    const auto data = answer.find("data");
    const Json &body = data != answer.end() && data->is_object() ? *data : answer;
    auto field = [](const Json &map, const char *key) {
        auto it = map.find(key);
        return it == map.end() ? Json() : *it;
    };
    Json apps = field(body, "apps");
    if (!apps.is_object())
        apps = Json::object();
    const QString scheme = textOf(field(apps, "scheme"));
    _scheme = scheme.isEmpty() ? QString::fromLatin1(kDefaultScheme) : scheme;
    const QUrl store(textOf(field(apps, "mac_app_store_url")), QUrl::StrictMode);
    _storeUrl = store.isValid() && store.scheme() == QLatin1String("https") && storeHosts.contains(store.host())
                    ? store.toString()
                    : QString();
    bool ok = false;
    const qint64 shop = textOf(field(body, "shop_id")).toLongLong(&ok);
    return _set(true, isTruthyFlag(field(body, "is_employee")),
                isTruthyFlag(field(body, "is_manager")) || isTruthyFlag(field(body, "can_manage_settings")),
                ok ? std::optional<qint64>(shop) : std::nullopt);
}

} // namespace pv
