#include "features/common/tags/tag_kit.h"

#include "core/i18n/pv_i18n.h"
#include "core/links/web_addresses.h"
#include "theme/pv_tag_palette.h"
#include "ui/components/fa_icons.h"

#include <QSet>

namespace pv::tags {

QString nextTagColor(const QList<Tag> &tags)
{
    QSet<int> used;
    for (const Tag &tag : tags)
        used.insert(tagColorIndex(tag.color));
    for (int i = 0; i < int(kTagPalette.size()); ++i) {
        if (!used.contains(i))
            return kTagPalette[std::size_t(i)].hexText();
    }
    return QStringLiteral("#007AFF");
}

QString webHost()
{
    const QString host = WebAddresses::webBase().host();
    return host.isEmpty() ? QStringLiteral("app.pelvaro.be") : host;
}

QString tagsSoonHint() { return pv::tr(QStringLiteral("Sur {host}"), {{QStringLiteral("host"), webHost()}}); }

QString tagsPickerNotice()
{
    return pv::tr(QStringLiteral("Les tags se gèrent sur {host}."), {{QStringLiteral("host"), webHost()}});
}

QString tagsBannerTitle() { return pv::tr(QStringLiteral("Tags gérés sur {host}"), {{QStringLiteral("host"), webHost()}}); }

QString tagsBannerMessage()
{
    return pv::tr(QStringLiteral("La gestion des tags arrive dans l'application. Vous pourrez créer des tags colorés, les associer à vos documents, produits, clients, fournisseurs et fichiers importés (OCR), puis retrouver ces éléments depuis les filtres et la recherche globale."));
}

QString tagsFormBannerMessage()
{
    return pv::tr(QStringLiteral("L'enregistrement des tags n'est pas encore disponible dans l'application."));
}

QString taggableLabel(TaggableType type)
{
    switch (type) {
    case TaggableType::document:
        return pv::tr(QStringLiteral("Documents"));
    case TaggableType::product:
        return pv::tr(QStringLiteral("Produits"));
    case TaggableType::customer:
        return pv::tr(QStringLiteral("Clients"));
    case TaggableType::supplier:
        return pv::tr(QStringLiteral("Fournisseurs"));
    case TaggableType::cloudFile:
        return pv::tr(QStringLiteral("Fichiers importés"));
    }
    return {};
}

QColor taggableColor(TaggableType type)
{
    switch (type) {
    case TaggableType::document:
        return QColor::fromRgba(0xFFA855F7);
    case TaggableType::product:
        return QColor::fromRgba(0xFF3B82F6);
    case TaggableType::customer:
        return QColor::fromRgba(0xFF22C55E);
    case TaggableType::supplier:
        return QColor::fromRgba(0xFFF97316);
    case TaggableType::cloudFile:
        return QColor::fromRgba(0xFF06B6D4);
    }
    return {};
}

PvIconData taggableIcon(TaggableType type)
{
    const auto named = [](const char *name, const char *style) {
        return FaIcons::byName(QLatin1String(name), QLatin1String(style)).value_or(FaIcons::kDefault);
    };
    switch (type) {
    case TaggableType::document:
        return named("file-lines", "regular");
    case TaggableType::product:
        return named("bag-shopping", "solid");
    case TaggableType::customer:
        return named("user", "regular");
    case TaggableType::supplier:
        return named("truck", "solid");
    case TaggableType::cloudFile:
        return named("cloud-arrow-up", "solid");
    }
    return FaIcons::kDefault;
}

PvIconData tagIcon() { return FaIcons::byName(QStringLiteral("tags")).value_or(FaIcons::kDefault); }

} // namespace pv::tags
