#pragma once

#include <QString>

namespace pv {

// The class of device a build runs on. Layout and display preferences are
// kept per class so that a choice made on this desktop does not follow the
// user to a phone or tablet.
enum class DeviceClass { Phone, Tablet, Macos };

QString deviceClassName(DeviceClass deviceClass);

class DeviceScope
{
public:
    // This build is always the desktop class, named "macos".
    static DeviceClass current() { return DeviceClass::Macos; }
    // The plain key, "@" and the class name: "pv-theme@macos".
    static QString key(const QString &plainKey);
    // "@macos"
    static QString suffix();
};

} // namespace pv
