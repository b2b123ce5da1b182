#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace pv {

// Automatic import of received documents into the purchases.
struct PeppolAutoImport
{
    bool enabled = false;
    bool notifyEmail = false;
    RawJson raw;

    static PeppolAutoImport fromJson(const Json &map);
    Json toJson() const;
};

// The shop's Peppol settings. The shell also reads "alert_dismissed",
// "can_activate" and "last_request" from `raw`.
struct PeppolSettings
{
    std::optional<Json> identity;
    std::optional<Json> pendingRequest; // "type" "delete" to leave the network
    Json sendableDocuments = Json::array();
    bool receptionEnabled = false;
    Json receivableDocuments = Json::array();
    PeppolAutoImport autoImport;
    Json network = Json::object();
    RawJson raw;

    // "external": the identifier is active with another access point.
    std::optional<QString> networkStatus() const;
    bool provisioned() const;
    std::optional<QString> accessPoint() const;
    std::optional<QDateTime> networkCheckedAt() const;

    static PeppolSettings fromJson(const Json &map);
    Json toJson() const;
};

// One Peppol document, received or sent.
struct PeppolDocument
{
    qint64 id = 0;
    std::optional<QString> direction;
    std::optional<QString> number;
    std::optional<QString> partyName;
    std::optional<QString> partyIdentifier;
    std::optional<QString> partyLogo;
    std::optional<QDateTime> date;
    std::optional<QDateTime> dueDate;
    std::optional<double> total;
    std::optional<double> totalHt;
    std::optional<QString> currency;
    std::optional<QString> status;
    std::optional<QString> networkStatus;
    std::optional<QString> documentType;
    bool imported = false;
    std::optional<qint64> documentId;
    bool hasPdf = true;
    bool hasXml = false;
    std::optional<QDateTime> createdAt;
    RawJson raw;

    // Whether a received document is already in the purchases.
    static bool importedFromJson(const Json &map);
    static PeppolDocument fromJson(const Json &map);
    Json toJson() const;
};

// The Peppol box statistics.
struct PeppolStats
{
    qint64 incomingThisMonth = 0;
    qint64 outgoingThisMonth = 0;
    qint64 totalThisMonth = 0;
    qint64 pendingImport = 0;
    qint64 monthsElapsed = 0;
    double monthlyAvg = 0;
    double projectedAnnual = 0;
    qint64 year = 0;
    QList<PeppolDocument> recentImported;

    static PeppolStats fromJson(const Json &map);
    Json toJson() const;
};

} // namespace pv
