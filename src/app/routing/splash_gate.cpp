#include "app/routing/splash_gate.h"

#include "core/async/detach.h"
#include "core/clock.h"

#include <QPointer>

namespace pv {

SplashGate::SplashGate(QCoro::Task<void> firstCheck, QObject *parent)
    : QObject(parent)
{
    detach(_run(QPointer<SplashGate>(this), std::move(firstCheck)), QStringLiteral("splash gate"));
}

SplashGate::~SplashGate() = default;

QCoro::Task<void> SplashGate::_waitFor(QCoro::Task<void> check)
{
    try {
        co_await std::move(check);
    } catch (...) {
        // A failed check still lets the splash go.
    }
}

QCoro::Task<void> SplashGate::_run(QPointer<SplashGate> self, QCoro::Task<void> check)
{
    // Both run at once: the check started before the gate, the delay now.
    auto delay = Clock::instance().sleep(kMinimum);
    co_await _waitFor(std::move(check));
    co_await std::move(delay);
    if (!self)
        co_return;
    self->_ready = true;
    emit self->changed();
}

} // namespace pv
