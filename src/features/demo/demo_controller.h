#pragma once

#include "features/common/demo/demo_tour.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QSettings;
class QWidget;

namespace pv {
class AppSession;
class Repositories;
} // namespace pv

namespace pv::demo {

// The demonstration account as the run-time configuration gives it; the
// password is never part of the program.
struct DemoCredentials
{
    QString email;
    QString password;

    // "PV_DEMO_EMAIL" and "PV_DEMO_PASSWORD" of the environment, else the
    // preferences "pv_demo_email" and "pv_demo_password" of `prefs`.
    static DemoCredentials fromRuntime(const QSettings *prefs);
};

// Runs guided tours and owns demo mode on the demonstration account.
class DemoController : public QObject, public DemoTourHost
{
    Q_OBJECT
public:
    DemoController(Repositories &repositories, AppSession &session, DemoCredentials credentials,
                   QSettings *prefs, QObject *parent = nullptr);
    ~DemoController() override;

    // The controller created at start-up, when there is one.
    static DemoController *instance();
    static void setInstance(DemoController *controller);

    // ---- Router --------------------------------------------------------------
    std::function<void(const QString &)> go;
    std::function<QString()> currentLocation;
    void setRootContext(QWidget *context) { _rootContext = context; }

    // ---- Tour run --------------------------------------------------------------
    const std::optional<DemoTour> &tour() const { return _tour; }
    int index() const { return _index; }
    const DemoStep *step() const;
    bool isLastStep() const;
    bool busy() const { return _busy; }
    const std::optional<QString> &busyLabel() const { return _busyLabel; }
    bool enabled() const { return isDemoAccount(); }
    std::chrono::milliseconds targetWait() const { return _targetWait; }
    void setTargetWait(std::chrono::milliseconds wait) { _targetWait = wait; }
    bool interruptible() const { return false; }
    // Whether the overlay offers the list of the tour's steps, and its
    // groups; the plain demonstration offers none.
    virtual bool showsStepIndex() const { return false; }
    virtual QList<DemoTocGroup> stepIndexGroups() const { return {}; }
    QHash<QString, QVariant> &memo() { return _memo; }

    QCoro::Task<void> startTour(DemoTour tour, int startAt = 0);
    QCoro::Task<void> next();
    QCoro::Task<void> previous();
    QCoro::Task<void> jumpTo(int index);
    QCoro::Task<void> stopTour(bool runCleanup = true);
    virtual QCoro::Task<void> onTourFinished(DemoTour tour);

    QObject *registerHandle(const QString &name, QObject *object);
    void unregisterHandle(const QString &name, QObject *object);

    // ---- Tour host -------------------------------------------------------------
    void navigate(const QString &location) override;
    QString location() const override;
    QObject *handleObject(const QString &name) const override;
    void toast(const QString &message, bool success, bool warning) override;
    void trackCreated(const DemoCreated &created) override;
    Repositories *repositories() const override { return &_repositories; }
    QWidget *rootContext() const override { return _rootContext; }

    // ---- Demonstration account ---------------------------------------------------
    const QString &demoEmail() const { return _credentials.email; }
    AppSession *session() const;
    bool isDemoAccount() const;
    bool signedInElsewhere() const;
    bool active() const { return _active; }
    bool entering() const { return _entering; }
    const std::optional<QString> &entryError() const { return _entryError; }
    const QList<DemoCreated> &created() const { return _created; }
    bool isSeen(const QString &tourId) const { return _completed.contains(tourId); }
    std::optional<QString> pendingTour;

    void load();
    QCoro::Task<bool> enterDemo();
    QCoro::Task<void> exitDemo();
    QCoro::Task<int> cleanupCreated();
    QCoro::Task<int> resetDemoData();
    void resetSeen();

signals:
    void changed();

private:
    QCoro::Task<void> _enterStep(int index);
    void _notify() { emit changed(); }
    void _reconcile();
    void _setActive(bool active);
    void _persistCreated();
    void _persistCompleted();
    bool _live(const QString &tourId, quint64 generation) const;

    Repositories &_repositories;
    QPointer<AppSession> _session;
    DemoCredentials _credentials;
    QSettings *_prefs;
    QPointer<QWidget> _rootContext;
    std::optional<DemoTour> _tour;
    int _index = 0;
    bool _busy = false;
    std::optional<QString> _busyLabel;
    QSet<int> _enteredSteps;
    QHash<QString, QVariant> _memo;
    QHash<QString, QPointer<QObject>> _handles;
    quint64 _generation = 0;
    std::chrono::milliseconds _targetWait{8000};
    bool _active = false;
    bool _entering = false;
    std::optional<QString> _entryError;
    QStringList _completed;
    QList<DemoCreated> _created;
};

} // namespace pv::demo
