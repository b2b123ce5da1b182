#include "ui/media/public_picture_fetch.h"

#include "core/api/http_exchange.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace pv {

namespace {

QNetworkAccessManager &pictureNetwork()
{
    static QNetworkAccessManager *manager = new QNetworkAccessManager(); // lives with the application
    return *manager;
}

} // namespace

std::optional<QByteArray> pvDecodeDataAddress(const QString &address, qint64 maxBytes)
{
    if (!address.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
        return std::nullopt;
    const qsizetype comma = address.indexOf(QLatin1Char(','));
    if (comma < 0)
        return std::nullopt;
    // Base64 grows by a third: anything longer cannot fit the cap.
    if (address.size() - comma > maxBytes * 4 / 3 + 4)
        return std::nullopt;
    const QString header = address.mid(5, comma - 5);
    const QByteArray payload = address.mid(comma + 1).toLatin1();
    QByteArray bytes;
    if (header.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive)) {
        const auto decoded = QByteArray::fromBase64Encoding(payload, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return std::nullopt;
        bytes = *decoded;
    } else {
        bytes = QByteArray::fromPercentEncoding(payload);
    }
    if (bytes.isEmpty() || bytes.size() > maxBytes)
        return std::nullopt;
    return bytes;
}

QCoro::Task<PublicPictureAnswer> pvFetchPublicPicture(QString address, qint64 maxBytes,
                                                      std::chrono::milliseconds deadline)
{
    if (const auto inline_ = pvDecodeDataAddress(address, maxBytes))
        co_return PublicPictureAnswer{200, *inline_};
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if ((scheme != QLatin1String("https") && scheme != QLatin1String("http")) || url.host().isEmpty())
        co_return PublicPictureAnswer{};
    QNetworkRequest request{url};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = pictureNetwork().get(request);
    auto pending = awaitExchange(reply, ExchangeLimits(deadline).withMaxBody(maxBytes));
    try {
        const ApiRawResponse response = co_await std::move(pending);
        co_return PublicPictureAnswer{response.statusCode, response.body};
    } catch (...) {
        co_return PublicPictureAnswer{};
    }
}

QImage pvDecodePicture(const QByteArray &bytes, int allocationLimitMb)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(allocationLimitMb);
    return reader.read();
}

} // namespace pv
