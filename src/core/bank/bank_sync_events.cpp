#include "core/bank/bank_sync_events.h"

#include "core/process/process_state.h"

namespace pv {

struct BankSyncEventsReset
{
    static void reset() { BankSyncEvents::instance()._synced = 0; }
};

namespace {
const ProcessReset bankSyncEventsReset("BankSyncEvents", [] { BankSyncEventsReset::reset(); });
} // namespace

BankSyncEvents &BankSyncEvents::instance()
{
    static BankSyncEvents *events = new BankSyncEvents();
    return *events;
}

int BankSyncEvents::synced() { return instance()._synced; }

void BankSyncEvents::markSynced()
{
    BankSyncEvents &events = instance();
    ++events._synced;
    emit events.syncedChanged(events._synced);
}

} // namespace pv
