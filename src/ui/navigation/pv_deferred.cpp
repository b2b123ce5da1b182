#include "ui/navigation/pv_deferred.h"

#include "core/async/detach.h"
#include "core/async/shared_task.h"
#include "ui/components/button.h"
#include "ui/components/loaders.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStackedLayout>
#include <QStringList>
#include <QVBoxLayout>

namespace pv {

namespace {

struct DeferredState
{
    QStringList order; // registration order, for the preload
    QHash<QString, ModuleLoader> loaders;
    QHash<QString, SharedTask<void>> inFlight;
    QSet<QString> loaded;
};

DeferredState &state()
{
    static DeferredState s;
    return s;
}

QCoro::Task<void> runLoad(QString name, ModuleLoader loader)
{
    try {
        co_await loader();
    } catch (...) {
        state().inFlight.remove(name);
        throw;
    }
    state().loaded.insert(name);
    state().inFlight.remove(name);
}

// The placeholder of a module page: a ring while loading, a retry after a
// failure, the page once the module is loaded.
class DeferredPage : public QWidget
{
public:
    DeferredPage(QString module, ModuleLoader loader, std::function<QWidget *()> builder)
        : _module(std::move(module))
        , _loader(std::move(loader))
        , _builder(std::move(builder))
    {
        setObjectName(QStringLiteral("pv-deferred-page"));
        _stack = new QStackedLayout(this);
        auto *ringBox = new QWidget(this);
        auto *ringLayout = new QVBoxLayout(ringBox);
        ringLayout->addWidget(new PvSpinner(22, PvSpinnerOptions{.strokeWidth = 2}), 0, Qt::AlignCenter);
        auto *retryBox = new QWidget(this);
        auto *retryLayout = new QVBoxLayout(retryBox);
        _retry = new PvButton(QStringLiteral("Réessayer"), [this] { _start(); },
                              PvButtonOptions{.variant = PvButtonVariant::link});
        _retry->setObjectName(QStringLiteral("pv-deferred-retry"));
        retryLayout->addWidget(_retry, 0, Qt::AlignCenter);
        _stack->addWidget(ringBox);
        _stack->addWidget(retryBox);
        _start();
    }

    bool failed() const { return _stack->currentIndex() == 1; }

private:
    void _start()
    {
        _stack->setCurrentIndex(0);
        detach(_await(QPointer<DeferredPage>(this), PvDeferred::load(_module, _loader)),
               QStringLiteral("page module ") + _module);
    }

    static QCoro::Task<void> _await(QPointer<DeferredPage> self, QCoro::Task<void> loading)
    {
        bool ok = true;
        try {
            co_await std::move(loading);
        } catch (...) {
            ok = false;
        }
        if (!self) // closed meanwhile: the load still counts for the registry
            co_return;
        if (!ok) {
            self->_stack->setCurrentIndex(1);
            co_return;
        }
        QWidget *page = self->_builder();
        page->setParent(self);
        self->_stack->addWidget(page);
        self->_stack->setCurrentWidget(page);
    }

    QString _module;
    ModuleLoader _loader;
    std::function<QWidget *()> _builder;
    QStackedLayout *_stack = nullptr;
    PvButton *_retry = nullptr;
};

} // namespace

ModuleLoader PvDeferred::registerModule(const QString &name, ModuleLoader loader)
{
    DeferredState &s = state();
    if (auto it = s.loaders.constFind(name); it != s.loaders.constEnd())
        return *it;
    s.order.append(name);
    s.loaders.insert(name, loader);
    return loader;
}

bool PvDeferred::isLoaded(const QString &name)
{
    return state().loaded.contains(name);
}

QCoro::Task<void> PvDeferred::load(QString name, ModuleLoader loader)
{
    DeferredState &s = state();
    if (s.loaded.contains(name))
        co_return;
    if (!loader)
        loader = s.loaders.value(name);
    if (!loader)
        co_return;
    SharedTask<void> shared = s.inFlight.value(name);
    if (!shared.isValid()) {
        shared = SharedTask<void>(runLoad(name, loader));
        // A loader that finished at once has nothing left to share.
        if (!shared.isDone())
            s.inFlight.insert(name, shared);
    }
    co_await shared.wait();
}

QCoro::Task<void> PvDeferred::preloadAll()
{
    const QStringList names = state().order;
    for (const QString &name : names) {
        try {
            co_await load(name);
        } catch (...) {
            // The next module is tried all the same.
        }
    }
}

void PvDeferred::resetForTests()
{
    state() = DeferredState{};
}

QWidget *pvDeferred(const QString &module, ModuleLoader loader, std::function<QWidget *()> builder)
{
    loader = PvDeferred::registerModule(module, std::move(loader));
    if (PvDeferred::isLoaded(module))
        return builder();
    return new DeferredPage(module, std::move(loader), std::move(builder));
}

} // namespace pv
