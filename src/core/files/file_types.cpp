#include "core/files/file_types.h"

#include <array>

namespace pv {

namespace {

struct FileType
{
    const char *extension;
    const char *mime;
    const char *uti;
};

constexpr std::array<FileType, 17> kTypes = {{
    {"pdf", "application/pdf", "com.adobe.pdf"},
    {"jpg", "image/jpeg", "public.jpeg"},
    {"jpeg", "image/jpeg", "public.jpeg"},
    {"png", "image/png", "public.png"},
    {"gif", "image/gif", "com.compuserve.gif"},
    {"webp", "image/webp", "org.webmproject.webp"},
    {"heic", "image/heic", "public.heic"},
    {"heif", "image/heif", "public.heif"},
    {"svg", "image/svg+xml", "public.svg-image"},
    {"xml", "application/xml", "public.xml"},
    {"csv", "text/csv", "public.comma-separated-values-text"},
    {"txt", "text/plain", "public.plain-text"},
    {"xls", "application/vnd.ms-excel", "com.microsoft.excel.xls"},
    {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
     "org.openxmlformats.spreadsheetml.sheet"},
    {"doc", "application/msword", "com.microsoft.word.doc"},
    {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
     "org.openxmlformats.wordprocessingml.document"},
    {"zip", "application/zip", "public.zip-archive"},
}};

QString normalised(const QString &extension)
{
    QString e = extension.toLower();
    const qsizetype dot = e.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        e.remove(dot, 1);
    return e;
}

const FileType *find(const QString &extension)
{
    for (const FileType &type : kTypes)
        if (extension == QLatin1String(type.extension))
            return &type;
    return nullptr;
}

bool hasExactly(const QStringList &extensions, const char *wanted)
{
    for (const QString &e : extensions)
        if (e.toLower() == QLatin1String(wanted))
            return true;
    return false;
}

void addOnce(QStringList &list, const QString &value)
{
    if (!list.contains(value))
        list.append(value);
}

} // namespace

QStringList pvMimesFor(const QStringList &extensions)
{
    QStringList mimes;
    for (const QString &e : extensions)
        if (const FileType *type = find(normalised(e)))
            addOnce(mimes, QString::fromLatin1(type->mime));
    if (hasExactly(extensions, "xml"))
        addOnce(mimes, QStringLiteral("text/xml"));
    if (hasExactly(extensions, "zip"))
        addOnce(mimes, QStringLiteral("application/x-zip-compressed"));
    return mimes;
}

QStringList pvUtisFor(const QStringList &extensions)
{
    QStringList utis;
    for (const QString &e : extensions) {
        const FileType *type = find(normalised(e));
        addOnce(utis, type ? QString::fromLatin1(type->uti) : QStringLiteral("public.data"));
    }
    if (hasExactly(extensions, "xml"))
        addOnce(utis, QStringLiteral("public.text"));
    return utis;
}

PvTypeGroup pvTypeGroup(const QStringList &extensions, const QString &label)
{
    return {label, extensions, pvMimesFor(extensions), pvUtisFor(extensions)};
}

} // namespace pv
