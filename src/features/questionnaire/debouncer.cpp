#include "features/questionnaire/debouncer.h"

#include "core/clock.h"
#include "core/log.h"

#include <QObject>
#include <exception>

namespace pv::questionnaire {

Debouncer::Debouncer(std::chrono::milliseconds delay)
    : _delay(delay)
{
}

Debouncer::~Debouncer() = default;

void Debouncer::call(std::function<void()> action)
{
    cancel();
    _action = std::move(action);
    _timer = Clock::instance().createTimer();
    _timer->setSingleShot(true);
    QObject::connect(_timer.get(), &Timer::timeout, [this] {
        auto action = std::move(_action);
        _action = nullptr;
        if (!action)
            return;
        try {
            action();
        } catch (const std::exception &error) {
            pv::log::error(QStringLiteral("debounced action failed: %1").arg(QString::fromUtf8(error.what())));
        }
    });
    _timer->start(_delay);
}

void Debouncer::cancel()
{
    if (_timer)
        _timer->stop();
    _action = nullptr;
}

bool Debouncer::isPending() const
{
    return _timer && _timer->isActive();
}

} // namespace pv::questionnaire
