#include "features/catalog/products_bulk.h"

#include "core/api/api_exception.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/products_repository.h"

namespace pv::catalog {

Json activationBody(const Product &p, bool active)
{
    Json b = Json::object();
    b["is_active"] = active;
    b["name"] = p.name.toStdString();
    b["sale_price"] = p.salePrice;
    if (p.taxId)
        b["tax_id"] = *p.taxId;
    return b;
}

Json duplicateBody(const Product &p)
{
    static const char *const kept[] = {"name", "reference", "product_code", "description", "sale_price",
                                       "buy_price", "is_active", "is_stockable", "stock_quantity", "alert_quantity",
                                       "unit_id", "barcode", "visible", "weight", "shop_id", "tax_id",
                                       "product_category_id"};
    const Json all = p.toJson();
    Json b = Json::object();
    for (const char *key : kept)
        if (all.contains(key) && !all[key].is_null())
            b[key] = all[key];
    b["name"] = (p.name + QStringLiteral(" (copie)")).toStdString();
    return b;
}

QString BulkResult::summary() const
{
    if (allOk())
        return pv::tr(QStringLiteral("Produits sélectionnés traités avec succès."));
    return pv::tr(QStringLiteral("{ok}/{n} produits traités avec succès."),
              {{QStringLiteral("ok"), ok}, {QStringLiteral("n"), total}});
}

QCoro::Task<BulkResult> runBulk(ProductsRepository *repo, BulkAction action, QList<Product> rows,
                                QPointer<QObject> alive)
{
    BulkResult result;
    result.total = int(rows.size());
    for (const Product &p : rows) {
        if (!alive)
            break;
        try {
            ApiAck ack;
            switch (action) {
            case BulkAction::activate:
            case BulkAction::deactivate:
                ack = co_await repo->update(p.id, activationBody(p, action == BulkAction::activate));
                break;
            case BulkAction::duplicate:
                ack = co_await repo->create(duplicateBody(p));
                break;
            case BulkAction::remove:
                ack = co_await repo->remove(p.id);
                break;
            }
            if (ack.success)
                ++result.ok;
            else
                result.errors.append(ack.message.isEmpty() ? pv::tr(QStringLiteral("Une erreur est survenue.")) : ack.message);
        } catch (const ApiException &e) {
            result.errors.append(e.message().isEmpty() ? pv::tr(QStringLiteral("Une erreur est survenue.")) : e.message());
        } catch (...) {
            result.errors.append(pv::tr(QStringLiteral("Une erreur est survenue.")));
        }
    }
    co_return result;
}

} // namespace pv::catalog
