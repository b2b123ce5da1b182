#include "features/customer_groups/customer_groups_list_controller.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/customer_groups_repository.h"
#include "features/customer_groups/customer_groups_cache.h"
#include "features/customer_groups/customer_groups_errors.h"
#include "ui/components/modal.h"
#include "ui/components/toast.h"
#include "ui/views/ops/ops_shared.h"
#include "ui/components/fa_icons.h"

#include <QWidget>

namespace pv::customer_groups {

namespace {

PvConfirmOptions deletionOptions(const QString &name)
{
    PvConfirmOptions options;
    options.message = pv::tr("Êtes-vous sûr de vouloir supprimer le groupe « {name} » ?", {{"name", name}});
    options.confirmLabel = PV_TR_NOOP(QStringLiteral("Oui, supprimer"));
    options.cancelLabel = PV_TR_NOOP(QStringLiteral("Annuler"));
    options.danger = true;
    options.type = PvConfirmType::danger;
    options.icon = FaIcons::byName(QStringLiteral("trash-can"));
    return options;
}

QString deletionTitle()
{
    return PV_TR_NOOP(QStringLiteral("Supprimer ce groupe ?"));
}

QCoro::Task<bool> askDeletion(QPointer<QWidget> context, QString name)
{
    const std::optional<bool> answer = co_await showPvConfirm(context, deletionTitle(), deletionOptions(name));
    co_return answer.value_or(false);
}

} // namespace

CustomerGroupsListController::CustomerGroupsListController(CustomerGroupsRepository &repo, QWidget *context,
                                                           const QString &initialSearch)
    : QObject(context)
    , _repo(repo)
    , _context(context)
    , _search(initialSearch.trimmed())
{
    confirm = [context](const CustomerGroup &group) { return askDeletion(context, group.name); };
}

QString CustomerGroupsListController::limit(const std::optional<QString> &text)
{
    const QString trimmed = text.value_or(QString()).trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("-");
    if (trimmed.size() <= 50)
        return trimmed;
    return trimmed.left(50) + QStringLiteral("...");
}

QCoro::Task<void> CustomerGroupsListController::load()
{
    QPointer<CustomerGroupsListController> self(this);
    const quint64 request = ++_requests;
    _loading = true;
    _error.reset();
    emit changed();
    std::exception_ptr failure;
    std::optional<Paginated<CustomerGroup>> answer;
    try {
        auto pending = _repo.list(_pageNumber, _search);
        answer = co_await std::move(pending);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || request != _requests)
        co_return;
    if (!failure) {
        CustomerGroupsCache::putAll(answer->items);
        _page = std::move(answer);
        _loading = false;
        _unavailable = false;
        ++_generation;
        emit changed();
        co_return;
    }
    if (isUnauthorized(failure)) {
        // The session check takes over; the page keeps its loader.
        opsReportError(_context, failure);
        co_return;
    }
    _loading = false;
    _unavailable = CustomerGroupsRepository::isUnavailable(failure);
    _page.reset();
    if (_unavailable)
        _error.reset();
    else
        _error = apiMessageOf(failure).value_or(pv::tr("Impossible de charger les groupes de clients."));
    emit changed();
}

bool CustomerGroupsListController::onSearch(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == _search)
        return false;
    _search = trimmed;
    _pageNumber = 1;
    detach(load(), QStringLiteral("customer groups load"));
    return true;
}

void CustomerGroupsListController::goToPage(int page)
{
    _pageNumber = std::max(1, page);
    detach(load(), QStringLiteral("customer groups load"));
}

QCoro::Task<void> CustomerGroupsListController::deleteGroup(CustomerGroup group)
{
    QPointer<CustomerGroupsListController> self(this);
    auto asked = confirm(group);
    const bool confirmed = co_await std::move(asked);
    if (!self || !confirmed)
        co_return;
    if (group.count >= 1) {
        PvToastOptions options;
        options.type = PvToastType::error;
        PvToast::show(_context, pv::tr("Impossible de supprimer ce groupe : des clients y sont affiliés"), options);
        co_return;
    }
    try {
        auto pending = _repo.remove(group.token);
        co_await std::move(pending);
    } catch (...) {
        if (self)
            customerGroupsReportError(_context, std::current_exception(), pv::tr("Erreur lors de la suppression"));
        co_return;
    }
    if (!self)
        co_return;
    CustomerGroupsCache::remove(group.token);
    PvToast::show(_context, pv::tr("Groupe supprimé"));
    if (rows().size() <= 1 && _pageNumber > 1)
        --_pageNumber;
    co_await load();
}

} // namespace pv::customer_groups
