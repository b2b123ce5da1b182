#include "app/startup/push_tap_router.h"

#include "core/json/json_helpers.h"

#include <QUrl>

namespace pv {

namespace {

QString textOf(const Json &payload, std::string_view key)
{
    return asText(field(payload, key)).trimmed();
}

QString segment(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

PushTapAction later(PushTapAction::Kind kind, QString location = {})
{
    PushTapAction action;
    action.kind = kind;
    action.location = std::move(location);
    action.later = true;
    return action;
}

} // namespace

PushTapAction routePushTap(const Json &payload)
{
    const QString type = textOf(payload, "type");
    if (type == QLatin1String("app-update")) {
        PushTapAction action;
        action.kind = PushTapAction::Kind::checkUpdate;
        return action;
    }
    if (type == QLatin1String("two_factor") && !textOf(payload, "challenge_token").isEmpty())
        return later(PushTapAction::Kind::unsupported);
    const QString documentId = textOf(payload, "document_id");
    if (type == QLatin1String("document-review") && !documentId.isEmpty()) {
        QString slug = textOf(payload, "type_slug");
        if (slug.isEmpty())
            slug = QStringLiteral("purchases");
        return later(PushTapAction::Kind::navigate, QStringLiteral("/documents/") + segment(slug) + QLatin1Char('/') +
                                                        segment(documentId) + QStringLiteral("?review=1"));
    }
    if (textOf(payload, "tvm_open") == QLatin1String("messenger") && !textOf(payload, "tvm_shop").isEmpty())
        return later(PushTapAction::Kind::unsupported);
    const QString conversation = textOf(payload, "conversation_id");
    if ((type == QLatin1String("messenger") || type == QLatin1String("message") || type == QLatin1String("new-message")) &&
        !conversation.isEmpty())
        return later(PushTapAction::Kind::navigate, QStringLiteral("/messenger/") + segment(conversation));
    if (type == QLatin1String("new-login") && !textOf(payload, "alert_token").isEmpty())
        return later(PushTapAction::Kind::unsupported);
    if (type != QLatin1String("new-login") && type != QLatin1String("two_factor"))
        return later(PushTapAction::Kind::openPayload);
    return {};
}

} // namespace pv
