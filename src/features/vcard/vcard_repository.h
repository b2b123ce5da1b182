#pragma once

#include "features/vcard/vcard_records.h"

#include <QByteArray>
#include <qcoro/qcorotask.h>

namespace pv {
class ApiClient;
}

namespace pv::vcard {

// The user's card and its two files, on the shared REST client.
class VcardRepository
{
public:
    explicit VcardRepository(ApiClient &api) : _api(api) {}
    QCoro::Task<UserVcard> me();
    QCoro::Task<QByteArray> vcfBytes();
    QCoro::Task<QByteArray> walletBytes();

private:
    ApiClient &_api;
};

} // namespace pv::vcard
