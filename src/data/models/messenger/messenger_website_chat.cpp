#include "data/models/messenger/messenger_website_chat.h"

namespace pv {

MessengerWebsiteChat &MessengerWebsiteChat::instance()
{
    static MessengerWebsiteChat chat;
    return chat;
}

void MessengerWebsiteChat::setLive(bool live)
{
    if (_live == live)
        return;
    _live = live;
    emit liveChanged(live);
}

TvmClientsStore &tvmClientsInstance()
{
    static TvmClientsStore store;
    return store;
}

} // namespace pv
