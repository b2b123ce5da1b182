#include "features/vcard/vcard_records.h"

#include "core/json/json_helpers.h"

#include <QRegularExpression>

namespace pv::vcard {

namespace {
std::optional<QString> optionalText(const Json &map, const char *key)
{
    std::optional<QString> text = asTextOrNull(field(map, key));
    if (text && text->isEmpty())
        return std::nullopt;
    return text;
}
QString textOrDefault(const Json &map, const char *key, const QString &fallback)
{
    return optionalText(map, key).value_or(fallback);
}
} // namespace

VcardShop VcardShop::fromJson(const Json &json)
{
    VcardShop shop;
    shop.id = asIntOrNull(field(json, "id"));
    shop.name = asText(field(json, "name"));
    shop.logoUrl = optionalText(json, "logo_url");
    shop.iconUrl = optionalText(json, "icon_url");
    shop.addressFull = optionalText(json, "address_full");
    shop.website = optionalText(json, "website");
    shop.vatNumber = optionalText(json, "vat_number");
    return shop;
}

UserVcard UserVcard::fromJson(const Json &json)
{
    UserVcard card;
    const Json user = asMap(field(json, "user"));
    const Json settings = asMap(field(json, "settings"));
    card.token = asText(field(json, "token"));
    card.cardUrl = asText(field(json, "card_url"));
    card.qrData = textOrDefault(json, "qr_data", card.cardUrl);
    card.vcfUrl = asText(field(json, "vcf_url"));
    card.vcfFilename = textOrDefault(json, "vcf_filename", QStringLiteral("contact.vcf"));
    card.walletUrl = asTextOrNull(field(json, "wallet_url"));
    card.fullName = asText(field(user, "full_name"));
    card.initials = textOrDefault(user, "initials", QStringLiteral("?"));
    card.headline = asText(field(user, "headline"));
    card.photoUrl = optionalText(user, "photo_url");
    if (field(json, "shop").is_object())
        card.shop = VcardShop::fromJson(field(json, "shop"));
    card.primary = textOrDefault(settings, "primary", QStringLiteral("#3A0F65"));
    card.secondary = textOrDefault(settings, "secondary", QStringLiteral("#6366F1"));
    return card;
}

QColor vcardHex(const QString &text, QColor fallback)
{
    QString hex = text;
    const qsizetype hash = hex.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        hex.remove(hash, 1);
    if (hex.size() != 6)
        return fallback;
    bool ok = false;
    const uint value = hex.toUInt(&ok, 16);
    return ok ? QColor::fromRgb(0xFF000000u | value) : fallback;
}

QString withoutScheme(const QString &address)
{
    for (const QLatin1String scheme : {QLatin1String("https://"), QLatin1String("http://")}) {
        if (address.startsWith(scheme))
            return address.mid(scheme.size());
    }
    return address;
}

QString plainFileName(const QString &name, const QString &extension, const QString &fallback)
{
    // Only the last path part counts, from letters, digits, "-", "_" and ".".
    const QString last = name.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    QString kept;
    for (const QChar c : last) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('_')
            || c == QLatin1Char('.'))
            kept.append(c);
    }
    while (kept.startsWith(QLatin1Char('.')))
        kept.remove(0, 1);
    if (kept.endsWith(extension, Qt::CaseInsensitive))
        kept.chop(extension.size());
    else if (const qsizetype dot = kept.lastIndexOf(QLatin1Char('.')); dot >= 0)
        kept.truncate(dot);
    while (kept.endsWith(QLatin1Char('.')))
        kept.chop(1);
    kept = kept.left(100);
    return kept.isEmpty() ? fallback : kept + extension;
}

} // namespace pv::vcard
