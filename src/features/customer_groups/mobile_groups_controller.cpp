#include "features/customer_groups/mobile_groups_controller.h"

#include "core/i18n/pv_i18n.h"
#include "data/repositories/customer_groups_repository.h"
#include "features/customer_groups/customer_groups_errors.h"
#include "ui/components/modal.h"
#include "ui/components/toast.h"

#include <QWidget>

namespace pv::customer_groups {

namespace {

PvConfirmOptions phoneDeletionOptions()
{
    PvConfirmOptions options;
    options.message = PV_TR_NOOP(
        QStringLiteral("Les clients du groupe ne sont pas supprimés ; ils perdent seulement leur tarif de groupe."));
    options.confirmLabel = PV_TR_NOOP(QStringLiteral("Supprimer"));
    options.danger = true;
    return options;
}

QString phoneDeletionTitle(const QString &name)
{
    return pv::tr("Supprimer le groupe « {n} » ?", {{"n", name}});
}

QCoro::Task<bool> askPhoneDeletion(QPointer<QWidget> context, QString name)
{
    const std::optional<bool> answer
        = co_await showPvConfirm(context, phoneDeletionTitle(name), phoneDeletionOptions());
    co_return answer.value_or(false);
}

} // namespace

MobileGroupsController::MobileGroupsController(CustomerGroupsRepository &repo, QWidget *context)
    : QObject(context)
    , _repo(repo)
    , _context(context)
{
    confirm = [context](const CustomerGroup &group) { return askPhoneDeletion(context, group.name); };
}

void MobileGroupsController::setStatusFilter(const QString &filter)
{
    _statusFilter = filter;
    emit changed();
}

QList<CustomerGroup> MobileGroupsController::visible() const
{
    if (_statusFilter == QLatin1String("all"))
        return _groups;
    const bool wantActive = _statusFilter == QLatin1String("active");
    QList<CustomerGroup> shown;
    for (const CustomerGroup &group : _groups) {
        if (group.isActive == wantActive)
            shown.append(group);
    }
    return shown;
}

int MobileGroupsController::activeCount() const
{
    return int(std::count_if(_groups.cbegin(), _groups.cend(), [](const CustomerGroup &g) { return g.isActive; }));
}

qint64 MobileGroupsController::memberSum() const
{
    qint64 sum = 0;
    for (const CustomerGroup &group : _groups)
        sum += group.count;
    return sum;
}

QCoro::Task<void> MobileGroupsController::load()
{
    QPointer<MobileGroupsController> self(this);
    const quint64 request = ++_requests;
    _loading = true;
    _error.reset();
    emit changed();
    std::exception_ptr failure;
    Paginated<CustomerGroup> answer;
    try {
        auto pending = _repo.list(1, _search);
        answer = co_await std::move(pending);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || request != _requests)
        co_return;
    _loading = false;
    if (!failure) {
        _groups = answer.items;
        _page = 1;
        _lastPage = answer.lastPage;
        _total = answer.total;
        _unavailable = false;
    } else {
        _unavailable = CustomerGroupsRepository::isUnavailable(failure);
        if (!_unavailable)
            _error = apiMessageOf(failure).value_or(pv::tr("Impossible de charger les groupes."));
    }
    emit changed();
}

QCoro::Task<void> MobileGroupsController::loadMore()
{
    if (_loadingMore || _page >= _lastPage)
        co_return;
    QPointer<MobileGroupsController> self(this);
    // A full load started meanwhile replaces the list: this page is then stale.
    const quint64 request = _requests;
    _loadingMore = true;
    emit changed();
    try {
        auto pending = _repo.list(_page + 1, _search);
        const Paginated<CustomerGroup> answer = co_await std::move(pending);
        if (self && request == _requests) {
            _groups.append(answer.items);
            ++_page;
            _lastPage = answer.lastPage;
        }
    } catch (...) {
        if (self && request == _requests)
            customerGroupsReportError(_context, std::current_exception());
    }
    if (!self)
        co_return;
    _loadingMore = false;
    emit changed();
}

QCoro::Task<void> MobileGroupsController::deleteGroup(CustomerGroup group)
{
    if (_busy)
        co_return;
    QPointer<MobileGroupsController> self(this);
    auto asked = confirm(group);
    const bool confirmed = co_await std::move(asked);
    if (!self || !confirmed || _busy)
        co_return;
    _busy = true;
    emit changed();
    try {
        auto pending = _repo.remove(group.token);
        co_await std::move(pending);
        if (self) {
            PvToast::show(_context, pv::tr("Groupe supprimé"));
            co_await load();
        }
    } catch (...) {
        if (self)
            customerGroupsReportError(_context, std::current_exception(), pv::tr("Impossible de supprimer le groupe."));
    }
    if (!self)
        co_return;
    _busy = false;
    emit changed();
}

} // namespace pv::customer_groups
