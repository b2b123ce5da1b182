#pragma once

#include <QObject>
#include <optional>

namespace pv {

// What the shell controller asks of units built later (employee access, the
// sidebar tree). Until they arrive these defaults grant nothing and keep
// nothing.
class ShellUpward
{
public:
    virtual ~ShellUpward() = default;

    // Employee access: a company the account may only use as an employee.
    virtual bool isEmployeeOnlyShop(qint64) const { return false; }
    virtual void openEmployeeSpace(qint64) {}
    virtual void leaveEmployeeSpace() {}
    // The sidebar tree takes a new build context.
    virtual void pushTreeContext() {}
};

} // namespace pv
