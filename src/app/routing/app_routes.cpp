#include "app/routing/app_routes.h"

#include "core/i18n/pv_i18n.h"

#include <QHash>
#include <QUrl>
#include <QUrlQuery>

namespace pv {

namespace {

struct Row
{
    const char *path;
    const char *title;
    const char *module;
};

// Literal entries come before the parameter patterns of the same shape.
constexpr Row kRows[] = {
    {"/dashboard", "Tableau de bord", ""}, // 1
    {"/froid", "SAV Froid", "froid"}, // 2
    {"/froid/equipments", "Équipements", "froid"}, // 3
    {"/froid/equipments/:id", "Équipement", "froid"}, // 4
    {"/froid/contracts", "Contrats d'entretien", "froid"}, // 5
    {"/froid/interventions", "Interventions", "froid"}, // 6
    {"/froid/interventions/:id", "Bon d'intervention", "froid"}, // 7
    {"/froid/fgas", "Registre F-gaz", "froid"}, // 8
    {"/froid/urgencies", "Dépannages", "froid"}, // 9
    {"/froid/oncall", "Astreintes", "froid"}, // 10
    {"/documents/recurring", "Factures récurrentes", ""}, // 11
    {"/documents/to-remind", "À relancer", ""}, // 12
    {"/documents/:type", "Documents", ""}, // 13
    {"/documents/:type/create", "Nouveau document", ""}, // 14
    {"/documents/:type/:id/edit", "Modifier le document", ""}, // 15
    {"/documents/:type/:id", "Document", ""}, // 16
    {"/peppol/inbox", "Peppol Inbox", ""}, // 17
    {"/peppol/outbox", "Peppol Outbox", ""}, // 18
    {"/customers", "Clients", ""}, // 19
    {"/customers/create", "Nouveau client", ""}, // 20
    {"/customers/:id/edit", "Modifier le client", ""}, // 21
    {"/customers/:id", "Fiche client", ""}, // 22
    {"/customer-groups", "Groupes de clients", ""}, // 23
    {"/customer-groups/create", "Créer un groupe de clients", ""}, // 24
    {"/customer-groups/:token/edit", "Modifier le groupe", ""}, // 25
    {"/suppliers", "Fournisseurs", ""}, // 26
    {"/suppliers/create", "Nouveau fournisseur", ""}, // 27
    {"/suppliers/:id/edit", "Modifier le fournisseur", ""}, // 28
    {"/suppliers/:id", "Fiche fournisseur", ""}, // 29
    {"/products", "Produits", ""}, // 30
    {"/products/create", "Nouveau produit", ""}, // 31
    {"/products/:id/edit", "Modifier le produit", ""}, // 32
    {"/product_categories", "Catégories", ""}, // 33
    {"/product_categories/:id", "Catégorie", ""}, // 34
    {"/transactions/listing", "Transactions", ""}, // 35
    {"/bank-sync", "CODA", ""}, // 36
    {"/integrations/bank-sync", "Bank Sync", ""}, // 37
    {"/integrations/bank-sync/treasury", "Mouvements de trésorerie", ""}, // 38
    {"/bank-accounts", "Comptes bancaires", ""}, // 39
    {"/web-modules/chat", "Chat en ligne", ""}, // 40
    {"/web-modules/booking", "Réservation en ligne", ""}, // 41
    {"/web-modules/chat/setup", "Chat en ligne", ""}, // 42
    {"/web-modules/booking/setup", "Réservation en ligne", ""}, // 43
    {"/integrations", "Mes intégrations", ""}, // 44
    {"/integrations/invoice-inbox/history", "Historique", ""}, // 45
    {"/integrations/:slug", "Intégration", ""}, // 46
    {"/bank-sync/treasury", "Mouvements de trésorerie", ""}, // 47
    {"/route-sheets", "Cahier de route", "routes"}, // 48
    {"/route-sheets/create", "Nouveau déplacement", "routes"}, // 49
    {"/route-sheets/:id/edit", "Modifier le déplacement", "routes"}, // 50
    {"/vehicles", "Véhicules", "routes"}, // 51
    {"/hr", "RH & Paie", "hr"}, // 52
    {"/credits", "Crédits en cours", ""}, // 53
    {"/inventory", "État d'Inventaire", "inventory"}, // 54
    {"/garage", "Garage", "garage"}, // 55
    {"/garage/stock", "Stock de véhicules", "garage"}, // 56
    {"/garage/stock/:id", "Véhicule", "garage"}, // 57
    {"/garage/atelier", "Atelier", "garage"}, // 58
    {"/garage/atelier/:id", "Ordre de réparation", "garage"}, // 59
    {"/garage/entretiens", "Entretiens à prévoir", "garage"}, // 60
    {"/fleet", "Parc de véhicules", "fleet"}, // 61
    {"/warehouses", "Entrepôts", "warehouses"}, // 62
    {"/warehouses/:id", "Entrepôt", "warehouses"}, // 63
    {"/api-keys", "Clés API", "apikeys"}, // 64
    {"/data-export", "Export des données", "export"}, // 65
    {"/cloud", "Cloud", ""}, // 66
    {"/zumicloud", "Cloud", ""}, // 67
    {"/tags", "Tags", ""}, // 68
    {"/my-figures", "Mes chiffres", ""}, // 69
    {"/daily-journal", "Journal des recettes", ""}, // 70
    {"/daily-journal/encode", "Encoder une recette", ""}, // 71
    {"/daily-journal/pos-z", "Rapports Z de la caisse", ""}, // 72
    {"/reports", "Rapports", "reports"}, // 73
    {"/help/status", "Statut des services", ""}, // 74
    {"/changelog", "Mises à jour", "changelog"}, // 75
    {"/first-steps", "Vos premiers pas", ""}, // 76
    {"/reports/income-statement", "Compte de résultat", "reports"}, // 77
    {"/payment-plans", "Plans de paiement", "plans"}, // 78
    {"/payment-terminals", "Terminaux de paiement", "terminals"}, // 79
    {"/store-sav/dashboard", "Tableau de bord Store", ""}, // 80
    {"/store-sav/aftersales", "SAV", ""}, // 81
    {"/store-sav/aftersales/:id", "Ticket SAV", ""}, // 82
    {"/store-sav/orders", "Commandes Store", ""}, // 83
    {"/store-sav/orders/:reference", "Commande Store", ""}, // 84
    {"/store-sav/connect", "API et connecteurs", ""}, // 85
    {"/quote-requests", "Demandes de devis", ""}, // 86
    {"/quote-requests/:id", "Demande de devis", ""}, // 87
    {"/web-studio", "Web Vadave", "studio"}, // 88
    {"/website-gallery", "Galerie du site", "gallery"}, // 89
    {"/website-gallery/photos", "Photos du site", "gallery"}, // 90
    {"/website-gallery/settings", "Réglages de la galerie", "gallery"}, // 91
    {"/fixed-charges", "Charges Fixes", ""}, // 92
    {"/social-contributions", "Cotisations sociales", "social"}, // 93
    {"/cotisations-sociales", "Cotisations sociales", "social"}, // 94
    {"/listings", "Listings", ""}, // 95
    {"/listings/:id", "Listing", ""}, // 96
    {"/vat", "Périodes TVA", ""}, // 97
    {"/vat/:slug", "Périodes TVA", ""}, // 98
    {"/vat-declarations", "Périodes TVA", ""}, // 99
    {"/vat-declarations/:slug", "Périodes TVA", ""}, // 100
    {"/depreciations", "Amortissements", "depr"}, // 101
    {"/tax-estimation", "Estimation fiscale", "tax"}, // 102
    {"/estimation-fiscale", "Estimation fiscale", "tax"}, // 103
    {"/depreciations/create", "Créer un amortissement", "depr"}, // 104
    {"/supporting-documents", "Pièces justificatives", ""}, // 105
    {"/cash-receipts", "Reçus", ""}, // 106
    {"/cash-receipts/create", "Créer un reçu", ""}, // 107
    {"/cash-receipts/:id/edit", "Modifier le reçu", ""}, // 108
    {"/messenger", "Messages", ""}, // 109
    {"/messenger/blocked", "Utilisateurs bloqués", ""}, // 110
    {"/messenger/:id", "Messages", ""}, // 111
    {"/support", "Tickets", ""}, // 112
    {"/tickets", "Tickets", ""}, // 113
    {"/settings/vat-deduction", "Taux de déduction TVA", ""}, // 114
    {"/settings/shop/edit", "Paramètres de l'entreprise", ""}, // 115
    {"/profile/edit", "Profil utilisateur", ""}, // 116
    {"/notifications", "Notifications", ""}, // 117
    {"/sync", "Synchronisation hors ligne", ""}, // 118
    {"/community", "Communauté", "community"}, // 119
    {"/community/leaderboard", "Classement", "community"}, // 120
    {"/community/profile/edit", "Modifier le profil", "community"}, // 121
    {"/community/profile/:id", "Profil communauté", "community"}, // 122
    {"/community/forum", "Forum", "community"}, // 123
    {"/community/forum/category/:id", "Forum", "community"}, // 124
    {"/community/forum/topic/create", "Créer un sujet", "community"}, // 125
    {"/community/forum/topic/create/:category", "Créer un sujet", "community"}, // 126
    {"/community/forum/topic/:id", "Forum", "community"}, // 127
    {"/community/feed", "Feed Social", "community"}, // 128
    {"/community/feed/:id", "Feed Social", "community"}, // 129
    {"/community/features", "Demandes de fonctionnalités", "community"}, // 130
    {"/community/features/create", "Proposer une fonctionnalité", "community"}, // 131
    {"/community/features/:id", "Demandes de fonctionnalités", "community"}, // 132
    {"/community/polls", "Sondages", "community"}, // 133
    {"/community/polls/create", "Créer un sondage", "community"}, // 134
    {"/community/polls/:id", "Sondages", "community"}, // 135
    {"/community/events", "Événements", "community"}, // 136
    {"/community/events/create", "Créer un événement", "community"}, // 137
    {"/community/events/:id", "Événements", "community"}, // 138
    {"/community/directory", "Annuaire", "community"}, // 139
    {"/community/directory/category/:slug", "Annuaire", "community"}, // 140
    {"/community/directory/shop/:id", "Annuaire", "community"}, // 141
    {"/community/badges", "Badges & Niveaux", "community"}, // 142
    {"/community/badges/:slug", "Badges & Niveaux", "community"}, // 143
    {"/calendar", "Agenda", "calendar"}, // 144
    {"/agenda", "Agenda", "calendar"}, // 145
    {"/todo", "To-do list", ""}, // 146
    {"/app/legal/terms_of_service", "Conditions générales", ""}, // 147
    {"/app/legal/terms_of_sale", "Conditions générales de vente", ""}, // 148
    {"/app/legal/legal_mentions", "Mentions légales", ""}, // 149
    {"/app/legal/cookie_policy", "Politique de confidentialité", ""}, // 150
};

QList<AppPage> buildPages()
{
    QList<AppPage> pages;
    for (const Row &row : kRows)
        pages.append({QString::fromUtf8(row.path), QString::fromUtf8(row.title), QString::fromUtf8(row.module)});
    struct LegalGroup
    {
        const char *title;
        QStringList slugs;
    };
    const LegalGroup groups[] = {
        {"Conditions générales",
         {QStringLiteral("conditions-generales"), QStringLiteral("terms-and-conditions"),
          QStringLiteral("algemene-voorwaarden")}},
        {"Politique de confidentialité",
         {QStringLiteral("politique-confidentialite"), QStringLiteral("privacy-policy"),
          QStringLiteral("privacybeleid")}},
    };
    const QStringList languages{QStringLiteral("fr"), QStringLiteral("en"), QStringLiteral("nl"), QStringLiteral("de")};
    for (const LegalGroup &group : groups) {
        for (const QString &slug : group.slugs) {
            pages.append({QLatin1Char('/') + slug, QString::fromUtf8(group.title), QString()});
            for (const QString &language : languages)
                pages.append({QLatin1Char('/') + language + QLatin1Char('/') + slug, QString::fromUtf8(group.title),
                              QString()});
        }
    }
    return pages;
}

const QHash<QString, QString> &serverRouteNames()
{
    static const QHash<QString, QString> map{
        {QStringLiteral("dashboard.index"), QStringLiteral("/dashboard")},
        {QStringLiteral("documents.recurring.index"), QStringLiteral("/documents/recurring")},
        {QStringLiteral("peppol.inbox"), QStringLiteral("/peppol/inbox")},
        {QStringLiteral("table.customers.index"), QStringLiteral("/customers")},
        {QStringLiteral("table.customer-groups.index"), QStringLiteral("/customer-groups")},
        {QStringLiteral("table.suppliers.index"), QStringLiteral("/suppliers")},
        {QStringLiteral("table.products.index"), QStringLiteral("/products")},
        {QStringLiteral("table.product_categories.index"), QStringLiteral("/product_categories")},
        {QStringLiteral("table.tags.index"), QStringLiteral("/tags")},
        {QStringLiteral("inventory.index"), QStringLiteral("/inventory")},
        {QStringLiteral("garage.dashboard"), QStringLiteral("/garage")},
        {QStringLiteral("fleet.index"), QStringLiteral("/fleet")},
        {QStringLiteral("garage.vehicles.index"), QStringLiteral("/garage/stock")},
        {QStringLiteral("garage.orders.index"), QStringLiteral("/garage/atelier")},
        {QStringLiteral("garage.maintenance.index"), QStringLiteral("/garage/entretiens")},
        {QStringLiteral("quote-requests.index"), QStringLiteral("/quote-requests")},
        {QStringLiteral("website-gallery.index"), QStringLiteral("/website-gallery")},
        {QStringLiteral("web-vadave.index"), QStringLiteral("/web-studio")},
        {QStringLiteral("website-gallery.settings"), QStringLiteral("/website-gallery/settings")},
        {QStringLiteral("warehouses.index"), QStringLiteral("/warehouses")},
        {QStringLiteral("transactions.listing"), QStringLiteral("/transactions/listing")},
        {QStringLiteral("payment-plans.listing"), QStringLiteral("/payment-plans")},
        {QStringLiteral("credits.listing"), QStringLiteral("/credits")},
        {QStringLiteral("supporting-documents.index"), QStringLiteral("/supporting-documents")},
        {QStringLiteral("vat_declaration.index"), QStringLiteral("/vat-declarations")},
        {QStringLiteral("settings.vat_deduction.index"), QStringLiteral("/settings/vat-deduction")},
        {QStringLiteral("fixed-charges.listing"), QStringLiteral("/fixed-charges")},
        {QStringLiteral("leases.listing"), QStringLiteral("/leases")},
        {QStringLiteral("social-contributions.listing"), QStringLiteral("/social-contributions")},
        {QStringLiteral("tax-estimation.listing"), QStringLiteral("/tax-estimation")},
        {QStringLiteral("depreciations.listing"), QStringLiteral("/depreciations")},
        {QStringLiteral("contracts.index"), QStringLiteral("/contracts")},
        {QStringLiteral("calendar.index"), QStringLiteral("/calendar")},
        {QStringLiteral("zumicloud.index"), QStringLiteral("/cloud")},
        {QStringLiteral("consultations.index"), QStringLiteral("/consultations")},
        {QStringLiteral("marketing.index"), QStringLiteral("/marketing")},
        {QStringLiteral("reports.index"), QStringLiteral("/reports")},
        {QStringLiteral("reports.income_statement.index"), QStringLiteral("/reports/income-statement")},
        {QStringLiteral("community.index"), QStringLiteral("/community")},
        {QStringLiteral("integrations.index"), QStringLiteral("/integrations")},
        {QStringLiteral("api-keys.index"), QStringLiteral("/api-keys")},
        {QStringLiteral("settings.shop.edit"), QStringLiteral("/settings/shop/edit")},
        {QStringLiteral("changelog.index"), QStringLiteral("/changelog")},
        {QStringLiteral("messenger.index"), QStringLiteral("/messenger")},
        {QStringLiteral("profile.edit"), QStringLiteral("/profile/edit")},
        {QStringLiteral("support.index"), QStringLiteral("/tickets")},
        {QStringLiteral("shops.create"), QStringLiteral("/shops/create")},
        {QStringLiteral("hr.index"), QStringLiteral("/hr")},
        {QStringLiteral("cash-receipts.index"), QStringLiteral("/cash-receipts")},
        {QStringLiteral("daily-journal.index"), QStringLiteral("/daily-journal")},
        {QStringLiteral("cash-book.index"), QStringLiteral("/cash-book")},
        {QStringLiteral("cash-register.index"), QStringLiteral("/cash-register")},
        {QStringLiteral("aggregate-invoices.index"), QStringLiteral("/aggregate-invoices")},
        {QStringLiteral("notifications.index"), QStringLiteral("/notifications")},
    };
    return map;
}

QString genericPath(QString name)
{
    if (name.startsWith(QLatin1String("table.")))
        name.remove(0, 6);
    if (name.endsWith(QLatin1String(".index")))
        name.chop(6);
    if (name.endsWith(QLatin1String(".listing")))
        name.chop(8);
    QStringList parts = name.split(QLatin1Char('.'));
    for (QString &part : parts)
        part.replace(QLatin1Char('_'), QLatin1Char('-'));
    return QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

} // namespace

const QList<AppPage> &AppRoutes::pages()
{
    static const QList<AppPage> pages = buildPages();
    return pages;
}

QString AppRoutes::pathOf(const QString &location)
{
    return QUrl(location).path(QUrl::FullyEncoded);
}

bool AppRoutes::matches(const QString &pattern, const QString &path)
{
    const QStringList want = pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QStringList have = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (want.size() != have.size())
        return false;
    for (qsizetype i = 0; i < want.size(); ++i) {
        if (!want.at(i).startsWith(QLatin1Char(':')) && want.at(i) != have.at(i))
            return false;
    }
    return true;
}

const AppPage *AppRoutes::matchPage(const QString &location)
{
    const QString path = pathOf(location);
    for (const AppPage &page : pages()) {
        if (matches(page.path, path))
            return &page;
    }
    return nullptr;
}

QString AppRoutes::titleFor(const QString &location, const QString &fallback)
{
    const AppPage *page = matchPage(location);
    return pv::tr(page ? page->title : fallback);
}

std::optional<QString> AppRoutes::pathFor(const std::optional<QString> &url, const std::optional<QString> &routeName,
                                          const std::optional<QString> &documentType)
{
    if (routeName && *routeName == QLatin1String("documents.index"))
        return documentType ? QStringLiteral("/documents/") + *documentType : QStringLiteral("/documents/invoices");
    if (routeName && !routeName->isEmpty()) {
        if (auto it = serverRouteNames().constFind(*routeName); it != serverRouteNames().constEnd())
            return *it;
        return genericPath(*routeName);
    }
    if (!url || url->isEmpty())
        return std::nullopt;
    if (url->startsWith(QLatin1String("http")) || url->startsWith(QLatin1Char('/')))
        return *url;
    return QLatin1Char('/') + *url;
}

const QStringList &AppRoutes::deferredModules()
{
    static const QStringList modules{
        QStringLiteral("hr"),         QStringLiteral("garage"),    QStringLiteral("social"),
        QStringLiteral("depr"),       QStringLiteral("terminals"), QStringLiteral("gallery"),
        QStringLiteral("vadave"),     QStringLiteral("froid"),     QStringLiteral("export"),
        QStringLiteral("changelog"),  QStringLiteral("community"), QStringLiteral("routes"),
        QStringLiteral("warehouses"), QStringLiteral("inventory"), QStringLiteral("tax"),
        QStringLiteral("plans"),      QStringLiteral("apikeys"),   QStringLiteral("reports"),
        QStringLiteral("calendar"),
    };
    return modules;
}

PageParams AppRoutes::paramsFor(const QString &pattern, const QString &location)
{
    PageParams params;
    const QUrl url(location);
    for (const auto &[key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        params.insert(key, value);
    const QStringList want = pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QStringList have = url.path(QUrl::FullyEncoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < want.size() && i < have.size(); ++i) {
        if (want.at(i).startsWith(QLatin1Char(':')))
            params.insert(want.at(i).mid(1), QUrl::fromPercentEncoding(have.at(i).toUtf8()));
    }
    return params;
}

namespace page_param {

std::optional<int> optionalNumber(const PageParams &params, const QString &name)
{
    auto it = params.constFind(name);
    if (it == params.constEnd())
        return std::nullopt;
    bool ok = false;
    const int value = it->trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

int number(const PageParams &params, const QString &name)
{
    return optionalNumber(params, name).value_or(0);
}

QString text(const PageParams &params, const QString &name)
{
    return params.value(name);
}

std::optional<QString> optional(const PageParams &params, const QString &name)
{
    auto it = params.constFind(name);
    return it == params.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

bool flag(const PageParams &params, const QString &name)
{
    return params.value(name) == QLatin1String("1");
}

} // namespace page_param

} // namespace pv
