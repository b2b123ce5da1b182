#include "features/api_keys/api_docs_content.h"

#include "core/i18n/pv_i18n.h"
#include "features/api_keys/api_reference.h"
#include "theme/pv_fixed_colors.h"

namespace pv::api_keys {

namespace {

using F = PvIconData::Font;

ApiEndpoint get(const QString &path, const QString &description) { return {QStringLiteral("GET"), path, description}; }

// The four endpoints of a plain resource: list, detail, create, update.
QList<ApiEndpoint> crud(const QString &root, const QString &listQuery)
{
    const QString read = pv::tr(QStringLiteral("Récupérer des données"));
    return {get(root, read + listQuery),
            get(root + QStringLiteral("/{id}"), read + QStringLiteral(" (") + pv::tr(QStringLiteral("détail")) + QLatin1Char(')')),
            {QStringLiteral("POST"), root, pv::tr(QStringLiteral("Créer une ressource"))},
            {QStringLiteral("PUT"), root + QStringLiteral("/{id}"), pv::tr(QStringLiteral("Mettre à jour une ressource"))}};
}

} // namespace

QList<ApiResourceGroup> apiDocGroups()
{
    const QString noDelete = pv::tr(QStringLiteral("Pas de DELETE"));
    const QString readOnly = pv::tr(QStringLiteral("Lecture seule"));
    QList<ApiResourceGroup> groups;
    groups.append({pv::tr(QStringLiteral("Général")), {0xF05A, F::faSolid}, QColor::fromRgba(PvFixed::gray500),
                   {get(QStringLiteral("/api/v1/me"), pv::tr(QStringLiteral("Utilisateur et shop de la clé"))),
                    get(QStringLiteral("/api/v1/document-types"), pv::tr(QStringLiteral("Types de documents actifs (slug, préfixe, sens)"))),
                    get(QStringLiteral("/api/v1/iban/lookup?iban="), pv::tr(QStringLiteral("Validation IBAN + banque (BIC, logo)")))},
                   std::nullopt, std::nullopt, std::nullopt});
    groups.append({pv::tr(QStringLiteral("Clients")), {0xF007, F::faRegular}, QColor::fromRgba(PvFixed::green500),
                   crud(QStringLiteral("/api/v1/customers"), QStringLiteral(" · ?search= ?per_page= ?page=")), noDelete,
                   QStringLiteral("customers"), std::nullopt});
    groups.append({pv::tr(QStringLiteral("Fournisseurs")), {0xF0D1, F::faSolid}, QColor::fromRgba(PvFixed::orange500),
                   crud(QStringLiteral("/api/v1/suppliers"), QStringLiteral(" · ?search= ?per_page= ?page=")), noDelete,
                   QStringLiteral("suppliers"), std::nullopt});
    groups.append({pv::tr(QStringLiteral("Documents")), {0xF15C, F::faRegular}, QColor::fromRgba(PvFixed::purple500),
                   {get(QStringLiteral("/api/v1/documents/{slug}"), pv::tr(QStringLiteral("Liste · ex: invoices, quotes, orders"))),
                    get(QStringLiteral("/api/v1/documents/{slug}/{id}"), pv::tr(QStringLiteral("Détail + lignes + transactions"))),
                    {QStringLiteral("POST"), QStringLiteral("/api/v1/documents/{slug}"), pv::tr(QStringLiteral("Créer (numérotation auto)"))},
                    {QStringLiteral("PUT"), QStringLiteral("/api/v1/documents/{slug}/{id}"), pv::tr(QStringLiteral("Mettre à jour une ressource"))}},
                   pv::tr(QStringLiteral("Suppression non autorisée")), QStringLiteral("documents"), std::nullopt});
    groups.append({pv::tr(QStringLiteral("Produits")), {0xF290, F::faSolid}, QColor::fromRgba(PvFixed::blue500),
                   crud(QStringLiteral("/api/v1/products"), QStringLiteral(" · ?page=")), noDelete,
                   QStringLiteral("products"), std::nullopt});
    groups.append({pv::tr(QStringLiteral("Catégories")), {0xF07B, F::faRegular}, QColor::fromRgba(PvFixed::indigo500), {}, readOnly,
                   QStringLiteral("product_categories"),
                   pv::tr(QStringLiteral("Permission réservée : aucun endpoint /api/v1 ne l'utilise pour le moment."))});
    const QString shop = QStringLiteral("/api/v1/companies/{shopId}");
    groups.append({pv::tr(QStringLiteral("Entreprises (multi-shops)")), {0xF1AD, F::faRegular}, QColor::fromRgba(PvFixed::teal400),
                   {get(QStringLiteral("/api/v1/companies"), pv::tr(QStringLiteral("Entreprises accessibles"))),
                    get(shop + QStringLiteral("/stats"), pv::tr(QStringLiteral("Chiffres")) + QStringLiteral(" · ?from= ?to=")),
                    get(shop + QStringLiteral("/documents"), pv::tr(QStringLiteral("Documents"))),
                    get(shop + QStringLiteral("/documents/{id}"), pv::tr(QStringLiteral("Détail d'un document"))),
                    get(shop + QStringLiteral("/customers"), pv::tr(QStringLiteral("Clients")) + QStringLiteral(" · ?q= ?page= ?per_page=")),
                    get(shop + QStringLiteral("/products"), pv::tr(QStringLiteral("Produits")) + QStringLiteral(" · ?q= ?page= ?per_page=")),
                    get(shop + QStringLiteral("/unpaid-invoices"), pv::tr(QStringLiteral("Factures impayées"))),
                    get(shop + QStringLiteral("/transactions"),
                        pv::tr(QStringLiteral("Transactions")) + QStringLiteral(" · ?from= ?to= ?limit="))},
                   readOnly, std::nullopt, std::nullopt});
    return groups;
}

QList<ApiErrorRow> apiDocErrors()
{
    return {{QStringLiteral("401"), QStringLiteral("Unauthorized"), pv::tr(QStringLiteral("Clé API manquante, invalide ou désactivée"))},
            {QStringLiteral("403"), QStringLiteral("Forbidden"), pv::tr(QStringLiteral("Permission (ressource × méthode) non accordée à la clé"))},
            {QStringLiteral("404"), QStringLiteral("Not Found"), pv::tr(QStringLiteral("Ressource introuvable (ou hors du shop de la clé)"))},
            {QStringLiteral("422"), QStringLiteral("Validation"), pv::tr(QStringLiteral("Données invalides (champ par champ dans errors)"))},
            {QStringLiteral("429"), QStringLiteral("Rate Limited"), pv::tr(QStringLiteral("Trop de requêtes, réessayez après Retry-After"))},
            {QStringLiteral("500"), QStringLiteral("Server Error"), pv::tr(QStringLiteral("Erreur serveur"))}};
}

QString apiAnyValidKeyBadge() { return pv::tr(QStringLiteral("Toute clé valide")); }

bool apiDocUsesPlaceholder(const std::optional<QString> &sampleKey) { return !sampleKey || sampleKey->isEmpty(); }

QString apiDocKey(const std::optional<QString> &sampleKey)
{
    if (apiDocUsesPlaceholder(sampleKey))
        return QString::fromLatin1(kApiKeyPrefix) + QStringLiteral("votre_cle_api");
    return *sampleKey;
}

ApiCurlExamples apiCurlExamples(const QString &key, const QString &base)
{
    const QString bearer = QStringLiteral("-H \"Authorization: Bearer ") + key + QStringLiteral("\" \\");
    return {QStringLiteral("curl ") + bearer + QStringLiteral("\n     ") + base + QStringLiteral("/customers"),
            QStringLiteral("curl -H \"X-API-Key: ") + key + QStringLiteral("\" \\\n     ") + base + QStringLiteral("/me"),
            QStringLiteral("curl -X POST \\\n   ") + bearer
                + QStringLiteral("\n   -H \"Content-Type: application/json\" \\"
                                 "\n   -d '{\"name\":\"Nouveau produit\",\"sale_price\":29.99}' \\\n   ")
                + base + QStringLiteral("/products")};
}

QString apiSampleAnswer(char which, const QString &base)
{
    switch (which) {
    case 'A':
        return QStringLiteral("{ \"error\": \"Insufficient permissions for this action\",\n"
                              "  \"code\": 403, \"resource\": \"products\", \"method\": \"GET\" }");
    case 'B':
        return QStringLiteral("{ \"error\": \"Invalid or inactive API key\", \"code\": 401 }");
    case 'C':
        return QStringLiteral("{ \"success\": false, \"message\": \"Resource non trouvée.\" }");
    case 'D':
        return QStringLiteral("{\n  \"current_page\": 1,\n"
                              "  \"data\": [ { \"id\": 42, \"first_name\": \"...\", \"company\": \"...\" } ],\n"
                              "  \"per_page\": 25,\n  \"last_page\": 4,\n  \"total\": 87,\n"
                              "  \"next_page_url\": \"")
             + base + QStringLiteral("/customers?page=2\"\n}");
    case 'E':
        return QStringLiteral("{\n  \"type\": \"invoices\",\n  \"count\": 24,\n"
                              "  \"documents\": { \"current_page\": 1, \"data\": [ ... ], \"per_page\": 25, \"total\": 24 }\n}");
    case 'F':
        return QStringLiteral("{ \"message\": \"The name field is required.\",\n"
                              "  \"errors\": { \"name\": [ \"The name field is required.\" ] } }");
    default:
        return {};
    }
}

QString apiKeyTip(const std::optional<QString> &sampleKey)
{
    const TrParams key{{QStringLiteral("key"), apiDocKey(sampleKey)}};
    if (apiDocUsesPlaceholder(sampleKey))
        return pv::tr(QStringLiteral("Remplacez {key} par la clé complète affichée lors de sa création."), key);
    return pv::tr(
        QStringLiteral("{key} est la forme masquée de votre clé : remplacez-la par la clé complète affichée lors de sa création."),
        key);
}

QString apiBaseTip(const QString &base, const QString &host)
{
    return pv::tr(QStringLiteral("Utilisez bien {base} : l'ancienne forme {old} redirige (302) et ne fonctionne pas."),
                  {{QStringLiteral("base"), base}, {QStringLiteral("old"), host + QStringLiteral("/v1/…")}});
}

} // namespace pv::api_keys
