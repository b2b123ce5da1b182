#pragma once

#include <QString>
#include <stdexcept>

namespace pv {

// An exchange that ended without a complete HTTP answer: the deadline ran
// out, the connection failed or was dropped, TLS failed. The text never holds
// the request's headers or body.
class ApiTransportError : public std::runtime_error
{
public:
    enum class Kind { Timeout, Socket, Tls, Client, Aborted };

    ApiTransportError(Kind kind, const QString &text)
        : std::runtime_error(text.toStdString())
        , _kind(kind)
    {
    }

    Kind kind() const { return _kind; }

private:
    Kind _kind;
};

} // namespace pv
