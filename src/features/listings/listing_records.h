#pragma once

// Read-only images of the server's yearly client listings. The readers are
// tolerant inside a record, but a list key holding anything other than a
// list makes the whole answer unreadable (ListingReadError).

#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace pv::listings {

enum class ListingType { national, intracom };
enum class ListingStatus { draft, generated, exported, filed };

ListingType listingTypeOf(const QString &text);
QString listingTypeWire(ListingType type);
ListingStatus listingStatusOf(const QString &text);
QString listingStatusName(ListingStatus status);

class ListingReadError : public std::runtime_error
{
public:
    explicit ListingReadError(const std::string &key) : std::runtime_error("listing answer: \"" + key + "\" is not a list") {}
};

struct ListingSummary
{
    std::optional<qint64> id;
    int year = 0;
    ListingType type = ListingType::national;
    ListingStatus status = ListingStatus::draft;
    std::optional<double> totalHt;
    std::optional<double> totalVat;
    std::optional<qint64> customersCount;
    std::optional<qint64> excludedCount;
    std::optional<qint64> invalidVatCount;
    std::optional<QDateTime> generatedAt;
    std::optional<QDateTime> exportedAt;
    std::optional<QDateTime> filedAt;
    std::optional<QString> filedReference;
    qint64 exportsCount = 0;

    // "2024-national": the identity of a row on the listings page.
    QString key() const;
    static ListingSummary fromJson(const Json &json);
};

struct ListingsIndex
{
    QList<int> years;
    bool nationalAvailable = true;
    QList<ListingSummary> items;

    static ListingsIndex fromJson(const Json &json);
};

struct ListingLine
{
    qint64 customerId = 0;
    std::optional<QString> customerCode;
    QString name;
    QString vatNumber;
    std::optional<QString> country;
    double totalHt = 0;
    double totalVat = 0;
    qint64 docCount = 0;
    bool vatValid = true;
    QStringList alerts;

    bool missingVat() const;
    bool hasAlert() const;
    static ListingLine fromJson(const Json &json);
};

struct ListingExcluded
{
    qint64 customerId = 0;
    QString name;
    QString vatNumber;
    double totalHt = 0;
    double totalVat = 0;

    static ListingExcluded fromJson(const Json &json);
};

struct ListingExport
{
    qint64 id = 0;
    QString format;
    QString filename;
    std::optional<QDateTime> createdAt;
    std::optional<QString> userName;
    double totalHt = 0;
    qint64 customersCount = 0;

    static ListingExport fromJson(const Json &json);
};

struct ListingDetail
{
    ListingSummary listing;
    QList<ListingLine> lines;
    QList<ListingExcluded> excluded;
    qint64 invalidVat = 0;
    qint64 belowThreshold = 0;
    qint64 missingVat = 0;

    static ListingDetail fromJson(const Json &json);
};

// The export history of an answer ("exports").
QList<ListingExport> listingExportsOf(const Json &json);

} // namespace pv::listings
