#pragma once

#include <QObject>

namespace pv {

// Deleter for objects that may still have events queued (replies, jobs): they
// go through the event loop instead of being destroyed in place.
struct DeferredDelete
{
    void operator()(QObject *object) const
    {
        if (object)
            object->deleteLater();
    }
};

} // namespace pv
