#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace pv {

// A document type as the server lists it.
struct DocumentType
{
    qint64 id = 0;
    QString name;
    std::optional<QString> description;
    std::optional<QString> prefix;
    QString slug;
    std::optional<QString> direction;
    std::optional<QString> partyKind; // "supplier" for purchase types
    bool isEntry = false;
    bool isExit = false;
    bool isActive = true;
    qint64 documentsCount = 0;

    bool expectsSupplier() const;

    static DocumentType fromJson(const Json &map);
    Json toJson() const;
};

// A unit a document line can carry.
struct DocumentLineAttribute
{
    qint64 id = 0;
    QString name;
    std::optional<QString> abbreviation;
    std::optional<QString> description;

    static DocumentLineAttribute fromJson(const Json &map);
    Json toJson() const;
};

// A print layout.
struct DocumentTemplate
{
    qint64 id = 0;
    QString name;
    std::optional<QString> thumbnailUrl;
    std::optional<QString> previewPdfPath;
    bool isSelected = false;

    static DocumentTemplate fromJson(const Json &map);
    // The templates of a list answer ("templates", else "data"), the one
    // whose id is the answer's "selected_id" marked as selected.
    static QList<DocumentTemplate> listFromAnswer(const Json &answer);
    Json toJson() const;
};

// Settings of one document type.
struct DocumentSetting
{
    qint64 id = 0;
    std::optional<qint64> documentTypeId;
    QString documentTypeName;
    std::optional<QString> prefix;
    bool isActive = true;
    bool qrcode = false;
    bool emailNotification = false;
    bool smsNotification = false;
    std::optional<QString> footerContent; // HTML
    RawJson raw;

    static DocumentSetting fromJson(const Json &map);
    Json toJson() const;
};

// The company's automatic payment reminders.
struct ReminderSettings
{
    bool autoSend = false;
    bool autoFormalNotice = false;
    bool smsNotification = false;
    qint64 delayBeforePoliteReminder = 0; // days after the due date
    qint64 politeRepeatCount = 0;
    qint64 politeIntervalDays = 0;
    RawJson raw;

    static ReminderSettings fromJson(const Json &map);
    Json toJson() const;
};

struct DocumentSettingsBundle
{
    QList<DocumentSetting> settings;
    ReminderSettings reminder;

    static DocumentSettingsBundle fromJson(const Json &map);
    Json toJson() const;
};

// One text of the reminder dialog ("polite", "firm", "legal").
struct ReminderTemplate
{
    QString type;
    std::optional<QString> subject;
    QString body; // may hold HTML line breaks

    static ReminderTemplate fromJson(const Json &map);
    Json toJson() const;
};

// What the payment-reminder dialog needs for one document.
struct DocumentReminderData
{
    QString documentNumber;
    std::optional<QString> customerName;
    std::optional<QString> customerEmail;
    std::optional<QString> customerPhone;
    double total = 0;
    double totalPaid = 0;
    double remaining = 0;
    qint64 daysOverdue = 0;
    std::optional<QDateTime> dueDate;
    qint64 reminderCount = 0;
    bool smsEnabled = false;
    QList<ReminderTemplate> templates;
    QList<ReminderTemplate> smsTemplates;
    std::optional<QString> smsLocale;
    bool smsCanSend = true;
    std::optional<QString> smsBlockReason;

    // Read from the answer's "data" map when there is one.
    static DocumentReminderData fromJson(const Json &answer);
    Json toJson() const;
};

} // namespace pv
