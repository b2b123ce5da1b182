#pragma once

#include <QObject>
#include <functional>

namespace pv {

// The one registry of caches that hold company or user data: each owner adds
// its clearing routine once, and a company switch or a sign-out clears them
// all. A routine leaves with its owner.
class CompanyCaches
{
public:
    CompanyCaches() = delete;

    static void add(QObject *owner, std::function<void()> clear);
    static void clearAll();
    static int count();
};

} // namespace pv
