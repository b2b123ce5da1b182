#pragma once

// The one error of the file codecs: bad input, with a French message meant for
// the user. The key and its placeholders are kept apart so that the screen that
// shows it can pass it through pv::tr; message() is the French text itself.

#include <QString>
#include <QVariantMap>

#include <stdexcept>

namespace pv::codecs {

class FormatError : public std::runtime_error
{
public:
    explicit FormatError(const QString &key, const QVariantMap &params = {});

    const QString &key() const { return _key; }
    const QVariantMap &params() const { return _params; }
    // The French text with its placeholders filled.
    QString message() const;

private:
    QString _key;
    QVariantMap _params;
};

} // namespace pv::codecs
