#pragma once

#include "core/json.h"

#include <QList>
#include <QString>
#include <optional>

namespace pv {

// An alert banner shown above the dashboard.
struct HeroAlert
{
    qint64 id = 0;
    QString title;
    QString text;
    std::optional<QString> code; // trimmed; none when blank
    std::optional<QString> ctaLabel;
    std::optional<QString> ctaUrl;
    bool ctaExternal = false;
    QString icon;
    QString tone = QStringLiteral("amber"); // amber, violet, indigo, emerald, sky or red
    bool dismissable = false;
    QString dismissKey;

    static HeroAlert fromJson(const Json &json);
    // At most the first three alerts of "alerts" that have a title.
    static QList<HeroAlert> listFromResponse(const Json &answer);

    // The key under which the user dismisses the alert.
    QString key() const;
    bool hasCta() const;
};

} // namespace pv
