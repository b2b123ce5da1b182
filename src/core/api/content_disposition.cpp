#include "core/api/content_disposition.h"

#include <QRegularExpression>
#include <QUrl>

namespace pv {

std::optional<QString> contentDispositionFileName(const QByteArray &header)
{
    static const QRegularExpression pattern(QStringLiteral("filename\\*?=(?:UTF-8'')?[\"']?([^\"';\\n]+)"));
    const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(header));
    if (!match.hasMatch())
        return std::nullopt;
    const QString raw = match.captured(1).trimmed();
    return QUrl::fromPercentEncoding(raw.toUtf8());
}

} // namespace pv
