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

namespace pv {

namespace {

QString accountPath(qint64 id, const char *tail = "")
{
    return QStringLiteral("/shop/bank-accounts/") + BaseRepository::seg(id) + QLatin1String(tail);
}

QString cardPath(qint64 id, const char *tail = "")
{
    return QStringLiteral("/shop/bank-cards/") + BaseRepository::seg(id) + QLatin1String(tail);
}

} // namespace

QCoro::Task<ApiAck> SettingsRepository::createBankAccount(Json body)
{
    auto pending = ack(api().post(QStringLiteral("/shop/bank-accounts"), std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> SettingsRepository::updateBankAccount(qint64 id, Json body)
{
    auto pending = ack(api().put(accountPath(id), std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> SettingsRepository::deleteBankAccount(qint64 id)
{
    auto pending = ack(api().del(accountPath(id)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> SettingsRepository::setDefaultBankAccount(qint64 id)
{
    auto pending = ack(api().post(accountPath(id, "/set-default")));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> SettingsRepository::toggleBankAccount(qint64 id)
{
    auto pending = ack(api().post(accountPath(id, "/toggle-active")));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> SettingsRepository::createBankCard(Json body)
{
    auto pending = ack(api().post(QStringLiteral("/shop/bank-cards"), std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> SettingsRepository::updateBankCard(qint64 id, Json body)
{
    auto pending = ack(api().put(cardPath(id), std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> SettingsRepository::deleteBankCard(qint64 id)
{
    auto pending = ack(api().del(cardPath(id)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> SettingsRepository::setDefaultBankCard(qint64 id)
{
    auto pending = ack(api().post(cardPath(id, "/set-default")));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> SettingsRepository::toggleBankCard(qint64 id)
{
    auto pending = ack(api().post(cardPath(id, "/toggle-active")));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> SettingsRepository::updateDocumentSetting(qint64 id, Json body)
{
    auto pending = ack(api().put(QStringLiteral("/document-settings/") + seg(id), std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<ApiAck> SettingsRepository::updateReminderSettings(Json body)
{
    auto pending = ack(api().put(QStringLiteral("/document-settings-reminder"), std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<Json> SettingsRepository::reminderSmsTemplates()
{
    auto pending = api().get(QStringLiteral("/reminder-sms-templates"));
    const Json answer = co_await std::move(pending);
    co_return asMap(field(answer, "data"));
}

QCoro::Task<ApiAck> SettingsRepository::updateReminderSmsTemplate(QString locale, QString text)
{
    Json body = Json::object();
    body["locale"] = locale.toStdString();
    body["body"] = text.toStdString();
    auto pending = ack(api().put(QStringLiteral("/reminder-sms-templates"), std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<SignatureSettings> SettingsRepository::signature()
{
    auto pending = api().get(QStringLiteral("/signature"));
    const Json answer = co_await std::move(pending);
    co_return SignatureSettings::fromJson(answer);
}

QCoro::Task<Json> SettingsRepository::saveSignatureConfig(QString templateKey, Json config)
{
    Json body = Json::object();
    body["template"] = templateKey.toStdString();
    body["config"] = std::move(config);
    auto pending = api().post(QStringLiteral("/signature"), std::move(body));
    co_return co_await std::move(pending);
}

QCoro::Task<Json> SettingsRepository::resetSignatureConfig()
{
    auto pending = api().post(QStringLiteral("/signature/reset"));
    co_return co_await std::move(pending);
}

QCoro::Task<VCardSettings> SettingsRepository::vcardSettings()
{
    auto pending = api().get(QStringLiteral("/vcard-settings"));
    const Json answer = co_await std::move(pending);
    co_return VCardSettings::fromJson(answer);
}

QCoro::Task<VCardSettings> SettingsRepository::_vcardAfterSave(Json answer)
{
    if (answer.is_object() && answer.contains("settings"))
        co_return VCardSettings::fromJson(answer);
    auto again = vcardSettings();
    co_return co_await std::move(again);
}

QCoro::Task<VCardSettings> SettingsRepository::updateVcardSettings(Json settings)
{
    Json body = Json::object();
    body["settings"] = std::move(settings);
    auto pending = api().post(QStringLiteral("/vcard-settings"), std::move(body));
    Json answer = co_await std::move(pending);
    auto read = _vcardAfterSave(std::move(answer));
    co_return co_await std::move(read);
}

QCoro::Task<VCardSettings> SettingsRepository::saveVcardSocial(qint64 socialMediaId, std::optional<QString> url,
                                                               std::optional<bool> enabled)
{
    Json body = Json::object();
    body["social_media_id"] = socialMediaId;
    body["url"] = url.value_or(QString()).toStdString();
    if (enabled)
        body["is_enabled"] = *enabled;
    auto pending = api().post(QStringLiteral("/vcard-settings/socials"), std::move(body));
    Json answer = co_await std::move(pending);
    auto read = _vcardAfterSave(std::move(answer));
    co_return co_await std::move(read);
}

QCoro::Task<Json> SettingsRepository::uploadShopImage(QString kind, QByteArray bytes, QString fileName)
{
    auto pending = api().postFile(QStringLiteral("/shop/update"), std::move(bytes), std::move(kind), std::move(fileName));
    const Json answer = co_await std::move(pending);
    co_return asMap(field(answer, "shop"));
}

QCoro::Task<Shop> SettingsRepository::createShop(Json body)
{
    auto pending = api().post(QStringLiteral("/shops"), std::move(body));
    const Json answer = co_await std::move(pending);
    co_return Shop::fromJson(block(answer, {"shop", "data"}));
}

QCoro::Task<QList<AccountantContact>> SettingsRepository::accountantContacts()
{
    auto pending = api().get(QStringLiteral("/shop/accountant-contacts"));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"users", "data"}), AccountantContact::fromJson);
}

QCoro::Task<ApiAck> SettingsRepository::toggleAccountantContact(qint64 userId)
{
    Json body = Json::object();
    body["user_id"] = userId;
    auto pending = ack(api().post(QStringLiteral("/shop/accountant-contacts/toggle"), std::move(body)));
    co_return co_await std::move(pending);
}

QCoro::Task<QList<AccountantContact>> SettingsRepository::searchBeneficiaryUsers(QString search)
{
    Json query = Json::object();
    query["q"] = search.toStdString();
    auto pending = api().get(QStringLiteral("/shop/beneficiaries/search-users"),
                             ApiGetOptions().withQuery(std::move(query)));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"users", "results", "data"}), AccountantContact::fromJson);
}

QCoro::Task<ApiAck> SettingsRepository::syncBeneficiaries(QList<BeneficiaryShare> beneficiaries)
{
    Json list = Json::array();
    for (const BeneficiaryShare &share : beneficiaries) {
        Json item = Json::object();
        item["user_id"] = share.userId;
        item["percentage"] = share.percentage;
        item["is_founder"] = share.isFounder;
        list.push_back(std::move(item));
    }
    Json body = Json::object();
    body["beneficiaries"] = std::move(list);
    auto pending = ack(api().post(QStringLiteral("/shop/beneficiaries/sync"), std::move(body)));
    co_return co_await std::move(pending);
}

} // namespace pv
