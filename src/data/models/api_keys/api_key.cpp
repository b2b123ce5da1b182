#include "data/models/api_keys/api_key.h"

#include "core/clock.h"
#include "data/models/first_present.h"
#include "core/json/json_helpers.h"

namespace pv {

namespace {

// Each resource's methods in upper case; resources left without one are dropped.
ResourceMethods readResourceMethods(const Json &map)
{
    ResourceMethods out;
    if (!map.is_object())
        return out;
    for (auto it = map.begin(); it != map.end(); ++it) {
        QStringList methods;
        for (const QString &method : asStringList(it.value()))
            methods.append(method.toUpper());
        if (!methods.isEmpty())
            out.emplace_back(QString::fromStdString(it.key()), methods);
    }
    return out;
}

const QStringList *methodsOf(const ResourceMethods &catalogue, const QString &resource)
{
    for (const auto &[name, methods] : catalogue) {
        if (name == resource)
            return &methods;
    }
    return nullptr;
}

} // namespace

QString maskApiKey(const QString &key)
{
    if (key.size() < 13)
        return key;
    return key.left(8) + QStringLiteral("...") + key.right(4);
}

ApiKey ApiKey::fromJson(const Json &json)
{
    ApiKey k;
    k.id = asInt(field(json, "id"));
    k.name = asText(field(json, "name"));

    const auto fullKey = asTextOrNull(field(json, "key"));
    if (const auto masked = asTextOrNull(field(json, "masked_key")))
        k.maskedKey = *masked;
    else if (fullKey)
        k.maskedKey = maskApiKey(*fullKey);
    else
        k.maskedKey = asTextOrNull(field(json, "prefix")).value_or(QString());
    k.prefix = asTextOrNull(field(json, "prefix"));
    if (!k.prefix && fullKey && fullKey->size() >= 13)
        k.prefix = fullKey->left(8);

    k.last4 = asTextOrNull(field(json, "last4"));
    k.shopId = asIntOrNull(field(json, "shop_id"));
    const Json &permissions = field(json, "permissions");
    if (permissions.is_object())
        k.permissions = readResourceMethods(permissions);
    else if (permissions.is_array())
        k.legacyPermissions = asStringList(permissions);
    if (k.permissions.empty() && k.legacyPermissions.isEmpty())
        k.legacyPermissions = asStringList(field(json, "legacy_permissions"));

    k.isActive = asBool(field(json, "is_active"), true);
    k.lastUsedAt = asDateTime(field(json, "last_used_at"));
    k.createdAt = asDateTime(field(json, "created_at"));
    k.updatedAt = asDateTime(field(json, "updated_at"));
    k.usageCount = asIntOrNull(field(json, "usage_count"));
    return k;
}

bool ApiKey::isLegacyFormat() const
{
    return permissions.empty() && !legacyPermissions.isEmpty();
}

ResourceMethods ApiKey::effectivePermissions(const ResourceMethods &catalogue) const
{
    if (!isLegacyFormat())
        return permissions;
    static const QStringList allMethods = {QStringLiteral("GET"), QStringLiteral("POST"),
                                           QStringLiteral("PUT"), QStringLiteral("DELETE")};
    ResourceMethods out;
    for (const QString &resource : legacyPermissions) {
        const QStringList *methods = methodsOf(catalogue, resource);
        const QStringList granted = methods ? *methods : allMethods;
        bool replaced = false;
        for (auto &[name, list] : out) { // a resource listed twice keeps one entry
            if (name == resource) {
                list = granted;
                replaced = true;
            }
        }
        if (!replaced)
            out.emplace_back(resource, granted);
    }
    return out;
}

qint64 ApiKey::grantCount(const ResourceMethods &catalogue) const
{
    qint64 count = 0;
    for (const auto &[resource, methods] : effectivePermissions(catalogue))
        count += methods.size();
    return count;
}

ApiKey ApiKey::copyWith(const Changes &changes) const
{
    ApiKey k = *this;
    if (changes.name)
        k.name = *changes.name;
    if (changes.isActive)
        k.isActive = *changes.isActive;
    if (changes.permissions) {
        k.permissions = *changes.permissions;
        k.legacyPermissions.clear();
    }
    return k;
}

ApiKeyStats ApiKeyStats::fromKeys(const QList<ApiKey> &keys)
{
    const QDateTime since = Clock::instance().now().addSecs(-2592000);
    ApiKeyStats s;
    s.total = keys.size();
    for (const ApiKey &key : keys) {
        s.active += key.isActive ? 1 : 0;
        if (!key.lastUsedAt)
            ++s.neverUsed;
        else if (*key.lastUsedAt > since)
            ++s.usedLast30Days;
    }
    s.inactive = s.total - s.active;
    return s;
}

const ResourceMethods &defaultResourceMethods()
{
    static const ResourceMethods catalogue = {
        {QStringLiteral("customers"), {"GET", "POST", "PUT", "DELETE"}},
        {QStringLiteral("suppliers"), {"GET", "POST", "PUT", "DELETE"}},
        {QStringLiteral("documents"), {"GET", "POST", "PUT"}},
        {QStringLiteral("products"), {"GET", "POST", "PUT", "DELETE"}},
        {QStringLiteral("product_categories"), {"GET"}},
    };
    return catalogue;
}

ApiKeysFeed ApiKeysFeed::fromAnswer(const Json &answer)
{
    const Json &shop = field(answer, "shop");
    const Json &capabilities = field(answer, "capabilities");
    ApiKeysFeed f;
    f.keys = mapList(firstOf(answer, {"api_keys", "data"}), &ApiKey::fromJson);
    ResourceMethods catalogue = readResourceMethods(field(answer, "resource_methods"));
    if (!catalogue.empty())
        f.resourceMethods = catalogue;
    f.shopId = asIntOrNull(firstPresent({field(answer, "shop_id"), field(shop, "id")}));
    f.shopName = asTextOrNull(field(shop, "name"));
    f.canUpdate = asBool(field(capabilities, "update"));
    f.canRegenerate = asBool(field(capabilities, "regenerate"));
    return f;
}

ApiKeyStats ApiKeysFeed::stats() const
{
    return ApiKeyStats::fromKeys(keys);
}

ApiKeysFeed ApiKeysFeed::withKeys(const QList<ApiKey> &newKeys) const
{
    ApiKeysFeed f = *this;
    f.keys = newKeys;
    return f;
}

ApiKeySecret::ApiKeySecret(std::optional<ApiKey> key, QString secret, bool regenerated)
    : _key(std::move(key)), _secret(std::move(secret)), _regenerated(regenerated)
{
}

ApiKeySecret ApiKeySecret::fromAnswer(const Json &answer, bool regenerated)
{
    std::optional<ApiKey> key;
    if (const auto map = asMapOrNull(field(answer, "api_key")))
        key = ApiKey::fromJson(*map);
    else if (const auto data = asMapOrNull(field(answer, "data")))
        key = ApiKey::fromJson(*data);
    return ApiKeySecret(key, asText(firstOf(answer, {"secret", "plain_key"})), regenerated);
}

QString ApiKeySecret::toString() const
{
    const QString id = _key ? QString::number(_key->id) : QStringLiteral("null");
    return QStringLiteral("ApiKeySecret(%1, secret: <redacted>)").arg(id);
}

} // namespace pv
