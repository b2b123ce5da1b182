#include "core/badges/quote_requests_flags.h"

#include <algorithm>
#include <limits>

namespace pv {

QuoteRequestsFlags::QuoteRequestsFlags(QObject *parent)
    : ServerFlags(QStringLiteral("/quote-requests/status"), QStringLiteral("quote-requests status: "), parent)
{
}

bool QuoteRequestsFlags::_set(bool enabled, bool aiAvailable, int unread)
{
    if (_enabled == enabled && _aiAvailable == aiAvailable && _unread == unread)
        return false;
    _enabled = enabled;
    _aiAvailable = aiAvailable;
    _unread = unread;
    return true;
}

void QuoteRequestsFlags::setEnabled(bool value)
{
    if (_set(value, _aiAvailable, _unread))
        emit changed();
}

void QuoteRequestsFlags::setUnread(int value)
{
    if (value == _unread)
        return;
    _unread = std::max(0, value);
    emit changed();
}

bool QuoteRequestsFlags::allowsSlug(const QString &slug) const
{
    return slug != QLatin1String("quote-requests") || _enabled;
}

bool QuoteRequestsFlags::clear()
{
    return _set(false, false, 0);
}

bool QuoteRequestsFlags::apply(const Json &answer)
{
    auto field = [&answer](const char *key) {
        auto it = answer.find(key);
        return it == answer.end() ? Json() : *it;
    };
    const qint64 unread = std::clamp<qint64>(flagCount(field("unread")), std::numeric_limits<int>::min(),
                                             std::numeric_limits<int>::max());
    return _set(isTruthyFlag(field("enabled")), isTruthyFlag(field("ai_available")), int(unread));
}

} // namespace pv
