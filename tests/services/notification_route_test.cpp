#include "data/models/notifications/app_notification.h"
#include "services/notifications/notification_route.h"

#include <gtest/gtest.h>

namespace pv::test {

namespace {

AppNotification make(const char *type, const char *data, const char *actionUrl = nullptr)
{
    Json json = Json::object();
    json["id"] = 1;
    if (type)
        json["type"] = Json{{"slug", type}};
    json["data"] = Json::parse(data);
    if (actionUrl)
        json["action_url"] = actionUrl;
    return AppNotification::fromJson(json);
}

struct Case
{
    const char *type;
    const char *data;
    const char *actionUrl;
    const char *route; // nullptr: no route
};

} // namespace

TEST(NotificationRoute, TheTableInItsOrder)
{
    const Case cases[] = {
        // An in-app route comes first; two slashes or a web address are not one.
        {"new-client", R"({"route": " /documents/invoices/12 "})", nullptr, "/documents/invoices/12"},
        {"new-client", R"({"route": "//evil.example/x"})", nullptr, "/customers"},
        {"new-client", R"({"route": "https://app.pelvaro.be/x"})", nullptr, "/customers"},
        {"WELCOME", "{}", nullptr, "/first-steps"},
        {"", R"({"peppol_document_id": 88})", nullptr, "/peppol/inbox?open=88"},
        {"", R"({"document_id": "42", "type_slug": "estimates"})", nullptr, "/documents/estimates/42"},
        {"", R"({"document_id": 42})", nullptr, "/documents/invoices/42"},
        {"", R"({"invoice_id": 7, "document_type": "credit-notes"})", nullptr, "/documents/credit-notes/7"},
        {"", R"({"conversation_id": 5, "customer_id": 3})", nullptr, "/messenger/5"},
        {"Support-Reply", "{}", nullptr, "/support"},
        {"new-ticket-answer", "{}", nullptr, "/support"},
        // "null", empty and blank values count as missing.
        {"", R"({"customer_id": "null", "supplier_id": " ", "event_id": ""})", nullptr, nullptr},
        {"", R"({"customer_id": 3})", nullptr, "/customers/3"},
        {"", R"({"supplier_id": 4})", nullptr, "/suppliers/4"},
        {"agenda-reminder", "{}", nullptr, "/agenda"},
        {"peppol-received", R"({"transaction_id": 9})", nullptr, "/peppol/inbox"},
        {"HR-leave-request", "{}", nullptr, "/hr"},
        {"", R"({"transaction_id": 9})", nullptr, "/transactions/listing"},
        {"module-découvrir", "{}", nullptr, "/first-steps"},
        {"mollie-payment-received", "{}", nullptr, "/transactions/listing"},
        {"overdue-invoice", "{}", nullptr, "/documents/invoices"},
        {"recurring-invoice-generated", "{}", nullptr, "/documents/recurring"},
        {"fiduciary-claim-approved", "{}", nullptr, "/messenger"},
        {"missing-documents", "{}", nullptr, "/supporting-documents"},
        // Action links on the product's site become in-app paths.
        {"", "{}", "https://app.pelvaro.be/documents/invoices/3?x=1#top", "/documents/invoices/3"},
        {"", "{}", "https://pelvaro.be/transactions/abc", "/transactions/listing"},
        {"", "{}", "/settings/users", "/settings/shop/edit"},
        {"", R"({"url": "https://app.pelvaro.be/bank/connect"})", nullptr, "/bank-sync"},
        {"", "{}", "https://app.pelvaro.be/tickets/4", "/support"},
        {"", "{}", "https://app.pelvaro.be/reports/vat", "/reports/vat"},
        // Another host, a look-alike host or an empty path fall through.
        {"push-broadcast", "{}", "https://example.com/documents/1", "/changelog"},
        {"", "{}", "https://notpelvaro.be/documents/1", nullptr},
        {"ios-v3-update", "{}", "https://app.pelvaro.be/", "/changelog"},
        {"unknown", "{}", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.type << " " << c.data);
        const std::optional<QString> route = notificationRoute(make(c.type, c.data, c.actionUrl));
        if (c.route)
            EXPECT_EQ(route, std::optional<QString>(QString::fromUtf8(c.route)));
        else
            EXPECT_FALSE(route) << route->toStdString();
    }
}

TEST(NotificationRoute, IdentifiersStayOnePathSegment)
{
    EXPECT_EQ(notificationRoute(make("", R"({"document_id": "../../settings"})")),
              std::optional<QString>("/documents/invoices/..%2F..%2Fsettings"));
}

TEST(NotificationRoute, TargetIsARouteOrAWebLink)
{
    EXPECT_TRUE(notificationHasTarget(make("new-client", "{}")));
    EXPECT_TRUE(notificationHasTarget(make("", "{}", "https://example.com/")));
    EXPECT_FALSE(notificationHasTarget(make("", "{}", "ftp://example.com/")));
    EXPECT_FALSE(notificationHasTarget(make("", "{}")));
}

} // namespace pv::test
