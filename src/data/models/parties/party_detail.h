#pragma once

#include "core/json.h"
#include "core/json/json_helpers.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace pv {

// Purchase figures of a party.
struct PartyStats
{
    double totalSpent = 0; // including VAT
    double averageBasket = 0;
    qint64 purchasesCount = 0;
    double totalUnpaid = 0;
    std::optional<QDateTime> lastPurchaseDate;

    static PartyStats fromJson(const Json &map);
    Json toJson() const;
};

// One document listed on a party's page.
struct PartyDocument
{
    qint64 id = 0;
    QString documentNumber;
    std::optional<QDateTime> date;
    std::optional<QDateTime> dueDate;
    double total = 0;
    double remaining = 0;
    QString status;
    std::optional<QString> statusColor;
    std::optional<QString> statusSlug;
    std::optional<QString> statusLabel;
    std::optional<QString> statusBackground;
    std::optional<QString> typeName;
    std::optional<QString> typeSlug;
    std::optional<qint64> typeId;
    std::optional<QString> shareUrl;
    std::optional<qint64> peppolInvoiceId;

    static PartyDocument fromJson(const Json &map);
    Json toJson() const;
};

// One message of a party's history.
struct PartyCommunication
{
    qint64 id = 0;
    QString kind = QStringLiteral("email"); // email, reminder, sms, peppol, note, call
    QString direction = QStringLiteral("out"); // "out" sent by the shop, "in" received
    QString title;
    std::optional<QString> preview;
    std::optional<QString> to;
    QString status; // "failed", "error" and "refused" are failures
    std::optional<QDateTime> sentAt;
    std::optional<QDateTime> deliveredAt;
    std::optional<QDateTime> openedAt;
    std::optional<QString> openQuality;
    bool hasDetail = true;
    std::optional<qint64> documentId;
    std::optional<QString> documentNumber;
    std::optional<qint64> documentTypeId;

    bool isEmail() const;
    // "E-mail envoyé", "Relance", "SMS", ... (an unknown kind is an e-mail).
    QString kindLabel() const;
    // The label of an open quality; none for an unknown one.
    static std::optional<QString> openQualityLabel(const std::optional<QString> &quality);

    static PartyCommunication fromJson(const Json &map);
    static PartyCommunication fromEmailLog(const Json &map);
    static PartyCommunication fromSmsLog(const Json &map);
    Json toJson() const;
};

struct PartyAttachment
{
    QString name;
    std::optional<QString> url;
    std::optional<QString> mime;

    static PartyAttachment fromJson(const Json &map);
};

// One communication opened in full.
struct PartyCommunicationDetail
{
    qint64 id = 0;
    std::optional<QString> subject;
    std::optional<QString> to;
    QString status;
    std::optional<QString> statusLabel;
    std::optional<QString> error;
    std::optional<QDateTime> sentAt;
    std::optional<QDateTime> deliveredAt;
    std::optional<QDateTime> openedAt;
    std::optional<QString> openQuality;
    std::optional<QString> bodyHtml;
    std::optional<QString> bodyText;
    QList<PartyAttachment> attachments;
    std::optional<qint64> documentId;
    std::optional<QString> documentNumber;

    static PartyCommunicationDetail fromJson(const Json &map);
};

// Everything the detail view of a customer or supplier shows.
struct PartyDetail
{
    PartyStats stats;
    QList<PartyDocument> documents;
    Json emails = Json::array();   // e-mail log rows as received
    Json smsLogs = Json::array();  // SMS log rows as received
    QList<PartyCommunication> communications;
    DoubleSeries spendingSeries;   // "2024-05" -> amount
    std::optional<QString> shopAddress;

    static PartyDetail fromJson(const Json &map);
    Json toJson() const;
};

// An internal note on a customer, never shown to the customer.
struct CustomerNote
{
    qint64 id = 0;
    std::optional<qint64> customerId;
    QString body;
    std::optional<QString> source; // "app" for notes written here
    std::optional<QString> author;
    std::optional<QDateTime> createdAt;

    static CustomerNote fromJson(const Json &map);
    Json toJson() const;
};

} // namespace pv
