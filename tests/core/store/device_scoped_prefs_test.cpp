#include "core/store/device_scope.h"
#include "core/store/device_scoped_prefs.h"
#include "core/store/table_key.h"

#include <QObject>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pv {
namespace {

class DeviceScopedPrefsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        store = open();
    }
    std::unique_ptr<QSettings> open() const
    {
        return std::make_unique<QSettings>(dir.filePath("prefs.ini"), QSettings::IniFormat);
    }
    // Writes to disk and reads back, as the next start would.
    void reopen()
    {
        store->sync();
        store = open();
    }

    QTemporaryDir dir;
    std::unique_ptr<QSettings> store;
};

TEST_F(DeviceScopedPrefsTest, ScopedValuesWinAndPlainValuesStay)
{
    EXPECT_EQ(DeviceScope::key("pv-theme"), QStringLiteral("pv-theme@macos"));
    store->setValue("pv-theme", "dark");
    EXPECT_EQ(DeviceScopedPrefs::getString(*store, "pv-theme"), QStringLiteral("dark"));

    DeviceScopedPrefs::setString(*store, "pv-theme", "light");
    reopen();
    EXPECT_EQ(DeviceScopedPrefs::getString(*store, "pv-theme"), QStringLiteral("light"));
    EXPECT_EQ(store->value("pv-theme").toString(), QStringLiteral("dark"));
    EXPECT_EQ(DeviceScopedPrefs::getString(*store, "absent"), std::nullopt);
}

TEST_F(DeviceScopedPrefsTest, BooleansAndListsSurviveTheSettingsFile)
{
    DeviceScopedPrefs::setBool(*store, "pv-product-form-full", true);
    DeviceScopedPrefs::setStringList(*store, "pelvaro_sidebar_sections", {"sales", "stock"});
    DeviceScopedPrefs::setStringList(*store, "one", {"only"});
    reopen();
    EXPECT_EQ(DeviceScopedPrefs::getBool(*store, "pv-product-form-full"), true);
    EXPECT_EQ(DeviceScopedPrefs::getStringList(*store, "pelvaro_sidebar_sections"), (QStringList{"sales", "stock"}));
    EXPECT_EQ(DeviceScopedPrefs::getStringList(*store, "one"), QStringList{"only"});

    DeviceScopedPrefs::setBool(*store, "pv-product-form-full", false);
    reopen();
    EXPECT_EQ(DeviceScopedPrefs::getBool(*store, "pv-product-form-full"), false);
    store->setValue("odd@macos", "maybe");
    EXPECT_EQ(DeviceScopedPrefs::getBool(*store, "odd"), std::nullopt);
}

TEST_F(DeviceScopedPrefsTest, ResetRemovesOnlyThisDevicesKeys)
{
    store->setValue("pv-theme", "plain");
    DeviceScopedPrefs::setString(*store, "pv-theme", "scoped");
    DeviceScopedPrefs::setStringList(*store, "pelvaro_sidebar_sections", {"a"});
    store->setValue("pv-theme@phone", "other device");
    EXPECT_EQ(DeviceScopedPrefs::keysOfCurrentDevice(*store),
              (QStringList{"pelvaro_sidebar_sections@macos", "pv-theme@macos"}));

    EXPECT_EQ(DeviceScopedPrefs::resetCurrentDevice(*store), 2);
    reopen();
    EXPECT_TRUE(DeviceScopedPrefs::keysOfCurrentDevice(*store).isEmpty());
    EXPECT_EQ(DeviceScopedPrefs::getString(*store, "pv-theme"), QStringLiteral("plain"));
    EXPECT_EQ(store->value("pv-theme@phone").toString(), QStringLiteral("other device"));
}

TEST(TableKey, UsesTheSignedInUserOrUserZero)
{
    QObject screen;
    setSessionUserLookup(nullptr);
    EXPECT_EQ(pvTableKey(&screen, "products"), QStringLiteral("u0.products"));

    setSessionUserLookup([](const QObject *) -> std::optional<Json> { return Json{{"id", "12"}}; });
    EXPECT_EQ(pvTableKey(&screen, "customers"), QStringLiteral("u12.customers"));
    setSessionUserLookup([](const QObject *) -> std::optional<Json> { return Json{{"name", "no id"}}; });
    EXPECT_EQ(pvTableKey(&screen, "customers"), QStringLiteral("u0.customers"));
    setSessionUserLookup([](const QObject *) -> std::optional<Json> { throw std::runtime_error("no session"); });
    EXPECT_EQ(pvTableKey(&screen, "customers"), QStringLiteral("u0.customers"));
    setSessionUserLookup(nullptr);
}

} // namespace
} // namespace pv
