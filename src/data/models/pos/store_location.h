#pragma once

#include "core/json.h"

#include <QList>
#include <QString>
#include <optional>

namespace pv {

// One point of sale with its receipt settings.
struct StoreLocation
{
    qint64 id = 0;
    QString name;
    std::optional<QString> code;
    std::optional<QString> address;
    std::optional<QString> postalCode;
    std::optional<QString> city;
    std::optional<QString> phone;
    std::optional<QString> email;
    bool isActive = true;
    bool isDefault = false;
    std::optional<QString> invoicePrefix;
    std::optional<QString> receiptPrefix;
    std::optional<qint64> bankAccountId;
    std::optional<QString> receiptHeader;
    std::optional<QString> receiptFooter;
    std::optional<QString> receiptExtraText;
    bool receiptShowVat = false;
    bool receiptShowAddress = false;
    bool receiptShowPhone = false;
    bool receiptShowEmail = false;
    bool receiptShowWebsite = false;
    bool receiptQrEnabled = false;
    std::optional<QString> receiptQrUrl;
    std::optional<QString> receiptQrLabel;

    static StoreLocation fromJson(const Json &json);

    // "address, postcode city"; empty without an address.
    QString addressLine() const;
};

struct StoreLocationList
{
    QList<StoreLocation> locations;
    QString invoiceMode = QStringLiteral("continuous"); // or "per_location"

    static StoreLocationList fromAnswer(const Json &answer);
    QList<StoreLocation> active() const;
};

} // namespace pv
