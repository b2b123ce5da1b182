#pragma once

#include "platform/launcher/url_launcher.h"

#include <QList>

namespace pv::test {

// Records every address handed to the desktop instead of opening it;
// installed for its lifetime.
class RecordingLauncher final : public UrlLauncher
{
public:
    RecordingLauncher() { UrlLauncher::setInstance(this); }
    ~RecordingLauncher() override { UrlLauncher::setInstance(nullptr); }
    bool open(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};

} // namespace pv::test
