#include "platform/handover/handover.h"

#include "core/process/process_state.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace pv {

namespace {

class DesktopFileOpener final : public FileOpener
{
public:
    bool open(const QString &path, const QString &) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
};

class QtClipboardWriter final : public ClipboardWriter
{
public:
    void setText(const QString &text) override
    {
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(text);
    }
};

class NoShareSheet final : public ShareSheet
{
public:
    bool shareAddress(const QString &, const QString &, const QString &, const std::optional<QRect> &) override { return false; }
};

class NoScreenBrightness final : public ScreenBrightness
{
public:
    bool setLevel(double) override { return false; }
    bool reset() override { return false; }
};

FileOpener *openerOverride = nullptr;
ClipboardWriter *clipboardOverride = nullptr;
ShareSheet *shareOverride = nullptr;
ScreenBrightness *brightnessOverride = nullptr;

// A fake left installed by one test must not reach the next.
const ProcessReset handoverReset("handover instances", [] {
    openerOverride = nullptr;
    clipboardOverride = nullptr;
    shareOverride = nullptr;
    brightnessOverride = nullptr;
});

} // namespace

FileOpener &FileOpener::instance()
{
    static DesktopFileOpener desktop;
    return openerOverride ? *openerOverride : desktop;
}
void FileOpener::setInstance(FileOpener *opener) { openerOverride = opener; }

ClipboardWriter &ClipboardWriter::instance()
{
    static QtClipboardWriter qt;
    return clipboardOverride ? *clipboardOverride : qt;
}
void ClipboardWriter::setInstance(ClipboardWriter *writer) { clipboardOverride = writer; }

ShareSheet &ShareSheet::instance()
{
    static NoShareSheet none;
    return shareOverride ? *shareOverride : none;
}
void ShareSheet::setInstance(ShareSheet *sheet) { shareOverride = sheet; }

ScreenBrightness &ScreenBrightness::instance()
{
    static NoScreenBrightness none;
    return brightnessOverride ? *brightnessOverride : none;
}
void ScreenBrightness::setInstance(ScreenBrightness *brightness) { brightnessOverride = brightness; }

} // namespace pv
