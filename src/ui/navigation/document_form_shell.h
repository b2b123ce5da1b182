#pragma once

#include <functional>

namespace pv {

// What an open document editor tells the application shell: a form opened or
// closed (the expanded sidebar gives way while one is open), and whether its
// live preview shows. The shell installs the calls; without it they do nothing.
struct DocumentFormShell
{
    std::function<void()> begin;
    std::function<void()> end;
    std::function<void(bool)> setPreview;

    static DocumentFormShell &instance();
    static bool installed() { return bool(instance().begin); }
};

} // namespace pv
