#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"
#include "data/models/documents/document_detail.h"
#include "data/models/documents/document_line.h"
#include "data/models/vat_rate/tax.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace pv {

// An e-mail address of the party offered for sending.
struct DeliveryEmail
{
    QString email; // trimmed
    bool isDefault = false;
    bool isBilling = false;

    static DeliveryEmail fromJson(const Json &map);
};

// A bank account that can be printed on the document.
struct DeliveryBankAccount
{
    qint64 id = 0;
    std::optional<QString> bankName;
    std::optional<QString> ibanMasked;
    bool isDefault = false;

    static DeliveryBankAccount fromJson(const Json &map);
};

struct DeliveryLanguage
{
    qint64 id = 0;
    QString code;
    QString name;
    bool isDefault = false; // the company's own language

    static DeliveryLanguage fromJson(const Json &map);
};

// How a document is delivered to its recipient, and the choices offered.
struct DocumentDeliveryOptions
{
    QStringList additionalRecipients; // trimmed, lower case
    std::optional<qint64> languageId;
    std::optional<QString> recipientEmail;
    std::optional<qint64> bankAccountId;
    std::optional<QString> recipientEmailSource; // "document" when set on the document
    QList<DeliveryLanguage> languages;
    QList<DeliveryBankAccount> bankAccounts;
    QList<DeliveryEmail> emails; // non-empty addresses only

    std::optional<qint64> shopLanguageId() const;
    // The billing address, else the default one.
    std::optional<QString> billingEmail() const;

    // The sending-options payload of a new document ("defaults" and
    // "delivery_options").
    static DocumentDeliveryOptions fromDefaults(const Json &payload);
    // The edit payload; none unless it has "delivery_options" or
    // "recipient_email".
    static std::optional<DocumentDeliveryOptions> fromEdit(const Json &payload);

private:
    static DocumentDeliveryOptions parse(const Json &values, const Json &options);
};

// Everything the document editor loads to edit an existing document.
struct DocumentEditData
{
    Json document = Json::object(); // the edited document as a map
    QList<DocumentLine> lines;
    Json products = Json::array();
    Json customers = Json::array();
    Json suppliers = Json::array();
    Json attributes = Json::array();
    Json documentTypes = Json::array();
    QList<Tax> taxes;
    std::optional<QString> notes;
    RawJson raw;

    qint64 id() const;
    std::optional<qint64> customerId() const;
    std::optional<qint64> supplierId() const;
    std::optional<QDateTime> date() const;
    std::optional<QDateTime> dueDate() const;
    std::optional<DocumentDeliveryOptions> delivery() const;

    static DocumentEditData fromJson(const Json &answer);
    // What the editor works from while offline: the detail's raw map completed
    // with its id, number, type and party ids, and its lines and notes.
    static DocumentEditData fromDetail(const DocumentDetail &detail);
    Json toJson() const;
};

} // namespace pv
