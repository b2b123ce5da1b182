#pragma once

// Test-only: fails the Nth SQLite statement run on the connections of the
// offline store and of the write queue, so that tests can walk a failure
// through every step of a synchronisation or a commit. Costs nothing while
// disarmed: the SQLite hooks are only set on the connections while armed.

#include <QtGlobal>

struct sqlite3;

namespace pv {

class SqliteStepFault
{
public:
    // Arms the fault: statement number `n` (0 for the next one) started on a
    // registered connection fails with SQLITE_INTERRUPT before it changes
    // anything, once. (BEGIN and COMMIT never look for the interruption and
    // run as usual.)
    static void failAt(qint64 n);
    // Disarms it; the counts stay readable.
    static void clear();
    // Whether the armed fault's statement started.
    static bool reached();
    // Statements started since the last failAt.
    static qint64 started();

    // Called by the store and the queue for each connection they open and
    // before they close it. Thread-safe.
    static void attach(sqlite3 *db);
    static void detach(sqlite3 *db);
};

} // namespace pv
