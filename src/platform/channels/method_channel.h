#pragma once

#include "core/json.h"

#include <QObject>
#include <QString>
#include <functional>
#include <stdexcept>
#include <qcoro/qcorotask.h>

namespace pv {

// A failure answered by the other side of a channel.
class PlatformException : public std::runtime_error
{
public:
    PlatformException(QString code, QString message, Json details = nullptr);
    const QString &code() const { return _code; }
    const QString &message() const { return _message; }
    const Json &details() const { return _details; }

private:
    QString _code;
    QString _message;
    Json _details;
};

// The other side has no handler for the channel, or does not know the method.
class MissingPluginException : public std::runtime_error
{
public:
    MissingPluginException(const QString &channel, const QString &method);
};

struct MethodCall
{
    QString method;
    Json arguments; // plain values only: maps, lists, texts, numbers, booleans, null
};

// The library and the host program talk only through named channels carrying
// plain values. Both live in this process here; each call is still delivered
// on a later turn of the event loop, as across a process boundary, so that no
// caller relies on an answer arriving synchronously.
enum class ChannelSide { Library, Host };

class MethodChannel
{
public:
    // A handler answers a call, or throws PlatformException /
    // MissingPluginException (the method is not implemented).
    using Handler = std::function<QCoro::Task<Json>(MethodCall)>;

    MethodChannel(QString name, ChannelSide side);

    const QString &name() const { return _name; }
    ChannelSide side() const { return _side; }

    // Calls the other side. Throws MissingPluginException when it has no
    // handler, and whatever the handler throws.
    QCoro::Task<Json> invokeMethod(QString method, Json arguments = nullptr) const;

    // Binds (or with nullptr unbinds) this side's handler; `context` ends the
    // binding when it is destroyed.
    void setMethodCallHandler(Handler handler, QObject *context = nullptr);

private:
    QString _name;
    ChannelSide _side;
};

// Removes every handler of every channel (tests, and the end of the process).
void resetMethodChannels();

} // namespace pv
