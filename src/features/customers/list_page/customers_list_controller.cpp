#include "features/customers/list_page/customers_list_controller.h"

#include "data/repositories/tags_repository.h"
#include "features/common/tags/tag_filter.h"

#include "core/i18n/pv_i18n.h"
#include "data/repositories/customers_repository.h"
#include "data/repositories/reference_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/offline/offline_views.h"
#include "features/customers/list_page/customers_list_rules.h"
#include "features/common/party/import/party_import_modal.h"
#include "features/common/party/list/list_filters_dialog.h"
#include "features/common/party/party_export.h"
#include "ui/components/modal.h"
#include "ui/components/toast.h"

namespace pv::customers {
using namespace pv::party;

QCoro::Task<bool> confirmDanger(QWidget *context, QString title, QString message)
{
    PvConfirmOptions options;
    options.message = std::move(message);
    options.confirmLabel = QStringLiteral("Supprimer");
    options.cancelLabel = QStringLiteral("Annuler");
    options.danger = true;
    const std::optional<bool> answer = co_await showPvConfirm(context, std::move(title), options);
    co_return answer.value_or(false);
}

CustomersListController::CustomersListController(QWidget *page, Repositories &repositories)
    : QObject(page)
    , confirm(confirmDanger)
    , _page(page)
    , _repos(repositories)
{
    CustomersListState::Operations ops;
    ops.fetch = [this](QString search) { return fetch(std::move(search)); };
    ops.defaultFilters = customerDefaultFilters();
    QPointer<TagsRepository> tags(repositories.tags.get());
    ops.matches = [tags](const Customer &c, const QString &query, const FilterValues &filters) {
        if (!customerMatches(c, query, filters))
            return false;
        const QStringList *chosen = filters.find(QString::fromLatin1(tags::kTagFilterKey));
        if (!chosen || chosen->isEmpty() || !tags)
            return true;
        // Answers from what the repository knows; an unknown answer is asked
        // for and the list redraws when it arrives.
        return tags::tagFilterMatches(*tags, TaggableType::customer, c.id,
                                      {{QString::fromLatin1(tags::kTagFilterKey), *chosen}}, c.raw);
    };
    ops.compare = compareCustomers;
    ops.idOf = [](const Customer &c) { return c.id; };
    _list = std::make_unique<CustomersListState>(page, std::move(ops));
}

CustomersListController::~CustomersListController() = default;

void CustomersListController::start() { _list->start(); }

QCoro::Task<QList<Customer>> CustomersListController::fetch(QString search)
{
    QPointer<CustomersListController> alive(this);
    CustomerListOptions options;
    if (!search.trimmed().isEmpty())
        options.search = search.trimmed();
    CustomersRepository *customers = _repos.customers.get();
    Paginated<Customer> answer = co_await customers->list(options);
    if (alive)
        _list->setLocalData(isLocalResponse(answer.raw.get()));
    co_return answer.items;
}

void CustomersListController::setView(const QString &view)
{
    _view = nextCustomersView(_view, view);
    _list->setPage(1);
    emit viewChanged();
}

QCoro::Task<void> CustomersListController::deleteOne(Customer customer)
{
    QPointer<CustomersListController> alive(this);
    const bool yes = co_await confirm(_page, QStringLiteral("Confirmation de suppression"),
                                      QStringLiteral("Êtes-vous sûr de vouloir supprimer ce client ? Cette action est irréversible."));
    if (!yes || !alive || !_page)
        co_return;
    std::exception_ptr failure;
    try {
        co_await _repos.customers->remove(customer.id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive || !_page)
        co_return;
    if (failure) {
        co_await _list->handleError(failure, QStringLiteral("Une erreur inconnue est survenue."));
        co_return;
    }
    _list->removeRowsWhere([id = customer.id](const Customer &c) { return c.id == id; });
    PvToast::show(_page, pv::tr(QStringLiteral("Client supprimé avec succès.")), {.type = PvToastType::success});
}

QCoro::Task<void> CustomersListController::deleteSelected()
{
    QPointer<CustomersListController> alive(this);
    const QList<Customer> rows = _list->selectedRows();
    if (rows.isEmpty()) {
        PvToast::show(_page, pv::tr(QStringLiteral("Veuillez sélectionner au moins un client.")),
                      {.type = PvToastType::warning});
        co_return;
    }
    const QString message = pv::tr(QStringLiteral("Êtes-vous sûr de vouloir supprimer les clients sélectionnés ? ({rowsCount})"),
                                   {{QStringLiteral("rowsCount"), QString::number(rows.size())}});
    const bool yes = co_await confirm(_page, QStringLiteral("Confirmer la suppression"), message);
    if (!yes || !alive || !_page)
        co_return;
    CustomersRepository *customers = _repos.customers.get();
    const int deleted = co_await _list->deleteSequentially(rows, [customers](Customer c) -> QCoro::Task<void> {
        co_await customers->remove(c.id);
    });
    if (!alive || !_page)
        co_return;
    if (deleted == rows.size())
        PvToast::show(_page, pv::tr(QStringLiteral("Clients supprimés avec succès.")), {.type = PvToastType::success});
    else
        PvToast::show(_page, partialDeletionText(deleted, int(rows.size())), {.type = PvToastType::warning});
    _list->clearSelection();
    co_await _list->reload();
}

QCoro::Task<void> CustomersListController::exportRows(QString format, std::optional<QList<Customer>> rows,
                                                      std::optional<QString> fileName)
{
    QPointer<CustomersListController> alive(this);
    const QList<Customer> list = rows ? *rows : _list->filtered();
    bool needReasons = false;
    for (const Customer &c : list)
        needReasons = needReasons || (c.vatReasonId && c.vatReasonLabel.value_or(QString()).isEmpty());
    if (needReasons && _vatReasonLabels.isEmpty()) {
        try {
            const QList<VatReason> reasons = co_await _repos.reference->vatReasons();
            if (!alive)
                co_return;
            QHash<qint64, QString> labels;
            for (const VatReason &reason : reasons)
                labels.insert(reason.id, reason.label);
            _vatReasonLabels = labels;
        } catch (...) {
            // The export goes on with those cells empty.
        }
    }
    if (!alive || !_page)
        co_return;
    std::vector<codecs::CellRow> cells;
    for (const Customer &c : list)
        cells.push_back(customerExportRow(c, _vatReasonLabels));
    co_await exportPartyRows(_page, fileName, format, customerExportHeadings(), PartyKind::customer, std::move(cells));
}

QCoro::Task<void> CustomersListController::openFilters()
{
    QPointer<CustomersListController> alive(this);
    std::optional<FilterValues> chosen = co_await showListFilters(
        _page, _list->defaultFilters(), customerSectionsWithCountries(_list->rows()), _list->filters());
    if (alive && chosen)
        _list->applyFilters(*chosen);
}

QCoro::Task<void> CustomersListController::importFile()
{
    QPointer<CustomersListController> alive(this);
    PartyImportModalOptions options;
    options.customers = _list->rows();
    const bool changed = co_await showPartyImportModal(_page, PartyKind::customer, _repos, std::move(options));
    if (changed && alive)
        co_await _list->reload();
}

} // namespace pv::customers
