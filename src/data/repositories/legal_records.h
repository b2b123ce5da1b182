#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

// One legal text (terms of service or of sale) in one language.
struct LegalDocument
{
    QString type;
    QString locale;
    QString title;
    QString content; // HTML
    std::optional<QDateTime> updatedAt;
    bool fromServer = false;

    // A server answer's "legal" map; title and content may be maps by locale.
    static LegalDocument fromJson(const Json &map, const QString &locale);
    // A built-in copy, which may open with a "pv-legal" header comment.
    static LegalDocument fromSnapshot(const QString &kind, const QString &locale, const QString &text);
    // The entry of a translated value for `locale`, else "fr", else the first one.
    static QString pick(const Json &value, const QString &locale);
};

// The version of the terms in force.
struct LegalTermsVersion
{
    QString value = QStringLiteral("unknown"); // ISO 8601 in UTC
    std::optional<QDateTime> date;

    static LegalTermsVersion of(const std::optional<QDateTime> &date);
};

// One user's signed acceptance of the terms.
struct LegalAcceptance
{
    qint64 userId = 0;
    std::optional<qint64> shopId;
    QString version;
    std::optional<QDateTime> versionDate;
    QDateTime acceptedAt;
    QString fullName;
    std::optional<QString> signaturePngBase64;
    QString locale = QStringLiteral("fr");
    std::optional<QString> userAgent;
    bool pendingSync = true;
    std::optional<QString> signedCopyUrl;

    static LegalAcceptance fromJson(const Json &map);
    Json toJson() const;
    LegalAcceptance copyWith(bool pending, std::optional<QString> signedCopy = std::nullopt) const;
};

// The outcome of one resend of a stored acceptance.
enum class LegalSyncResult { synced, rejected, failed, waiting, nothing };

class LegalRepository;
class Repositories;

// What the terms gate needs to decide whether the acceptance sheet shows.
struct LegalTermsStatus
{
    QList<LegalDocument> documents;
    LegalTermsVersion version;
    std::optional<LegalAcceptance> acceptance;
    std::optional<bool> accepted; // none when the server's status is unreadable
    bool awaitingSync = false;

    // Never fails: without network it still answers, with `accepted` none.
    static QCoro::Task<LegalTermsStatus> load(Repositories &registry, QString locale, qint64 userId,
                                              bool lazyDocuments = false);
    static QCoro::Task<LegalTermsStatus> load(LegalRepository *legal, QString locale, qint64 userId,
                                              bool lazyDocuments = false);
    static bool isAwaiting(const LegalAcceptance &acceptance, const LegalTermsVersion &version);
};

} // namespace pv
