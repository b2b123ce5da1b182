#include "data/models/pos/store_location.h"

#include "core/json/json_helpers.h"

#include <QStringList>

namespace pv {

StoreLocation StoreLocation::fromJson(const Json &json)
{
    StoreLocation s;
    s.id = asInt(field(json, "id"));
    s.name = asText(field(json, "name"));
    s.code = asTextOrNull(field(json, "code"));
    s.address = asTextOrNull(field(json, "address"));
    s.postalCode = asTextOrNull(field(json, "postal_code"));
    s.city = asTextOrNull(field(json, "city"));
    s.phone = asTextOrNull(field(json, "phone"));
    s.email = asTextOrNull(field(json, "email"));
    s.isActive = asBool(field(json, "is_active"), true);
    s.isDefault = asBool(field(json, "is_default"));
    s.invoicePrefix = asTextOrNull(field(json, "invoice_prefix"));
    s.receiptPrefix = asTextOrNull(field(json, "receipt_prefix"));
    s.bankAccountId = asIntOrNull(field(json, "bank_account_id"));
    s.receiptHeader = asTextOrNull(field(json, "receipt_header"));
    s.receiptFooter = asTextOrNull(field(json, "receipt_footer"));
    s.receiptExtraText = asTextOrNull(field(json, "receipt_extra_text"));
    s.receiptShowVat = asBool(field(json, "receipt_show_vat"));
    s.receiptShowAddress = asBool(field(json, "receipt_show_address"));
    s.receiptShowPhone = asBool(field(json, "receipt_show_phone"));
    s.receiptShowEmail = asBool(field(json, "receipt_show_email"));
    s.receiptShowWebsite = asBool(field(json, "receipt_show_website"));
    s.receiptQrEnabled = asBool(field(json, "receipt_qr_enabled"));
    s.receiptQrUrl = asTextOrNull(field(json, "receipt_qr_url"));
    s.receiptQrLabel = asTextOrNull(field(json, "receipt_qr_label"));
    return s;
}

QString StoreLocation::addressLine() const
{
    if (!address || address->isEmpty())
        return {};
    QStringList place;
    if (postalCode && !postalCode->isEmpty())
        place.append(*postalCode);
    if (city && !city->isEmpty())
        place.append(*city);
    return (*address + QStringLiteral(", ") + place.join(QLatin1Char(' '))).trimmed();
}

StoreLocationList StoreLocationList::fromAnswer(const Json &answer)
{
    StoreLocationList l;
    l.locations = mapList(firstOf(answer, {"locations", "data"}), &StoreLocation::fromJson);
    l.invoiceMode = asText(field(answer, "invoice_mode"), QStringLiteral("continuous"));
    return l;
}

QList<StoreLocation> StoreLocationList::active() const
{
    QList<StoreLocation> out;
    for (const StoreLocation &s : locations) {
        if (s.isActive)
            out.append(s);
    }
    return out;
}

} // namespace pv
