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
        {"customers", "Clients"},
        {"suppliers", "Fournisseurs"},
        {"product_categories", "Catégories"},
        {"products", "Produits"},
        {"documents", "Documents"},
        {"payments", "Paiements"},
        {"bank_accounts", "Comptes bancaires"},
        {"bank_transactions", "Transactions bancaires"},
        {"supporting_documents", "Pièces justificatives"},
        {"attachments", "Fichiers (PDF)"},
    };
    const auto found = labels.find(key);
    return found == labels.end() ? key : pv::tr(*found);
}

} // namespace pv
