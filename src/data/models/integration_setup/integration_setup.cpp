#include "data/models/integration_setup/integration_setup.h"

#include "core/json/json_helpers.h"
#include "data/models/optional_readers.h"
#include "data/models/json_writers.h"

#include <QSet>

#include <algorithm>

namespace pv {

namespace {

bool containsAny(const QString &text, std::initializer_list<const char *> words)
{
    return std::any_of(words.begin(), words.end(),
                       [&text](const char *word) { return text.contains(QLatin1String(word), Qt::CaseInsensitive); });
}

} // namespace

IntegrationCategory IntegrationCategory::fromJson(const Json &json)
{
    return {asText(field(json, "slug")), asText(field(json, "name"))};
}

Json IntegrationCategory::toJson() const
{
    Json j = Json::object();
    j["slug"] = jsonText(slug);
    j["name"] = jsonText(name);
    return j;
}

CatalogIntegration CatalogIntegration::fromJson(const Json &json)
{
    CatalogIntegration c;
    c.id = asInt(field(json, "id"));
    c.slug = asText(field(json, "slug"));
    c.name = asText(field(json, "name"));
    c.description = asTextOrNull(field(json, "description"));
    c.type = asTextOrNull(field(json, "type"));
    c.image = asTextOrNull(field(json, "image"));
    c.icon = asTextOrNull(field(json, "icon"));
    c.bgClass = asTextOrNull(field(json, "bg_class"));
    if (const Json &category = field(json, "category"); category.is_object())
        c.category = IntegrationCategory::fromJson(category);
    c.isFeatured = asBool(field(json, "is_featured"));
    if (const Json &tags = field(json, "tags"); tags.is_array()) {
        for (const Json &tag : tags) {
            const QString text = asText(tag);
            if (!text.isEmpty())
                c.tags.append(text);
        }
    }
    c.documentationUrl = asTextOrNull(field(json, "documentation_url"));
    c.pinned = asBool(field(json, "pinned"));
    c.raw = json;
    return c;
}

bool CatalogIntegration::isTest() const
{
    return asBool(field(raw, "test"));
}

Json CatalogIntegration::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["slug"] = jsonText(slug);
    j["name"] = jsonText(name);
    j["description"] = jsonOrNull(description);
    j["type"] = jsonOrNull(type);
    j["image"] = jsonOrNull(image);
    j["icon"] = jsonOrNull(icon);
    j["bg_class"] = jsonOrNull(bgClass);
    j["category"] = category ? category->toJson() : Json();
    j["is_featured"] = isFeatured;
    j["tags"] = jsonStringList(tags);
    j["documentation_url"] = jsonOrNull(documentationUrl);
    j["pinned"] = pinned;
    j["test"] = isTest();
    return j;
}

IntegrationsCatalog IntegrationsCatalog::fromJson(const Json &json)
{
    return {mapList(field(json, "integrations"), CatalogIntegration::fromJson)};
}

ShopIntegrationState ShopIntegrationState::fromJson(const Json &json)
{
    ShopIntegrationState s;
    s.slug = asText(field(json, "slug"));
    s.installed = asBool(field(json, "installed"));
    s.active = asBool(firstOf(json, {"active", "is_active"}));
    s.version = asTextOrNull(field(json, "version"));
    s.lastSyncAt = asDateTime(field(json, "last_sync_at"));
    s.lastError = asTextOrNull(field(json, "last_error"));
    s.lastErrorAt = asDateTime(field(json, "last_error_at"));
    return s;
}

IntegrationSetupState IntegrationSetupState::fromJson(const Json &json)
{
    IntegrationSetupState s;
    if (const Json &connected = field(json, "connected"); !connected.is_null())
        s.connected = asBool(connected);
    s.lastSyncAt = asDateTime(field(json, "last_sync_at"));
    const Json &lastError = field(json, "last_error");
    s.lastError = asTextOrNull(lastError.is_object() ? field(lastError, "message") : lastError);
    const Json &account = field(json, "account");
    s.account = asTextOrNull(account.is_object() ? firstOf(account, {"name", "label", "email", "id"}) : account);
    s.raw = json;
    return s;
}

IntegrationFieldOption IntegrationFieldOption::fromJson(const Json &json)
{
    IntegrationFieldOption o;
    o.value = asText(field(json, "value"));
    o.label = asTextOrNull(field(json, "label")).value_or(asText(field(json, "value")));
    return o;
}

IntegrationField IntegrationField::fromJson(const Json &json)
{
    IntegrationField f;
    f.key = asText(field(json, "key"));
    f.type = textOr(field(json, "type"), QStringLiteral("string"));
    f.label = asTextOrNull(field(json, "label")).value_or(f.key);
    f.required = asBool(field(json, "required"));
    f.secret = asBool(field(json, "secret"));
    f.group = textOr(field(json, "group"), QStringLiteral("settings"));
    const Json &type = field(json, "type");
    f.readOnly = asBool(field(json, "read_only")) || (type.is_string() && type.get_ref<const std::string &>() == "readonly");
    f.help = asTextOrNull(field(json, "help"));
    f.placeholder = asTextOrNull(field(json, "placeholder"));
    f.defaultValue = field(json, "default");
    f.options = recordsOfList(field(json, "options"), IntegrationFieldOption::fromJson);
    f.item = recordsOfList(field(json, "item"), IntegrationField::fromJson);
    return f;
}

IntegrationSetup IntegrationSetup::fromJson(const Json &json)
{
    IntegrationSetup s;
    s.slug = asText(field(json, "slug"));
    s.name = asText(field(json, "name"));
    s.test = asBool(field(json, "test"));
    s.description = asTextOrNull(field(json, "description"));
    s.image = asTextOrNull(field(json, "image"));
    s.group = textOr(field(json, "group"), QStringLiteral("other"));
    s.auth = textOr(field(json, "auth"), QStringLiteral("none"));
    s.installed = asBool(field(json, "installed"));
    s.active = asBool(field(json, "active"));
    s.requiresInstall = asBool(field(json, "requires_install"));
    s.state = IntegrationSetupState::fromJson(asMap(field(json, "state")));
    s.actions = asStringList(field(json, "actions"));
    s.oauth = asBool(field(json, "oauth"));
    s.webUrl = asTextOrNull(field(json, "web_url"));
    s.fields = recordsOfList(field(json, "fields"), IntegrationField::fromJson);

    QSet<QString> secretKeys;
    for (const IntegrationField &f : std::as_const(s.fields)) {
        if (f.secret)
            secretKeys.insert(f.key);
    }
    const Json values = asMap(field(json, "values"));
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        const Json &value = it.value();
        // A secret is kept only as "stored or not" and its hint; a clear value
        // sent for a secret key is dropped, never held in memory.
        if (secretKeys.contains(key) || (value.is_object() && value.contains("has_value"))) {
            const Json secret = asMap(value);
            s.values.emplace_back(key, IntegrationSecretValue{asBool(field(secret, "has_value")),
                                                              asTextOrNull(field(secret, "hint"))});
        } else {
            s.values.emplace_back(key, value);
        }
    }
    return s;
}

bool IntegrationSetup::hasError() const
{
    return state.lastError && !state.lastError->trimmed().isEmpty();
}

const IntegrationValue *IntegrationSetup::value(const QString &key) const
{
    for (const auto &[k, v] : values) {
        if (k == key)
            return &v;
    }
    return nullptr;
}

IntegrationLogEntry IntegrationLogEntry::fromJson(const Json &json)
{
    IntegrationLogEntry e;
    e.id = field(json, "id");
    e.at = asDateTime(field(json, "at"));
    e.kind = asText(field(json, "kind"));
    e.status = asText(field(json, "status"));
    e.message = asTextOrNull(field(json, "message"));
    e.reference = asTextOrNull(field(json, "reference"));
    return e;
}

bool IntegrationLogEntry::isSuccess() const
{
    return containsAny(status, {"sent", "done", "success", "ok", "imported", "linked", "booked", "complete", "pushed",
                                "synced"});
}

bool IntegrationLogEntry::isError() const
{
    return containsAny(status, {"fail", "error", "reject", "refus", "invalid"});
}

IntegrationActionResult IntegrationActionResult::fromJson(const Json &json)
{
    IntegrationActionResult r;
    r.success = asBool(field(json, "success"), true);
    r.message = asText(field(json, "message"));
    r.redirectUrl = asTextOrNull(field(json, "redirect_url"));
    return r;
}

IntegrationOAuthStart IntegrationOAuthStart::fromJson(const Json &json)
{
    IntegrationOAuthStart s;
    s.token = asText(field(json, "token"));
    s.url = asText(firstOf(json, {"authorize_url", "mobile_url", "url"}));
    s.mode = textOr(field(json, "mode"), QStringLiteral("oauth"));
    s.expiresIn = asIntOrNull(field(json, "expires_in")).value_or(600);
    s.pollInterval = std::clamp<qint64>(asIntOrNull(field(json, "poll_interval")).value_or(3), 2, 15);
    return s;
}

IntegrationOAuthStatus IntegrationOAuthStatus::fromJson(const Json &json)
{
    IntegrationOAuthStatus s;
    s.status = asText(field(json, "status")).toLower();
    s.message = asTextOrNull(field(json, "message"));
    s.connected = asBool(field(json, "connected"));
    return s;
}

bool IntegrationOAuthStatus::done() const
{
    return status == QLatin1String("completed") || status == QLatin1String("done") || status == QLatin1String("success");
}

bool IntegrationOAuthStatus::failed() const
{
    return status == QLatin1String("failed") || status == QLatin1String("error") || status == QLatin1String("expired") ||
           status == QLatin1String("cancelled");
}

} // namespace pv
