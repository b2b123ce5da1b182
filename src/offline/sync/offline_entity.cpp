#include "offline/sync/offline_entity.h"

#include "core/i18n/pv_i18n.h"

namespace pv {

const QStringList &OfflineEntity::entities()
{
    static const QStringList keys{"customers", "suppliers", "product_categories", "products", "documents",
                                  "payments", "bank_accounts", "bank_transactions", "supporting_documents"};
    return keys;
}

const QStringList &OfflineEntity::allKeys()
{
    static const QStringList keys = entities() + QStringList{attachments()};
    return keys;
}

QString OfflineEntity::label(const QString &key)
{
    static const QHash<QString, QString> labels{
        {"customers", PV_TR_NOOP("Clients")},
        {"suppliers", PV_TR_NOOP("Fournisseurs")},
        {"product_categories", PV_TR_NOOP("Catégories")},
        {"products", PV_TR_NOOP("Produits")},
        {"documents", PV_TR_NOOP("Documents")},
        {"payments", PV_TR_NOOP("Paiements")},
        {"bank_accounts", PV_TR_NOOP("Comptes bancaires")},
        {"bank_transactions", PV_TR_NOOP("Transactions bancaires")},
        {"supporting_documents", PV_TR_NOOP("Pièces justificatives")},
        {"attachments", PV_TR_NOOP("Fichiers (PDF)")},
    };
    const auto found = labels.find(key);
    return found == labels.end() ? key : pv::tr(*found);
}

} // namespace pv
