#pragma once

#include "core/json.h"
#include "data/models/vehicles/vehicle.h"

#include <QList>
#include <QString>
#include <optional>

namespace pv {

// One brand of the vehicle catalogue with its models.
struct VehicleBrand
{
    qint64 id = 0;
    QString name;
    QString slug;
    std::optional<QString> logoUrl;
    std::optional<QString> country;
    QList<VehicleModel> models;

    static VehicleBrand fromJson(const Json &json);
    Json toJson() const;
};

} // namespace pv
