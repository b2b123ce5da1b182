#include "data/repositories/repositories.h"

#include "core/process/process_state.h"

#include <QSet>
#include <QVariant>

#include "core/api/api_client.h"
#include "data/repositories/auth_repository.h"
#include "data/repositories/cloud_repository.h"
#include "data/repositories/customer_groups_repository.h"
#include "data/repositories/customers_repository.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/legal_repository.h"
#include "data/repositories/products_repository.h"
#include "data/repositories/reference_repository.h"
#include "data/repositories/settings_repository.h"
#include "data/repositories/stock_repository.h"
#include "data/repositories/suppliers_repository.h"
#include "data/repositories/tags_repository.h"

// ---- Finance, HR and collaboration (includes) -------------------------------
#include "data/repositories/dashboard_repository.h"
#include "data/repositories/transactions_repository.h"
#include "data/repositories/bank_repository.h"
#include "data/repositories/card_statements_repository.h"
#include "data/repositories/peppol_repository.h"
#include "data/repositories/messenger_repository.h"
#include "data/repositories/notifications_repository.h"
#include "data/repositories/sidebar_repository.h"
#include "data/repositories/credits_repository.h"
#include "data/repositories/changelog_repository.h"
#include "data/repositories/payment_plans_repository.h"
#include "data/repositories/tax_estimations_repository.h"
#include "data/repositories/agenda_repository.h"
#include "data/repositories/community_repository.h"
#include "data/repositories/accounting_repository.h"
#include "data/repositories/shop_roles_repository.h"
#include "data/repositories/ocr_repository.h"
#include "data/repositories/data_export_repository.h"
#include "data/repositories/todo_repository.h"
#include "data/repositories/vehicles_repository.h"
#include "data/repositories/depreciations_repository.h"
#include "data/repositories/route_sheets_repository.h"
#include "data/repositories/hr_repository.h"
#include "data/repositories/payments_repository.h"
#include "data/repositories/vat_declarations_repository.h"
#include "data/repositories/store_locations_repository.h"
#include "data/repositories/supporting_documents_repository.h"
#include "data/repositories/fixed_charges_repository.h"
#include "data/repositories/social_contributions_repository.h"
#include "data/repositories/integrations_repository.h"
#include "data/repositories/api_keys_repository.h"
#include "data/repositories/income_statement_repository.h"
#include "data/repositories/community_membership.h"

namespace pv {

namespace {

constexpr const char *kProvidedRepositories = "_pv_repositories";
Repositories *rootRegistry = nullptr;

QSet<const Repositories *> &liveRegistries()
{
    static QSet<const Repositories *> live;
    return live;
}

} // namespace

// Construction sends nothing and starts no timer: the order does not matter.
Repositories::Repositories(ApiClient &client)
    : api(client)
    // ---- Commercial core ----------------------------------------------------
    , auth(std::make_unique<AuthRepository>(client))
    , documents(std::make_unique<DocumentsRepository>(client))
    , customers(std::make_unique<CustomersRepository>(client))
    , suppliers(std::make_unique<SuppliersRepository>(client))
    , products(std::make_unique<ProductsRepository>(client))
    , settings(std::make_unique<SettingsRepository>(client))
    , reference(std::make_unique<ReferenceRepository>(client))
    , cloud(std::make_unique<CloudRepository>(client))
    , legal(std::make_unique<LegalRepository>(client))
    , tags(std::make_unique<TagsRepository>(client))
    , stock(std::make_unique<StockRepository>(client))
    , customerGroups(std::make_unique<CustomerGroupsRepository>(client))
    // ---- Finance, HR and collaboration (construction) -----------------------
    , dashboard(std::make_unique<DashboardRepository>(client))
    , transactions(std::make_unique<TransactionsRepository>(client))
    , bank(std::make_unique<BankRepository>(client))
    , cardStatements(std::make_unique<CardStatementsRepository>(client))
    , peppol(std::make_unique<PeppolRepository>(client))
    , messenger(std::make_unique<MessengerRepository>(client))
    , notifications(std::make_unique<NotificationsRepository>(client))
    , sidebar(std::make_unique<SidebarRepository>(client))
    , credits(std::make_unique<CreditsRepository>(client))
    , changelog(std::make_unique<ChangelogRepository>(client))
    , paymentPlans(std::make_unique<PaymentPlansRepository>(client))
    , taxEstimations(std::make_unique<TaxEstimationsRepository>(client))
    , agenda(std::make_unique<AgendaRepository>(client))
    , community(std::make_unique<CommunityRepository>(client))
    , accounting(std::make_unique<AccountingRepository>(client))
    , shopRoles(std::make_unique<ShopRolesRepository>(client))
    , ocr(std::make_unique<OcrRepository>(client))
    , dataExport(std::make_unique<DataExportRepository>(client))
    , todo(std::make_unique<TodoRepository>(client))
    , vehicles(std::make_unique<VehiclesRepository>(client))
    , depreciations(std::make_unique<DepreciationsRepository>(client))
    , routeSheets(std::make_unique<RouteSheetsRepository>(client))
    , hr(std::make_unique<HrRepository>(client))
    , payments(std::make_unique<PaymentsRepository>(client))
    , vatDeclarations(std::make_unique<VatDeclarationsRepository>(client))
    , storeLocations(std::make_unique<StoreLocationsRepository>(client))
    , supportingDocuments(std::make_unique<SupportingDocumentsRepository>(client))
    , fixedCharges(std::make_unique<FixedChargesRepository>(client))
    , socialContributions(std::make_unique<SocialContributionsRepository>(client))
    , integrations(std::make_unique<IntegrationsRepository>(client))
    , apiKeys(std::make_unique<ApiKeysRepository>(client))
    , incomeStatement(std::make_unique<IncomeStatementRepository>(client))
    , _companyWatch(std::make_unique<QObject>())
{
    // Whoever changes the active company on the server, the company data kept
    // here go with the old company.
    ApiClient::addWriteListener(_companyWatch.get(), [this](const QString &path) {
        if (path == QLatin1String(kDefaultShopPath))
            clearCaches();
    });
    liveRegistries().insert(this);
}

Repositories::~Repositories()
{
    liveRegistries().remove(this);
    if (rootRegistry == this)
        rootRegistry = nullptr;
}

void Repositories::provideAtRoot(Repositories *repos) { rootRegistry = repos; }

void Repositories::provideTo(QObject *scope)
{
    if (scope)
        scope->setProperty(kProvidedRepositories, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
}

Repositories *Repositories::of(const QObject *context)
{
    for (const QObject *at = context; at; at = at->parent()) {
        const QVariant provided = at->property(kProvidedRepositories);
        if (!provided.isValid())
            continue;
        // A scope may outlive the registry it was given: only a live one counts.
        auto *repos = reinterpret_cast<Repositories *>(provided.value<quintptr>());
        if (liveRegistries().contains(repos))
            return repos;
    }
    return rootRegistry;
}

void Repositories::clearCaches()
{
    // ---- Commercial core ----------------------------------------------------
    // The reference lists and the tags belong to the company.
    reference->clearMemo();
    tags->clearCaches();
    // ---- Finance, HR and collaboration (caches) -----------------------------
    // The process-wide caches (the membership status, ...) belong to the user
    // of one company.
    ProcessState::resetSession();
}

} // namespace pv
