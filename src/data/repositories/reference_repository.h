#pragma once

#include "data/models/documents/document_settings.h"
#include "data/models/reference/country.h"
#include "data/models/reference/reference_records.h"
#include "data/models/transaction/payment_type.h"
#include "data/models/vat_rate/tax.h"
#include "data/models/search/search_result.h"
#include "data/repositories/base_repository.h"

#include <QList>
#include <QString>
#include <any>
#include <map>

namespace pv {

// The reference lists of forms and pickers. Each list is read once and kept
// in the memo until the registry's clearCaches empties it.
class ReferenceRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<QList<Country>> countries();
    QCoro::Task<QList<Country>> appCountries();
    QCoro::Task<QList<Language>> languages();
    QCoro::Task<QList<LegalForm>> legalForms();
    QCoro::Task<QList<ShopCategory>> shopCategories();
    QCoro::Task<QList<EnterpriseCounter>> enterpriseCounters();
    QCoro::Task<QList<DocumentType>> documentTypes();
    QCoro::Task<QList<Tax>> taxes();
    QCoro::Task<QList<PaymentType>> paymentTypes();
    QCoro::Task<QList<VatReason>> vatReasons();
    QCoro::Task<QList<VatExemptionArticle>> vatExemptionArticles();

    // Not memoised: the decoded answer as it came.
    QCoro::Task<Json> checkVat(QString vatNumber);
    QCoro::Task<Json> checkVatInShops(QString vatNumber);

    // Not memoised: the bank known for an IBAN (a copy of the whole answer).
    QCoro::Task<Json> lookupIban(QString iban);
    QCoro::Task<QList<FiduciarySearchResult>> searchFiduciaries(QString search);

    void clearMemo() { _memoCache.clear(); }
    bool hasMemo(const QString &key) const { return _memoCache.count(key) > 0; }

private:
    // Reads the list under `path` once; later calls are answered from the memo.
    template<typename T, typename Reader>
    QCoro::Task<QList<T>> _memo(QString key, QString path, std::vector<std::string_view> keys,
                                Reader reader);
    QCoro::Task<Json> _vatCheck(QString path, QString vatNumber);

    std::map<QString, std::any> _memoCache;
};

} // namespace pv
