#pragma once

#include "data/models/vat/vat_declaration.h"
#include "data/repositories/base_repository.h"

namespace pv {

// The company's VAT declarations.
class VatDeclarationsRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<VatDeclarationsFeed> list();
    QCoro::Task<VatDeclaration> show(QString token);
};

} // namespace pv
