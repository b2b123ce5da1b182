#include "data/repositories/settings_repository.h"

namespace pv {

QCoro::Task<Shop> SettingsRepository::shop()
{
    auto pending = api().get(QStringLiteral("/shop/show"));
    const Json answer = co_await std::move(pending);
    co_return Shop::fromJson(block(answer, {"shop", "data"}));
}

QCoro::Task<ApiAck> SettingsRepository::updateShop(Json body)
{
    auto pending = ack(api().post(QStringLiteral("/shop/update"), std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<ShopOptions> SettingsRepository::shopOptions()
{
    auto pending = api().get(QStringLiteral("/shop/options"));
    const Json answer = co_await std::move(pending);
    co_return ShopOptions::fromJson(answer);
}

QCoro::Task<QList<ShopBankAccount>> SettingsRepository::bankAccounts()
{
    auto pending = api().get(QStringLiteral("/shop/bank-accounts"));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"accounts", "data"}), ShopBankAccount::fromJson);
}

QCoro::Task<QList<ShopBankCard>> SettingsRepository::bankCards()
{
    auto pending = api().get(QStringLiteral("/shop/bank-cards"));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"cards", "data"}), ShopBankCard::fromJson);
}

QCoro::Task<QList<Beneficiary>> SettingsRepository::beneficiaries()
{
    auto pending = api().get(QStringLiteral("/shop/beneficiaries"));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"beneficiaries", "data"}), Beneficiary::fromJson);
}

QCoro::Task<DocumentSettingsBundle> SettingsRepository::documentSettings()
{
    auto pending = api().get(QStringLiteral("/document-settings"));
    const Json answer = co_await std::move(pending);
    co_return DocumentSettingsBundle::fromJson(answer);
}

QCoro::Task<std::optional<DueTerm>> SettingsRepository::resolveDueTerm(std::optional<qint64> customerId,
                                                                       qint64 typeId)
{
    Json query = Json::object();
    query["type_id"] = QString::number(typeId).toStdString();
    if (customerId)
        query["customer_id"] = QString::number(*customerId).toStdString();
    auto pending = api().get(QStringLiteral("/due-terms/resolve"), ApiGetOptions().withQuery(std::move(query)));
    const Json answer = co_await std::move(pending);
    const Json &success = field(answer, "success");
    if (success.is_boolean() && !success.get<bool>())
        co_return std::nullopt;
    co_return DueTerm::fromJson(answer);
}

} // namespace pv
