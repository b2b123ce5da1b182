#include "app/app_config.h"
#include "app/main_window.h"

#include <gtest/gtest.h>

using pv::AppConfig;

TEST(AppConfig, CommandLineWinsOverTheSettingWhichWinsOverTheDefault)
{
    EXPECT_EQ(AppConfig::fromArguments({"pelvaro"}, QString()).apiBase, AppConfig::defaultApiBase());
    EXPECT_EQ(AppConfig::fromArguments({"pelvaro"}, "https://s.test/api/mobile/").apiBase,
              "https://s.test/api/mobile");
    const auto config = AppConfig::fromArguments(
        {"pelvaro", "--api-base", "http://127.0.0.1:4100/api/mobile", "--background"}, "https://s.test/api/mobile");
    EXPECT_EQ(config.apiBase, "http://127.0.0.1:4100/api/mobile");
    EXPECT_TRUE(config.startInBackground);
    EXPECT_EQ(AppConfig::fromArguments({"pelvaro", "--api-base=http://127.0.0.1:1/api/mobile"}, {}).apiBase,
              "http://127.0.0.1:1/api/mobile");
    // A dangling flag keeps the setting.
    EXPECT_EQ(AppConfig::fromArguments({"pelvaro", "--api-base"}, "https://s.test").apiBase, "https://s.test");
}

TEST(AppConfig, StartAddressIsTheFirstProductLink)
{
    const struct
    {
        QStringList arguments;
        const char *address;
    } rows[] = {
        {{"pelvaro"}, ""},
        {{"pelvaro", "pelvaro://open?demo=1"}, "pelvaro://open?demo=1"},
        {{"pelvaro", "--background", "pelvaro://a", "pelvaro://b"}, "pelvaro://a"},
        {{"pelvaro", "https://evil.example/?demo=1"}, ""},
        {{"pelvaro", "pelvaro://bad host?x"}, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(AppConfig::fromArguments(row.arguments, {}).startAddress.toString(), QString::fromLatin1(row.address));
    }
}

TEST(MainWindow, TitleAndMinimumSize)
{
    pv::MainWindow window;
    EXPECT_EQ(window.windowTitle(), "Pelvaro");
    EXPECT_EQ(window.minimumSize(), QSize(1100, 720));
    EXPECT_GE(window.width(), 1100);
}
