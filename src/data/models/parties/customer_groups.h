#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"
#include "data/models/server_color_defaults.h"

#include <QList>
#include <QString>

#include <optional>

namespace pv {

struct CustomerGroup
{
    qint64 id = 0;
    QString token; // the group's key in the group routes
    QString name;
    QString color = QString::fromLatin1(kServerGroupColor);
    std::optional<QString> icon;
    std::optional<QString> description;
    bool isActive = true;
    qint64 count = 0; // customers in the group

    static CustomerGroup fromJson(const Json &map);
    // The body of a group creation or update; blank texts go out as null.
    static Json payload(const QString &name, const std::optional<QString> &color,
                        const std::optional<QString> &icon, const std::optional<QString> &description,
                        bool isActive);
};

// A customer as listed in a group or offered by the member search.
struct CustomerGroupMember
{
    qint64 id = 0;
    QString name;
    std::optional<QString> company;
    std::optional<QString> email;
    std::optional<QString> code;
    std::optional<QString> avatar;
    std::optional<QString> otherGroupName; // the group the customer is in now
    std::optional<QString> otherGroupColor;

    // The note the member search shows for a customer of another group.
    std::optional<QString> moveNotice() const;

    static CustomerGroupMember fromJson(const Json &map);
};

// One customer of an annual VAT listing section.
struct CustomerListingRow
{
    qint64 customerId = 0;
    std::optional<QString> customerCode;
    QString customerName;
    std::optional<QString> customerLogo;
    std::optional<QString> country;
    std::optional<QString> countryName;
    std::optional<QString> vatNumber;
    double totalHt = 0;
    double totalTva = 0;
    qint64 docCount = 0;
    Json documents = Json::array();
    RawJson raw;

    static CustomerListingRow fromJson(const Json &map);
    Json toJson() const;
};

struct CustomerListingSection
{
    QList<CustomerListingRow> items;
    double totalHt = 0;
    double totalTva = 0;
    qint64 count = 0;

    static CustomerListingSection fromJson(const Json &map);
    Json toJson() const;
};

// The annual customer listing of a year, national and intra-community.
struct CustomerListing
{
    qint64 year = 0;
    CustomerListingSection national;
    CustomerListingSection intracom;

    static QString nationalTitle();
    static QString intracomTitle();

    static CustomerListing fromJson(const Json &map);
    Json toJson() const;
};

} // namespace pv
