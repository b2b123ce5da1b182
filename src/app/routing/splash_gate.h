#pragma once

#include <QObject>
#include <QPointer>
#include <chrono>
#include <qcoro/qcorotask.h>

namespace pv {

// Holds the splash page until the first service-status check has answered
// (its failure counts as an answer) and at least 1,500 ms of the clock have
// passed. `ready` goes true once and stays.
class SplashGate : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kMinimum{1500};

    // `firstCheck` is the status service's first check (a task that is
    // already complete when the service has none under way).
    explicit SplashGate(QCoro::Task<void> firstCheck, QObject *parent = nullptr);
    ~SplashGate() override;

    bool ready() const { return _ready; }

signals:
    void changed();

private:
    static QCoro::Task<void> _waitFor(QCoro::Task<void> check);
    static QCoro::Task<void> _run(QPointer<SplashGate> self, QCoro::Task<void> check);

    bool _ready = false;
};

} // namespace pv
