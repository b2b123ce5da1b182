#include "core/bank/belgian_banks.h"
#include "core/files/file_types.h"
#include "core/text/key_labels.h"

#include <gtest/gtest.h>

using namespace pv;

TEST(FileTypes, MimesAndIdentifiersOncePerTypeInOrder)
{
    EXPECT_EQ(pvMimesFor({".PDF", "pdf", "xml"}),
              (QStringList{"application/pdf", "application/xml", "text/xml"}));
    EXPECT_EQ(pvMimesFor({"zip", "exe"}), (QStringList{"application/zip", "application/x-zip-compressed"}));
    EXPECT_EQ(pvUtisFor({"exe"}), QStringList{"public.data"});
    EXPECT_EQ(pvUtisFor({"xml", "jpg", "jpeg"}), (QStringList{"public.xml", "public.jpeg", "public.text"}));
}

TEST(BelgianBanks, BankCodeRanges)
{
    struct Case
    {
        const char *iban;
        const char *name; // nullptr: no match
    };
    const Case cases[] = {
        {"BE68 5390 0754 7034", nullptr},        // 539 lies between ranges
        {"be71 0630 1234 5678", "Belfius Banque"}, // lower case and spaces
        {"BE10 0000 0000 0404", "Bpost Banque"},
        {"BE12 9790 0000 0001", "Argenta"},
        {"BE12 7320 0000 0001", "CBC Banque"},
        {"NL91 ABNA 0417 1643 00", nullptr},
        {"BE12 AB", nullptr},
        {"BE1", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.iban);
        const auto match = belgianBankForIban(QString::fromLatin1(c.iban));
        if (!c.name)
            EXPECT_FALSE(match.has_value());
        else {
            ASSERT_TRUE(match.has_value());
            EXPECT_EQ(match->name.toStdString(), c.name);
        }
    }
    const auto argenta = belgianBankForIban("BE12979000000001");
    ASSERT_TRUE(argenta && argenta->whiteIconUrl());
    EXPECT_TRUE(argenta->whiteIconUrl()->endsWith("/storage/banks/icons/argenta_white.png"));
    EXPECT_FALSE(belgianBankForIban("BE10000000000404")->whiteIconUrl().has_value());
}

TEST(BelgianBanks, SameInstitution)
{
    EXPECT_TRUE(sameBicInstitution(QStringLiteral("GKCCBEBB"), QStringLiteral("gkccbebbxxx")));
    EXPECT_FALSE(sameBicInstitution(QStringLiteral("GKC"), QStringLiteral("GKC")));
    EXPECT_FALSE(sameBicInstitution(std::nullopt, QStringLiteral("GKCCBEBB")));
    EXPECT_FALSE(sameBicInstitution(QStringLiteral("KREDBEBB"), QStringLiteral("GKCCBEBB")));
}

TEST(KeyLabels, Humanise)
{
    const std::pair<const char *, const char *> cases[] = {
        {"hr_leave_type", "Leave type"}, {"peppol.inactive", "Peppol inactive"}, {"draft", "Draft"},
        {"Déjà Vu", "Déjà Vu"},          {"hr_", "hr_"},                         {"", ""},
        {"a--b", "a--b"},                {"bank-missing", "Bank missing"}};
    for (const auto &[key, label] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(pvHumanizeKey(QString::fromUtf8(key)).toStdString(), label);
    }
}

namespace {
QStringList captured;
void capture(QtMsgType, const QMessageLogContext &, const QString &message) { captured << message; }
} // namespace

TEST(KeyLabels, UnknownKeyLoggedOncePerScope)
{
    captured.clear();
    const auto previous = qInstallMessageHandler(capture);
    EXPECT_EQ(pvUnknownKeyLabel("late_fee", "doc_status"), "Late fee");
    EXPECT_EQ(pvUnknownKeyLabel("late_fee", "doc_status"), "Late fee");
    EXPECT_EQ(pvUnknownKeyLabel("late_fee", "sidebar_section"), "Late fee");
    EXPECT_EQ(pvUnknownKeyLabel("Fixed Label", "doc_status"), "Fixed Label");
    qInstallMessageHandler(previous);
    EXPECT_EQ(captured, (QStringList{
                            "[raw-key] doc_status cl\u00e9 sans libell\u00e9 \"late_fee\" affich\u00e9e \"Late fee\"",
                            "[raw-key] sidebar_section cl\u00e9 sans libell\u00e9 \"late_fee\" affich\u00e9e \"Late fee\""}));
}
