#include "data/models/hr/hr_files.h"

#include "core/json/json_helpers.h"
#include "data/models/json_writers.h"

#include <initializer_list>

namespace pv {

namespace {

bool matchesAt(const QByteArray &data, qsizetype offset, std::initializer_list<unsigned char> signature)
{
    if (data.size() < offset + qsizetype(signature.size()))
        return false;
    qsizetype i = offset;
    for (unsigned char byte : signature) {
        if (static_cast<unsigned char>(data.at(i++)) != byte)
            return false;
    }
    return true;
}

} // namespace

HrFile::HrFile(QByteArray bytes, QString name, std::optional<QString> mime)
    : _bytes(std::move(bytes)), _name(std::move(name))
{
    _mime = mime ? *mime : sniffMime(_bytes);
}

HrFile::HrFile(const std::vector<unsigned char> &bytes, QString name, std::optional<QString> mime)
    : HrFile(QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())),
             std::move(name), std::move(mime))
{
}

bool HrFile::isPdf() const
{
    return _mime == QStringLiteral("application/pdf");
}

bool HrFile::isImage() const
{
    return _mime.startsWith(QStringLiteral("image/"));
}

QString HrFile::dataUrl() const
{
    return QStringLiteral("data:") + _mime + QStringLiteral(";base64,")
        + QString::fromLatin1(_bytes.toBase64());
}

QString HrFile::sniffMime(const QByteArray &bytes)
{
    if (matchesAt(bytes, 0, {0x25, 0x50, 0x44, 0x46}))
        return QStringLiteral("application/pdf");
    if (matchesAt(bytes, 0, {0xFF, 0xD8, 0xFF}))
        return QStringLiteral("image/jpeg");
    if (matchesAt(bytes, 0, {0x89, 0x50, 0x4E, 0x47}))
        return QStringLiteral("image/png");
    if (matchesAt(bytes, 0, {0x52, 0x49, 0x46, 0x46}) && matchesAt(bytes, 8, {0x57, 0x45, 0x42, 0x50}))
        return QStringLiteral("image/webp");
    return QStringLiteral("application/octet-stream");
}

HrEmployeeDocument HrEmployeeDocument::fromJson(const Json &json)
{
    HrEmployeeDocument d;
    d.id = asInt(field(json, "id"));
    d.type = asText(field(json, "type"), QStringLiteral("other"));
    d.typeLabel = asTextOrNull(field(json, "type_label"));
    d.title = asText(field(json, "title"));
    d.fileName = asText(field(json, "file_name"));
    d.mime = asTextOrNull(field(json, "mime"));
    d.size = asInt(field(json, "size"));
    d.validFrom = asDateTime(field(json, "valid_from"));
    d.validTo = asDateTime(field(json, "valid_to"));
    d.expired = asBool(field(json, "expired"));
    d.sharedWithEmployee = asBool(field(json, "shared_with_employee"), true);
    d.notes = asTextOrNull(field(json, "notes"));
    return d;
}

bool HrEmployeeDocument::isImage() const
{
    return mime.value_or(QString()).startsWith(QStringLiteral("image/"));
}

bool HrEmployeeDocument::isPdf() const
{
    return mime.value_or(QString()) == QStringLiteral("application/pdf");
}

Json HrEmployeeDocument::meta(const QString &type, const QString &title,
                              const std::optional<QDate> &validFrom,
                              const std::optional<QDate> &validTo, bool sharedWithEmployee,
                              const std::optional<QString> &notes)
{
    Json m = Json::object();
    if (!type.isEmpty())
        m["type"] = jsonText(type);
    if (const QString t = title.trimmed(); !t.isEmpty())
        m["title"] = jsonText(t);
    if (validFrom)
        m["valid_from"] = jsonText(apiDate(*validFrom));
    if (validTo)
        m["valid_to"] = jsonText(apiDate(*validTo));
    m["shared_with_employee"] = sharedWithEmployee ? "1" : "0";
    if (const QString n = notes.value_or(QString()).trimmed(); !n.isEmpty())
        m["notes"] = jsonText(n);
    return m;
}

HrDocumentsPage HrDocumentsPage::fromJson(const Json &json)
{
    HrDocumentsPage p;
    p.items = mapList(field(json, "items"), HrEmployeeDocument::fromJson);
    p.types = mapList(field(json, "types"), [](const Json &type) {
        return HrOption{asText(field(type, "value")), asText(field(type, "label"))};
    });
    return p;
}

} // namespace pv
