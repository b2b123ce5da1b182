#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <map>
#include <optional>

namespace pv {

// One changed value of a history event.
struct DocumentHistoryDetail
{
    QString label;
    std::optional<QString> before;
    std::optional<QString> after;

    static DocumentHistoryDetail fromJson(const Json &map);
};

// The step that undoes a payment ("payment") or a bank link ("link").
struct DocumentHistoryRevert
{
    QString type;
    qint64 id = 0;
    QString label;
    std::optional<QString> blocked; // why the undo is not possible

    bool isLink() const { return type == QStringLiteral("link"); }

    // The undo step of a payment row of the detail page; a payment that comes
    // from a bank link is undone by removing the link.
    static DocumentHistoryRevert forPayment(qint64 paymentId, bool fromBankLink);
    static DocumentHistoryRevert fromJson(const Json &map);
};

// One event of a document's history.
struct DocumentHistoryItem
{
    QString id;
    QString kind;
    QString title;
    std::optional<QDateTime> at; // local time
    std::optional<QString> atLocal;
    std::optional<QString> atActor;
    std::optional<QString> actorTimezone;
    std::optional<QString> user;
    std::optional<QString> app;
    std::optional<QString> device;
    std::optional<QString> reason;
    QList<DocumentHistoryDetail> details;
    std::optional<DocumentHistoryRevert> revert;
    bool reverted = false;
    bool isRevert = false;

    static DocumentHistoryItem fromJson(const Json &map);
};

// A document in the trash of its type.
struct TrashedDocument
{
    qint64 id = 0;
    QString documentNumber;
    std::optional<qint64> documentTypeId;
    std::optional<QString> typeSlug;
    bool canForceDelete = true;
    std::optional<QString> lockReason;
    bool sequenceGap = false; // deleting for good leaves a numbering gap
    std::optional<QDateTime> date;
    std::optional<QDateTime> deletedAt;
    std::optional<qint64> customerId;
    std::optional<qint64> supplierId;
    std::optional<QString> customerName;
    std::optional<QString> company;
    double total = 0;
    std::optional<QString> token;

    static TrashedDocument fromJson(const Json &map);
    Json toJson() const;
};

// How many documents each type has in the trash.
struct TrashCounts
{
    std::map<qint64, qint64> byType;
    std::map<QString, qint64> bySlug;

    // The count of the type id, else of the slug, else 0.
    qint64 of(const QString &slug, qint64 typeId) const;

    // Read from the answer's "data" map when there is one.
    static TrashCounts fromJson(const Json &answer);
};

} // namespace pv
