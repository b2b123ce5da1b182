#include "data/repositories/legal_records.h"

#include "core/json/json_bounds.h"
#include "core/json/json_helpers.h"

#include <QRegularExpression>

namespace pv {

namespace {

Json orNull(const std::optional<QString> &value)
{
    return value ? Json(value->toStdString()) : Json();
}

QString isoUtc(const QDateTime &at)
{
    return at.toUTC().toString(Qt::ISODateWithMs);
}

} // namespace

QString LegalDocument::pick(const Json &value, const QString &locale)
{
    if (!value.is_object())
        return asText(value);
    const Json *chosen = &field(value, locale.toStdString());
    if (chosen->is_null())
        chosen = &field(value, "fr");
    if (chosen->is_null())
        return value.empty() ? QString() : asText(value.begin().value());
    return asText(*chosen);
}

LegalDocument LegalDocument::fromJson(const Json &map, const QString &locale)
{
    LegalDocument doc;
    doc.type = asText(field(map, "type"));
    doc.locale = locale;
    doc.title = pick(field(map, "title"), locale);
    doc.content = pick(field(map, "content"), locale);
    doc.updatedAt = asDateTime(field(map, "updated_at"));
    doc.fromServer = true;
    return doc;
}

LegalDocument LegalDocument::fromSnapshot(const QString &kind, const QString &locale, const QString &text)
{
    // Single line, case-sensitive, as the built-in copies are written.
    static const QRegularExpression header(
        QStringLiteral("^\\s*<!--\\s*pv-legal\\s+(\\{.*?\\})\\s*-->\\s*"));
    Json meta = Json::object();
    QString content = text;
    const QRegularExpressionMatch match = header.match(text);
    if (match.hasMatch()) {
        const Json parsed = parseOutsideJson(match.captured(1).toStdString()).value_or(Json());
        if (parsed.is_object())
            meta = parsed;
        content = text.mid(match.capturedEnd(0));
    }
    LegalDocument doc;
    doc.type = kind;
    doc.locale = locale;
    doc.title = asText(field(meta, "title"));
    doc.content = content;
    doc.updatedAt = asDateTime(field(meta, "updated_at"));
    doc.fromServer = false;
    return doc;
}

LegalTermsVersion LegalTermsVersion::of(const std::optional<QDateTime> &date)
{
    LegalTermsVersion version;
    if (date && date->isValid()) {
        version.value = isoUtc(*date);
        version.date = date;
    }
    return version;
}

LegalAcceptance LegalAcceptance::fromJson(const Json &map)
{
    LegalAcceptance a;
    a.userId = asInt(field(map, "user_id"));
    a.shopId = asIntOrNull(field(map, "shop_id"));
    a.version = asText(field(map, "version"));
    a.versionDate = asDateTime(field(map, "version_date"));
    a.acceptedAt = asDateTime(field(map, "accepted_at")).value_or(QDateTime::fromMSecsSinceEpoch(0).toLocalTime());
    a.fullName = asText(field(map, "full_name"));
    a.signaturePngBase64 = asTextOrNull(field(map, "signature_png_base64"));
    a.locale = asText(field(map, "locale"), QStringLiteral("fr"));
    a.userAgent = asTextOrNull(field(map, "user_agent"));
    const Json &pending = field(map, "pending_sync");
    a.pendingSync = !(pending.is_boolean() && !pending.get<bool>());
    a.signedCopyUrl = asTextOrNull(field(map, "signed_copy_url"));
    return a;
}

Json LegalAcceptance::toJson() const
{
    Json json = Json::object();
    json["user_id"] = userId;
    json["shop_id"] = shopId ? Json(*shopId) : Json();
    json["version"] = version.toStdString();
    json["version_date"] = versionDate ? Json(isoUtc(*versionDate).toStdString()) : Json();
    json["accepted_at"] = isoUtc(acceptedAt).toStdString();
    json["full_name"] = fullName.toStdString();
    json["signature_png_base64"] = orNull(signaturePngBase64);
    json["locale"] = locale.toStdString();
    json["user_agent"] = orNull(userAgent);
    json["pending_sync"] = pendingSync;
    json["signed_copy_url"] = orNull(signedCopyUrl);
    return json;
}

LegalAcceptance LegalAcceptance::copyWith(bool pending, std::optional<QString> signedCopy) const
{
    LegalAcceptance copy = *this;
    copy.pendingSync = pending;
    if (signedCopy)
        copy.signedCopyUrl = std::move(signedCopy);
    return copy;
}

bool LegalTermsStatus::isAwaiting(const LegalAcceptance &acceptance, const LegalTermsVersion &version)
{
    if (!acceptance.pendingSync)
        return false;
    if (acceptance.versionDate && version.date)
        return acceptance.versionDate->toMSecsSinceEpoch() == version.date->toMSecsSinceEpoch();
    return acceptance.version == version.value;
}

} // namespace pv
