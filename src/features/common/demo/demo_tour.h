#pragma once

#include "core/json.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv {
class Repositories;
}

namespace pv::demo {

enum class DemoPlacement { automatic, top, bottom, left, right, center };
enum class DemoCreatedKind { document, customer, supplier };

// An object a tour created on the demonstration account, deleted later.
struct DemoCreated
{
    DemoCreatedKind kind = DemoCreatedKind::document;
    qint64 id = 0;
    QString label;

    Json toJson() const;
    // None unless "id" is an integer and "kind" names a kind.
    static std::optional<DemoCreated> fromJson(const Json &json);
};

// What tour callbacks may ask of the controller that runs them.
class DemoTourHost
{
public:
    virtual ~DemoTourHost() = default;
    virtual void navigate(const QString &location) = 0;
    virtual QString location() const = 0;
    virtual QObject *handleObject(const QString &name) const = 0;
    // `message` already translated.
    virtual void toast(const QString &message, bool success, bool warning) = 0;
    virtual void trackCreated(const DemoCreated &created) = 0;
    virtual Repositories *repositories() const = 0;
    virtual QWidget *rootContext() const = 0;
};

// The one argument of every tour callback.
class DemoStepContext
{
public:
    explicit DemoStepContext(DemoTourHost *demo)
        : _demo(demo)
    {
    }
    DemoTourHost *demo() const { return _demo; }
    Repositories *repositories() const { return _demo ? _demo->repositories() : nullptr; }
    QString location() const { return _demo ? _demo->location() : QString(); }
    QWidget *context() const { return _demo ? _demo->rootContext() : nullptr; }
    // Navigates when the path differs, then waits for `waitFor` (8 s), or
    // 400 ms after a navigation.
    QCoro::Task<void> go(QString route, std::optional<QString> waitFor = std::nullopt) const;
    // Polls every 100 ms until the handle is registered with the type, or the timeout.
    QCoro::Task<QObject *> waitForHandleObject(QString name, std::function<bool(QObject *)> ofType,
                                               std::chrono::milliseconds timeout = std::chrono::seconds(8)) const;
    template<typename T>
    T *handle(const QString &name) const
    {
        return _demo ? qobject_cast<T *>(_demo->handleObject(name)) : nullptr;
    }
    // `message` is a French source text.
    void toast(const QString &message, bool success = false, bool warning = false) const;
    void trackCreated(DemoCreatedKind kind, qint64 id, const QString &label) const;

private:
    DemoTourHost *_demo;
};

using DemoAction = std::function<QCoro::Task<void>(DemoStepContext)>;

struct DemoStep
{
    QString title;
    QString text;
    std::optional<QString> targetId;
    QStringList altTargetIds;
    std::optional<QString> route;
    DemoPlacement placement = DemoPlacement::automatic;
    DemoAction onEnter;
    DemoAction onNext;
    std::function<bool(DemoStepContext)> isDone;
    std::optional<QString> hint;
    std::chrono::milliseconds delay{250};
    bool interactive = true;
    std::optional<QString> nextLabel;
    std::function<std::optional<QString>(DemoStepContext)> textBuilder;
    std::function<QWidget *()> scene;

    // targetId first, then the alternatives, in order of preference.
    QStringList targetIds() const;
    QString textFor(const DemoStepContext &context) const;
};

struct DemoTour
{
    QString id;
    QString title;
    QString description;
    QString icon;
    QList<DemoStep> steps;
    int durationMinutes = 1;
    QString group;
    DemoAction cleanup;
    bool writes = false;
};

struct DemoTocEntry
{
    int index = 0;
    QString title;
    bool seen = false;
};

struct DemoTocGroup
{
    QString label;
    QList<DemoTocEntry> entries;
};

} // namespace pv::demo
