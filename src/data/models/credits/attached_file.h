#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace pv {

// A file attached to a finance record (a credit, an instalment).
struct AttachedFile
{
    qint64 id = 0;
    QString name;
    std::optional<QString> url;
    std::optional<qint64> size;
    std::optional<QString> sizeFormatted;
    std::optional<QString> fileExtension;
    std::optional<QString> mime;
    std::optional<qint64> year;
    std::optional<QDateTime> createdAt;

    static AttachedFile fromJson(const Json &json);
    Json toJson() const;

    bool isImage() const;
    bool isPdf() const;

private:
    QString extension() const;
};

} // namespace pv
