#pragma once

// The moves of the party and product pages between their list, form and show
// pages, over the navigation the router hands a page when it builds it.

#include <QString>
#include <functional>

namespace pv::party {

class ContactsNav
{
public:
    ContactsNav() = default;
    explicit ContactsNav(std::function<void(const QString &)> go) : _go(std::move(go)) {}

    bool hasRouter() const { return bool(_go); }
    // Shows the page of the path in place of the current one.
    void go(const QString &path) const;
    // Opens the page of the path above this one; the router's locations carry
    // no stack, so this is a plain move.
    void push(const QString &path) const;
    // Leaves the page for the list or page above it (`fallback`): a page built
    // from a location cannot pop, so the fallback is where it goes.
    void back(const QString &fallback) const;

private:
    std::function<void(const QString &)> _go;
};

} // namespace pv::party
