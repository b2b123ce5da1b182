#include "core/files/safe_file_name.h"

#include <QDir>

namespace pv {

namespace {

bool reserved(QChar c)
{
    static const QString kReserved = QStringLiteral("<>:\"/\\|?*");
    return c.unicode() < 0x20 || c.unicode() == 0x7F || kReserved.contains(c)
           || c.category() == QChar::Other_Format; // bidi overrides hide the real extension
}

} // namespace

QString safeFileName(const QString &name, const QString &fallback, int maxLength)
{
    // Only the last component of any path, whichever separator it uses.
    QString base = name;
    const qsizetype cut = std::max(base.lastIndexOf(QLatin1Char('/')), base.lastIndexOf(QLatin1Char('\\')));
    if (cut >= 0)
        base = base.mid(cut + 1);

    QString cleaned;
    cleaned.reserve(base.size());
    for (const QChar c : base)
        cleaned.append(reserved(c) ? QLatin1Char('_') : c);
    cleaned = cleaned.trimmed();
    while (cleaned.startsWith(QLatin1Char('.')))
        cleaned.remove(0, 1);
    while (cleaned.endsWith(QLatin1Char('.')) || cleaned.endsWith(QLatin1Char(' ')))
        cleaned.chop(1);

    if (cleaned.size() > maxLength) {
        const qsizetype dot = cleaned.lastIndexOf(QLatin1Char('.'));
        const QString extension = dot > 0 && cleaned.size() - dot <= 10 ? cleaned.mid(dot) : QString();
        cleaned = cleaned.left(maxLength - extension.size()).trimmed() + extension;
    }
    if (cleaned.isEmpty() || cleaned.count(QLatin1Char('_')) == cleaned.size())
        return fallback;
    return cleaned;
}

QString safeFilePath(const QString &folder, const QString &name, const QString &fallback)
{
    return QDir(folder).filePath(safeFileName(name, fallback));
}

} // namespace pv
