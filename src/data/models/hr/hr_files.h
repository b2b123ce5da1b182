#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace pv {

// The in-memory file of every HR download.
class HrFile
{
public:
    // Without a MIME type, the type is sniffed from the first bytes.
    HrFile(QByteArray bytes, QString name, std::optional<QString> mime = std::nullopt);
    HrFile(const std::vector<unsigned char> &bytes, QString name,
           std::optional<QString> mime = std::nullopt);

    const QByteArray &bytes() const { return _bytes; }
    const QString &name() const { return _name; }
    const QString &mime() const { return _mime; }

    bool isPdf() const;
    bool isImage() const;
    QString dataUrl() const;

    static QString sniffMime(const QByteArray &bytes);

private:
    QByteArray _bytes;
    QString _name;
    QString _mime;
};

// One document of an employee's file.
struct HrEmployeeDocument
{
    qint64 id = 0;
    QString type = QStringLiteral("other");
    std::optional<QString> typeLabel;
    QString title;
    QString fileName;
    std::optional<QString> mime;
    qint64 size = 0;
    std::optional<QDateTime> validFrom;
    std::optional<QDateTime> validTo;
    bool expired = false;
    bool sharedWithEmployee = true;
    std::optional<QString> notes;

    static HrEmployeeDocument fromJson(const Json &json);

    bool isImage() const;
    bool isPdf() const;

    // The text fields of a document upload (form fields) and update (body).
    static Json meta(const QString &type, const QString &title,
                     const std::optional<QDate> &validFrom, const std::optional<QDate> &validTo,
                     bool sharedWithEmployee, const std::optional<QString> &notes);
};

struct HrOption
{
    QString value;
    QString label;
};

struct HrDocumentsPage
{
    QList<HrEmployeeDocument> items;
    QList<HrOption> types;

    static HrDocumentsPage fromJson(const Json &json);
};

} // namespace pv
