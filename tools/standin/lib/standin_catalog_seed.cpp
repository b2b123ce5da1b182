// The demonstration catalogue laid over the demo products: a category tree
// (the products' categories 1 to 3 with sub-categories), stock in two
// warehouses, pictures, lots, variants and a bundle.
#include "standin_catalog_routes.h"

#include "standin_server.h"

#include <QBuffer>
#include <QColor>
#include <QImage>

namespace pv {

namespace {

QByteArray swatch(const char *color)
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(QColor(QLatin1String(color)));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

Json category(qint64 id, const char *name, Json parent, const char *color, qint64 position)
{
    return Json{{"id", id},          {"name", name},    {"description", nullptr}, {"image", nullptr},
                {"parent_id", parent}, {"shop_id", 1},  {"color", color},         {"icon", "folder"},
                {"position", position}, {"token", nullptr}, {"slug", nullptr},     {"is_default", false}};
}

} // namespace

void standinSeedCatalog(StandinServer &server, StandinCatalog &catalog)
{
    catalog.categories = Json::array({category(1, "Menuiserie", nullptr, "#8B5CF6", 1),
                                      category(4, "Portes", 1, "#a855f7", 1),
                                      category(5, "Escaliers", 1, "#6366f1", 2),
                                      category(6, "Portes intérieures", 4, "#c084fc", 1),
                                      category(2, "Services", nullptr, "#0ea5e9", 2),
                                      category(3, "Finitions", nullptr, "#f59e0b", 3)});
    Json options = Json::array();
    for (const Json &c : catalog.categories)
        options.push_back(Json{{"id", c["id"]}, {"name", c["name"]},
                               {"depth", c["parent_id"].is_null() ? 0 : (c["parent_id"] == Json(4) ? 2 : 1)},
                               {"is_default", false}});
    catalog.meta["categories"] = options;
    // The demonstration company sells online too: variants and bundles show.
    catalog.meta["online_shop_active"] = true;

    StandinCollection &products = server.collection(QStringLiteral("products"));
    const char *colors[] = {"#b45309", "#78350f", "#d97706"};
    qint64 colorIndex = 0;
    for (Json row : products.records()) {
        const qint64 id = row.value("id", qint64(0));
        const bool stockable = row.value("is_stockable", false);
        const double stock = row.value("current_stock", Json(0)).is_number() ? row["current_stock"].get<double>() : 0.0;
        row["warehouse_stock"] = Json::array({Json{{"warehouse_id", 1}, {"name", "Atelier"}, {"code", "ATL"}, {"is_default", false},
                                                   {"quantity", stockable ? qint64(stock) / 4 : 0}},
                                              Json{{"warehouse_id", 2}, {"name", "Dépôt principal"}, {"code", "DEP"},
                                                   {"is_default", true}, {"quantity", stockable ? stock - qint64(stock) / 4 : 0}}});
        row["images"] = Json::array();
        if (id == 1 || id == 3 || id == 5) {
            const qint64 imageId = ++catalog.nextImageId;
            catalog.imageBytes[imageId] = swatch(colors[colorIndex++ % 3]);
            // Relative to the API base, so that a restarted stand-in on another port still serves it.
            const std::string url = "/products/" + std::to_string(id) + "/images/" + std::to_string(imageId) + "/file";
            row["images"].push_back(Json{{"id", imageId}, {"url", url}, {"thumbnail_url", url}, {"name", "photo.png"},
                                         {"is_default", true}});
            row["thumbnail_url"] = url;
        }
        if (id == 1) {
            row["category"] = Json{{"id", 6}, {"name", "Portes intérieures"}};
            row["product_category_id"] = 6;
            row["batches"] = Json::array({Json{{"id", 7001}, {"lot_number", "L-2025-014"}, {"quantity", 8},
                                               {"manufacture_date", "2025-03-07"}, {"expiry_date", nullptr},
                                               {"location", "Rayon A"}, {"purchase_price", 142.5}, {"status", "active"}},
                                          Json{{"id", 7002}, {"serial_number", "SN-83-0042"}, {"quantity", 1},
                                               {"status", "active"}}});
            row["variants"] = Json::array({Json{{"id", 7003}, {"name", "Porte intérieure hêtre 83 cm"}, {"sale_price", 299.0},
                                                {"is_active", true}, {"is_stockable", true}, {"current_stock", 4},
                                                {"options", Json::array({Json{{"option_type_id", 1}, {"option_value_id", 2},
                                                                              {"type", "Essence"}, {"value", "Hêtre"}}})}}});
            row["warranty_days"] = 730;
        }
        if (id == 5) {
            row["category"] = Json{{"id", 5}, {"name", "Escaliers"}};
            row["product_category_id"] = 5;
            row["is_bundle"] = true;
            row["bundle_stock_mode"] = "track_components";
            row["bundle_components"] = Json::array({Json{{"id", 3}, {"name", "Plinthe chêne 2,4 m"}, {"sale_price", 24.5}, {"quantity", 6}},
                                                    Json{{"id", 8}, {"name", "Vernis incolore 2,5 L"}, {"sale_price", 39.95}, {"quantity", 2}}});
        }
        products.insert(row);
    }
    catalog.nextCategoryId = 100;
}

} // namespace pv
