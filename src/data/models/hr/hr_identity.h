#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace pv {

// The fields read from an identity card; every text is trimmed, blank ones are none.
struct HrCardFields
{
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> nationalNumber;
    std::optional<QDateTime> birthDate;
    std::optional<QString> nationality;
    std::optional<QString> sex;
    std::optional<QString> cardNumber;
    std::optional<QDateTime> validUntil;
    std::optional<QString> address;
    std::optional<QString> postcode;
    std::optional<QString> city;

    static HrCardFields fromJson(const Json &json);
};

struct HrIdCardDetection
{
    bool ok = true;
    HrCardFields fields;

    static HrIdCardDetection fromJson(const Json &json);
};

struct HrIdCardUpload
{
    bool ok = true;

    static HrIdCardUpload fromJson(const Json &json);
};

// The pairing of an electronic identity-card reader: `code` is the short code
// typed on the reader.
struct HrEidPair
{
    bool ok = true;
    QString code;

    static HrEidPair fromJson(const Json &json);
};

struct HrEidResult
{
    bool ready = false;
    std::optional<HrCardFields> fields;

    static HrEidResult fromJson(const Json &json);
};

struct HrBankDetection
{
    bool found = false;
    std::optional<QString> bankCode;
    std::optional<QString> name;
    std::optional<QString> bic;
    std::optional<QString> bgColor;
    std::optional<QString> icon;

    static HrBankDetection fromJson(const Json &json);
};

struct HrLogEntry
{
    QString action;
    QString label;
    std::optional<QString> by;
    std::optional<QString> at;
    QStringList changes;

    static HrLogEntry fromJson(const Json &json);
};

struct HrEmployeeLogs
{
    bool locked = false;
    QList<HrLogEntry> logs;

    static HrEmployeeLogs fromJson(const Json &json);
};

} // namespace pv
