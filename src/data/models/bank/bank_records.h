#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace pv {

// One bank of the directory of banks that can be connected.
struct Bank
{
    std::optional<qint64> id;
    QString name;
    std::optional<QString> bic;
    std::optional<QString> image;
    std::optional<QString> bgColor;
    std::optional<qint64> countryId;
    std::optional<QString> country;
    QStringList psuTypes;
    RawJson raw;

    static Bank fromJson(const Json &json);
    Json toJson() const;
};

// A synchronised bank account with its balance.
struct BankAccount
{
    std::optional<qint64> id;
    std::optional<QString> token;
    QString name;
    std::optional<QString> iban;
    std::optional<QString> bic;
    std::optional<double> balance;
    std::optional<QString> currency;
    std::optional<QString> bankName;
    std::optional<QString> bankImage;
    std::optional<QString> bankBgColor;
    std::optional<QDateTime> lastSyncedAt;
    bool expired = false;
    bool isDefault = false;
    bool isActive = true;
    std::optional<QString> bgColor;
    std::optional<QString> iconSvg;
    std::optional<QString> iconPng;
    qint64 unread = 0;
    std::optional<QDateTime> balanceAt;
    RawJson raw;

    static BankAccount fromJson(const Json &json);
    Json toJson() const;

    std::optional<QString> iconUrl() const;
    // The last four characters of the IBAN without blanks (all of a short one).
    QString ibanTail() const;
};

// One of the company's own bank accounts, as configured in the settings.
struct ShopBankAccount
{
    qint64 id = 0;
    std::optional<QString> label;
    std::optional<QString> bankName;
    std::optional<qint64> bankId;
    QString iban;
    std::optional<QString> bic;
    bool isDefault = false;
    bool isActive = true;
    std::optional<QString> bankImage;
    std::optional<QString> bankBgColor;
    RawJson raw;

    static ShopBankAccount fromJson(const Json &json);
    Json toJson() const;

    std::optional<QString> bgColor() const;
    std::optional<QString> iconUrl() const;
    bool bankSyncConnected() const;
    qint64 transactionsCount() const;
    std::optional<QString> lastSyncedAt() const;
};

// A bank card of the company, as configured in the settings.
struct ShopBankCard
{
    qint64 id = 0;
    std::optional<QString> label;
    std::optional<QString> brand;
    std::optional<QString> lastFour;
    std::optional<QString> holderName;
    std::optional<qint64> expiryMonth;
    std::optional<qint64> expiryYear;
    std::optional<qint64> bankAccountId;
    std::optional<QString> bankName;
    bool isDefault = false;
    bool isActive = true;
    RawJson raw;

    static ShopBankCard fromJson(const Json &json);
    Json toJson() const;

    qint64 transactionsCount() const;
    QString typeLabel() const;
    std::optional<Json> bankAccount() const;
    QString maskedNumber() const;
};

// The summary of the company's bank synchronisation.
struct BankSyncStatus
{
    bool installed = false;
    bool available = false;
    bool linked = false;
    QStringList expiredBanks;
    QList<BankAccount> accounts;
    std::optional<double> balanceTotal;
    std::optional<QDateTime> balanceAt;
    std::optional<QDateTime> lastSyncedAt;
    qint64 unreadCount = 0;
    RawJson raw;

    static BankSyncStatus fromJson(const Json &json);
    Json toJson() const;
};

// The start of a bank connection: the consent page and the reference to follow.
struct BankConnectResult
{
    std::optional<QString> url;
    std::optional<QString> token;
    std::optional<QString> message;
    RawJson raw;

    static BankConnectResult fromJson(const Json &json);
    Json toJson() const;
};

struct BankConnectStatus
{
    QString status;
    std::optional<QString> message;
    RawJson raw;

    static BankConnectStatus fromJson(const Json &json);
    Json toJson() const;

    bool isLinked() const;
    bool isLinkedNow() const;
};

// One bank line of a connected account; a negative amount is a debit.
struct BankTransaction
{
    qint64 id = 0;
    std::optional<QDateTime> date;
    std::optional<QDateTime> bookingDate;
    double amount = 0;
    std::optional<QString> currency;
    std::optional<QString> counterparty;
    std::optional<QString> counterpartyIban;
    std::optional<QString> communication;
    std::optional<QString> accountToken;
    std::optional<QString> accountName;
    std::optional<QString> bankName;
    std::optional<QString> bankImage;
    bool isRead = true;
    bool justified = false;
    std::optional<qint64> documentId;
    std::optional<QString> documentNumber;
    std::optional<qint64> suggestedDocumentId;
    std::optional<qint64> vatDeclarationId;
    RawJson raw;

    static BankTransaction fromJson(const Json &json);
    Json toJson() const;
};

// The bank recognised from an IBAN.
struct IbanDetection
{
    std::optional<Bank> bank;
    std::optional<QString> bankCode;
    RawJson raw;

    static IbanDetection fromJson(const Json &json);
    Json toJson() const;
};

// The figures offered when a bank line is justified as a VAT payment.
struct VatJustifyOptions
{
    double du = 0;
    double credit = 0;
    double regle = 0;
    double solde = 0;
    Json declarations = Json::array();

    static VatJustifyOptions fromJson(const Json &json);
    Json toJson() const;
};

} // namespace pv
