#pragma once

#include "support/fake_clock.h"
#include "support/run_task.h"

#include <QTimer>
#include <chrono>
#include <qcoro/qcorotask.h>

namespace pv::test {

// Runs `task` while the fake clock moves on by `step` every few real
// milliseconds, for flows that mix clock waits with real loopback exchanges.
// A fake 10 s deadline still leaves the loopback server about 2 s of real time.
template<typename T>
T runWithClock(QCoro::Task<T> task, FakeClock &clock,
               std::chrono::milliseconds step = std::chrono::milliseconds(50),
               std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&clock, step] { clock.advance(step); });
    ticker.start();
    return runTask(std::move(task), limit);
}

} // namespace pv::test
