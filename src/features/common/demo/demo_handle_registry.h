#pragma once

#include <QObject>
#include <QString>

namespace pv::demo {

// Where an open screen leaves the handle tours drive it through ("customers.form")
// without knowing the tour engine; the engine looks here after its own handles.
// Process-wide.
class DemoHandleRegistry
{
public:
    DemoHandleRegistry() = delete;

    // Replaces an earlier handle of the name.
    static void registerHandle(const QString &name, QObject *handle);
    // Removes the entry only while it is that very handle.
    static void unregisterHandle(const QString &name, QObject *handle);
    static QObject *find(const QString &name);
};

} // namespace pv::demo
