#include "core/links/activation_qr.h"
#include "core/links/web_addresses.h"

#include <gtest/gtest.h>

namespace pv::test {
namespace {

TEST(ActivationQr, TokenFromLinksAndTexts)
{
    ActivationQr::setProductDomain(QStringLiteral("pelvaro.be"));
    struct Row
    {
        const char *text;
        std::optional<QString> token;
    };
    const Row rows[] = {
        {"https://pelvaro.be/activate/ab12cd3", QStringLiteral("AB12CD3")},
        {"https://app.pelvaro.be/fr/activate/ab12cd3?x=1", QStringLiteral("AB12CD3")},
        {"https://evilpelvaro.be/activate/ab12cd3", std::nullopt},
        {"https://pelvaro.be.evil.com/activate/ab12cd3", std::nullopt},
        {"https://pelvaro.be@evil.com/activate/ab12cd3", std::nullopt},
        {"https://pelvaro.be/activate", std::nullopt},
        {"https://pelvaro.be/activate/ab12", std::nullopt},
        {"https://pelvaro.be/activate/ab-12cd3", std::nullopt},
        {"AB12 CD3", QStringLiteral("AB12CD3")},
        {" ab12-cd3 ", QStringLiteral("AB12CD3")},
        {"AB12.CD3", std::nullopt},
        {"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ActivationQr::tokenFrom(QString::fromLatin1(row.text)), row.token);
    }
}

TEST(ActivationQr, CodesAndActivationAddress)
{
    EXPECT_EQ(ActivationQr::normalizeCode(QStringLiteral("ab12-cd3")), QStringLiteral("AB12CD3"));
    const std::pair<const char *, bool> codes[] = {{"ab12-cd3", true}, {"AB1-2C", true}, {"AB12C3", false},
                                                   {"AB12CD34", false}};
    for (const auto &[code, valid] : codes) {
        SCOPED_TRACE(code);
        EXPECT_EQ(ActivationQr::isCodeFormat(QString::fromLatin1(code)), valid);
    }
    ASSERT_TRUE(WebAddresses::setWebBase(QUrl(QStringLiteral("https://app.example.be"))));
    EXPECT_EQ(ActivationQr::activationUrl(QStringLiteral("A/B?C")).toString(QUrl::FullyEncoded),
              QStringLiteral("https://app.example.be/activate/A%2FB%3FC"));
    WebAddresses::setWebBase(QUrl());
}

} // namespace
} // namespace pv::test
