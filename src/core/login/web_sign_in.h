#pragma once

#include <QString>
#include <QUrl>
#include <chrono>
#include <qcoro/qcorotask.h>

namespace pv {

class AppSession;

// Sign-ins handed to the web application in the browser come back as a
// "pelvaro://oauth?token=…&state=…" link. Anyone can send such a link, so a
// token is adopted only with a state this run handed out: 32 random bytes,
// base64url, good once and for 10 minutes.
class WebSignIn
{
public:
    static constexpr std::chrono::minutes kLifetime{10};

    // A fresh state, remembered until used or expired.
    static QString begin();
    // True once for a state begun here and not expired; it is forgotten then.
    static bool consume(const QString &state);
    // The web sign-in page of `provider` ("google", "apple") under the web
    // application's base, carrying a fresh state; empty without a base.
    static QUrl startUrl(const QString &provider);
    // Signs in with the link's token when its state matches; true when adopted.
    static QCoro::Task<bool> adoptLink(AppSession &session, QUrl link);
    // Forgets every state (sign-out, tests).
    static void reset();
};

} // namespace pv
