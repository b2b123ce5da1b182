#include "platform/channels/method_channel.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace pv;

namespace {

class MethodChannels : public ::testing::Test
{
protected:
};

QCoro::Task<Json> hostAnswers(MethodCall call)
{
    if (call.method == QLatin1String("echo"))
        co_return Json{{"method", call.method.toStdString()}, {"args", call.arguments}};
    if (call.method == QLatin1String("fail"))
        throw PlatformException(QStringLiteral("busy"), QStringLiteral("an installation is running"));
    throw MissingPluginException(QStringLiteral("pelvaro/test"), call.method);
}

QCoro::Task<bool> answeredSynchronously(MethodChannel channel)
{
    bool answered = false;
    auto call = channel.invokeMethod(QStringLiteral("echo"));
    // Eager tasks run up to their first suspension; the answer must not be there yet.
    answered = call.isReady();
    co_await std::move(call);
    co_return answered;
}

} // namespace

TEST_F(MethodChannels, CallsReachTheOtherSideWithPlainValues)
{
    MethodChannel host(QStringLiteral("pelvaro/test"), ChannelSide::Host);
    host.setMethodCallHandler(hostAnswers);
    MethodChannel library(QStringLiteral("pelvaro/test"), ChannelSide::Library);

    const Json answer = test::runTask(library.invokeMethod(QStringLiteral("echo"), Json{{"b", 1}, {"a", 2.5}}));
    EXPECT_EQ(answer.dump(), R"({"method":"echo","args":{"b":1,"a":2.5}})");
    EXPECT_FALSE(test::runTask(answeredSynchronously(library)));
}

TEST_F(MethodChannels, FailuresAndMissingHandlers)
{
    MethodChannel library(QStringLiteral("pelvaro/test"), ChannelSide::Library);
    EXPECT_THROW(test::runTask(library.invokeMethod(QStringLiteral("echo"))), MissingPluginException);

    MethodChannel host(QStringLiteral("pelvaro/test"), ChannelSide::Host);
    host.setMethodCallHandler(hostAnswers);
    EXPECT_THROW(test::runTask(library.invokeMethod(QStringLiteral("unknown"))), MissingPluginException);
    try {
        test::runTask(library.invokeMethod(QStringLiteral("fail")));
        FAIL() << "expected a PlatformException";
    } catch (const PlatformException &e) {
        EXPECT_EQ(e.code(), "busy");
    }
    // A library-side handler does not answer the library's own calls.
    MethodChannel other(QStringLiteral("pelvaro/other"), ChannelSide::Library);
    other.setMethodCallHandler(hostAnswers);
    EXPECT_THROW(test::runTask(other.invokeMethod(QStringLiteral("echo"))), MissingPluginException);
}

TEST_F(MethodChannels, BindingEndsWithItsContext)
{
    MethodChannel host(QStringLiteral("pelvaro/test"), ChannelSide::Host);
    auto *context = new QObject;
    host.setMethodCallHandler(hostAnswers, context);
    MethodChannel library(QStringLiteral("pelvaro/test"), ChannelSide::Library);
    EXPECT_NO_THROW(test::runTask(library.invokeMethod(QStringLiteral("echo"))));
    delete context;
    EXPECT_THROW(test::runTask(library.invokeMethod(QStringLiteral("echo"))), MissingPluginException);
}
