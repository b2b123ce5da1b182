#include "core/formats/build_label.h"
#include "core/formats/money.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

TEST(Money, BelgianFormatWhateverTheLanguage)
{
    const QString nnbsp(QChar(0x202F));
    const QString tail = QString(QChar(0x00A0)) + QStringLiteral("€");
    const std::pair<double, QString> cases[] = {
        {0, "0,00" + tail},
        {12.5, "12,50" + tail},
        {1234.5, "1" + nnbsp + "234,50" + tail},
        {-1234.5, "-1" + nnbsp + "234,50" + tail},
        {1234567.891, "1" + nnbsp + "234" + nnbsp + "567,89" + tail},
        {0.125, "0,13" + tail},   // half away from zero, not to even
        {-0.125, "-0,13" + tail},
        {1.005, "1,01" + tail},   // as written, not as stored in binary
        {2.675, "2,68" + tail},
        {999.995, "1" + nnbsp + "000,00" + tail},
        {-0.001, "0,00" + tail},  // no sign on a zero amount
        {100, "100,00" + tail},
    };
    for (const auto &[amount, expected] : cases) {
        SCOPED_TRACE(amount);
        EXPECT_EQ(pv::formatMoney(amount), expected);
    }
}

TEST(Money, IndependentOfTheCLocale)
{
    const char *old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    if (!std::setlocale(LC_ALL, "fr_BE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no decimal-comma locale installed";
    const QString money = pv::formatMoney(1.5);
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(money, QStringLiteral("1,50") + QChar(0x00A0) + QStringLiteral("€"));
}

TEST(BuildLabel, TokenRulesAndLabel)
{
    EXPECT_TRUE(pv::isBuildToken("b7k2q"));
    for (const char *bad : {"B7k2q", "b7K2q", "b7k2", "b7k2qq", "a7k2q", "", "b7k2-"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(pv::isBuildToken(bad));
    }
    EXPECT_EQ(pv::buildLabel("1.4.2", "b7k2q"), "1.4.2 · b7k2q");
    EXPECT_EQ(pv::buildLabel("1.4.2", ""), "1.4.2");
    EXPECT_EQ(pv::buildLabel("1.4.2", "B7K2Q"), "1.4.2");
    EXPECT_EQ(pv::buildLabel("", "b7k2q"), "b7k2q");
    EXPECT_EQ(pv::buildLabel("", "bad"), "");
    // The compiled-in token is either a build token or empty, never shown raw.
    EXPECT_TRUE(pv::kBuildToken().isEmpty() || pv::isBuildToken(pv::kBuildToken()));
}

TEST(BuildLabel, StoredForTheHostProgram)
{
    QTemporaryDir dir;
    QSettings store(dir.filePath("p.ini"), QSettings::IniFormat);
    pv::initBuildLabel(&store, {"1.4.2", "57"});
    EXPECT_EQ(store.value("pv_build_token").toString(), "1.4.2+57|" + pv::kBuildToken());
}
