#pragma once

#include "data/models/messenger/tvm_clients.h"

#include <QObject>

namespace pv {

// Whether the company's website chat is live; the messenger's filter bar
// listens to it and every inbox answer sets it.
class MessengerWebsiteChat : public QObject
{
    Q_OBJECT
public:
    static MessengerWebsiteChat &instance();

    bool live() const { return _live; }
    void setLive(bool live);

signals:
    void liveChanged(bool live);

private:
    using QObject::QObject;
    bool _live = false;
};

// The process-wide list of the sibling product's clients shown in the
// accountant's inbox.
TvmClientsStore &tvmClientsInstance();

} // namespace pv
