#include "features/vcard/vcard_repository.h"

#include "core/api/api_client.h"

namespace pv::vcard {

QCoro::Task<UserVcard> VcardRepository::me()
{
    auto pending = _api.get(QStringLiteral("/vcard"));
    const Json answer = co_await std::move(pending);
    co_return UserVcard::fromJson(answer);
}

QCoro::Task<QByteArray> VcardRepository::vcfBytes()
{
    auto pending = _api.getBytes(QStringLiteral("/vcard/vcf"));
    co_return co_await std::move(pending);
}

QCoro::Task<QByteArray> VcardRepository::walletBytes()
{
    auto pending = _api.getBytes(QStringLiteral("/vcard/wallet"));
    co_return co_await std::move(pending);
}

} // namespace pv::vcard
