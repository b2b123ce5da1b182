#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace pv {

// A category of the income folder.
struct IncomeCategory
{
    qint64 id = 0;
    QString name;
    std::optional<QString> icon;
    std::optional<QString> color;
    std::optional<QString> systemKey;
    bool isSystem = false;
    qint64 filesCount = 0;

    static IncomeCategory fromJson(const Json &json);
    Json toJson() const;
};

// One month's income entry.
struct IncomeFolderEntry
{
    qint64 id = 0;
    qint64 month = 1;
    double net = 0;
    std::optional<qint64> taxEstimationId;
    std::optional<QString> reference;

    static IncomeFolderEntry fromJson(const Json &json);
};

// The entries of one year.
struct IncomeFolderYear
{
    qint64 year = 0;
    qint64 count = 0;
    double netTotal = 0;
    QList<IncomeFolderEntry> items;

    static IncomeFolderYear fromJson(const Json &json);
};

// A file of an income category.
struct IncomeFolderFile
{
    qint64 id = 0;
    QString fileName;
    std::optional<QString> fileExtension;
    qint64 size = 0;
    std::optional<QDateTime> createdAt;
    std::optional<QString> url;

    // The extension field, else the name after its last dot (the whole name
    // without one), in lower case.
    QString ext() const;
    // "0 B", "512 B", "1.50 KB", ... up to GB.
    QString sizeLabel() const;

    static IncomeFolderFile fromJson(const Json &json);
};

struct IncomeFolderContent
{
    IncomeCategory category;
    QList<IncomeFolderFile> files;
    std::optional<QString> kind;
    QList<IncomeFolderYear> years;

    static IncomeFolderContent fromJson(const Json &json);
};

// One month read from a slip.
struct IncomeOcrPeriod
{
    qint64 month = 1;
    qint64 year = 0;
    double gross = 0;
    double net = 0;
    double withholdingTax = 0;
    double socialContributions = 0;
    std::optional<double> days;

    static IncomeOcrPeriod fromJson(const Json &json);
};

// The server's reading of one uploaded slip.
struct IncomeOcrResult
{
    QString documentType = QStringLiteral("unknown");
    std::optional<QString> indemnityType;
    std::optional<QString> organization;
    QList<IncomeOcrPeriod> periods;
    std::optional<QString> notes;

    static IncomeOcrResult fromJson(const Json &json);
};

// The answer of adding an income document to the estimations.
struct IncomeDocIngestResult
{
    struct Slip
    {
        qint64 year = 0;
        qint64 month = 0;
        double net = 0;
    };

    bool detected = false;
    std::optional<QString> documentType;
    std::optional<QString> indemnityType;
    std::optional<QString> organization;
    QList<Slip> slips;
    QList<qint64> estimationYears;
    QList<qint64> estimationIds;

    static IncomeDocIngestResult fromJson(const Json &json);
};

} // namespace pv
