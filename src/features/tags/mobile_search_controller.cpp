#include "features/tags/mobile_search_controller.h"

#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/search_repository.h"
#include "features/common/search/universal_search_controller.h"

namespace pv::tags {

const QList<QuickEntry> &mobileQuickEntries()
{
    static const QList<QuickEntry> entries = {
        {"receipt", PV_TR_NOOP("Mes factures"), "/documents/invoices"},
        {"file-invoice", PV_TR_NOOP("Mes devis"), "/documents/estimates"},
        {"bag-shopping", PV_TR_NOOP("Mes dépenses"), "/documents/purchases"},
        {"users", PV_TR_NOOP("Mes clients"), "/customers"},
        {"truck", PV_TR_NOOP("Mes fournisseurs"), "/suppliers"},
        {"box", PV_TR_NOOP("Mes produits"), "/products"},
        {"right-left", PV_TR_NOOP("Mes transactions"), "/transactions/listing"},
        {"building-columns", PV_TR_NOOP("Ma banque"), "/integrations/bank-sync"},
        {"gear", PV_TR_NOOP("Paramètres de l'entreprise"), "/settings/shop/edit"},
    };
    return entries;
}

MobileSearchController::MobileSearchController(ApiClient &api, SearchRouting routing, QSettings *preferences, QObject *parent)
    : QObject(parent), _repo(std::make_shared<SearchRepository>(api)), _routing(std::move(routing)), _prefs(preferences),
      _timer(Clock::instance().createTimer())
{
    _timer->setSingleShot(true);
    connect(_timer.get(), &Timer::timeout, this, &MobileSearchController::_run);
}

MobileSearchController::~MobileSearchController() { _timer->stop(); }

void MobileSearchController::start()
{
    _recents = SearchRecents::load(_prefs);
    emit changed();
}

QString MobileSearchController::term() const { return (tagMode() ? _query.mid(1) : _query).trimmed(); }

void MobileSearchController::setText(const QString &text)
{
    _timer->stop();
    _query = text.trimmed();
    if (term().size() >= 2) {
        _timer->start(kDelay);
    } else {
        // An answer still awaited is dropped.
        ++_generation;
        _result.reset();
        _searching = false;
        _failed = false;
    }
    emit changed();
}

void MobileSearchController::submit(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() < 2)
        return;
    _recents = SearchRecents::remember(_prefs, trimmed, _recents);
    emit changed();
}

void MobileSearchController::_run()
{
    const quint64 mine = ++_generation;
    _searching = true;
    _failed = false;
    emit changed();
    const QStringList types = tagMode() ? QStringList{QStringLiteral("tags")} : QStringList();
    detach(_search(QPointer<MobileSearchController>(this), _repo, mine, term(), types), QStringLiteral("phone search"));
}

QCoro::Task<void> MobileSearchController::_search(QPointer<MobileSearchController> self, std::shared_ptr<SearchRepository> repo,
                                                  quint64 generation, QString term, QStringList types)
{
    std::optional<SearchResult> answer;
    try {
        auto pending = repo->search(term, kLimit, types);
        answer = co_await std::move(pending);
    } catch (...) {
    }
    // A closed page or a newer search (or a shorter text) drops the answer.
    if (!self || self->_generation != generation)
        co_return;
    self->_searching = false;
    if (answer)
        self->_result = std::move(answer);
    else
        self->_failed = true;
    emit self->changed();
}

void MobileSearchController::openHit(const SearchItem &item)
{
    if (!_query.isEmpty())
        _recents = SearchRecents::remember(_prefs, _query, _recents);
    const SearchTarget target = resolveSearchTarget(item, _routing);
    emit closeRequested();
    goSearchTarget(target, _routing);
}

void MobileSearchController::openQuick(const QString &route)
{
    emit closeRequested();
    if (_routing.go)
        _routing.go(route);
}

} // namespace pv::tags
