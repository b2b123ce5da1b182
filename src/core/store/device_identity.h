#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

namespace pv {

// The installation identifier: a random version 4 UUID in lower case, made
// once and kept in the secure store under "pelvaro_device_id". Calls that
// overlap before it is known share one pending result, so an installation
// never gets two identifiers.
class DeviceIdentity
{
public:
    static QCoro::Task<QString> id();

    // A new identifier from the secure random source.
    static QString generate();

    // Forgets the identifier cached for the run (tests start a new run with it).
    static void resetRun();

    static constexpr const char *kStoreKey = "pelvaro_device_id";

private:
    static QCoro::Task<QString> _load();
};

} // namespace pv
