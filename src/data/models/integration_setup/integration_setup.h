#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace pv {

struct IntegrationCategory
{
    QString slug;
    QString name;

    static IntegrationCategory fromJson(const Json &json);
    Json toJson() const;
};

// One entry of the public integrations catalogue.
struct CatalogIntegration
{
    qint64 id = 0;
    QString slug;
    QString name;
    std::optional<QString> description;
    std::optional<QString> type;
    std::optional<QString> image;
    std::optional<QString> icon;
    std::optional<QString> bgClass;
    std::optional<IntegrationCategory> category;
    bool isFeatured = false;
    QStringList tags;
    std::optional<QString> documentationUrl;
    bool pinned = false;
    RawJson raw;

    // An integration still in test.
    bool isTest() const;

    static CatalogIntegration fromJson(const Json &json);
    Json toJson() const;
};

struct IntegrationsCatalog
{
    QList<CatalogIntegration> integrations;

    static IntegrationsCatalog fromJson(const Json &json);
};

// One integration installed for the company.
struct ShopIntegrationState
{
    QString slug;
    bool installed = false;
    bool active = false;
    std::optional<QString> version;
    std::optional<QDateTime> lastSyncAt;
    std::optional<QString> lastError;
    std::optional<QDateTime> lastErrorAt;

    static ShopIntegrationState fromJson(const Json &json);
};

// The connection state of an integration.
struct IntegrationSetupState
{
    std::optional<bool> connected;
    std::optional<QDateTime> lastSyncAt;
    std::optional<QString> lastError;
    std::optional<QString> account;
    RawJson raw;

    static IntegrationSetupState fromJson(const Json &json);
};

struct IntegrationFieldOption
{
    QString value;
    QString label;

    static IntegrationFieldOption fromJson(const Json &json);
};

// One field of an integration's set-up form.
struct IntegrationField
{
    QString key;
    QString type = QStringLiteral("string");
    QString label;
    bool required = false;
    bool secret = false;
    QString group = QStringLiteral("settings");
    bool readOnly = false;
    std::optional<QString> help;
    std::optional<QString> placeholder;
    Json defaultValue; // unconverted, null when absent
    QList<IntegrationFieldOption> options;
    QList<IntegrationField> item; // sub-fields of one element of a repeated field

    static IntegrationField fromJson(const Json &json);
};

// What the server tells of a stored secret: never the secret itself.
struct IntegrationSecretValue
{
    bool hasValue = false;
    std::optional<QString> hint;
};

// A current value of the set-up form: a plain value, or a stored secret.
using IntegrationValue = std::variant<Json, IntegrationSecretValue>;

// The set-up form of one integration, with its current values.
struct IntegrationSetup
{
    QString slug;
    QString name;
    bool test = false;
    std::optional<QString> description;
    std::optional<QString> image;
    QString group = QStringLiteral("other");
    QString auth = QStringLiteral("none");
    bool installed = false;
    bool active = false;
    bool requiresInstall = false;
    IntegrationSetupState state;
    QStringList actions;
    bool oauth = false;
    std::optional<QString> webUrl;
    QList<IntegrationField> fields;
    // Field key to value, in the answer's order.
    std::vector<std::pair<QString, IntegrationValue>> values;

    bool hasError() const;
    // The value of a field key, or null when the answer carries none.
    const IntegrationValue *value(const QString &key) const;

    static IntegrationSetup fromJson(const Json &json);
};

// One line of an integration's activity log.
struct IntegrationLogEntry
{
    Json id; // unconverted
    std::optional<QDateTime> at;
    QString kind;
    QString status;
    std::optional<QString> message;
    std::optional<QString> reference;

    bool isSuccess() const;
    bool isError() const;

    static IntegrationLogEntry fromJson(const Json &json);
};

struct IntegrationActionResult
{
    bool success = true;
    QString message;
    std::optional<QString> redirectUrl;

    static IntegrationActionResult fromJson(const Json &json);
};

// The start of an OAuth connection.
struct IntegrationOAuthStart
{
    QString token;
    QString url;
    QString mode = QStringLiteral("oauth");
    qint64 expiresIn = 600;
    qint64 pollInterval = 3; // seconds, held between 2 and 15

    static IntegrationOAuthStart fromJson(const Json &json);
};

struct IntegrationOAuthStatus
{
    QString status; // lower case
    std::optional<QString> message;
    bool connected = false;

    bool done() const;
    bool failed() const;

    static IntegrationOAuthStatus fromJson(const Json &json);
};

} // namespace pv
