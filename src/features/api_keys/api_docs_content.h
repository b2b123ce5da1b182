#pragma once

#include "ui/components/icon.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

namespace pv::api_keys {

// The fixed content of the public API documentation card, kept apart from
// its widgets so that every text and path can be checked on its own.

struct ApiEndpoint
{
    QString method; // "GET", "POST" or "PUT"
    QString path;   // placeholders in braces
    QString description;
};

struct ApiResourceGroup
{
    QString title;
    PvIconData icon;
    QColor color;
    QList<ApiEndpoint> endpoints;
    std::optional<QString> badge;
    std::optional<QString> resource; // the permission resource guarding the group
    std::optional<QString> emptyNote;
};

struct ApiErrorRow
{
    QString code;
    QString name;
    QString description;
};

inline constexpr int kApiPageSize = 25;
inline constexpr int kApiMaxPageSize = 100;
inline constexpr int kApiBearerLimit = 2000;
inline constexpr int kApiKeyHeaderLimit = 60;

// The seven endpoint groups and the six error rows, translated now.
QList<ApiResourceGroup> apiDocGroups();
QList<ApiErrorRow> apiDocErrors();
// The text shown for a group without badge or resource.
QString apiAnyValidKeyBadge();

// The key the examples show: the sample key when it is given and not empty,
// else the placeholder made of the key prefix and "votre_cle_api".
QString apiDocKey(const std::optional<QString> &sampleKey);
bool apiDocUsesPlaceholder(const std::optional<QString> &sampleKey);
// The three curl examples (GET, key header, POST) for a key and a base URL.
struct ApiCurlExamples
{
    QString get;
    QString keyHeader;
    QString post;
};
ApiCurlExamples apiCurlExamples(const QString &key, const QString &base);
// The sample answers A to F of the documentation (D names the base URL).
QString apiSampleAnswer(char which, const QString &base);
// The tip under the examples: replace the placeholder, or the sample key is a masked form.
QString apiKeyTip(const std::optional<QString> &sampleKey);
// The tip about the old address form, which redirects and does not work.
QString apiBaseTip(const QString &base, const QString &host);

} // namespace pv::api_keys
