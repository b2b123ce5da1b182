#pragma once

#include "data/models/bank/bank_records.h"
#include "data/models/documents/document_settings.h"
#include "data/models/documents/due_term.h"
#include "data/models/settings/company_card_settings.h"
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

    // ---- Bank accounts and cards of the shop ------------------------------------
    QCoro::Task<ApiAck> createBankAccount(Json body);
    QCoro::Task<ApiAck> updateBankAccount(qint64 id, Json body);
    QCoro::Task<ApiAck> deleteBankAccount(qint64 id);
    QCoro::Task<ApiAck> setDefaultBankAccount(qint64 id);
    // Archives or reactivates the account.
    QCoro::Task<ApiAck> toggleBankAccount(qint64 id);
    QCoro::Task<ApiAck> createBankCard(Json body);
    QCoro::Task<ApiAck> updateBankCard(qint64 id, Json body);
    QCoro::Task<ApiAck> deleteBankCard(qint64 id);
    QCoro::Task<ApiAck> setDefaultBankCard(qint64 id);
    QCoro::Task<ApiAck> toggleBankCard(qint64 id);

    // ---- Documents and reminders -------------------------------------------------
    QCoro::Task<ApiAck> updateDocumentSetting(qint64 id, Json body);
    QCoro::Task<ApiAck> updateReminderSettings(Json body);
    // The map under "data" (empty when absent).
    QCoro::Task<Json> reminderSmsTemplates();
    QCoro::Task<ApiAck> updateReminderSmsTemplate(QString locale, QString text);

    // ---- E-mail signature and business card ---------------------------------------
    QCoro::Task<SignatureSettings> signature();
    QCoro::Task<Json> saveSignatureConfig(QString templateKey, Json config);
    QCoro::Task<Json> resetSignatureConfig();
    QCoro::Task<VCardSettings> vcardSettings();
    // Read from the answer when it carries "settings", else read again.
    QCoro::Task<VCardSettings> updateVcardSettings(Json settings);
    QCoro::Task<VCardSettings> saveVcardSocial(qint64 socialMediaId, std::optional<QString> url,
                                               std::optional<bool> enabled);

    // ---- Shop identity, accountant contacts and beneficial owners -------------------
    // The map under "shop" (empty when absent); the new address is under the kind's key.
    QCoro::Task<Json> uploadShopImage(QString kind, QByteArray bytes, QString fileName);
    QCoro::Task<Shop> createShop(Json body);
    QCoro::Task<QList<AccountantContact>> accountantContacts();
    QCoro::Task<ApiAck> toggleAccountantContact(qint64 userId);
    QCoro::Task<QList<AccountantContact>> searchBeneficiaryUsers(QString search);
    struct BeneficiaryShare
    {
        qint64 userId = 0;
        double percentage = 0;
        bool isFounder = false;
    };
    // Always the whole list as edited.
    QCoro::Task<ApiAck> syncBeneficiaries(QList<BeneficiaryShare> beneficiaries);

private:
    QCoro::Task<VCardSettings> _vcardAfterSave(Json answer);
};

} // namespace pv
