#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace pv {

// An accountant's firm that may see the cloud.
struct CloudFirm
{
    qint64 id = 0;
    QString name;
    bool cloudShared = false;
    std::optional<QDateTime> lastAccessAt;

    static CloudFirm fromJson(const Json &json);
};

// Usage, rights and sharing of the document cloud.
struct CloudInfo
{
    qint64 usedBytes = 0;
    qint64 limitBytes = 0;
    bool canUpload = false;
    bool canEdit = false;
    bool canDelete = false;
    bool canManage = false;
    QString sharingPath = QStringLiteral("/accountant-sharing");
    QList<CloudFirm> firms;
    qint64 accessCount30d = 0;

    static CloudInfo fromJson(const Json &json);
};

struct CloudYearNode
{
    std::optional<qint64> year;
    qint64 count = 0;

    static CloudYearNode fromJson(const Json &json);
};

struct CloudCategoryNode
{
    QString category;
    qint64 count = 0;
    QList<CloudYearNode> years;

    static CloudCategoryNode fromJson(const Json &json);
};

// The folder tree of the cloud.
struct CloudTree
{
    QList<CloudCategoryNode> tree;
    QStringList thirdParties;
    QStringList tags;

    std::optional<CloudCategoryNode> node(const QString &category) const;
    qint64 total() const;

    static CloudTree fromJson(const Json &json);
};

// A file or a company document of the cloud.
struct CloudItem
{
    qint64 id = 0;
    QString category;
    QString title;
    std::optional<QString> date;
    std::optional<QString> thirdParty;
    std::optional<double> amount;
    std::optional<QString> extension;
    std::optional<QString> mime;
    std::optional<QString> snippet;
    std::optional<qint64> cloudFileId;
    std::optional<qint64> documentId;
    std::optional<QString> documentType;
    std::optional<QString> documentToken;
    bool canManage = false;

    QString lowerExtension() const;
    QString filename() const;
    bool isPreviewable() const;
    // A company document (no uploaded file) opens as a document, not a download.
    bool isDownloadable() const;

    static CloudItem fromJson(const Json &json);
};

struct CloudPageData
{
    QList<CloudItem> items;
    qint64 total = 0;
    QStringList tokens;
    std::optional<qint64> tookMs;

    static CloudPageData fromJson(const Json &json);
};

// A deleted file waiting in the trash.
struct CloudTrashItem
{
    qint64 fileId = 0;
    QString name;
    std::optional<qint64> size;
    std::optional<QDateTime> deletedAt;
    std::optional<qint64> daysLeft;

    static CloudTrashItem fromJson(const Json &json);
};

struct CloudAuditEntry
{
    QString event;
    std::optional<QString> actorName;
    std::optional<QString> actorFirm;
    std::optional<QString> subjectLabel;
    std::optional<QString> occurredAtLocal;
    std::optional<QString> occurredAt;

    static CloudAuditEntry fromJson(const Json &json);
};

struct CloudAuditPage
{
    QList<CloudAuditEntry> items;
    qint64 total = 0;

    static CloudAuditPage fromJson(const Json &json);
};

struct CloudUploadResult
{
    QStringList files;
    QList<std::pair<QString, QString>> errors; // name, message

    static CloudUploadResult fromJson(const Json &json);
};

// A byte count as French text: "512 o", "1,5 Ko", "150 Ko", up to "To".
QString cloudFormatBytes(qint64 bytes);
// Accents removed, lower case.
QString cloudFold(const QString &text);
// The ranges [start, end) of `text` that match a search word (of two
// characters or more), accents and case ignored, in order, never overlapping.
QList<std::pair<qsizetype, qsizetype>> cloudHighlightRanges(const QString &text, const QStringList &words);

} // namespace pv
