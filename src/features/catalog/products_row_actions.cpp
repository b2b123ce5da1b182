// The products list's actions on one product: its row menu, the activation
// change, the deletion after confirmation and the duplicate.
#include "features/catalog/products_list_page.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/session/app_session.h"
#include "data/repositories/products_repository.h"
#include "data/repositories/repositories.h"
#include "features/catalog/catalog_errors.h"
#include "features/catalog/catalog_widgets.h"
#include "features/common/list_columns/list_cells.h"
#include "ui/components/modal.h"
#include "ui/components/toast.h"

namespace pv::catalog {

namespace {

inline constexpr PvIconData kCopyIcon{0xE14D};
inline constexpr PvIconData kToggleIcon{0xE8AC}; // power_settings_new

// A failed action: the session ends on a 401, else the server's message or the fallback.
void showActionFailure(QWidget *page, std::exception_ptr error, const QString &fallback)
{
    const CatalogFailure failure = catalogFailure(error);
    if (failure.sessionExpired) {
        if (AppSession *session = AppSession::of(page))
            detach(session->expire(), QStringLiteral("AppSession::expire"));
        return;
    }
    PvToast::show(page, failure.message.isEmpty() ? fallback : failure.message, PvToastOptions{PvToastType::error});
}

} // namespace

PvMenuEntries ProductsListPage::rowMenu(const Product &product)
{
    PvMenuEntries entries;
    const qint64 id = product.id;
    const bool active = product.isActive;
    entries.push_back(PvMenuItem{PV_TR_NOOP(QStringLiteral("Modifier")), CatalogIcons::edit,
                                 [this, id] { if (_go) _go(QStringLiteral("/products/%1/edit").arg(id)); }});
    entries.push_back(PvMenuItem{PV_TR_NOOP(QStringLiteral("Édition rapide")), CatalogIcons::tune, [this, id] { openQuickEdit(id); }});
    entries.push_back(PvMenuItem{PV_TR_NOOP(QStringLiteral("Dupliquer")), kCopyIcon,
                                 [this, id] { detach(duplicateOne(id), QStringLiteral("product duplicate")); }});
    entries.push_back(PvMenuItem{active ? PV_TR_NOOP(QStringLiteral("Désactiver")) : PV_TR_NOOP(QStringLiteral("Activer")), kToggleIcon,
                                 [this, id, active] { detach(toggleActive(id, !active), QStringLiteral("product status")); }});
    entries.push_back(PvMenuDivider{});
    for (auto item : {copyMenuItem(this, PV_TR_NOOP(QStringLiteral("Copier la référence")), product.reference),
                      copyMenuItem(this, PV_TR_NOOP(QStringLiteral("Copier le code")), product.productCode),
                      copyMenuItem(this, PV_TR_NOOP(QStringLiteral("Copier le code-barres")), product.barcode)})
        if (item)
            entries.push_back(*item);
    entries.push_back(PvMenuDivider{});
    PvMenuItem remove{PV_TR_NOOP(QStringLiteral("Supprimer")), CatalogIcons::remove,
                      [this, id] { detach(deleteOne(id), QStringLiteral("product delete")); }};
    remove.danger = true;
    entries.push_back(remove);
    return entries;
}

QCoro::Task<void> ProductsListPage::toggleActive(qint64 id, bool active)
{
    QPointer<ProductsListPage> alive(this);
    const Product *found = nullptr;
    for (const Product &p : _model.rows())
        if (p.id == id)
            found = &p;
    if (!found || _busy.contains(id))
        co_return;
    const Json body = activationBody(*found, active);
    _busy.insert(id);
    std::exception_ptr error;
    ApiAck ack;
    try {
        auto pending = _repos->products->update(id, body);
        ack = co_await std::move(pending);
    } catch (...) {
        error = std::current_exception();
    }
    if (!alive)
        co_return;
    _busy.remove(id);
    // An answer with success false is a refusal, never a change.
    if (error || !ack.success) {
        if (error)
            showActionFailure(this, error, pv::tr(QStringLiteral("Erreur lors de la mise à jour du statut.")));
        else
            PvToast::show(this, ack.message.isEmpty() ? pv::tr(QStringLiteral("Erreur lors de la mise à jour du statut.")) : ack.message,
                          PvToastOptions{PvToastType::error});
        co_return;
    }
    QList<Product> rows = _model.rows();
    for (Product &p : rows)
        if (p.id == id) {
            Json raw = p.raw.get();
            raw["is_active"] = active;
            p = Product::fromJson(raw);
            break;
        }
    _model.setRows(rows);
    PvToast::show(this, active ? pv::tr(QStringLiteral("Produit activé.")) : pv::tr(QStringLiteral("Produit désactivé.")),
                  PvToastOptions{active ? PvToastType::success : PvToastType::warning});
}

QCoro::Task<void> ProductsListPage::deleteOne(qint64 id)
{
    QPointer<ProductsListPage> alive(this);
    PvConfirmOptions confirm;
    confirm.type = PvConfirmType::danger;
    confirm.danger = true;
    confirm.message = PV_TR_NOOP(QStringLiteral("Voulez-vous vraiment supprimer ce produit ?"));
    confirm.confirmLabel = PV_TR_NOOP(QStringLiteral("Supprimer"));
    auto asking = showPvConfirm(this, PV_TR_NOOP(QStringLiteral("Confirmer la suppression")), confirm);
    const std::optional<bool> ok = co_await std::move(asking);
    if (!alive || ok != true)
        co_return;
    std::exception_ptr error;
    ApiAck ack;
    try {
        auto pending = _repos->products->remove(id);
        ack = co_await std::move(pending);
    } catch (...) {
        error = std::current_exception();
    }
    if (!alive)
        co_return;
    if (error || !ack.success) {
        if (error)
            showActionFailure(this, error, pv::tr(QStringLiteral("Une erreur inconnue est survenue.")));
        else
            PvToast::show(this, ack.message.isEmpty() ? pv::tr(QStringLiteral("Une erreur inconnue est survenue.")) : ack.message,
                          PvToastOptions{PvToastType::error});
        co_return;
    }
    QList<Product> rows = _model.rows();
    rows.erase(std::remove_if(rows.begin(), rows.end(), [id](const Product &p) { return p.id == id; }), rows.end());
    _model.selection.remove(id);
    _model.setRows(rows);
    PvToast::show(this, pv::tr(QStringLiteral("Produit supprimé avec succès.")));
}

QCoro::Task<void> ProductsListPage::duplicateOne(qint64 id)
{
    // Only this product, whatever else was selected.
    _model.selection = {id};
    auto running = bulk(BulkAction::duplicate);
    co_await std::move(running);
}

} // namespace pv::catalog
