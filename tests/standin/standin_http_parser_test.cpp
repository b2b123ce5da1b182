#include "standin_http_parser.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace pv::test {
namespace {

const QByteArray kRequest =
    "POST /api/mobile/customers?x=1 HTTP/1.1\r\nHost: h\r\nContent-Type: application/json\r\n"
    "Content-Length: 13\r\n\r\n{\"name\":\"Zu\"}"
    "GET /api/mobile/me HTTP/1.1\r\nHost: h\r\n\r\n";

TEST(StandinHttpParserTest, ByteByByteGivesTheSameRequestsAsAllAtOnce)
{
    StandinHttpParser parser;
    QByteArray buffer;
    std::vector<StandinHttpParser::Request> requests;
    for (char c : kRequest) {
        buffer.append(c);
        while (parser.feed(buffer) == StandinHttpParser::Result::Complete)
            requests.push_back(parser.takeRequest());
    }
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/api/mobile/customers?x=1");
    EXPECT_EQ(requests[0].body, "{\"name\":\"Zu\"}");
    EXPECT_EQ(requests[0].headers.size(), 3);
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_TRUE(requests[1].body.isEmpty());
    EXPECT_TRUE(buffer.isEmpty());
}

// Mangled requests in random chunks: the parser must always end in a request,
// an error or a wait for more, and never keep more than its limits allow.
TEST(StandinHttpParserTest, MangledInputNeverCrashesOrGrowsWithoutBound)
{
    QRandomGenerator random(20261217);
    const StandinHttpParser::Limits limits{2048, 4096};
    for (int round = 0; round < 3000; ++round) {
        QByteArray input = kRequest;
        const int edits = 1 + random.bounded(6);
        for (int e = 0; e < edits; ++e) {
            const int at = random.bounded(int(input.size()));
            switch (random.bounded(4)) {
            case 0: input[at] = char(random.bounded(256)); break;
            case 1: input.remove(at, 1 + random.bounded(4)); break;
            case 2: input.insert(at, QByteArray(random.bounded(3000), char(random.bounded(256)))); break;
            default: input.insert(at, "\r\n"); break;
            }
        }
        StandinHttpParser parser(limits);
        QByteArray buffer;
        qsizetype pos = 0;
        bool failed = false;
        while (pos < input.size() && !failed) {
            const qsizetype chunk = 1 + random.bounded(200);
            buffer.append(input.mid(pos, chunk));
            pos += chunk;
            for (;;) {
                const auto result = parser.feed(buffer);
                if (result == StandinHttpParser::Result::Complete) {
                    const auto request = parser.takeRequest();
                    ASSERT_LE(request.body.size(), limits.maxBodyBytes);
                    continue;
                }
                if (result == StandinHttpParser::Result::Error) {
                    failed = true;
                    const int status = parser.errorStatus();
                    ASSERT_TRUE(status == 400 || status == 413 || status == 431 || status == 501) << status;
                    ASSERT_FALSE(parser.errorMessage().isEmpty());
                }
                break;
            }
            if (!failed) {
                ASSERT_LE(buffer.size(), limits.maxHeaderBytes + 200) << "round " << round;
            }
        }
    }
}

} // namespace
} // namespace pv::test
