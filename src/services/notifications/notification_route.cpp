#include "services/notifications/notification_route.h"

#include "core/json/json_helpers.h"
#include "data/models/notifications/app_notification.h"

#include <QStringList>
#include <QUrl>
#include <initializer_list>

namespace pv {

QString &NotificationRouting::webDomain()
{
    static QString domain = QStringLiteral("pelvaro.be");
    return domain;
}

namespace {

// A data value as trimmed text; missing, empty and "null" all count as absent.
std::optional<QString> dataText(const Json &data, const char *key)
{
    const Json &value = field(data, key);
    if (value.is_null())
        return std::nullopt;
    const QString text = asText(value).trimmed();
    if (text.isEmpty() || text == QLatin1String("null"))
        return std::nullopt;
    return text;
}

bool has(const Json &data, const char *key) { return dataText(data, key).has_value(); }

// A server value placed in a path stays one segment of it.
QString segment(const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

bool oneOf(const QString &value, std::initializer_list<const char *> options)
{
    for (const char *option : options) {
        if (value == QLatin1String(option))
            return true;
    }
    return false;
}

std::optional<QString> fromActionUrl(const std::optional<QString> &actionUrl)
{
    if (!actionUrl || actionUrl->isEmpty())
        return std::nullopt;
    const QUrl url(*actionUrl, QUrl::TolerantMode);
    if (!url.isValid())
        return std::nullopt;
    const QString host = url.host().toLower();
    const QString domain = NotificationRouting::webDomain().toLower();
    // The domain itself or one of its subdomains, never a look-alike such as "not" + domain.
    if (!host.isEmpty() && host != domain && !host.endsWith(QLatin1Char('.') + domain))
        return std::nullopt;
    const QString path = url.path();
    const auto begins = [&](const char *prefix) { return path.startsWith(QLatin1String(prefix)); };
    if (begins("/documents") || begins("/messenger"))
        return path;
    if (begins("/integrations"))
        return QStringLiteral("/integrations");
    if (begins("/transactions"))
        return QStringLiteral("/transactions/listing");
    if (begins("/settings"))
        return QStringLiteral("/settings/shop/edit");
    if (begins("/profile"))
        return QStringLiteral("/profile/edit");
    if (begins("/bank"))
        return QStringLiteral("/bank-sync");
    if (begins("/support") || begins("/tickets"))
        return QStringLiteral("/support");
    if (begins("/changelog") || begins("/updates"))
        return QStringLiteral("/changelog");
    if (!path.isEmpty() && path != QLatin1String("/"))
        return path;
    return std::nullopt;
}

} // namespace

std::optional<QString> notificationRoute(const AppNotification &notification)
{
    const Json &data = notification.data;
    const QString t = notification.type ? notification.type->slug.toLower() : QString();

    if (const auto route = dataText(data, "route");
        route && route->startsWith(QLatin1Char('/')) && !route->startsWith(QLatin1String("//")))
        return route;
    if (t == QLatin1String("welcome"))
        return QStringLiteral("/first-steps");
    if (const auto id = dataText(data, "peppol_document_id"))
        return QStringLiteral("/peppol/inbox?open=") + segment(*id);
    QString kind = QStringLiteral("invoices");
    for (const char *key : {"document_type", "type_slug", "document_type_slug"}) {
        if (const auto value = dataText(data, key)) {
            kind = *value;
            break;
        }
    }
    if (const auto id = dataText(data, "document_id"))
        return QStringLiteral("/documents/%1/%2").arg(segment(kind), segment(*id));
    if (const auto id = dataText(data, "invoice_id"))
        return QStringLiteral("/documents/%1/%2").arg(segment(kind), segment(*id));
    if (const auto id = dataText(data, "conversation_id"))
        return QStringLiteral("/messenger/") + segment(*id);
    if (has(data, "ticket_id") || has(data, "ticket_number") || t.contains(QLatin1String("ticket")) ||
        t.startsWith(QLatin1String("support-")))
        return QStringLiteral("/support");
    if (const auto id = dataText(data, "customer_id"))
        return QStringLiteral("/customers/") + segment(*id);
    if (const auto id = dataText(data, "supplier_id"))
        return QStringLiteral("/suppliers/") + segment(*id);
    if (has(data, "event_id") || t.startsWith(QLatin1String("agenda")))
        return QStringLiteral("/agenda");
    if (has(data, "peppol_id") || t.startsWith(QLatin1String("peppol")) || t == QLatin1String("new-peppol-document"))
        return QStringLiteral("/peppol/inbox");
    if (t.startsWith(QLatin1String("hr-")))
        return QStringLiteral("/hr");
    if (has(data, "transaction_id"))
        return QStringLiteral("/transactions/listing");
    for (const char *word : {"discover", "decouvrir", "découvrir", "tutorial", "tutoriel", "first-steps",
                             "premiers-pas", "guided-tour", "getting-started"}) {
        if (t.contains(QString::fromUtf8(word)))
            return QStringLiteral("/first-steps");
    }
    if (oneOf(t, {"new-payment", "payment-confirmed", "payment-pending", "payment-failed", "mollie-payment-received",
                  "mollie-payment-failed"}))
        return QStringLiteral("/transactions/listing");
    if (t == QLatin1String("overdue-invoice"))
        return QStringLiteral("/documents/invoices");
    if (t == QLatin1String("recurring-invoice-generated"))
        return QStringLiteral("/documents/recurring");
    if (t == QLatin1String("new-order"))
        return QStringLiteral("/documents/orders");
    if (t == QLatin1String("new-client"))
        return QStringLiteral("/customers");
    if (t == QLatin1String("missing-bank-account"))
        return QStringLiteral("/bank-sync");
    if (t == QLatin1String("integration-disconnected"))
        return QStringLiteral("/integrations");
    if (t == QLatin1String("missing-documents"))
        return QStringLiteral("/supporting-documents");
    if (oneOf(t, {"new-message", "relationship-request", "relationship-accepted", "fiduciary-claim-request",
                  "fiduciary-claim-approved"}))
        return QStringLiteral("/messenger");
    if (const auto route = fromActionUrl(notification.actionUrl))
        return route;
    if (oneOf(t, {"v3-announcement", "ios-v3-update", "push-broadcast"}))
        return QStringLiteral("/changelog");
    return std::nullopt;
}

bool notificationHasTarget(const AppNotification &notification)
{
    return notificationRoute(notification).has_value() ||
           (notification.actionUrl && notification.actionUrl->startsWith(QLatin1String("http")));
}

} // namespace pv
