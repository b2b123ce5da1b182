#include "features/common/party/form/duplicate_check_controller.h"

#include "core/async/detach.h"
#include "core/clock.h"

#include <QPointer>

namespace pv::party {

DuplicateCheckController::DuplicateCheckController(DuplicatePartyGuard &guard, PartyKind kind,
                                                   std::optional<qint64> excludeId, QObject *parent)
    : QObject(parent), _guard(guard), _kind(kind), _excludeId(excludeId), _timer(Clock::instance().createTimer())
{
    _timer->setSingleShot(true);
    connect(_timer.get(), &Timer::timeout, this, [this] { detach(checkNow(), QStringLiteral("duplicate check")); });
}

DuplicateCheckController::~DuplicateCheckController() = default;

bool DuplicateCheckController::debouncePending() const { return _timer->isActive(); }

void DuplicateCheckController::schedule(const std::optional<QString> &email, const QString &name, const QString &vat)
{
    if (_disposed)
        return;
    const QString v = DuplicatePartyGuard::normalizeVat(vat);
    const QString e = email ? DuplicatePartyGuard::normalizeEmail(email) : _email;
    const QString n = name.trimmed();
    if (v == _vat && e == _email && n == _name && (!_result.matches().isEmpty() || !_checking))
        return;
    _vat = v;
    _email = e;
    _name = n;
    _confirmed = false;
    _timer->stop();
    _timer->start(std::chrono::milliseconds(kDebounceMs));
}

QCoro::Task<DuplicateCheck> DuplicateCheckController::checkNow()
{
    QPointer<DuplicateCheckController> alive(this);
    _timer->stop();
    const quint64 mine = ++_sequence;
    _checking = true;
    if (!_disposed)
        emit changed();
    DuplicateCheckOptions options;
    options.email = _email;
    options.excludeId = _excludeId;
    DuplicateCheck answer = co_await _guard.check(_kind, _name, _vat, options);
    if (!alive)
        co_return answer;
    // A newer check started meanwhile: its answer decides.
    if (mine != _sequence) {
        DuplicateCheck current = _result; // co_return of a member would move from it
        co_return current;
    }
    _result = std::move(answer);
    _checking = false;
    if (!_disposed)
        emit changed();
    DuplicateCheck current = _result;
    co_return current;
}

void DuplicateCheckController::confirm()
{
    _confirmed = true;
    if (!_disposed)
        emit changed();
}

void DuplicateCheckController::dispose()
{
    _disposed = true;
    _timer->stop();
}

} // namespace pv::party
