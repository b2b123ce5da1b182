#pragma once

#include "platform/handover/handover.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace pv::test {

// Records every hand-over and answers as told; installs itself for its life.
class FakeHandover final : public FileOpener, public ClipboardWriter, public ShareSheet, public ScreenBrightness
{
public:
    FakeHandover()
    {
        FileOpener::setInstance(this);
        ClipboardWriter::setInstance(this);
        ShareSheet::setInstance(this);
        ScreenBrightness::setInstance(this);
    }
    ~FakeHandover() override
    {
        FileOpener::setInstance(nullptr);
        ClipboardWriter::setInstance(nullptr);
        ShareSheet::setInstance(nullptr);
        ScreenBrightness::setInstance(nullptr);
    }

    bool open(const QString &path, const QString &mimeType) override
    {
        opened.emplace_back(path, mimeType);
        return openAnswer;
    }
    void setText(const QString &text) override { clipboard.append(text); }
    bool shareAddress(const QString &address, const QString &, const QString &, const std::optional<QRect> &) override
    {
        shared.append(address);
        return shareAnswer;
    }
    bool setLevel(double level) override
    {
        levels.push_back(level);
        return brightnessAnswer;
    }
    bool reset() override
    {
        ++resets;
        return brightnessAnswer;
    }

    std::vector<std::pair<QString, QString>> opened;
    QStringList clipboard;
    QStringList shared;
    std::vector<double> levels;
    int resets = 0;
    bool openAnswer = true;
    bool shareAnswer = false;
    bool brightnessAnswer = false;
};

} // namespace pv::test
