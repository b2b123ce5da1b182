#pragma once

#include <functional>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace pv::party {

// The one process-wide queue of enterprise verifications: first in, first
// out, at most two in flight across every list, form and page. Pending
// verifications belong to the company they were asked in and are dropped on
// a change of company or a sign-out.
class EnterpriseVerifyQueue
{
public:
    static constexpr int kMaxRunning = 2;
    using Task = std::function<QCoro::Task<void>()>;

    EnterpriseVerifyQueue() = delete;

    static void add(Task task);
    static int running();
    static int pending();
    // Drops the pending verifications (running ones finish and free their slot).
    static void dropPending();
};

} // namespace pv::party
