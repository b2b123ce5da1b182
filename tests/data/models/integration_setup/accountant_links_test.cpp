#include "data/models/integration_setup/accountant_links.h"

#include <gtest/gtest.h>

using pv::Json;

TEST(ShopAccountingLinks, DefaultsAndRoundTrip)
{
    const auto empty = pv::ShopAccountingLinks::fromJson(Json::parse(R"({"fiduciaries": {"data": [{"id": 1}]}})"));
    EXPECT_EQ(empty.linked, 0);
    EXPECT_FALSE(empty.hasDefault);
    EXPECT_TRUE(empty.fiduciaries.isEmpty());
    EXPECT_EQ(empty.toJson().dump(),
              R"({"stats":{"linked":0,"accepted":0,"pending":0,"has_default":false},"fiduciaries":[],"default_id":null})");

    const Json full = Json::parse(R"({
        "stats": {"linked": 2, "accepted": 1, "pending": 1, "has_default": true},
        "fiduciaries": [
            {"id": 7, "name": "Fidu SA", "vat_number": "BE0123", "email": null, "phone": "02", "logo": null,
             "status": "accepted", "is_default": true,
             "access": {"clients_docs": true, "suppliers_docs": false, "financial_reports": true, "bank_documents": false},
             "accepted_at": "2025-01-02T10:00:00.000Z", "invited_at": null}],
        "default_id": 7})");
    EXPECT_EQ(pv::ShopAccountingLinks::fromJson(full).toJson(), full);
}

TEST(LinkedFiduciary, AccessWithoutBlock)
{
    const auto f = pv::LinkedFiduciary::fromJson(Json::parse(R"({"id": 1, "access": "all"})"));
    EXPECT_EQ(f.toJson()["access"].dump(),
              R"({"clients_docs":false,"suppliers_docs":false,"financial_reports":false,"bank_documents":false})");
}
