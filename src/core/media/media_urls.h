#pragma once

#include "core/json.h"

#include <QString>
#include <functional>
#include <optional>

namespace pv {

// Where the server's images and files live. The web server address is the
// mobile API root without its "/api/mobile"; the two avatar services are the
// ones whose placeholder pictures are not worth showing.
struct MediaSettings
{
    QString webServer = QStringLiteral("https://app.pelvaro.be");
    QString initialsAvatarHost = QStringLiteral("ui-avatars.com");
    QString avatarServicePath = QStringLiteral("gravatar.com/avatar");

    static MediaSettings &instance();
    // The web server address of an API root ("https://x/api/mobile" -> "https://x").
    static QString webServerOfApiBase(const QString &apiBase);
};

// Whether a value is already a full address ("http://", "data:", ...),
// ignoring leading white space.
bool hasMediaScheme(const QString &value);

// Path of a stored file on the web server: public folders stay, uploads go
// under "storage/".
QString mediaPath(const QString &value);
QString absoluteMediaUrl(const QString &value);
QString resolveMediaUrl(const QString &value);

// Public storage address of a stored file.
QString pvPublicStorageUrl(const QString &value);

// Avatar address of a user record, skipping placeholder pictures.
std::optional<QString> pvUserAvatarUrl(const Json *user);

// Resolver of image paths that screens use; the start-up installs
// resolveMediaUrl.
class ImageUrls
{
public:
    using Resolver = std::function<QString(const QString &)>;
    static void setResolver(Resolver resolver);
    static std::optional<QString> resolve(const std::optional<QString> &path);
};

} // namespace pv
