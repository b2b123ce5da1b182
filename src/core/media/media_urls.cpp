#include "core/media/media_urls.h"

#include "core/json/json_helpers.h"

#include <QRegularExpression>
#include <array>

namespace pv {

namespace {

const std::array<const char *, 6> kSchemes = {"http://", "https://", "data:", "blob:", "file:", "asset:"};
const std::array<const char *, 4> kStoragePrefixes = {"images/accounts/", "images/enterprises/",
                                                      "images/enterprise_counters/", "images/blog/"};
const std::array<const char *, 11> kPublicPrefixes = {"images/", "storage/", "img/",       "assets/",
                                                      "build/",  "vendor/",  "css/",       "js/",
                                                      "fonts/",  "documents/", "_pdf/"};

template<std::size_t N>
bool startsWithAny(const QString &text, const std::array<const char *, N> &prefixes)
{
    for (const char *prefix : prefixes)
        if (text.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

QString trimLeading(const QString &value)
{
    qsizetype i = 0;
    while (i < value.size() && value[i].isSpace())
        ++i;
    return value.mid(i);
}

ImageUrls::Resolver &installedResolver()
{
    static ImageUrls::Resolver resolver;
    return resolver;
}

} // namespace

MediaSettings &MediaSettings::instance()
{
    static MediaSettings settings;
    return settings;
}

QString MediaSettings::webServerOfApiBase(const QString &apiBase)
{
    QString base = apiBase;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (base.endsWith(QLatin1String("/api/mobile")))
        base.chop(qsizetype(qstrlen("/api/mobile")));
    return base;
}

bool hasMediaScheme(const QString &value) { return startsWithAny(trimLeading(value), kSchemes); }

QString mediaPath(const QString &value)
{
    QString path = value.trimmed();
    if (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    static const QRegularExpression slashes(QStringLiteral("/{2,}"));
    path.replace(slashes, QStringLiteral("/"));
    if (startsWithAny(path, kStoragePrefixes))
        return QStringLiteral("storage/") + path;
    if (startsWithAny(path, kPublicPrefixes) || !path.contains(QLatin1Char('/')))
        return path;
    return QStringLiteral("storage/") + path;
}

QString absoluteMediaUrl(const QString &value)
{
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty() || hasMediaScheme(trimmed))
        return trimmed;
    return MediaSettings::instance().webServer + QLatin1Char('/') + mediaPath(trimmed);
}

QString resolveMediaUrl(const QString &value)
{
    return hasMediaScheme(value) ? value : absoluteMediaUrl(value);
}

QString pvPublicStorageUrl(const QString &value)
{
    QString v = value.trimmed();
    if (v.startsWith(QLatin1String("http://")) || v.startsWith(QLatin1String("https://"))
        || v.startsWith(QLatin1String("data:")))
        return v;
    if (v.startsWith(QLatin1Char('/')))
        v.remove(0, 1);
    if (!v.startsWith(QLatin1String("storage/")))
        v.prepend(QStringLiteral("storage/"));
    return MediaSettings::instance().webServer + QLatin1Char('/') + v;
}

std::optional<QString> pvUserAvatarUrl(const Json *user)
{
    if (!user || !user->is_object())
        return std::nullopt;
    const auto &settings = MediaSettings::instance();
    for (const char *key : {"profile_image", "avatar_url", "avatar", "profile_photo_url"}) {
        const auto found = user->find(key);
        const QString value = found == user->end() ? QString() : asText(*found).trimmed();
        if (value.isEmpty() || value == QLatin1String("null"))
            continue;
        if (!settings.initialsAvatarHost.isEmpty() && value.contains(settings.initialsAvatarHost))
            continue;
        if (!settings.avatarServicePath.isEmpty() && value.contains(settings.avatarServicePath)
            && value.contains(QLatin1String("d=mp")))
            continue;
        return pvPublicStorageUrl(value);
    }
    return std::nullopt;
}

void ImageUrls::setResolver(Resolver resolver) { installedResolver() = std::move(resolver); }

std::optional<QString> ImageUrls::resolve(const std::optional<QString> &path)
{
    if (!path || path->isEmpty())
        return std::nullopt;
    const auto &resolver = installedResolver();
    return resolver ? resolver(*path) : *path;
}

} // namespace pv
