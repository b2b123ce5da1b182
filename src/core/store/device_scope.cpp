#include "core/store/device_scope.h"

namespace pv {

QString deviceClassName(DeviceClass deviceClass)
{
    switch (deviceClass) {
    case DeviceClass::Phone:
        return QStringLiteral("phone");
    case DeviceClass::Tablet:
        return QStringLiteral("tablet");
    case DeviceClass::Macos:
        break;
    }
    return QStringLiteral("macos");
}

QString DeviceScope::suffix() { return QLatin1Char('@') + deviceClassName(current()); }

QString DeviceScope::key(const QString &plainKey) { return plainKey + suffix(); }

} // namespace pv
