#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"
#include "data/models/hr/hr_clocking.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace pv {

// A short view of a document in the connector records.
struct AccountingDocumentBrief
{
    qint64 id = 0;
    std::optional<QString> number;
    std::optional<QString> type;
    std::optional<double> amount;
    std::optional<QString> previewUrl;

    static AccountingDocumentBrief fromJson(const Json &json);
};

// A short view of a customer or supplier.
struct AccountingPartyBrief
{
    std::optional<qint64> id;
    QString name;
    std::optional<QString> logoUrl;
    std::optional<QString> url;

    static AccountingPartyBrief fromJson(const Json &json);
};

// A document held back because it seems already known.
struct AccountingDuplicate
{
    qint64 id = 0;
    std::optional<qint64> documentId;
    std::optional<QString> status;
    std::optional<QString> existingLabel;
    std::optional<QString> existingRef;
    QStringList reasonLabels;
    std::optional<QString> message;
    std::optional<QString> note;
    std::optional<AccountingDocumentBrief> document;
    std::optional<AccountingPartyBrief> party;

    // A duplicate already sent can no longer be decided.
    bool decidable() const { return status != QStringLiteral("sent_duplicate"); }

    static AccountingDuplicate fromJson(const Json &json);
};

// One line of a connector's sending history.
struct AccountingConnectorEntry
{
    std::optional<qint64> documentId;
    std::optional<QString> number;
    std::optional<QString> date; // as sent
    double amount = 0;
    std::optional<QString> remoteNumber;
    std::optional<AccountingPartyBrief> party;
    std::optional<AccountingDocumentBrief> document;
    std::optional<QString> journal;
    std::optional<QString> status;
    std::optional<QString> error;

    static AccountingConnectorEntry fromJson(const Json &json);
};

// One document seen by an import run.
struct AccountingImportItem
{
    QString label;
    std::optional<QString> kind;
    std::optional<QString> status;
    std::optional<qint64> documentId;
    std::optional<QString> number;
    std::optional<QString> piece;
    std::optional<QString> realNumber;
    std::optional<QString> file;
    std::optional<double> amount;
    std::optional<QString> date; // as sent
    std::optional<AccountingPartyBrief> party;
    std::optional<AccountingDocumentBrief> document;
    std::optional<AccountingDuplicate> duplicate;

    static AccountingImportItem fromJson(const Json &json);
};

// The last import run of a connector that imports documents back.
struct AccountingImportState
{
    bool supported = false;
    std::optional<QString> kind;
    std::optional<QDateTime> at;
    std::optional<QString> from;
    std::optional<QString> to;
    QStringList kinds;
    qint64 scanned = 0;
    qint64 candidates = 0;
    qint64 imported = 0;
    qint64 toImport = 0;
    qint64 existing = 0;
    qint64 noFile = 0;
    QList<AccountingImportItem> items;

    static AccountingImportState fromJson(const Json &json);
};

// The state of a push connector into the accounting folder.
struct AccountingConnectorState
{
    bool configured = false;
    bool connected = false;
    std::optional<QString> authError;
    std::optional<QString> user;
    std::optional<QString> folderName;
    std::optional<QString> folderLabel;
    bool realtime = true;
    std::optional<QDateTime> connectedAt;
    std::optional<QDateTime> lastRunAt;
    qint64 booked = 0;
    qint64 sent24h = 0;
    std::optional<QString> connectUrl;
    QList<AccountingConnectorEntry> history;
    bool canCredentials = false;
    bool sendToAccountant = true;
    bool preferUbl = false;
    std::optional<AccountingImportState> importState;
    QList<AccountingDuplicate> duplicates;
    qint64 duplicatesBlocked = 0;

    static AccountingConnectorState fromJson(const Json &json);
};

// The time-clock figures of the HR connector.
struct AccountingTimeClockState
{
    bool enabled = false;
    qint64 devicesCount = 0;
    qint64 employeesCount = 0;
    qint64 linkedCount = 0;
    qint64 presentNow = 0;
    qint64 late = 0;
    qint64 missingOut = 0;
    qint64 anomalies = 0;
    qint64 pendingLeaves = 0;
    std::optional<QDateTime> lastEventAt;
    QList<TimeClockPresent> present;
    std::optional<QString> manageUrl;
    std::optional<QString> integrationUrl;

    static AccountingTimeClockState fromJson(const Json &json);
};

// The sending settings of one connector.
struct AccountingIntegrationConfig
{
    Json rules = Json::array();
    std::optional<QString> emailCc;
    bool includeXml = false;
    bool autoSendEnabled = false;
    qint64 autoSendDays = 0;
    std::optional<QString> frequency;
    std::optional<qint64> sendHour;
    RawJson raw;

    static AccountingIntegrationConfig fromJson(const Json &json);
    Json toJson() const;
};

// One accounting connector of the company.
struct AccountingIntegration
{
    qint64 id = 0;
    QString slug;
    QString name;
    std::optional<QString> imageUrl;
    std::optional<QString> kind;
    std::optional<AccountingConnectorState> connector;
    std::optional<AccountingTimeClockState> hr;
    std::optional<QString> webUrl;
    Json documentTypes = Json::array();
    AccountingIntegrationConfig config;
    qint64 sent = 0;
    qint64 failed = 0;
    qint64 pending = 0;
    std::optional<QDateTime> lastSentAt;
    bool isDefault = false;

    // `defaultId` is the list's default connector.
    static AccountingIntegration fromJson(const Json &json, std::optional<qint64> defaultId);
    Json toJson() const;
};

} // namespace pv
