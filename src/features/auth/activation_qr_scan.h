#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>

namespace pv::auth {

// Why a QR code could not be read: "unsupported" (no camera reader on this
// desktop), "denied" (camera access refused) or "nocode".
class ActivationQrException : public std::runtime_error
{
public:
    explicit ActivationQrException(QString code);
    const QString &code() const { return _code; }

private:
    QString _code;
};

// Asks the host program to read a QR code with the camera over the channel
// "pelvaro/qr_scanner": its text, or none when the user cancelled. Without a
// host reader it fails with "unsupported".
QCoro::Task<std::optional<QString>> scanActivationQr(QString hint, QString cancel);

} // namespace pv::auth
