#include "app/routing/router.h"

#include "core/log.h"

#include <QMetaMethod>

namespace pv {

Router::Router(Redirect redirect, QObject *parent)
    : QObject(parent)
    , _redirect(std::move(redirect))
{
}

void Router::go(const QString &location)
{
    // A navigation asked from inside a listener of this one runs after it.
    if (_evaluating) {
        _queued = location;
        return;
    }
    _evaluating = true;
    QString target = location;
    int redirects = 0;
    std::optional<QString> failure;
    while (auto next = _redirect(target)) {
        if (*next == target)
            break;
        if (++redirects > kRedirectLimit) {
            failure = QStringLiteral("too many redirects: ") + location;
            break;
        }
        target = *next;
    }
    _error = failure;
    if (failure) {
        log::error(QStringLiteral("router: ") + *failure);
    } else if (target != _location) {
        _location = target;
        emit locationChanged(_location);
    }
    _evaluating = false;
    if (_queued) {
        const QString queued = *std::exchange(_queued, std::nullopt);
        go(queued);
    }
}

void Router::refresh()
{
    go(_location.isEmpty() ? QStringLiteral("/") : _location);
}

void Router::watch(QObject *notifier)
{
    const QMetaObject *meta = notifier->metaObject();
    const int index = meta->indexOfSignal("changed()");
    if (index < 0) {
        log::error(QStringLiteral("router: %1 has no changed()").arg(QString::fromLatin1(meta->className())));
        return;
    }
    const QMetaMethod refreshSlot = metaObject()->method(metaObject()->indexOfSlot("refresh()"));
    connect(notifier, meta->method(index), this, refreshSlot);
}

} // namespace pv
