#pragma once

#include <QString>
#include <stdexcept>

namespace pv {

// Raised by the tags repository when a write is attempted while the tags
// service is not known to be available: tags are then managed on the web.
class TagsUnavailableException : public std::runtime_error
{
public:
    // `webHost`: the host name of the web application.
    explicit TagsUnavailableException(const QString &webHost);

    // "Tags : à gérer sur <host>", in the current language.
    const QString &message() const { return _message; }

private:
    QString _message;
};

} // namespace pv
