#pragma once

#include "core/json.h"
#include "data/repositories/legal_records.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv {
class AppSession;
class LegalRepository;
class NetworkStatus;
} // namespace pv

namespace pv::legal_pages {

// What the gate works with; `fromRoot` reads the window's registry and session.
struct LegalGateDeps
{
    QPointer<AppSession> session;
    LegalRepository *legal = nullptr;
    // Follows the connection to re-send a pending acceptance when it returns.
    QPointer<NetworkStatus> network;
    // Whether the signed-in user is a demonstration account.
    std::function<bool(const Json &user)> isDemo;

    static LegalGateDeps fromRoot();
};

// Every signed-in user accepts the current terms once: the gate checks once
// per user and run, and opens a blocking acceptance sheet when the server
// says the terms are not accepted. A pending acceptance is re-sent in the
// background and when the connection returns.
class LegalAcceptanceGate : public QObject
{
    Q_OBJECT
public:
    static LegalAcceptanceGate &instance();

    int changes() const { return _changes; }
    bool isShowing() const { return _showing; }
    bool isChecking() const { return _checking; }

    // Called when the shell shows a page; cheap after the first call for a user.
    QCoro::Task<void> maybePrompt(QWidget *context, QString location, LegalGateDeps deps);
    // Starts or joins the background send of the user's pending acceptance.
    QCoro::Task<LegalSyncResult> resumeSync(QWidget *context, LegalGateDeps deps, qint64 userId, bool waitFirst = false);

    void bumpChanges();
    void setShowing(bool showing) { _showing = showing; }
    // Without the application's test below, nobody is a demonstration user.
    static bool defaultIsDemo(const Json &user);
    // The application's demonstration-account test, set at start-up (the
    // demonstration account's e-mail is a run-time setting it alone holds).
    static std::function<bool(const Json &user)> demoCheck;
    // The address the application was started with (a "pelvaro:" link given
    // on the command line); "demo=1" in its query keeps the gate away.
    static QUrl startAddress;
    void reset();

signals:
    void changed(int changes);

private:
    LegalAcceptanceGate() = default;
    int _changes = 0;
    QSet<qint64> _checked;
    QSet<qint64> _failureShown;
    QHash<qint64, QMetaObject::Connection> _watchers;
    bool _showing = false;
    bool _checking = false;
};

// Opens the acceptance sheet as a modal; the recorded acceptance, or none
// when it was closed without accepting.
QCoro::Task<std::optional<LegalAcceptance>> showLegalAcceptanceModal(QWidget *context, LegalTermsStatus status,
                                                                     LegalGateDeps deps, bool blocking = true);

} // namespace pv::legal_pages
