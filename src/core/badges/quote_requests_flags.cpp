#include "core/badges/quote_requests_flags.h"

#include <algorithm>

namespace pv {

void QuoteRequestsFlags::setEnabled(bool value)
{
    if (_enabled == value)
        return;
    _enabled = value;
    emit changed();
}

void QuoteRequestsFlags::setUnread(int value)
{
    value = std::max(0, value);
    if (_unread == value)
        return;
    _unread = value;
    emit changed();
}

} // namespace pv
