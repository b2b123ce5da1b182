#pragma once

#include "data/models/bank/bank_records.h"
#include "data/models/documents/document_settings.h"
#include "data/models/documents/due_term.h"
#include "data/models/shops/company_people.h"
#include "data/models/shops/shop.h"
#include "data/models/shops/shop_options.h"
#include "data/repositories/base_repository.h"

#include <QList>
#include <optional>

namespace pv {

// The company's own settings: "/shop", "/document-settings", "/due-terms".
class SettingsRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<Shop> shop();
    QCoro::Task<ApiAck> updateShop(Json body);
    QCoro::Task<ShopOptions> shopOptions();
    QCoro::Task<QList<ShopBankAccount>> bankAccounts();
    QCoro::Task<QList<ShopBankCard>> bankCards();
    QCoro::Task<QList<Beneficiary>> beneficiaries();
    QCoro::Task<DocumentSettingsBundle> documentSettings();
    // None when the server says no term applies.
    QCoro::Task<std::optional<DueTerm>> resolveDueTerm(std::optional<qint64> customerId, qint64 typeId);
};

} // namespace pv
