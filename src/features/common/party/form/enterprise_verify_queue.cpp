#include "features/common/party/form/enterprise_verify_queue.h"

#include "core/async/detach.h"
#include "core/process/process_state.h"

#include <deque>

namespace pv::party {

namespace enterprise_verify_queue {

struct QueueState
{
    std::deque<EnterpriseVerifyQueue::Task> pending;
    int running = 0;
};

QueueState &queueState()
{
    static QueueState s;
    return s;
}

const ProcessReset queueReset("EnterpriseVerifyQueue", [] { queueState().pending.clear(); },
                              ProcessState::Lifetime::session);

void pump();

QCoro::Task<void> runOne(EnterpriseVerifyQueue::Task task)
{
    try {
        co_await task();
    } catch (...) {
        // A failed verification shows nothing here; it only frees its slot.
    }
    --queueState().running;
    pump();
}

void pump()
{
    QueueState &s = queueState();
    while (s.running < EnterpriseVerifyQueue::kMaxRunning && !s.pending.empty()) {
        EnterpriseVerifyQueue::Task next = std::move(s.pending.front());
        s.pending.pop_front();
        ++s.running;
        detach(runOne(std::move(next)), QStringLiteral("enterprise verification"));
    }
}

} // namespace enterprise_verify_queue

void EnterpriseVerifyQueue::add(Task task)
{
    enterprise_verify_queue::queueState().pending.push_back(std::move(task));
    enterprise_verify_queue::pump();
}

int EnterpriseVerifyQueue::running() { return enterprise_verify_queue::queueState().running; }
int EnterpriseVerifyQueue::pending() { return int(enterprise_verify_queue::queueState().pending.size()); }
void EnterpriseVerifyQueue::dropPending() { enterprise_verify_queue::queueState().pending.clear(); }

} // namespace pv::party
