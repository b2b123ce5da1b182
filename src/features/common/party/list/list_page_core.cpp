#include "features/common/party/list/list_page_core.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/session/app_session.h"
#include "ui/components/toast.h"

namespace pv::party {

std::optional<PvSort> sortFromFilters(const FilterValues &filters)
{
    const QStringList *set = filters.find(QStringLiteral("sort"));
    if (!set || set->isEmpty())
        return std::nullopt;
    const QString &v = set->first();
    const qsizetype i = v.lastIndexOf(QLatin1Char('_'));
    if (i <= 0)
        return PvSort{v, true};
    return PvSort{v.left(i), v.mid(i + 1) != QLatin1String("desc")};
}

ListPageCore::ListPageCore(QWidget *page, FilterValues defaultFilters)
    : _pageWidget(page), _defaults(std::move(defaultFilters)), _filters(copyFilters(_defaults))
{
}

ListPageCore::~ListPageCore() = default;

void ListPageCore::onSearch(const QString &text)
{
    _search = text;
    _page = 1;
    emit changed();
    detach(reload(), QStringLiteral("list search"));
}

void ListPageCore::applyFilters(FilterValues filters)
{
    _filters = std::move(filters);
    _page = 1;
    emit changed();
}

void ListPageCore::removeFilterTag(const FilterTag &chip)
{
    _filters.remove(chip.key, chip.value);
    _page = 1;
    emit changed();
}

void ListPageCore::setPage(int page)
{
    _page = page;
    emit changed();
}

void ListPageCore::setPerPage(int perPage)
{
    _perPage = perPage;
    _page = 1;
    emit changed();
}

void ListPageCore::setSort(std::optional<PvSort> sort)
{
    _sort = std::move(sort);
    emit changed();
}

void ListPageCore::setLocalData(bool local)
{
    if (_localData == local)
        return;
    _localData = local;
    emit changed();
}

quint64 ListPageCore::beginLoad()
{
    _loading = true;
    _error.reset();
    emit changed();
    return ++_generation;
}

void ListPageCore::endLoad(quint64 generation)
{
    if (!isLatest(generation))
        return;
    _loading = false;
    emit changed();
}

namespace list_page_core {

// What a failure was: an answer of the server (status, message) or none.
struct FailureKind
{
    bool api = false;
    int status = 0;
    QString message;
};

FailureKind classify(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        return {true, e.statusCode(), e.message()};
    } catch (...) {
    }
    return {};
}

} // namespace list_page_core

QCoro::Task<void> ListPageCore::failLoad(quint64 generation, std::exception_ptr error)
{
    QPointer<ListPageCore> alive(this);
    const list_page_core::FailureKind failure = list_page_core::classify(error);
    if (failure.api && failure.status == 401) {
        if (AppSession *session = AppSession::of(_pageWidget)) {
            QPointer<AppSession> guard(session);
            co_await session->expire();
            // A session that survived the check leaves the user here: show
            // the failure instead of a skeleton that never ends.
            if (!alive || !guard || guard->state() != SessionState::signedIn)
                co_return;
        }
    }
    QString message;
    if (!failure.api)
        message = pv::tr(QStringLiteral("Connexion impossible. Vérifiez votre réseau."));
    else if (failure.message.isEmpty())
        message = pv::tr(QStringLiteral("Erreur serveur ({statusCode})."),
                         {{QStringLiteral("statusCode"), QString::number(failure.status)}});
    else
        message = failure.message;
    if (!alive || !isLatest(generation))
        co_return;
    _loading = false;
    _error = message;
    emit changed();
}

QCoro::Task<void> ListPageCore::handleError(std::exception_ptr error, std::optional<QString> fallback)
{
    QPointer<ListPageCore> alive(this);
    const list_page_core::FailureKind failure = list_page_core::classify(error);
    if (failure.api && failure.status == 401) {
        if (AppSession *session = AppSession::of(_pageWidget))
            co_await session->expire();
        co_return;
    }
    const QString message = failure.api && !failure.message.isEmpty()
                                ? failure.message
                                : fallback.value_or(QStringLiteral("Une erreur est survenue."));
    if (alive)
        toast(int(PvToastType::error), message);
}

void ListPageCore::toast(int type, const QString &message)
{
    if (!_pageWidget)
        return;
    PvToastOptions o;
    o.type = PvToastType(type);
    PvToast::show(_pageWidget, message, o);
}

} // namespace pv::party
