#pragma once

#include "ui/components/icon.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <utility>

class QWidget;

namespace pv::api_keys {

// The fixed short prefix with which the server begins every public API key.
inline constexpr char kApiKeyPrefix[] = "pvk_";
// Title and tooltip wherever key management cannot be used.
inline constexpr char kApiKeysUnavailable[] = "Gestion des clés API indisponible pour le moment";

// The public API's root ("https://host/api/v1", no trailing slash) and its
// host's root address, from the public API host setting.
QString apiBaseUrl();
QString apiHostUrl();

// Vocabulary of the keys' permissions: the resources a key can be granted
// and the HTTP methods. Unknown keys and methods show themselves.
QString apiResourceLabel(const QString &resource);
PvIconData apiResourceIcon(const QString &resource);
QString apiMethodLabel(const QString &method);
// The method's text colour and tint in the theme of `context` (exact,
// upper-case names; others in the theme's muted grey).
std::pair<QColor, QColor> apiMethodColors(const QWidget *context, const QString &method);
QString apiMethodNote();
// The four example requests of the reference card.
const QStringList &apiExampleRequests();

// Puts `text` on the clipboard and, while `context` is alive, confirms with a
// success toast ("Copié !" unless a message is given).
void apiCopy(QWidget *context, const QString &text, const QString &message = {});

} // namespace pv::api_keys
