#include "data/models/integration_setup/integration_setup.h"

#include <gtest/gtest.h>

using pv::Json;

TEST(IntegrationField, Defaults)
{
    struct Case { const char *json; const char *type; const char *label; const char *group; bool readOnly; };
    const Case cases[] = {
        {R"({"key": "api_url", "type": "readonly"})", "readonly", "api_url", "settings", true},
        {R"({"key": "k", "type": "text", "read_only": true, "label": "Clé"})", "text", "Clé", "settings", true},
        {R"({"key": "k", "type": "", "label": "", "group": ""})", "string", "k", "settings", false},
        {R"({"key": 12, "group": "auth"})", "string", "12", "auth", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const auto f = pv::IntegrationField::fromJson(Json::parse(c.json));
        EXPECT_EQ(f.type, c.type);
        EXPECT_EQ(f.label, QString::fromUtf8(c.label));
        EXPECT_EQ(f.group, c.group);
        EXPECT_EQ(f.readOnly, c.readOnly);
    }
    const auto select = pv::IntegrationField::fromJson(Json::parse(R"({"key": "mode", "default": {"a": 1},
        "options": [{"value": "live"}, {"value": 2, "label": "Test"}], "item": [{"key": "sub"}]})"));
    EXPECT_EQ(select.defaultValue, Json::parse(R"({"a": 1})"));
    ASSERT_EQ(select.options.size(), 2);
    EXPECT_EQ(select.options[0].label, "live");
    EXPECT_EQ(select.options[1].value, "2");
    ASSERT_EQ(select.item.size(), 1);
    EXPECT_EQ(select.item[0].key, "sub");
}

TEST(IntegrationSetup, SecretValuesNeverKeepTheSecret)
{
    const auto setup = pv::IntegrationSetup::fromJson(Json::parse(R"({"slug": "mollie", "group": "", "auth": null,
        "fields": [{"key": "api_key", "secret": true}, {"key": "webhook", "secret": "no"}, {"key": "mode"}],
        "values": {"mode": "live", "api_key": "live_abc123", "webhook": {"has_value": "1", "hint": "…f00"},
                   "extra": {"x": 1}, "list": [1, 2]},
        "state": {"connected": null, "last_error": {"message": "  "}, "account": {"label": "Compte", "email": "a@b"}}})"));
    EXPECT_EQ(setup.group, "other");
    EXPECT_EQ(setup.auth, "none");
    ASSERT_EQ(setup.values.size(), 5u);
    EXPECT_EQ(setup.values[0].first, "mode");
    EXPECT_EQ(std::get<Json>(setup.values[0].second), "live");

    const auto *apiKey = setup.value("api_key");
    ASSERT_NE(apiKey, nullptr);
    const auto &secret = std::get<pv::IntegrationSecretValue>(*apiKey);
    EXPECT_FALSE(secret.hasValue);
    EXPECT_FALSE(secret.hint.has_value());

    const auto &webhook = std::get<pv::IntegrationSecretValue>(*setup.value("webhook"));
    EXPECT_TRUE(webhook.hasValue);
    EXPECT_EQ(webhook.hint, "…f00");
    EXPECT_EQ(std::get<Json>(*setup.value("extra")), Json::parse(R"({"x": 1})"));
    EXPECT_EQ(setup.value("missing"), nullptr);

    // The clear text sent for a secret key is not held anywhere in the record.
    for (const auto &[key, value] : setup.values) {
        if (const Json *plain = std::get_if<Json>(&value)) {
            EXPECT_EQ(plain->dump().find("live_abc123"), std::string::npos) << key.toStdString();
        }
    }
    EXPECT_FALSE(setup.state.connected.has_value());
    EXPECT_FALSE(setup.hasError());
    EXPECT_EQ(setup.state.account, "Compte");
}

TEST(IntegrationSetupState, ConnectedErrorAndAccount)
{
    const auto s = pv::IntegrationSetupState::fromJson(Json::parse(R"({"connected": "0", "last_error": "Jeton expiré",
        "account": {"id": 42}})"));
    EXPECT_EQ(s.connected, false);
    EXPECT_EQ(s.lastError, "Jeton expiré");
    EXPECT_EQ(s.account, "42");
    pv::IntegrationSetup withError;
    withError.state = s;
    EXPECT_TRUE(withError.hasError());
}

TEST(IntegrationOAuth, StartAndStatus)
{
    struct Case { const char *json; qint64 poll; qint64 expires; };
    const Case cases[] = {
        {R"({"poll_interval": 1})", 2, 600},
        {R"({"poll_interval": 60, "expires_in": "120"})", 15, 120},
        {R"({"poll_interval": "x"})", 3, 600},
        {R"({})", 3, 600},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const auto s = pv::IntegrationOAuthStart::fromJson(Json::parse(c.json));
        EXPECT_EQ(s.pollInterval, c.poll);
        EXPECT_EQ(s.expiresIn, c.expires);
        EXPECT_EQ(s.mode, "oauth");
    }
    EXPECT_EQ(pv::IntegrationOAuthStart::fromJson(Json::parse(R"({"mobile_url": "m", "url": "u"})")).url, "m");

    struct StatusCase { const char *status; bool done; bool failed; };
    const StatusCase statuses[] = {
        {"COMPLETED", true, false}, {"pending", false, false}, {"Expired", false, true}, {"success", true, false},
    };
    for (const StatusCase &c : statuses) {
        SCOPED_TRACE(c.status);
        Json j = {{"status", c.status}};
        const auto s = pv::IntegrationOAuthStatus::fromJson(j);
        EXPECT_EQ(s.done(), c.done);
        EXPECT_EQ(s.failed(), c.failed);
    }
}

TEST(IntegrationLogEntry, SuccessAndErrorWords)
{
    struct Case { const char *status; bool success; bool error; };
    const Case cases[] = {
        {"BOOKED", true, false},   {"token", true, false},   {"refused", false, true},
        {"FAILED_upload", false, true}, {"sent_with_error", true, true}, {"queued", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        Json j = {{"status", c.status}, {"id", "abc"}};
        const auto e = pv::IntegrationLogEntry::fromJson(j);
        EXPECT_EQ(e.isSuccess(), c.success);
        EXPECT_EQ(e.isError(), c.error);
        EXPECT_EQ(e.id, "abc");
    }
}

TEST(CatalogIntegration, TagsStateAndWriteBack)
{
    const auto c = pv::CatalogIntegration::fromJson(Json::parse(R"({"id": 2, "slug": "stripe", "name": "Stripe",
        "tags": ["paiement", "", 3, null], "category": {"slug": "pay", "name": "Paiements"}, "test": "1"})"));
    EXPECT_EQ(c.tags, (QStringList{"paiement", "3"}));
    EXPECT_TRUE(c.isTest());
    EXPECT_EQ(c.toJson().dump(),
              R"({"id":2,"slug":"stripe","name":"Stripe","description":null,"type":null,"image":null,"icon":null,)"
              R"("bg_class":null,"category":{"slug":"pay","name":"Paiements"},"is_featured":false,)"
              R"("tags":["paiement","3"],"documentation_url":null,"pinned":false,"test":true})");
    EXPECT_TRUE(pv::CatalogIntegration::fromJson(Json::parse(R"({"tags": "paiement"})")).tags.isEmpty());
    EXPECT_EQ(pv::IntegrationsCatalog::fromJson(Json::parse(R"({"integrations": {"data": [{"id": 1}]}})")).integrations.size(), 1);

    struct StateCase { const char *json; bool active; };
    const StateCase states[] = {
        {R"({"is_active": true})", true}, {R"({"active": false, "is_active": true})", false}, {R"({})", false}};
    for (const StateCase &s : states) {
        SCOPED_TRACE(s.json);
        EXPECT_EQ(pv::ShopIntegrationState::fromJson(Json::parse(s.json)).active, s.active);
    }

    EXPECT_TRUE(pv::IntegrationActionResult::fromJson(Json::object()).success);
}
