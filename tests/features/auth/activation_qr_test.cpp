#include "core/links/activation_qr.h"
#include "core/links/web_addresses.h"
#include "features/auth/activation_qr_scan.h"
#include "platform/channels/method_channel.h"
#include "support/run_task.h"

#include <functional>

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

namespace pv::auth {
namespace {

// The camera reader is the host program's: without it a scan says
// "unsupported"; its refusals and answers map as the callers expect.
TEST(ActivationQrScan, AnswersAndFailuresOfTheHostReader)
{
    struct Row
    {
        const char *name;
        std::function<QCoro::Task<Json>(MethodCall)> host; // none: no reader at all
        std::optional<QString> text;
        QString failure;
    };
    const auto answering = [](Json value) {
        return [value](MethodCall) -> QCoro::Task<Json> { co_return value; };
    };
    const auto refusing = [](const char *code) {
        return [code](MethodCall) -> QCoro::Task<Json> {
            throw PlatformException(QString::fromLatin1(code), QStringLiteral("x"));
            co_return Json();
        };
    };
    const std::vector<Row> rows = {
        {"no reader", {}, std::nullopt, QStringLiteral("unsupported")},
        {"code read", answering(Json("https://pelvaro.be/activate/AB12CD3")), QStringLiteral("https://pelvaro.be/activate/AB12CD3"), {}},
        {"cancelled", answering(Json()), std::nullopt, {}},
        {"denied", refusing("denied"), std::nullopt, QStringLiteral("denied")},
        {"busy", refusing("busy"), std::nullopt, QStringLiteral("unsupported")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        resetMethodChannels();
        MethodCall seen;
        MethodChannel host(QStringLiteral("pelvaro/qr_scanner"), ChannelSide::Host);
        if (row.host)
            host.setMethodCallHandler([&seen, handler = row.host](MethodCall call) {
                seen = call;
                return handler(call);
            });
        QString failure;
        std::optional<QString> text;
        test::runTask([](QString *failure, std::optional<QString> *text) -> QCoro::Task<void> {
            try {
                *text = co_await scanActivationQr(QStringLiteral("Visez le code"), QStringLiteral("Annuler"));
            } catch (const ActivationQrException &error) {
                *failure = error.code();
            }
        }(&failure, &text));
        EXPECT_EQ(failure, row.failure);
        EXPECT_EQ(text, row.text);
        if (row.host) {
            EXPECT_EQ(seen.method, QStringLiteral("scan"));
            EXPECT_EQ(seen.arguments.value("hint", ""), "Visez le code");
        }
    }
    resetMethodChannels();
}

} // namespace
} // namespace pv::auth
