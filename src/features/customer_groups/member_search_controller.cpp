#include "features/customer_groups/member_search_controller.h"

#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/customer_groups_repository.h"
#include "features/customer_groups/customer_groups_errors.h"
#include "ui/components/toast.h"

#include <QWidget>

namespace pv::customer_groups {

MemberSearchController::MemberSearchController(CustomerGroupsRepository &repo, QWidget *context, QString token,
                                               std::function<void(std::optional<qint64>)> onAdded)
    : QObject(context)
    , _repo(repo)
    , _context(context)
    , _token(std::move(token))
    , _onAdded(std::move(onAdded))
    , _debounce(Clock::instance().createTimer())
{
    _debounce->setSingleShot(true);
    connect(_debounce.get(), &Timer::timeout, this,
            [this] { detach(search(_query), QStringLiteral("customer group member search")); });
}

MemberSearchController::~MemberSearchController() = default;

void MemberSearchController::onChanged(const QString &text)
{
    _debounce->stop();
    _query = text.trimmed();
    if (_query.size() >= 2) {
        emit changed();
        _debounce->start(std::chrono::milliseconds(kDebounceMs));
        return;
    }
    // A search still running is now out of date.
    ++_requests;
    _results.reset();
    _loading = false;
    emit changed();
}

QCoro::Task<void> MemberSearchController::search(QString query)
{
    QPointer<MemberSearchController> self(this);
    const quint64 request = ++_requests;
    _loading = true;
    emit changed();
    try {
        auto pending = _repo.searchCustomers(_token, query);
        QList<CustomerGroupMember> rows = co_await std::move(pending);
        if (!self || request != _requests)
            co_return;
        _results = std::move(rows);
        _loading = false;
        emit changed();
    } catch (...) {
        if (!self || request != _requests)
            co_return;
        _results = QList<CustomerGroupMember>();
        _loading = false;
        emit changed();
        customerGroupsReportError(_context, std::current_exception());
    }
}

QCoro::Task<void> MemberSearchController::add(CustomerGroupMember member)
{
    if (_adding.contains(member.id))
        co_return;
    QPointer<MemberSearchController> self(this);
    const qint64 id = member.id;
    _adding.insert(id);
    emit changed();
    try {
        auto pending = _repo.addMember(_token, id);
        const std::optional<qint64> count = co_await std::move(pending);
        if (!self)
            co_return;
        _adding.remove(id);
        if (_results)
            _results->removeIf([id](const CustomerGroupMember &m) { return m.id == id; });
        emit changed();
        if (_onAdded)
            _onAdded(count);
        PvToast::show(_context, pv::tr("Client ajouté au groupe"));
    } catch (...) {
        if (!self)
            co_return;
        _adding.remove(id);
        emit changed();
        customerGroupsReportError(_context, std::current_exception(), pv::tr("Impossible d'ajouter ce client."));
    }
}

} // namespace pv::customer_groups
