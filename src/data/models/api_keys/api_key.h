#pragma once

// The company's keys for the public API. A listed key never carries its
// secret; only ApiKeySecret does, once, and its text form never shows it.

#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace pv {

// Resource to its HTTP methods, in the server's order.
using ResourceMethods = std::vector<std::pair<QString, QStringList>>;

// The first 8 characters, "..." and the last 4 of a key of 13 characters or more.
QString maskApiKey(const QString &key);

struct ApiKey
{
    qint64 id = 0;
    QString name;
    QString maskedKey;
    std::optional<QString> prefix;
    std::optional<QString> last4;
    std::optional<qint64> shopId;
    ResourceMethods permissions;   // new format
    QStringList legacyPermissions; // old format: resources without methods
    bool isActive = true;
    std::optional<QDateTime> lastUsedAt;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<qint64> usageCount;

    static ApiKey fromJson(const Json &json);

    bool isLegacyFormat() const;
    ResourceMethods effectivePermissions(const ResourceMethods &catalogue) const;
    qint64 grantCount(const ResourceMethods &catalogue) const;

    struct Changes
    {
        std::optional<QString> name;
        std::optional<bool> isActive;
        std::optional<ResourceMethods> permissions;
    };
    ApiKey copyWith(const Changes &changes) const;
};

struct ApiKeyStats
{
    qint64 total = 0;
    qint64 active = 0;
    qint64 inactive = 0;
    qint64 usedLast30Days = 0;
    qint64 neverUsed = 0;

    static ApiKeyStats fromKeys(const QList<ApiKey> &keys);
};

// The catalogue offered when the server sends none.
const ResourceMethods &defaultResourceMethods();

struct ApiKeysFeed
{
    QList<ApiKey> keys;
    ResourceMethods resourceMethods = defaultResourceMethods();
    std::optional<qint64> shopId;
    std::optional<QString> shopName;
    bool canUpdate = false;
    bool canRegenerate = false;

    static ApiKeysFeed fromAnswer(const Json &answer);

    ApiKeyStats stats() const;
    ApiKeysFeed withKeys(const QList<ApiKey> &newKeys) const;
};

// The answer of creating or regenerating a key: the full key in clear, shown
// to the user once and never stored.
class ApiKeySecret
{
public:
    ApiKeySecret() = default;
    ApiKeySecret(std::optional<ApiKey> key, QString secret, bool regenerated);

    static ApiKeySecret fromAnswer(const Json &answer, bool regenerated);

    const std::optional<ApiKey> &key() const { return _key; }
    const QString &secret() const { return _secret; }
    bool regenerated() const { return _regenerated; }

    // "ApiKeySecret(<id>, secret: <redacted>)": safe for logs.
    QString toString() const;

private:
    std::optional<ApiKey> _key;
    QString _secret;
    bool _regenerated = false;
};

} // namespace pv
