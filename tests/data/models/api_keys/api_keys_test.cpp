#include "data/models/api_keys/api_key.h"
#include "data/models/api_keys/app_version.h"
#include "data/models/api_keys/background_task.h"
#include "data/models/ocr/ocr_batch_job.h"

#include "support/fake_clock.h"

#include <gtest/gtest.h>

using pv::Json;

TEST(ApiKey, PermissionFormats)
{
    const auto fresh = pv::ApiKey::fromJson(Json::parse(
        R"({"permissions": {"customers": ["get", "post"], "documents": [], "products": "put"}})"));
    ASSERT_EQ(fresh.permissions.size(), 2u);
    EXPECT_EQ(fresh.permissions[0].second, (QStringList{"GET", "POST"}));
    EXPECT_EQ(fresh.permissions[1].first, "products");
    EXPECT_FALSE(fresh.isLegacyFormat());

    const auto legacy = pv::ApiKey::fromJson(Json::parse(R"({"legacy_permissions": ["customers", "documents"]})"));
    EXPECT_TRUE(legacy.isLegacyFormat());
    EXPECT_EQ(legacy.grantCount(pv::defaultResourceMethods()), 7);
    const auto effective = legacy.effectivePermissions({});
    ASSERT_EQ(effective.size(), 2u);
    EXPECT_EQ(effective[1].second, (QStringList{"GET", "POST", "PUT", "DELETE"}));

    const auto listed = pv::ApiKey::fromJson(Json::parse(R"({"permissions": ["suppliers"], "legacy_permissions": ["x"]})"));
    EXPECT_EQ(listed.legacyPermissions, QStringList{"suppliers"});
    const auto emptyMap = pv::ApiKey::fromJson(Json::parse(R"({"permissions": {"a": []}, "legacy_permissions": "customers"})"));
    EXPECT_TRUE(emptyMap.isLegacyFormat());

    pv::ApiKey::Changes changes;
    changes.permissions = pv::ResourceMethods{{"products", {"GET"}}};
    const auto copy = legacy.copyWith(changes);
    EXPECT_TRUE(copy.legacyPermissions.isEmpty());
    EXPECT_EQ(copy.grantCount(pv::defaultResourceMethods()), 1);
}

TEST(ApiKey, MaskAndPrefix)
{
    EXPECT_EQ(pv::maskApiKey("abcdefghijkl"), "abcdefghijkl");
    EXPECT_EQ(pv::maskApiKey("abcdefghijklm"), "abcdefgh...jklm");

    const auto twelve = pv::ApiKey::fromJson(Json::parse(R"({"key": "abcdefghijkl"})"));
    EXPECT_EQ(twelve.maskedKey, "abcdefghijkl");
    EXPECT_FALSE(twelve.prefix.has_value());
    const auto thirteen = pv::ApiKey::fromJson(Json::parse(R"({"key": "abcdefghijklm"})"));
    EXPECT_EQ(thirteen.maskedKey, "abcdefgh...jklm");
    EXPECT_EQ(thirteen.prefix, "abcdefgh");
    const auto masked = pv::ApiKey::fromJson(Json::parse(R"({"masked_key": "pk_...9f", "prefix": "pk_live", "key": ""})"));
    EXPECT_EQ(masked.maskedKey, "pk_...9f");
    EXPECT_EQ(masked.prefix, "pk_live");
    EXPECT_EQ(pv::ApiKey::fromJson(Json::parse(R"({"prefix": "pk_"})")).maskedKey, "pk_");
    EXPECT_EQ(pv::ApiKey::fromJson(Json::object()).maskedKey, "");
}

TEST(ApiKeysFeed, CatalogueCapabilitiesAndStats)
{
    pv::test::FakeClock clock(QDateTime(QDate(2024, 6, 30), QTime(12, 0), Qt::UTC));
    const auto bare = pv::ApiKeysFeed::fromAnswer(Json::parse(R"({"resource_methods": {"customers": []}})"));
    EXPECT_EQ(bare.resourceMethods.size(), 5u);
    EXPECT_FALSE(bare.canUpdate);
    EXPECT_FALSE(bare.canRegenerate);

    const auto f = pv::ApiKeysFeed::fromAnswer(Json::parse(
        R"({"api_keys": [{"id": 1, "last_used_at": "2024-06-20T00:00:00Z"},
                         {"id": 2, "is_active": false, "last_used_at": "2024-05-01T00:00:00Z"},
                         {"id": 3}],
            "resource_methods": {"documents": ["get"]}, "shop": {"id": 4, "name": "Dupont"},
            "capabilities": {"update": true, "regenerate": "1"}})"));
    ASSERT_EQ(f.resourceMethods.size(), 1u);
    EXPECT_EQ(f.resourceMethods[0].second, QStringList{"GET"});
    EXPECT_EQ(f.shopId, 4);
    EXPECT_EQ(f.shopName, "Dupont");
    EXPECT_TRUE(f.canUpdate && f.canRegenerate);
    const auto s = f.stats();
    EXPECT_EQ(s.total, 3);
    EXPECT_EQ(s.active, 2);
    EXPECT_EQ(s.inactive, 1);
    EXPECT_EQ(s.usedLast30Days, 1);
    EXPECT_EQ(s.neverUsed, 1);
    const auto fewer = f.withKeys({f.keys[0]});
    EXPECT_EQ(fewer.keys.size(), 1);
    EXPECT_EQ(fewer.shopName, "Dupont");
}

TEST(ApiKeySecret, TextFormNeverShowsTheSecret)
{
    const auto secret = pv::ApiKeySecret::fromAnswer(
        Json::parse(R"({"data": {"id": 12}, "plain_key": "pk_live_abcdefghijklmnop"})"), true);
    EXPECT_EQ(secret.secret(), "pk_live_abcdefghijklmnop");
    EXPECT_TRUE(secret.regenerated());
    EXPECT_EQ(secret.toString(), "ApiKeySecret(12, secret: <redacted>)");
    EXPECT_EQ(pv::ApiKeySecret::fromAnswer(Json::parse(R"({"secret": "s"})"), false).toString(),
              "ApiKeySecret(null, secret: <redacted>)");
}

TEST(AppVersion, LabelVisibilityAndToJson)
{
    const auto v = pv::AppVersion::fromJson(Json::parse(
        R"({"id": 1, "version": "4.2.0", "extra": "kept", "label": "  ", "date_precision": "month",
            "changes": [{"title": "A"}, {"title": "B", "admin_only": 1}, 3], "released_at": "2024-06-01T08:00:00Z"})"));
    EXPECT_EQ(v.label(), "v4.2.0");
    EXPECT_TRUE(v.monthOnly());
    EXPECT_EQ(v.platform, "web");
    EXPECT_EQ(v.visibleTo(false).changes.size(), 1);
    EXPECT_EQ(v.visibleTo(true).changes.size(), 2);
    auto built = v;
    built.buildToken = " b123 ";
    EXPECT_EQ(built.label(), "v4.2.0 · b123");
    built.labelText = " Été ";
    EXPECT_EQ(built.label(), "Été");
    EXPECT_EQ(v.toJson().dump(),
              R"({"id":1,"version":"4.2.0","extra":"kept","label":"  ","date_precision":"month",)"
              R"("changes":[{"type":"","icon":null,"title":"A","description":null,"admin_only":false},)"
              R"({"type":"","icon":null,"title":"B","description":null,"admin_only":true}],)"
              R"("released_at":"2024-06-01T08:00:00.000Z","platform":"web","release_type":"","force_update":false})");
}

TEST(BackgroundTask, StatusAndFraction)
{
    struct Case { const char *json; double fraction; };
    const Case cases[] = {
        {R"({"progress": 3, "total": 0})", 0.0},
        {R"({"progress": 3, "total": 4})", 0.75},
        {R"({"progress": 5, "total": "4"})", 1.0},
        {R"({"progress": 1})", 1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_DOUBLE_EQ(pv::BackgroundTask::fromJson(Json::parse(c.json)).fraction(), c.fraction);
    }

    const auto t = pv::BackgroundTask::fromJson(Json::parse(
        R"({"id": 9, "type": "ocr_import_batch", "status": "RUNNING", "result": {"imported": "4", "summary": "ok"},
            "meta": {"batch_id": 77, "document_type_id": "2"}})"));
    EXPECT_TRUE(t.isRunning());
    EXPECT_TRUE(t.isActive());
    EXPECT_FALSE(t.isDone());
    EXPECT_TRUE(t.isOcrBatch());
    EXPECT_EQ(t.imported(), 4);
    EXPECT_EQ(t.failed(), 0);
    EXPECT_EQ(t.resultSummary(), "ok");
    EXPECT_EQ(t.batchId(), "77");
    EXPECT_EQ(t.documentTypeId(), 2);
    EXPECT_EQ(t.toJson().dump(),
              R"({"id":9,"type":"ocr_import_batch","label":"","status":"running","progress":0,"total":1,)"
              R"("result":{"imported":"4","summary":"ok"},"error":null,"meta":{"batch_id":77,"document_type_id":"2"},)"
              R"("user":null,"is_system":false,"created_at":null,"finished_at":null})");
}

TEST(OcrBatchJob, CompletedAndFailed)
{
    EXPECT_TRUE(pv::OcrBatchJob::fromJson(Json::parse(R"({"status": "Completed"})")).isCompleted());
    EXPECT_TRUE(pv::OcrBatchJob::fromJson(Json::parse(R"({"status": "FAILED"})")).isFailed());
    EXPECT_FALSE(pv::OcrBatchJob::fromJson(Json::parse(R"({"status": "done"})")).isCompleted());
}
