#pragma once

#include "core/json.h"
#include "data/models/raw_json.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace pv {

struct Vehicle
{
    qint64 id = 0;
    QString name;
    std::optional<QString> plate;
    std::optional<qint64> brandId;
    std::optional<QString> brandName;
    std::optional<qint64> modelId;
    std::optional<QString> modelName;
    std::optional<QString> fuel;
    std::optional<qint64> year;
    std::optional<double> mileage; // kilometres
    bool isDefault = false;
    std::optional<QDateTime> purchaseDate;
    std::optional<double> purchasePrice;
    std::optional<QString> notes;
    RawJson raw;

    static Vehicle fromJson(const Json &json);
    // Keys whose value is none are left out; brand and model names are not sent.
    Json toJson() const;
};

// One model of the vehicle catalogue.
struct VehicleModel
{
    qint64 id = 0;
    QString name;
    std::optional<QString> slug;
    std::optional<qint64> brandId;

    static VehicleModel fromJson(const Json &json);
    Json toJson() const;
};

} // namespace pv
