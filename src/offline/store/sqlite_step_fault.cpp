#include "offline/store/sqlite_step_fault.h"

#include <sqlite3.h>

#include <mutex>
#include <set>

namespace pv {

namespace {

struct FaultState
{
    std::mutex lock;
    std::set<sqlite3 *> connections;
    bool armed = false;
    qint64 target = -1;
    qint64 started = 0;
    bool reached = false;
};

// Never destroyed: a store still open at exit is closed by another static's
// destructor, which may run after this one would have.
FaultState &state()
{
    static FaultState *const s = new FaultState;
    return *s;
}

// Told as each statement starts running. Interrupting its connection there
// makes the statement fail at its first check, before it has changed
// anything: statements that never check (BEGIN, COMMIT) run as usual, as
// the interruption is forgotten once no statement is running.
int onTrace(unsigned type, void *, void *statement, void *)
{
    if (type != SQLITE_TRACE_STMT)
        return 0;
    FaultState &s = state();
    const std::lock_guard guard(s.lock);
    if (s.armed && s.started++ == s.target) {
        s.reached = true;
        sqlite3_interrupt(sqlite3_db_handle(static_cast<sqlite3_stmt *>(statement)));
    }
    return 0;
}

void hook(sqlite3 *db, bool on)
{
    if (on)
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &onTrace, nullptr);
    else
        sqlite3_trace_v2(db, 0, nullptr, nullptr);
}

} // namespace

void SqliteStepFault::failAt(qint64 n)
{
    FaultState &s = state();
    const std::lock_guard guard(s.lock);
    s.armed = true;
    s.target = n;
    s.started = 0;
    s.reached = false;
    for (sqlite3 *db : s.connections)
        hook(db, true);
}

void SqliteStepFault::clear()
{
    FaultState &s = state();
    const std::lock_guard guard(s.lock);
    s.armed = false;
    for (sqlite3 *db : s.connections)
        hook(db, false);
}

bool SqliteStepFault::reached()
{
    FaultState &s = state();
    const std::lock_guard guard(s.lock);
    return s.reached;
}

qint64 SqliteStepFault::started()
{
    FaultState &s = state();
    const std::lock_guard guard(s.lock);
    return s.started;
}

void SqliteStepFault::attach(sqlite3 *db)
{
    FaultState &s = state();
    const std::lock_guard guard(s.lock);
    s.connections.insert(db);
    if (s.armed)
        hook(db, true);
}

void SqliteStepFault::detach(sqlite3 *db)
{
    FaultState &s = state();
    const std::lock_guard guard(s.lock);
    s.connections.erase(db);
}

} // namespace pv
