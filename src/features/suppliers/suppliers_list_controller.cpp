#include "features/suppliers/suppliers_list_controller.h"

#include "core/api/api_exception.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/suppliers_repository.h"
#include "features/common/offline/offline_views.h"
#include "ui/views/ops/ops_shared.h"

#include <QWidget>

namespace pv::suppliers {

namespace {

// The page's text of a failed load; none for a 401 (the session check runs).
std::optional<QString> loadFailureText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        if (e.statusCode() == 401)
            return std::nullopt;
        return e.message().trimmed().isEmpty() ? pv::tr("Erreur serveur ({statusCode}).", {{"statusCode", e.statusCode()}})
                                               : e.message();
    } catch (...) {
        return pv::tr("Connexion impossible. Vérifiez votre réseau.");
    }
}

} // namespace

SuppliersListController::SuppliersListController(SuppliersRepository &repo, QWidget *context)
    : QObject(context)
    , _repo(repo)
    , _context(context)
{
}

QCoro::Task<void> SuppliersListController::load()
{
    QPointer<SuppliersListController> self(this);
    const quint64 request = ++_requests;
    _loading = true;
    _error.reset();
    emit changed();
    try {
        SupplierListOptions options;
        if (!_search.isEmpty())
            options.withSearch(_search);
        auto pending = _repo.list(options);
        const Paginated<Supplier> answer = co_await std::move(pending);
        if (!self || request != _requests)
            co_return;
        _rows = answer.items;
        _local = isLocalResponse(answer.raw.get());
        _loading = false;
        emit changed();
    } catch (...) {
        if (!self || request != _requests)
            co_return;
        const std::exception_ptr failure = std::current_exception();
        const std::optional<QString> text = loadFailureText(failure);
        if (!text) {
            opsReportError(_context, failure);
            co_return;
        }
        _error = text;
        _loading = false;
        emit changed();
    }
}

void SuppliersListController::setSearch(const QString &text)
{
    _search = text;
    _page = 1;
    emit changed();
}

void SuppliersListController::setView(const QString &view)
{
    _view = view;
    _page = 1;
    emit changed();
}

void SuppliersListController::setFilters(SupplierFilters filters)
{
    _filters = std::move(filters);
    _page = 1;
    emit changed();
}

void SuppliersListController::setPage(int page)
{
    _page = std::max(1, page);
    emit changed();
}

QList<Supplier> SuppliersListController::visible() const
{
    return SupplierListRules::visible(_rows, _view, _search, _filters);
}

QList<Supplier> SuppliersListController::pageRows() const
{
    const QList<Supplier> all = visible();
    const qsizetype from = std::min<qsizetype>(qsizetype(_page - 1) * kPageSize, all.size());
    return all.mid(from, kPageSize);
}

} // namespace pv::suppliers
