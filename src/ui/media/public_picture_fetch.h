#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <chrono>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

// What a picture download gave: the HTTP status (0 when nothing answered or
// the address was refused) and the body.
struct PublicPictureAnswer
{
    int status = 0;
    QByteArray body;
    bool ok() const { return status == 200 && !body.isEmpty(); }
};

// Downloads a picture named by server data. Only http and https addresses
// with a host reach the network, with no token or device headers and no
// redirects followed; a "data:" address is decoded here; every other scheme
// ("file:", "asset:", "blob:", ...) is refused. A body that announces or grows
// past `maxBytes` is dropped before it is held whole. Never throws.
QCoro::Task<PublicPictureAnswer> pvFetchPublicPicture(QString address, qint64 maxBytes,
                                                      std::chrono::milliseconds deadline);

// The bytes of a "data:" address (base64 or percent-encoded); none when it is
// not one, is malformed or exceeds `maxBytes`.
std::optional<QByteArray> pvDecodeDataAddress(const QString &address, qint64 maxBytes);

// Decodes picture bytes under an allocation limit, so that a small file that
// announces a huge image cannot exhaust memory. A null image on failure.
QImage pvDecodePicture(const QByteArray &bytes, int allocationLimitMb = 64);

} // namespace pv
