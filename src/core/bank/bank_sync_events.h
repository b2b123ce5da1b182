#pragma once

#include <QObject>

namespace pv {

// Counts the bank synchronisations the application learnt of, so that bank
// screens can reload when it moves.
class BankSyncEvents : public QObject
{
    Q_OBJECT
public:
    static BankSyncEvents &instance();

    static int synced();
    static void markSynced();

signals:
    void syncedChanged(int synced);

private:
    BankSyncEvents() = default;
    int _synced = 0;
    friend struct BankSyncEventsReset;
};

} // namespace pv
