#pragma once

#include "core/clock.h"

#include <QObject>
#include <QString>
#include <chrono>
#include <memory>

namespace pv {

// One host look-up that answers once: on the result or when the limit passes.
class HostLookup : public QObject
{
    Q_OBJECT
public:
    void begin(const QString &host, std::chrono::milliseconds limit);

signals:
    void done(bool found);

private:
    void finish(bool found);

    std::unique_ptr<Timer> _timer;
    int _lookupId = -1;
    bool _finished = false;
};

} // namespace pv
