#pragma once

#include "core/json.h"
#include "data/models/shops/shop.h"

#include <QList>
#include <QString>
#include <optional>

namespace pv {

// One choice of the company and profile forms' option lists. The same record
// serves every list, so its optional texts take whichever key the list uses.
struct NamedOption
{
    qint64 id = 0;
    QString name;
    std::optional<QString> code;  // a code, a time-zone offset or a logo address
    std::optional<QString> extra; // a date/time format pattern or an ISO code

    static NamedOption fromJson(const Json &json);
    Json toJson() const;
};

struct ShopOptions
{
    QList<NamedOption> countries;
    QList<NamedOption> languages;
    QList<NamedOption> timezones;
    QList<NamedOption> dateFormats;
    QList<NamedOption> timeFormats;
    QList<NamedOption> categories;
    QList<NamedOption> currencies;
    QList<Shop> shops;

    static ShopOptions fromJson(const Json &json);
    Json toJson() const;
};

} // namespace pv
