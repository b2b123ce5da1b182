#include "data/models/notifications/hero_alert.h"

#include "core/json/json_helpers.h"

namespace pv {

HeroAlert HeroAlert::fromJson(const Json &json)
{
    HeroAlert a;
    a.id = asInt(field(json, "id"));
    a.title = asText(field(json, "title"));
    a.text = asText(field(json, "text"));
    if (const auto code = asTextOrNull(field(json, "code"))) {
        const QString trimmed = code->trimmed();
        if (!trimmed.isEmpty())
            a.code = trimmed;
    }
    a.ctaLabel = asTextOrNull(field(json, "cta_label"));
    a.ctaUrl = asTextOrNull(field(json, "cta_url"));
    a.ctaExternal = asBool(field(json, "cta_external"));
    a.icon = asText(field(json, "icon"));
    static const QStringList tones = {QStringLiteral("amber"), QStringLiteral("violet"),
                                      QStringLiteral("indigo"), QStringLiteral("emerald"),
                                      QStringLiteral("sky"), QStringLiteral("red")};
    const QString tone = asText(field(json, "tone")).trimmed().toLower();
    a.tone = tones.contains(tone) ? tone : QStringLiteral("amber");
    a.dismissable = asBool(field(json, "dismissable"));
    a.dismissKey = asText(field(json, "dismiss_key"));
    return a;
}

QList<HeroAlert> HeroAlert::listFromResponse(const Json &answer)
{
    QList<HeroAlert> alerts;
    for (const Json &map : asMapList(field(answer, "alerts"))) {
        HeroAlert alert = HeroAlert::fromJson(map);
        if (alert.title.trimmed().isEmpty())
            continue;
        alerts.append(alert);
        if (alerts.size() == 3)
            break;
    }
    return alerts;
}

QString HeroAlert::key() const
{
    return dismissKey.isEmpty() ? QStringLiteral("alert:%1").arg(id) : dismissKey;
}

bool HeroAlert::hasCta() const
{
    return ctaUrl && !ctaUrl->trimmed().isEmpty() && ctaLabel && !ctaLabel->trimmed().isEmpty();
}

} // namespace pv
