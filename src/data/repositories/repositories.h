#pragma once

// The registry: one repository per server resource, all on the one ApiClient.
// Start-up creates it once, right after the client and the session; it lives
// as long as the process and is never rebuilt (a change of company only calls
// clearCaches).
//
//     pv::Repositories repos(api);
//     auto pending = repos.customers->list(...);
//     auto page = co_await std::move(pending);
//
// Every field is created in the constructor and is never null. To add a
// repository: forward-declare it below, add a `const std::unique_ptr<T>` field
// in your block, create it in your block of repositories.cpp, and, if it keeps
// company data, clear it in clearCaches.

#include <QObject>
#include <memory>

namespace pv {

class ApiClient;

// Commercial core
class AuthRepository;
class DocumentsRepository;
class CustomersRepository;
class SuppliersRepository;
class CustomerGroupsRepository;
class ProductsRepository;
class SettingsRepository;
class ReferenceRepository;
class CloudRepository;
class LegalRepository;
class TagsRepository;
class StockRepository;

// ---- Finance, HR and collaboration (forward declarations) -------------------
class DashboardRepository;
class TransactionsRepository;
class BankRepository;
class CardStatementsRepository;
class PeppolRepository;
class MessengerRepository;
class NotificationsRepository;
class SidebarRepository;
class CreditsRepository;
class ChangelogRepository;
class PaymentPlansRepository;
class TaxEstimationsRepository;
class AgendaRepository;
class CommunityRepository;
class AccountingRepository;
class ShopRolesRepository;
class OcrRepository;
class DataExportRepository;
class TodoRepository;
class VehiclesRepository;
class DepreciationsRepository;
class RouteSheetsRepository;
class HrRepository;
class PaymentsRepository;
class VatDeclarationsRepository;
class StoreLocationsRepository;
class SupportingDocumentsRepository;
class FixedChargesRepository;
class SocialContributionsRepository;
class IntegrationsRepository;
class ApiKeysRepository;
class IncomeStatementRepository;

class Repositories
{
public:
    explicit Repositories(ApiClient &client);
    ~Repositories();

    Repositories(const Repositories &) = delete;
    Repositories &operator=(const Repositories &) = delete;

    // Empties the company data the repositories keep: called on a change of
    // company, after the demonstration data are reset and when the page tree
    // is released in the background.
    void clearCaches();

    // ---- Finding the registry from a place in the window --------------------
    // Makes `repos` the registry provided at the root (the start-up does it).
    static void provideAtRoot(Repositories *repos);
    // Provides this registry to `scope` and everything below it.
    void provideTo(QObject *scope);
    // The registry provided nearest above `context` (the context itself
    // included), else the root's; nullptr when none is alive.
    static Repositories *of(const QObject *context);

    ApiClient &api;

    // ---- Commercial core ----------------------------------------------------
    const std::unique_ptr<AuthRepository> auth;
    const std::unique_ptr<DocumentsRepository> documents;
    const std::unique_ptr<CustomersRepository> customers;
    const std::unique_ptr<SuppliersRepository> suppliers;
    const std::unique_ptr<ProductsRepository> products;
    const std::unique_ptr<SettingsRepository> settings;
    const std::unique_ptr<ReferenceRepository> reference;
    const std::unique_ptr<CloudRepository> cloud;
    const std::unique_ptr<LegalRepository> legal;
    const std::unique_ptr<TagsRepository> tags;
    const std::unique_ptr<StockRepository> stock;
    const std::unique_ptr<CustomerGroupsRepository> customerGroups;

    // ---- Finance, HR and collaboration (fields) -----------------------------
    const std::unique_ptr<DashboardRepository> dashboard;
    const std::unique_ptr<TransactionsRepository> transactions;
    const std::unique_ptr<BankRepository> bank;
    const std::unique_ptr<CardStatementsRepository> cardStatements;
    const std::unique_ptr<PeppolRepository> peppol;
    const std::unique_ptr<MessengerRepository> messenger;
    const std::unique_ptr<NotificationsRepository> notifications;
    const std::unique_ptr<SidebarRepository> sidebar;
    const std::unique_ptr<CreditsRepository> credits;
    const std::unique_ptr<ChangelogRepository> changelog;
    const std::unique_ptr<PaymentPlansRepository> paymentPlans;
    const std::unique_ptr<TaxEstimationsRepository> taxEstimations;
    const std::unique_ptr<AgendaRepository> agenda;
    const std::unique_ptr<CommunityRepository> community;
    const std::unique_ptr<AccountingRepository> accounting;
    const std::unique_ptr<ShopRolesRepository> shopRoles;
    const std::unique_ptr<OcrRepository> ocr;
    const std::unique_ptr<DataExportRepository> dataExport;
    const std::unique_ptr<TodoRepository> todo;
    const std::unique_ptr<VehiclesRepository> vehicles;
    const std::unique_ptr<DepreciationsRepository> depreciations;
    const std::unique_ptr<RouteSheetsRepository> routeSheets;
    const std::unique_ptr<HrRepository> hr;
    const std::unique_ptr<PaymentsRepository> payments;
    const std::unique_ptr<VatDeclarationsRepository> vatDeclarations;
    const std::unique_ptr<StoreLocationsRepository> storeLocations;
    const std::unique_ptr<SupportingDocumentsRepository> supportingDocuments;
    const std::unique_ptr<FixedChargesRepository> fixedCharges;
    const std::unique_ptr<SocialContributionsRepository> socialContributions;
    const std::unique_ptr<IntegrationsRepository> integrations;
    const std::unique_ptr<ApiKeysRepository> apiKeys;
    const std::unique_ptr<IncomeStatementRepository> incomeStatement;

    // The write that changes the active company on the server.
    static constexpr const char *kDefaultShopPath = "/user/default-shop";

private:
    // Owner of the write listener that clears the caches on a company change.
    std::unique_ptr<QObject> _companyWatch;
};

} // namespace pv
