#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

namespace pv {

// Where small secrets are kept between runs: the platform keychain in the
// application, memory in tests. Failures are reported, never thrown.
class SecretBackend
{
public:
    enum class ReadStatus { Found, Missing, Failed };
    struct ReadResult
    {
        ReadStatus status = ReadStatus::Missing;
        QString value;
    };

    virtual ~SecretBackend() = default;

    virtual QCoro::Task<ReadResult> read(QString key) = 0;
    // False when the item could not be written.
    virtual QCoro::Task<bool> write(QString key, QString value) = 0;
    // True when the item is gone afterwards (also when it was absent).
    virtual QCoro::Task<bool> remove(QString key) = 0;
};

} // namespace pv
