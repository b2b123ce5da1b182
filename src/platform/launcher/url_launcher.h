#pragma once

#include <QString>
#include <QUrl>

namespace pv {

// Hands addresses to the desktop (browser, mail program). One process-wide
// launcher, replaced by a recording fake in tests.
class UrlLauncher
{
public:
    virtual ~UrlLauncher() = default;
    // Answers whether the desktop took the address.
    virtual bool open(const QUrl &url) = 0;

    static UrlLauncher &instance();
    // nullptr restores the desktop's launcher. The caller keeps ownership.
    static void setInstance(UrlLauncher *launcher);
};

// Opens `text` outside when it is an http or https address with a host;
// anything else (other schemes, relative or unparsable text) is ignored.
// Never throws; a refusal is logged. Answers whether the address was handed over.
bool openWebAddress(const QString &text);
// Opens a mail to `address` that the application builds itself, with an
// optional subject (percent-encoded).
bool openMailTo(const QString &address, const QString &subject = {});

} // namespace pv
