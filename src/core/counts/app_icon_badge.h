#pragma once

namespace pv {

// The number on the application's icon, where the desktop offers one.
class AppIconBadge
{
public:
    virtual ~AppIconBadge() = default;
    virtual bool supported() = 0;
    virtual void setCount(int count) = 0;
};

} // namespace pv
