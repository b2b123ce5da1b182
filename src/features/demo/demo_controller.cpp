#include "features/demo/demo_controller.h"

#include "features/common/demo/demo_handle_registry.h"

#include "core/api/api_exception.h"
#include "core/async/exception_text.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/log.h"
#include "core/process/process_state.h"
#include "core/session/app_session.h"
#include "features/common/demo/demo_target_registry.h"
#include "ui/components/toast.h"

#include <QSettings>
#include <QUrl>

namespace pv::demo {

namespace {

QPointer<DemoController> &currentDemo()
{
    static QPointer<DemoController> held;
    return held;
}

const ProcessReset currentDemoReset("DemoController::instance", [] { currentDemo() = nullptr; });

QString pathOf(const QString &location)
{
    return QUrl(location).path();
}

} // namespace

DemoCredentials DemoCredentials::fromRuntime(const QSettings *prefs)
{
    DemoCredentials out;
    out.email = qEnvironmentVariable("PV_DEMO_EMAIL").trimmed().toLower();
    out.password = qEnvironmentVariable("PV_DEMO_PASSWORD");
    if (prefs) {
        if (out.email.isEmpty())
            out.email = prefs->value(QStringLiteral("pv_demo_email")).toString().trimmed().toLower();
        if (out.password.isEmpty())
            out.password = prefs->value(QStringLiteral("pv_demo_password")).toString();
    }
    return out;
}

DemoController::DemoController(Repositories &repositories, AppSession &session, DemoCredentials credentials,
                               QSettings *prefs, QObject *parent)
    : QObject(parent)
    , _repositories(repositories)
    , _session(&session)
    , _credentials(std::move(credentials))
    , _prefs(prefs)
{
    _credentials.email = _credentials.email.trimmed().toLower();
    connect(&session, &AppSession::changed, this, [this] {
        const bool before = _active;
        _reconcile();
        if (before != _active)
            _notify();
    });
}

DemoController::~DemoController() = default;

DemoController *DemoController::instance()
{
    return currentDemo().data();
}

void DemoController::setInstance(DemoController *controller)
{
    currentDemo() = controller;
}

// ---- Tour run --------------------------------------------------------------------

const DemoStep *DemoController::step() const
{
    if (!_tour || _index < 0 || _index >= _tour->steps.size())
        return nullptr;
    return &_tour->steps[_index];
}

bool DemoController::isLastStep() const
{
    return _tour && _index + 1 == _tour->steps.size();
}

bool DemoController::_live(const QString &tourId, quint64 generation) const
{
    return _tour && _tour->id == tourId && _generation == generation;
}

QCoro::Task<void> DemoController::startTour(DemoTour tour, int startAt)
{
    QPointer<DemoController> self(this);
    if (!enabled()) {
        toast(pv::tr(QStringLiteral("Les visites guidées ne fonctionnent qu'avec le compte de démonstration.")), false,
              true);
        co_return;
    }
    if (_tour) {
        co_await stopTour(true);
        if (!self)
            co_return;
    }
    const int start = tour.steps.isEmpty() ? 0 : std::clamp(startAt, 0, int(tour.steps.size()) - 1);
    _tour = std::move(tour);
    _index = start;
    _enteredSteps.clear();
    _memo.clear();
    _notify();
    co_await _enterStep(start);
}

QCoro::Task<void> DemoController::_enterStep(int index)
{
    QPointer<DemoController> self(this);
    if (!_tour || index < 0 || index >= _tour->steps.size())
        co_return;
    const quint64 generation = ++_generation;
    const QString tourId = _tour->id;
    const DemoStep step = _tour->steps[index];
    const auto live = [self, tourId, generation] { return self && self->_live(tourId, generation); };
    _index = index;
    _busy = true;
    _busyLabel = step.route && pathOf(*step.route) != pathOf(location())
                     ? std::optional<QString>(pv::tr(QStringLiteral("Navigation…")))
                     : std::nullopt;
    _notify();
    const DemoStepContext context(this);
    const QStringList targets = step.targetIds();
    const std::chrono::milliseconds wait = _targetWait;
    std::optional<QString> failure;
    try {
        if (step.route) {
            co_await context.go(*step.route);
            if (live() && !targets.isEmpty())
                co_await DemoTargetRegistry::waitForAny(targets, wait);
        }
        if (live()) {
            bool entered = false;
            if (step.onEnter && !_enteredSteps.contains(index)) {
                _enteredSteps.insert(index);
                entered = true;
                co_await step.onEnter(context);
            }
            if (live()) {
                if (!targets.isEmpty() && (!step.route || entered))
                    co_await DemoTargetRegistry::waitForAny(targets, std::min(wait, std::chrono::milliseconds(3000)));
                if (step.delay.count() > 0)
                    co_await Clock::instance().sleep(step.delay);
            }
        }
    } catch (...) {
        failure = exceptionText(std::current_exception());
    }
    if (!live())
        co_return;
    if (failure) {
        log::error(QStringLiteral("demo step %1#%2: %3").arg(tourId).arg(index).arg(*failure));
        toast(pv::tr(QStringLiteral("Cette étape n'a pas pu s'exécuter : {e}"), {{QStringLiteral("e"), *failure}}), false,
              true);
    }
    _busy = false;
    _busyLabel.reset();
    _notify();
}

QCoro::Task<void> DemoController::next()
{
    QPointer<DemoController> self(this);
    const DemoStep *current = step();
    if (!current || _busy)
        co_return;
    const DemoStep shown = *current;
    const QString tourId = _tour->id;
    const DemoStepContext context(this);
    if (shown.onNext && !(shown.isDone && shown.isDone(context))) {
        _busy = true;
        _busyLabel = pv::tr(QStringLiteral("En cours…"));
        _notify();
        std::optional<QString> failure;
        try {
            co_await shown.onNext(context);
        } catch (...) {
            failure = exceptionText(std::current_exception());
        }
        if (!self)
            co_return;
        _busy = false;
        _busyLabel.reset();
        if (!_tour || _tour->id != tourId)
            co_return;
        if (failure) {
            log::error(QStringLiteral("demo step %1#%2 onNext: %3").arg(tourId).arg(_index).arg(*failure));
            toast(pv::tr(QStringLiteral("Action impossible : {e}"), {{QStringLiteral("e"), *failure}}), false, true);
            _notify();
            co_return;
        }
    }
    if (isLastStep()) {
        if (_tour)
            co_await onTourFinished(*_tour);
        co_return;
    }
    co_await _enterStep(_index + 1);
}

QCoro::Task<void> DemoController::previous()
{
    if (_tour && !_busy && _index > 0)
        co_await _enterStep(_index - 1);
}

QCoro::Task<void> DemoController::jumpTo(int index)
{
    if (!_tour || index < 0 || index >= _tour->steps.size())
        co_return;
    if (_busy && !interruptible())
        co_return;
    if (index == _index && !_busy)
        co_return;
    co_await _enterStep(index);
}

QCoro::Task<void> DemoController::stopTour(bool runCleanup)
{
    QPointer<DemoController> self(this);
    if (!_tour)
        co_return;
    const DemoTour tour = *_tour;
    _tour.reset();
    _busy = false;
    _busyLabel.reset();
    _enteredSteps.clear();
    _notify();
    if (!runCleanup)
        co_return;
    if (tour.cleanup) {
        try {
            co_await tour.cleanup(DemoStepContext(this));
        } catch (...) {
            log::error(QStringLiteral("demo cleanup %1: %2").arg(tour.id, exceptionText(std::current_exception())));
        }
        if (!self)
            co_return;
    }
    co_await cleanupCreated();
}

QCoro::Task<void> DemoController::onTourFinished(DemoTour tour)
{
    QPointer<DemoController> self(this);
    if (!_completed.contains(tour.id))
        _completed.append(tour.id);
    _persistCompleted();
    co_await stopTour(true);
    if (!self)
        co_return;
    toast(pv::tr(QStringLiteral("Visite « {title} » terminée"), {{QStringLiteral("title"), pv::tr(tour.title)}}), true,
          false);
    navigate(QStringLiteral("/demo"));
}

QObject *DemoController::registerHandle(const QString &name, QObject *object)
{
    _handles.insert(name, QPointer<QObject>(object));
    return object;
}

void DemoController::unregisterHandle(const QString &name, QObject *object)
{
    const auto it = _handles.constFind(name);
    if (it != _handles.constEnd() && it->data() == object)
        _handles.remove(name);
}

void DemoController::navigate(const QString &location)
{
    if (go)
        go(location);
}

QString DemoController::location() const
{
    return currentLocation ? currentLocation() : QString();
}

QObject *DemoController::handleObject(const QString &name) const
{
    if (QObject *own = _handles.value(name).data())
        return own;
    return DemoHandleRegistry::find(name);
}

void DemoController::toast(const QString &message, bool success, bool warning)
{
    if (!_rootContext)
        return;
    PvToastOptions options;
    options.type = success ? PvToastType::success : (warning ? PvToastType::warning : PvToastType::info);
    PvToast::show(_rootContext, message, options);
}

} // namespace pv::demo
