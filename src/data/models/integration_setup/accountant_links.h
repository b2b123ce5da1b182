#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace pv {

// What a linked accounting firm may see.
struct FiduciaryAccess
{
    bool clientsDocs = false;
    bool suppliersDocs = false;
    bool financialReports = false;
    bool bankDocuments = false;

    static FiduciaryAccess fromJson(const Json &json);
    Json toJson() const;
};

// One accounting firm linked to the company.
struct LinkedFiduciary
{
    qint64 id = 0;
    QString name;
    std::optional<QString> vatNumber;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> logo;
    QString status;
    bool isDefault = false;
    FiduciaryAccess access;
    std::optional<QDateTime> acceptedAt;
    std::optional<QDateTime> invitedAt;

    static LinkedFiduciary fromJson(const Json &json);
    Json toJson() const;
};

// The accounting firms linked to the company.
struct ShopAccountingLinks
{
    qint64 linked = 0;
    qint64 accepted = 0;
    qint64 pending = 0;
    bool hasDefault = false;
    QList<LinkedFiduciary> fiduciaries;
    std::optional<qint64> defaultId;

    static ShopAccountingLinks fromJson(const Json &json);
    Json toJson() const;
};

// The company's figures compared with the accountant's books over a period.
struct AccountingVerification
{
    bool verified = false;
    bool waConnected = false;
    bool waHasLedger = false;
    bool tvmActive = false;
    qint64 tvmBooked = 0;
    qint64 year = 0;
    bool fullYear = false;
    std::optional<QString> syncedAt;
    double wa7 = 0;
    double wa6 = 0;
    double waResult = 0;
    std::optional<double> delta7;
    std::optional<double> delta6;
    std::optional<qint64> coverage;
    qint64 present = 0;
    qint64 total = 0;

    static AccountingVerification fromJson(const Json &json);
};

} // namespace pv
