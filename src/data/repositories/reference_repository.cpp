#include "data/repositories/reference_repository.h"
#include "core/async/copied.h"

namespace pv {

template<typename T, typename Reader>
QCoro::Task<QList<T>> ReferenceRepository::_memo(QString key, QString path,
                                                 std::vector<std::string_view> keys, Reader reader)
{
    auto found = _memoCache.find(key);
    if (found != _memoCache.end()) {
        if (const auto *list = std::any_cast<QList<T>>(&found->second))
            co_return copied(*list);
    }
    // No sharing of a read under way: the answer that arrives last is kept.
    auto pending = api().get(path);
    const Json answer = co_await std::move(pending);
    QList<T> list = mapList(rows(answer, keys), reader);
    _memoCache[key] = list;
    co_return list;
}

QCoro::Task<QList<Country>> ReferenceRepository::countries()
{
    return _memo<Country>(QStringLiteral("countries"), QStringLiteral("/countries"),
                          {"countries", "data"}, Country::fromJson);
}

QCoro::Task<QList<Country>> ReferenceRepository::appCountries()
{
    return _memo<Country>(QStringLiteral("countries_app"), QStringLiteral("/countries/app"),
                          {"countries", "data"}, Country::fromJson);
}

QCoro::Task<QList<Language>> ReferenceRepository::languages()
{
    return _memo<Language>(QStringLiteral("languages"), QStringLiteral("/languages"),
                           {"languages", "data"}, Language::fromJson);
}

QCoro::Task<QList<LegalForm>> ReferenceRepository::legalForms()
{
    return _memo<LegalForm>(QStringLiteral("legal_forms"), QStringLiteral("/legal-forms"),
                            {"legal_forms", "data"}, LegalForm::fromJson);
}

QCoro::Task<QList<ShopCategory>> ReferenceRepository::shopCategories()
{
    return _memo<ShopCategory>(QStringLiteral("shop_categories"), QStringLiteral("/shop-categories"),
                               {"categories", "data"}, ShopCategory::fromJson);
}

QCoro::Task<QList<EnterpriseCounter>> ReferenceRepository::enterpriseCounters()
{
    return _memo<EnterpriseCounter>(QStringLiteral("enterprise_counters"),
                                    QStringLiteral("/enterprise-counters"),
                                    {"enterprise_counters", "data"}, EnterpriseCounter::fromJson);
}

QCoro::Task<QList<DocumentType>> ReferenceRepository::documentTypes()
{
    return _memo<DocumentType>(QStringLiteral("document_types"), QStringLiteral("/document-types"),
                               {"data", "document_types"}, DocumentType::fromJson);
}

QCoro::Task<QList<Tax>> ReferenceRepository::taxes()
{
    return _memo<Tax>(QStringLiteral("taxes"), QStringLiteral("/taxes"), {"data", "taxes"}, Tax::fromJson);
}

QCoro::Task<QList<PaymentType>> ReferenceRepository::paymentTypes()
{
    return _memo<PaymentType>(QStringLiteral("payment_types"), QStringLiteral("/payment-types"),
                              {"data", "payment_types"}, PaymentType::fromJson);
}

QCoro::Task<QList<VatReason>> ReferenceRepository::vatReasons()
{
    return _memo<VatReason>(QStringLiteral("vat_reasons"), QStringLiteral("/vat-reasons"),
                            {"vat_reasons", "data"}, VatReason::fromJson);
}

QCoro::Task<QList<VatExemptionArticle>> ReferenceRepository::vatExemptionArticles()
{
    // Asked without a country: the null "country" is cleaned away, so the
    // memo key ends with its underscore and no query is sent.
    return _memo<VatExemptionArticle>(QStringLiteral("vat_exemption_articles_"),
                                      QStringLiteral("/vat-exemption-articles"), {"articles", "data"},
                                      VatExemptionArticle::fromJson);
}

QCoro::Task<Json> ReferenceRepository::_vatCheck(QString path, QString vatNumber)
{
    Json body = Json::object();
    body["vat_number"] = vatNumber.toStdString();
    body["vat"] = vatNumber.toStdString();
    auto pending = api().post(path, body);
    co_return co_await std::move(pending);
}

QCoro::Task<Json> ReferenceRepository::checkVat(QString vatNumber)
{
    return _vatCheck(QStringLiteral("/vies/check-vat"), std::move(vatNumber));
}

QCoro::Task<Json> ReferenceRepository::checkVatInShops(QString vatNumber)
{
    return _vatCheck(QStringLiteral("/vies/check-vat-in-shops"), std::move(vatNumber));
}

} // namespace pv

namespace pv {

QCoro::Task<Json> ReferenceRepository::lookupIban(QString iban)
{
    Json query = Json::object();
    query["iban"] = iban.toStdString();
    auto pending = api().get(QStringLiteral("/iban/lookup"), ApiGetOptions().withQuery(std::move(query)));
    co_return co_await std::move(pending);
}

QCoro::Task<QList<FiduciarySearchResult>> ReferenceRepository::searchFiduciaries(QString search)
{
    Json query = Json::object();
    query["q"] = search.toStdString();
    auto pending = api().get(QStringLiteral("/fiduciaries/search"), ApiGetOptions().withQuery(std::move(query)));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"results", "data"}), FiduciarySearchResult::fromJson);
}

} // namespace pv
