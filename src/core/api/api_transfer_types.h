#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace pv {

// One file to upload.
struct ApiUploadFile
{
    QByteArray bytes;
    QString filename;
    std::optional<QString> contentType;
};

// The shared token behind ApiCancel handles.
class ApiCancelToken : public QObject
{
    Q_OBJECT
public:
    bool isCancelled() const { return _cancelled; }
    void cancel()
    {
        if (_cancelled)
            return;
        _cancelled = true;
        emit cancelled();
    }

signals:
    void cancelled();

private:
    bool _cancelled = false;
};

// The cancel handle of one upload. Copies share the same token; the caller
// makes one, hands it to the upload and may call cancel() from anywhere on the
// event loop.
class ApiCancel
{
public:
    ApiCancel()
        : _token(std::make_shared<ApiCancelToken>())
    {
    }

    // A second call does nothing.
    void cancel() const { _token->cancel(); }
    bool isCancelled() const { return _token->isCancelled(); }
    ApiCancelToken *token() const { return _token.get(); }

private:
    std::shared_ptr<ApiCancelToken> _token;
};

// A downloaded file, or a file that the server is still preparing (`busy`).
struct ApiDownload
{
    QByteArray bytes;
    std::optional<QString> fileName;
    int statusCode = 200;
    bool busy = false;
    int retryAfter = 0; // seconds, 1 to 30 when busy
    std::optional<QString> contentType;
    std::optional<QDateTime> storedAt; // for a copy served from the device
};

} // namespace pv
