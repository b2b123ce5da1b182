#include "features/offline/offline_texts.h"

#include "core/formats/locale_numbers.h"
#include "core/i18n/pv_i18n.h"
#include "offline/sync/offline_entity.h"

#include <algorithm>
#include <cmath>

namespace pv::offline {

namespace {

LocaleNumbers numbers()
{
    return LocaleNumbers::of(PvI18n::instance().intlLocale());
}

QString grouped(qint64 value)
{
    QString group = numbers().group;
    group.replace(QChar(0x202F), QChar(0x00A0));
    const QString digits = groupDigits(QString::number(value < 0 ? -value : value), group);
    return value < 0 ? QStringLiteral("-") + digits : digits;
}

} // namespace

QString countText(qint64 count)
{
    return grouped(count);
}

QString megabytesText(qint64 bytes)
{
    const double mb = double(bytes) / 1048576.0;
    QString number;
    if (mb >= 10) {
        number = grouped(qint64(std::llround(mb)));
    } else {
        // One decimal, rounded half away from zero like the pattern "#,##0.0".
        const qint64 tenths = std::llround(mb * 10);
        number = grouped(tenths / 10) + numbers().decimal + QString::number(tenths % 10);
    }
    return number + QLatin1Char(' ') + pv::tr("Mo");
}

QString dateTimeText(const std::optional<QDateTime> &at)
{
    if (!at || !at->isValid())
        return pv::tr("jamais");
    return at->toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString dayAtText(const QDateTime &at)
{
    const QDateTime local = at.toLocalTime();
    return pv::tr("le {day} à {time}", {{QStringLiteral("day"), local.toString(QStringLiteral("dd/MM"))},
                                         {QStringLiteral("time"), local.toString(QStringLiteral("HH:mm"))}});
}

QString ageText(const QDateTime &at, const QDateTime &now)
{
    const qint64 seconds = std::max<qint64>(0, at.secsTo(now));
    if (seconds < 60)
        return pv::tr("à l'instant");
    if (seconds < 3600)
        return pv::tr("il y a {n} min", {{QStringLiteral("n"), seconds / 60}});
    if (seconds < 24 * 3600)
        return pv::tr("il y a {n} h", {{QStringLiteral("n"), seconds / 3600}});
    return pv::tr("il y a {n} j", {{QStringLiteral("n"), seconds / (24 * 3600)}});
}

QString timeWithAge(const QDateTime &at, const QDateTime &now)
{
    const QDateTime local = at.toLocalTime();
    const bool today = local.date() == now.toLocalTime().date();
    const QString when = local.toString(today ? QStringLiteral("HH:mm") : QStringLiteral("dd/MM/yyyy HH:mm"));
    return when + QStringLiteral(" (") + ageText(at, now) + QLatin1Char(')');
}

std::optional<QDateTime> readTime(const QString &text)
{
    QDateTime at = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    if (!at.isValid())
        return std::nullopt;
    return at;
}

QString queueLine(int pending, int toCheck)
{
    QString line;
    if (pending == 0)
        return pv::tr("Aucune opération en attente.");
    if (pending == 1)
        line = pv::tr("1 opération sera envoyée à la reconnexion.");
    else
        line = pv::tr("{n} opérations seront envoyées à la reconnexion.", {{QStringLiteral("n"), pending}});
    if (toCheck >= 1)
        line += QLatin1Char(' ') + pv::tr("{n} à vérifier", {{QStringLiteral("n"), toCheck}}) + QLatin1Char('.');
    return line;
}

QString stockLine(const std::optional<QMap<QString, qint64>> &stats)
{
    if (!stats)
        return pv::tr("Chargement…");
    QStringList parts;
    for (const char *kind : {"documents", "customers", "suppliers", "products", "payments", "bank_transactions",
                             "supporting_documents"}) {
        const qint64 count = stats->value(QString::fromLatin1(kind), 0);
        if (count > 0)
            parts << OfflineEntity::label(QString::fromLatin1(kind)) + QStringLiteral(" : ") + countText(count);
    }
    if (const qint64 files = stats->value(QStringLiteral("files"), 0); files > 0)
        parts << pv::tr("Fichiers (PDF, pièces)") + QStringLiteral(" : ") + countText(files);
    if (parts.isEmpty())
        return pv::tr("Aucune donnée enregistrée sur cet appareil pour le moment.");
    return pv::tr("Consultation des données enregistrées sur cet appareil") + QStringLiteral(" · ")
           + parts.join(QStringLiteral(" · ")) + QStringLiteral(". ")
           + pv::tr("Les créations et modifications sont mises en file d'attente.");
}

std::pair<int, int> storageShares(qint64 dbBytes, qint64 filesBytes)
{
    const qint64 total = dbBytes + filesBytes;
    int db = 0;
    if (total > 0 && dbBytes > 0)
        db = int(std::clamp<qint64>(dbBytes * 1000 / total, 20, 980));
    const int files = total > 0 && filesBytes > 0 ? 1000 - db : 0;
    return {db, files};
}

} // namespace pv::offline
