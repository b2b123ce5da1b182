#pragma once

#include <QString>

namespace pv {

// Launching the application when the user's session opens. States are the
// texts the panel channel carries: "enabled", "requiresApproval", "disabled".
class LoginItem
{
public:
    virtual ~LoginItem() = default;

    virtual QString status() = 0;
    // Registers or removes the login item; the state afterwards. Throws
    // std::runtime_error when the change could not be made.
    virtual QString setEnabled(bool enabled) = 0;
    // Opens the desktop's own settings of login items; false when there are none.
    virtual bool openSettings() { return false; }
};

} // namespace pv
