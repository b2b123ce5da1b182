#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace pv {

// What the open search (panel or phone page) offers the guided tours, under
// "tags.globalSearch": put a text in the field as if typed, and close.
class GlobalSearchDemoHandle : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kName = "tags.globalSearch";

    using QObject::QObject;
    // Registers this handle until it is destroyed (the search's own lifetime).
    void publish();
    // Unregisters it at once (the search closed but is still moving out).
    void withdraw();
    ~GlobalSearchDemoHandle() override;

    std::function<void(const QString &)> setQuery;
    std::function<void()> close;
};

} // namespace pv
