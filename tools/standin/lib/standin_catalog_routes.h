#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>

namespace pv {

class StandinServer;

// The product catalogue as the stand-in keeps it: products live in the
// server's "products" collection (every key a write brings is stored), the
// form's reference data in `meta` (tests switch its flags), categories as a
// flat list with "parent_id", image bytes by image id.
struct StandinCatalog
{
    Json meta = Json::object();
    Json categories = Json::array(); // flat, each with "parent_id"
    std::map<qint64, QByteArray> imageBytes;
    qint64 nextImageId = 5000;
    qint64 nextCategoryId = 100;
    qint64 nextSubId = 7000; // variants, batches, brands
};

// Adds the catalogue's routes; the state starts with two warehouses (the
// second is the default), taxes and an empty tree.
std::shared_ptr<StandinCatalog> installCatalogRoutes(StandinServer &server);
// The demonstration catalogue: a category tree, products with images, lots,
// variants and a bundle, stock in two warehouses.
void standinSeedCatalog(StandinServer &server, StandinCatalog &catalog);

} // namespace pv
