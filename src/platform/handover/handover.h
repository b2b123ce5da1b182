#pragma once

// What the application hands to the desktop beyond addresses: files to the
// program that opens their type, text to the clipboard, a link to share, and
// the screen brightness. One process-wide instance of each, replaced by fakes
// in tests.

#include <QRect>
#include <QString>
#include <optional>

namespace pv {

class FileOpener
{
public:
    virtual ~FileOpener() = default;
    // Answers whether the desktop took the file.
    virtual bool open(const QString &path, const QString &mimeType) = 0;

    static FileOpener &instance();
    // nullptr restores the desktop's opener. The caller keeps ownership.
    static void setInstance(FileOpener *opener);
};

class ClipboardWriter
{
public:
    virtual ~ClipboardWriter() = default;
    virtual void setText(const QString &text) = 0;

    static ClipboardWriter &instance();
    static void setInstance(ClipboardWriter *writer);
};

class ShareSheet
{
public:
    virtual ~ShareSheet() = default;
    // Answers whether the address was shared; the desktop has no share
    // sheet, so the default answers false and callers fall back to a copy.
    virtual bool shareAddress(const QString &address, const QString &title, const QString &subject,
                              const std::optional<QRect> &origin) = 0;

    static ShareSheet &instance();
    static void setInstance(ShareSheet *sheet);
};

class ScreenBrightness
{
public:
    virtual ~ScreenBrightness() = default;
    // Both answer whether the change was made; the desktop offers no
    // application brightness, so the default answers false.
    virtual bool setLevel(double level) = 0;
    virtual bool reset() = 0;

    static ScreenBrightness &instance();
    static void setInstance(ScreenBrightness *brightness);
};

} // namespace pv
