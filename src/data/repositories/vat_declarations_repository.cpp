#include "data/repositories/vat_declarations_repository.h"

namespace pv {

QCoro::Task<VatDeclarationsFeed> VatDeclarationsRepository::list()
{
    // The year filter is never set: nothing is left once cleaned.
    auto pending = api().get(QStringLiteral("/vat-declarations"));
    const Json answer = co_await std::move(pending);
    co_return VatDeclarationsFeed::fromJson(answer);
}

QCoro::Task<VatDeclaration> VatDeclarationsRepository::show(QString token)
{
    auto pending = api().get(QStringLiteral("/vat-declarations/") + seg(token));
    const Json answer = co_await std::move(pending);
    co_return VatDeclaration::fromJson(block(answer, {"declaration", "data"}));
}

} // namespace pv
