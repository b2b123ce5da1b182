#pragma once

#include "platform/autostart/login_item.h"

#include <stdexcept>

namespace pv {

// A login item in memory; `failing` makes every change fail as a desktop
// that refuses it would.
class FakeLoginItem final : public LoginItem
{
public:
    QString state = QStringLiteral("disabled");
    bool failing = false;
    int changes = 0;
    int settingsOpened = 0;

    QString status() override { return state; }
    QString setEnabled(bool enabled) override
    {
        if (failing)
            throw std::runtime_error("the login item cannot be changed");
        ++changes;
        state = enabled ? QStringLiteral("enabled") : QStringLiteral("disabled");
        return state;
    }
    bool openSettings() override
    {
        ++settingsOpened;
        return true;
    }
};

} // namespace pv
