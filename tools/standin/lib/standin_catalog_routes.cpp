// The product catalogue: paged products, the full product with its form
// data, images, stock per warehouse, lots, variants, option types, brands,
// accounting and Intrastat codes, and the category tree.
#include "standin_catalog_routes.h"

#include "standin_server.h"

#include <algorithm>
#include <cmath>

namespace pv {

namespace {

qint64 number(const QString &text, qint64 fallback = 0)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : fallback;
}

std::string lower(const Json &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()).toLower().toStdString() : std::string();
}

StandinResponse ok(const Json &data, const char *message = "OK")
{
    return StandinResponse::json(200, Json{{"success", true}, {"message", message}, {"data", data}});
}

StandinResponse notFound()
{
    return StandinResponse::failure(404, QStringLiteral("Produit introuvable"));
}

double num(const Json &value)
{
    return value.is_number() ? value.get<double>() : 0.0;
}

// Quantities as the server writes them: whole numbers as integers.
Json qty(double value)
{
    const double rounded = std::round(value * 1000.0) / 1000.0;
    if (rounded == std::floor(rounded) && std::abs(rounded) < 1e15)
        return qint64(rounded);
    return rounded;
}

Json &stockList(Json &product, const Json &meta)
{
    Json &list = product["warehouse_stock"];
    if (!list.is_array()) {
        list = Json::array();
        for (const Json &w : meta.value("warehouses", Json::array()))
            list.push_back(Json{{"warehouse_id", w["id"]}, {"name", w["name"]}, {"code", w.value("code", Json())},
                                {"is_default", w.value("is_default", false)}, {"quantity", 0}});
    }
    return list;
}

void sumStock(Json &product)
{
    double total = 0;
    for (const Json &row : product["warehouse_stock"])
        total += num(row.value("quantity", Json(0)));
    product["current_stock"] = qty(total);
}

void setWarehouse(Json &product, const Json &meta, qint64 warehouseId, double quantity)
{
    for (Json &row : stockList(product, meta))
        if (row.value("warehouse_id", qint64(0)) == warehouseId)
            row["quantity"] = qty(quantity);
    sumStock(product);
}

// The body of a full write: stock keys are applied, every other key stored.
void applyFull(Json &product, const Json &body, const Json &meta, bool created)
{
    for (auto &[key, value] : body.items())
        if (key != "simple_stock" && key != "warehouse_stock" && key != "id")
            product[key] = value;
    if (body.contains("simple_stock")) {
        // A new product's simple stock is its level; on an update it is a
        // difference, booked on the default warehouse when there is one.
        const double value = num(body["simple_stock"]);
        bool booked = false;
        for (Json &row : stockList(product, meta))
            if (row.value("is_default", false)) {
                row["quantity"] = qty((created ? 0.0 : num(row["quantity"])) + value);
                booked = true;
                break;
            }
        if (booked)
            sumStock(product);
        else
            product["current_stock"] = qty((created ? 0.0 : num(product.value("current_stock", Json(0)))) + value);
    }
    if (body.contains("warehouse_stock") && body["warehouse_stock"].is_array())
        for (const Json &entry : body["warehouse_stock"])
            setWarehouse(product, meta, entry.value("warehouse_id", qint64(0)), num(entry.value("quantity", Json(0))));
    if (!product.contains("images"))
        product["images"] = Json::array();
}

Json tree(const Json &flat, const Json &parent, const std::map<qint64, qint64> &counts, bool withCounts)
{
    Json out = Json::array();
    for (const Json &c : flat) {
        if (c.value("parent_id", Json()) != parent)
            continue;
        Json node = c;
        node["subcategories"] = tree(flat, c["id"], counts, withCounts);
        if (withCounts) {
            const auto it = counts.find(c.value("id", qint64(0)));
            node["products_count"] = it == counts.end() ? 0 : it->second;
        }
        out.push_back(std::move(node));
    }
    return out;
}

void addProductRoutes(StandinServer &server, const std::shared_ptr<StandinCatalog> &s)
{
    StandinServer *srv = &server;
    server.addRoute("GET", QStringLiteral("/products"), [srv](const StandinRequest &request) {
        const std::string search = request.queryValue(QStringLiteral("search")).toLower().toStdString();
        const qint64 category = number(request.queryValue(QStringLiteral("category_id")));
        Json rows = Json::array();
        for (const Json &row : srv->collection(QStringLiteral("products")).records()) {
            if (category && row.value("product_category_id", Json()) != Json(category))
                continue;
            if (!search.empty() && lower(row.value("name", Json())).find(search) == std::string::npos
                && lower(row.value("reference", Json())).find(search) == std::string::npos)
                continue;
            rows.push_back(row);
        }
        const qint64 perPage = std::clamp<qint64>(number(request.queryValue(QStringLiteral("per_page")), 15), 1, 1000);
        const qint64 page = std::max<qint64>(1, number(request.queryValue(QStringLiteral("page")), 1));
        const qint64 total = qint64(rows.size());
        Json items = Json::array();
        for (qint64 i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i)
            items.push_back(rows[size_t(i)]);
        const qint64 lastPage = std::max<qint64>(1, (total + perPage - 1) / perPage);
        // The figures at the top level and, as the generic lists give them, under "meta".
        Json meta{{"current_page", page}, {"last_page", lastPage}, {"per_page", perPage}, {"total", total}};
        return StandinResponse::json(200, Json{{"data", items}, {"current_page", page}, {"per_page", perPage},
                                               {"total", total}, {"last_page", lastPage},
                                               {"has_more", page * perPage < total}, {"meta", meta}});
    });
    server.addRoute("GET", QStringLiteral("/products/full/meta"),
                    [s](const StandinRequest &) { return StandinResponse::json(200, Json{{"meta", s->meta}}); });
    server.addRoute("GET", QStringLiteral("/products/{id}/full"), [s, srv](const StandinRequest &request) {
        const Json *row = srv->collection(QStringLiteral("products")).find(number(request.param("id")));
        if (!row)
            return notFound();
        return StandinResponse::json(200, Json{{"data", *row}, {"meta", s->meta}});
    });
    server.addRoute("POST", QStringLiteral("/products/full"), [s, srv](const StandinRequest &request) {
        const Json body = request.jsonObject();
        if (body.value("name", std::string()).empty())
            return StandinResponse::failure(422, QStringLiteral("Le nom est obligatoire."));
        Json product = Json::object();
        applyFull(product, body, s->meta, true);
        const Json stored = srv->collection(QStringLiteral("products")).create(product);
        return StandinResponse::json(201, Json{{"success", true}, {"message", "Produit créé"},
                                               {"data", Json{{"id", stored["id"]}}}});
    });
    server.addRoute("PUT", QStringLiteral("/products/{id}/full"), [s, srv](const StandinRequest &request) {
        Json *row = srv->collection(QStringLiteral("products")).find(number(request.param("id")));
        if (!row)
            return notFound();
        applyFull(*row, request.jsonObject(), s->meta, false);
        return StandinResponse::json(200, Json{{"success", true}, {"message", "Produit mis à jour"},
                                               {"data", Json{{"id", (*row)["id"]}}}});
    });
    server.addRoute("POST", QStringLiteral("/products/{id}/duplicate"), [srv](const StandinRequest &request) {
        StandinCollection &products = srv->collection(QStringLiteral("products"));
        const Json *row = products.find(number(request.param("id")));
        if (!row)
            return notFound();
        Json copy = *row;
        copy["name"] = row->value("name", std::string()) + " (copie)";
        copy["images"] = Json::array();
        const Json stored = products.create(copy);
        return ok(Json{{"id", stored["id"]}}, "Produit dupliqué");
    });
    server.addRoute("POST", QStringLiteral("/products/{id}/warehouse-stock"), [s, srv](const StandinRequest &request) {
        Json *row = srv->collection(QStringLiteral("products")).find(number(request.param("id")));
        if (!row)
            return notFound();
        const Json body = request.jsonObject();
        setWarehouse(*row, s->meta, body.value("warehouse_id", qint64(0)), num(body.value("quantity", Json(0))));
        return ok((*row)["warehouse_stock"]);
    });
    server.addRoute("GET", QStringLiteral("/products/full/search"), [srv](const StandinRequest &request) {
        const std::string search = request.queryValue(QStringLiteral("search")).toLower().toStdString();
        const qint64 exclude = number(request.queryValue(QStringLiteral("exclude_id")));
        Json rows = Json::array();
        for (const Json &row : srv->collection(QStringLiteral("products")).records())
            if (row.value("id", qint64(0)) != exclude && !row.value("is_bundle", false)
                && lower(row.value("name", Json())).find(search) != std::string::npos)
                rows.push_back(Json{{"id", row["id"]}, {"name", row["name"]}, {"reference", row.value("reference", Json())},
                                    {"product_code", row.value("product_code", Json())},
                                    {"sale_price", row.value("sale_price", Json(0))}});
        return StandinResponse::json(200, Json{{"data", rows}});
    });
    server.addRoute("GET", QStringLiteral("/products/full/accounting-codes"), [](const StandinRequest &) {
        return StandinResponse::json(200, Json{{"data", Json::array({Json{{"id", 1}, {"code", "700000"}, {"libelle", "Ventes"}},
                                                                     Json{{"id", 2}, {"code", "604000"}, {"libelle", "Marchandises"}}})}});
    });
    server.addRoute("GET", QStringLiteral("/products/full/intrastat-codes"), [](const StandinRequest &request) {
        const QString search = request.queryValue(QStringLiteral("search")).trimmed();
        Json rows = Json::array();
        for (const auto &[id, code] : {std::pair<qint64, const char *>{11, "44182000"}, {12, "94036090"}})
            if (QString::fromLatin1(code).startsWith(search))
                rows.push_back(Json{{"id", id}, {"cn_code", code}, {"code", code}});
        return StandinResponse::json(200, Json{{"data", rows}});
    });
    server.addRoute("POST", QStringLiteral("/products/full/brands"), [s](const StandinRequest &request) {
        const std::string name = request.jsonObject().value("name", std::string());
        Json &brands = s->meta["brands"];
        for (const Json &b : brands)
            if (lower(b["name"]) == QString::fromStdString(name).toLower().toStdString())
                return StandinResponse::json(200, Json{{"success", true}, {"existing", true}, {"data", b}});
        Json brand{{"id", ++s->nextSubId}, {"name", name}};
        brands.push_back(brand);
        return StandinResponse::json(201, Json{{"success", true}, {"existing", false}, {"data", brand}});
    });
}

Json *productOf(StandinServer *srv, const StandinRequest &request)
{
    return srv->collection(QStringLiteral("products")).find(number(request.param("id")));
}

// A variant's options as the server answers them: with the names of their
// type and value (lots carry no options and pass unchanged).
void nameOptions(Json &entry, const Json &meta)
{
    if (!entry.contains("options") || !entry["options"].is_array())
        return;
    for (Json &option : entry["options"])
        for (const Json &type : meta.value("option_types", Json::array()))
            if (type.value("id", qint64(0)) == option.value("option_type_id", qint64(0))) {
                option["type"] = type.value("name", std::string());
                for (const Json &value : type.value("values", Json::array()))
                    if (value.value("id", qint64(0)) == option.value("option_value_id", qint64(0)))
                        option["value"] = value.value("value", std::string());
            }
}

// Option types belong to the company: every write answers with the whole list.
void addOptionTypeRoutes(StandinServer &server, const std::shared_ptr<StandinCatalog> &s)
{
    server.addRoute("POST", QStringLiteral("/product-option-types"), [s](const StandinRequest &request) {
        const Json body = request.jsonObject();
        const std::string name = body.value("name", std::string());
        if (QString::fromStdString(name).trimmed().isEmpty())
            return StandinResponse::failure(422, QStringLiteral("Le nom est obligatoire."));
        Json values = Json::array();
        for (const Json &v : body.value("values", Json::array()))
            values.push_back(Json{{"id", ++s->nextSubId}, {"value", v.value("value", std::string())}});
        Json type{{"id", ++s->nextSubId}, {"name", name}, {"shop_id", body.value("shop_id", Json())}, {"values", values}};
        s->meta["option_types"].push_back(type);
        return StandinResponse::json(201, Json{{"success", true}, {"data", s->meta["option_types"]}});
    });
    server.addRoute("POST", QStringLiteral("/product-option-types/{id}/values"), [s](const StandinRequest &request) {
        const qint64 id = number(request.param("id"));
        for (Json &type : s->meta["option_types"])
            if (type.value("id", qint64(0)) == id) {
                type["values"].push_back(Json{{"id", ++s->nextSubId}, {"value", request.jsonObject().value("value", std::string())}});
                return StandinResponse::json(201, Json{{"success", true}, {"data", s->meta["option_types"]}});
            }
        return StandinResponse::failure(404, QStringLiteral("Type d'option introuvable"));
    });
}

// Lots and variants: lists inside the product, each entry with its own id.
void addSubListRoutes(StandinServer &server, const std::shared_ptr<StandinCatalog> &s, const QString &name,
                      const char *key)
{
    StandinServer *srv = &server;
    const std::string k = key;
    server.addRoute("POST", QStringLiteral("/products/{id}/") + name, [s, srv, k](const StandinRequest &request) {
        Json *row = productOf(srv, request);
        if (!row)
            return notFound();
        Json entry = request.jsonObject();
        entry["id"] = ++s->nextSubId;
        nameOptions(entry, s->meta);
        if (!(*row)[k].is_array())
            (*row)[k] = Json::array();
        (*row)[k].push_back(entry);
        return StandinResponse::json(201, Json{{"success", true}, {"data", entry}});
    });
    server.addRoute("PUT", QStringLiteral("/products/{id}/") + name + QStringLiteral("/{sub}"),
                    [s, srv, k](const StandinRequest &request) {
                        Json *row = productOf(srv, request);
                        const qint64 sub = number(request.param("sub"));
                        if (row && (*row)[k].is_array())
                            for (Json &entry : (*row)[k])
                                if (entry.value("id", qint64(0)) == sub) {
                                    const Json changes = request.jsonObject();
                                    for (auto &[key, value] : changes.items())
                                        entry[key] = value;
                                    nameOptions(entry, s->meta);
                                    return StandinResponse::json(200, Json{{"success", true}, {"data", entry}});
                                }
                        return notFound();
                    });
    server.addRoute("DELETE", QStringLiteral("/products/{id}/") + name + QStringLiteral("/{sub}"),
                    [srv, k](const StandinRequest &request) {
                        Json *row = productOf(srv, request);
                        const qint64 sub = number(request.param("sub"));
                        if (!row || !(*row)[k].is_array())
                            return notFound();
                        Json kept = Json::array();
                        for (const Json &entry : (*row)[k])
                            if (entry.value("id", qint64(0)) != sub)
                                kept.push_back(entry);
                        (*row)[k] = kept;
                        return StandinResponse::json(200, Json{{"success", true}, {"message", "Supprimé"}});
                    });
}

void addImageRoutes(StandinServer &server, const std::shared_ptr<StandinCatalog> &s)
{
    StandinServer *srv = &server;
    server.addRoute("POST", QStringLiteral("/products/{id}/images"), [s, srv](const StandinRequest &request) {
        Json *row = productOf(srv, request);
        if (!row)
            return notFound();
        Json &images = (*row)["images"];
        if (!images.is_array())
            images = Json::array();
        const StandinPart *setDefault = request.part(QStringLiteral("set_default"));
        bool first = setDefault && setDefault->body == "1";
        if (first)
            for (Json &image : images)
                image["is_default"] = false;
        const QString base = srv->baseUrlText() + QStringLiteral("/products/") + request.param("id") + QStringLiteral("/images/");
        for (const StandinPart &part : request.parts) {
            if (part.name != QLatin1String("images[]") || !part.hasFileName)
                continue;
            const qint64 id = ++s->nextImageId;
            s->imageBytes[id] = part.body;
            const std::string url = (base + QString::number(id) + QStringLiteral("/file")).toStdString();
            images.push_back(Json{{"id", id}, {"url", url}, {"thumbnail_url", url},
                                  {"name", part.fileName.toStdString()}, {"is_default", first}});
            first = false;
        }
        return StandinResponse::json(200, Json{{"success", true}, {"images", images}});
    });
    server.addRoute("DELETE", QStringLiteral("/products/{id}/images/{image}"), [srv](const StandinRequest &request) {
        Json *row = productOf(srv, request);
        if (!row)
            return notFound();
        Json kept = Json::array();
        for (const Json &image : (*row)["images"])
            if (image.value("id", qint64(0)) != number(request.param("image")))
                kept.push_back(image);
        (*row)["images"] = kept;
        return StandinResponse::json(200, Json{{"success", true}, {"images", kept}});
    });
    server.addRoute("PUT", QStringLiteral("/products/{id}/images/order"), [srv](const StandinRequest &request) {
        Json *row = productOf(srv, request);
        if (!row)
            return notFound();
        const Json body = request.jsonObject();
        const Json primary = body.value("primary_image_id", Json());
        Json ordered = Json::array();
        for (const Json &entry : body.value("order", Json::array()))
            for (const Json &image : (*row)["images"])
                if (image["id"] == entry.value("id", Json())) {
                    Json copy = image;
                    if (!primary.is_null())
                        copy["is_default"] = copy["id"] == primary;
                    ordered.push_back(copy);
                }
        (*row)["images"] = ordered;
        return StandinResponse::json(200, Json{{"success", true}, {"images", ordered}});
    });
    server.addRoute(
        "GET", QStringLiteral("/products/{id}/images/{image}/file"),
        [s](const StandinRequest &request) {
            const auto it = s->imageBytes.find(number(request.param("image")));
            if (it == s->imageBytes.end())
                return StandinResponse::message(404, QStringLiteral("Image introuvable"));
            return StandinResponse::bytes(200, "image/png", it->second);
        },
        StandinAccess::Public);
}

void addCategoryRoutes(StandinServer &server, const std::shared_ptr<StandinCatalog> &s)
{
    StandinServer *srv = &server;
    server.addRoute("GET", QStringLiteral("/product-categories"), [s, srv](const StandinRequest &request) {
        std::map<qint64, qint64> counts;
        for (const Json &row : srv->collection(QStringLiteral("products")).records())
            if (row.value("product_category_id", Json()).is_number_integer())
                ++counts[row["product_category_id"].get<qint64>()];
        // Counts come unless asked away ("with_counts=0"), as the optional key of the tree.
        const bool withCounts = request.queryValue(QStringLiteral("with_counts")) != QLatin1String("0");
        return StandinResponse::json(200, Json{{"data", tree(s->categories, Json(), counts, withCounts)}});
    });
    server.addRoute("GET", QStringLiteral("/product-categories/{id}"), [s](const StandinRequest &request) {
        for (const Json &c : s->categories)
            if (c.value("id", qint64(0)) == number(request.param("id")))
                return StandinResponse::json(200, Json{{"data", c}});
        return StandinResponse::failure(404, QStringLiteral("Catégorie introuvable"));
    });
    server.addRoute("GET", QStringLiteral("/product-categories/{id}/products"), [srv](const StandinRequest &request) {
        Json rows = Json::array();
        // A product is listed under its category and under every id of its
        // "category_ids" (a product filed in several categories).
        const Json id(number(request.param("id")));
        for (const Json &row : srv->collection(QStringLiteral("products")).records()) {
            const Json others = row.value("category_ids", Json::array());
            if (row.value("product_category_id", Json()) == id
                || (others.is_array() && std::find(others.begin(), others.end(), id) != others.end()))
                rows.push_back(row);
        }
        return StandinResponse::json(200, Json{{"data", rows}});
    });
    server.addRoute("POST", QStringLiteral("/product-categories"), [s](const StandinRequest &request) {
        Json c = request.jsonObject();
        c["id"] = ++s->nextCategoryId;
        if (!c.contains("parent_id"))
            c["parent_id"] = nullptr;
        s->categories.push_back(c);
        return StandinResponse::json(201, Json{{"success", true}, {"message", "Catégorie créée"}, {"data", c}});
    });
    server.addRoute("PUT", QStringLiteral("/product-categories/{id}"), [s](const StandinRequest &request) {
        for (Json &c : s->categories)
            if (c.value("id", qint64(0)) == number(request.param("id"))) {
                const Json changes = request.jsonObject();
                for (auto &[key, value] : changes.items())
                    if (key != "id")
                        c[key] = value;
                return StandinResponse::json(200, Json{{"success", true}, {"message", "Catégorie mise à jour"}, {"data", c}});
            }
        return StandinResponse::failure(404, QStringLiteral("Catégorie introuvable"));
    });
    // A category that still has sub-categories is refused with success false.
    server.addRoute("DELETE", QStringLiteral("/product-categories/{id}"), [s](const StandinRequest &request) {
        const qint64 id = number(request.param("id"));
        for (const Json &c : s->categories)
            if (c.value("parent_id", Json()) == Json(id))
                return StandinResponse::json(200, Json{{"success", false},
                                                       {"message", "Cette catégorie contient des sous-catégories."}});
        Json kept = Json::array();
        for (const Json &c : s->categories)
            if (c.value("id", qint64(0)) != id)
                kept.push_back(c);
        s->categories = kept;
        return StandinResponse::json(200, Json{{"success", true}, {"message", "Catégorie supprimée"}});
    });
}

Json baseMeta()
{
    return Json{
        {"shop", Json{{"id", 1}, {"name", "Menuiserie Lambert"}, {"slug", "menuiserie-lambert"}, {"app_url", "https://app.pelvaro.be"}}},
        {"flags", Json{{"catalog_advanced", false}, {"ecommerce_active", false}, {"marketplace_active", false},
                       {"horeca_enabled", false}}},
        {"online_shop_active", false},
        {"taxes", Json::array({Json{{"id", 1}, {"name", "TVA 21 %"}, {"rate", 21}, {"is_default", true}},
                               Json{{"id", 2}, {"name", "TVA 6 %"}, {"rate", 6}, {"is_default", false}}})},
        {"categories", Json::array()},
        {"brands", Json::array({Json{{"id", 1}, {"name", "Lambert"}}})},
        {"product_types", Json::array({Json{{"id", 1}, {"name", "Produit"}}, Json{{"id", 2}, {"name", "Service"}},
                                       Json{{"id", 3}, {"name", "Pièce détachée"}}})},
        {"spare_parts_allowed", true},
        {"customer_groups", Json::array({Json{{"id", 1}, {"name", "Professionnels"}}})},
        {"warehouses", Json::array({Json{{"id", 1}, {"name", "Atelier"}, {"code", "ATL"}, {"is_default", false}},
                                    Json{{"id", 2}, {"name", "Dépôt principal"}, {"code", "DEP"}, {"is_default", true}}})},
        {"languages", Json::array({Json{{"id", 2}, {"name", "Nederlands"}}})},
        {"locations", Json::array({Json{{"id", 1}, {"name", "Rayon A"}}, Json{{"id", 2}, {"name", "Réserve"}}})},
        {"option_types", Json::array({Json{{"id", 1}, {"name", "Essence"},
                                           {"values", Json::array({Json{{"id", 1}, {"value", "Chêne"}},
                                                                   Json{{"id", 2}, {"value", "Hêtre"}}})}}})},
    };
}

} // namespace

std::shared_ptr<StandinCatalog> installCatalogRoutes(StandinServer &server)
{
    auto s = std::make_shared<StandinCatalog>();
    s->meta = baseMeta();
    addProductRoutes(server, s);
    addSubListRoutes(server, s, QStringLiteral("batches"), "batches");
    addSubListRoutes(server, s, QStringLiteral("variants"), "variants");
    addOptionTypeRoutes(server, s);
    addImageRoutes(server, s);
    addCategoryRoutes(server, s);
    return s;
}

} // namespace pv
