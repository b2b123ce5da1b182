#include "data/models/vehicles/vehicle.h"

#include <gtest/gtest.h>

using pv::Json;

TEST(Vehicle, BrandAndModelAsMapOrText)
{
    const auto fromMaps = pv::Vehicle::fromJson(Json::parse(
        R"({"id": 1, "label": "Camionnette", "brand": {"id": 4, "name": "Renault"},
            "model": {"id": "7", "name": "Kangoo"}, "odometer": "120000,5", "license_plate": "1-ABC-123"})"));
    EXPECT_EQ(fromMaps.name, "Camionnette");
    EXPECT_EQ(fromMaps.brandId, 4);
    EXPECT_EQ(fromMaps.brandName, "Renault");
    EXPECT_EQ(fromMaps.modelId, 7);
    EXPECT_EQ(fromMaps.modelName, "Kangoo");
    EXPECT_EQ(fromMaps.mileage, 120000.5);
    EXPECT_EQ(fromMaps.plate, "1-ABC-123");

    const auto fromText = pv::Vehicle::fromJson(Json::parse(R"({"brand": "Tesla", "model": 3, "model_id": 2})"));
    EXPECT_EQ(fromText.brandName, "Tesla");
    EXPECT_FALSE(fromText.brandId.has_value());
    EXPECT_FALSE(fromText.modelName.has_value());
    EXPECT_EQ(fromText.modelId, 2);

    const auto explicitKeys = pv::Vehicle::fromJson(
        Json::parse(R"({"brand_id": 9, "brand_name": "Ford", "brand": {"id": 4, "name": "Renault"}})"));
    EXPECT_EQ(explicitKeys.brandId, 9);
    EXPECT_EQ(explicitKeys.brandName, "Ford");
}

TEST(Vehicle, ToJsonDropsNones)
{
    EXPECT_EQ(pv::Vehicle::fromJson(Json::parse(R"({"brand_name": "Ford", "year": "2021"})")).toJson().dump(),
              R"({"id":0,"name":"","year":2021,"is_default":false})");
    EXPECT_EQ(pv::Vehicle::fromJson(Json::parse(
                  R"({"id": 2, "name": "V", "plate": "P", "vehicle_brand_id": 1, "model": {"id": 3},
                      "fuel_type": "diesel", "mileage": 10, "is_default": "true", "purchase_date": "15/03/2022",
                      "purchase_price": "20000", "notes": "n"})")).toJson().dump(),
              R"({"id":2,"name":"V","plate":"P","vehicle_brand_id":1,"vehicle_model_id":3,"fuel":"diesel",)"
              R"("mileage":10.0,"is_default":true,"purchase_date":"2022-03-15","purchase_price":20000.0,"notes":"n"})");
}

TEST(VehicleModel, BrandIdWrittenAsBrandId)
{
    EXPECT_EQ(pv::VehicleModel::fromJson(Json::parse(R"({"id": 1, "name": "Clio", "vehicle_brand_id": "4"})")).toJson().dump(),
              R"({"id":1,"name":"Clio","slug":null,"brand_id":4})");
}
