#include "features/suppliers/form/supplier_form_controller.h"

#include "core/api/api_exception.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "data/models/api_ack.h"
#include "data/repositories/repositories.h"
#include "data/repositories/suppliers_repository.h"
#include "data/repositories/tags_repository.h"
#include "features/common/party/form/duplicate_check_controller.h"
#include "features/common/party/form/party_phone.h"

#include <QPointer>
#include <QRegularExpression>

namespace pv::suppliers {

namespace {

Json supplierIntOrNull(const std::optional<qint64> &value) { return value ? Json(*value) : Json(); }

std::string supplierText(const PartyText &text) { return text.trimmed().toStdString(); }

QString supplierPhone(const QString &typed, const QString &country)
{
    const QString trimmed = typed.trimmed();
    if (trimmed.startsWith(QLatin1Char('+'))) {
        static const QRegularExpression separators(QStringLiteral("[\\s./-]"));
        return QString(trimmed).remove(separators);
    }
    return trimmed.isEmpty() ? QString() : composeE164(country, trimmed);
}

} // namespace

Json SupplierFormController::payload() const
{
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    Json b = Json::object();
    b["company"] = supplierText(_companyCtrl);
    b["vat_number"] = vatNorm().toStdString();
    b["contact_personne"] = supplierText(_contactPersonCtrl);
    b["email"] = supplierText(_emailCtrl);
    b["phone"] = supplierPhone(_phoneCtrl.text(), _phoneCountry).toStdString();
    b["website"] = supplierText(_websiteCtrl);
    b["address"] = supplierText(_addressCtrl);
    b["postal_code"] = supplierText(_postalCodeCtrl);
    b["city"] = supplierText(_cityCtrl);
    b["country_id"] = supplierIntOrNull(_countryId);
    b["iban"] = QString(_ibanCtrl.text()).remove(blanks).toUpper().toStdString();
    b["bic"] = _bicCtrl.trimmed().toUpper().toStdString();
    b["category_id"] = supplierIntOrNull(_categoryId);
    b["peppol_identity"] = supplierText(_peppolIdentityCtrl);
    b["default_payment_type_id"] = supplierIntOrNull(_defaultPaymentTypeId);
    b["default_bank_account_id"] = supplierIntOrNull(_defaultBankAccountId);
    b["default_bank_card_id"] = supplierIntOrNull(_defaultBankCardId);
    b["default_purchase_category_id"] = supplierIntOrNull(_defaultPurchaseCategoryId);
    b["default_accounting_code_id"] = supplierIntOrNull(_defaultAccountingCodeId);
    b["is_archived"] = _isArchived;
    return b;
}

Json SupplierFormController::legacyPayload() const
{
    Json full = payload();
    full["company_identification"] = full["vat_number"];
    full["contact_person"] = full["contact_personne"];
    Json flat = Json::object();
    for (auto it = full.begin(); it != full.end(); ++it) {
        const Json &value = it.value();
        if (value.is_null() || (value.is_string() && value.get<std::string>().empty()))
            continue;
        flat[it.key()] = value;
    }
    return flat;
}

void SupplierFormController::leave(std::optional<qint64> savedId)
{
    if (savedId)
        emit saved(*savedId);
    if (go)
        go(savedId ? QStringLiteral("/suppliers/%1").arg(*savedId) : QStringLiteral("/suppliers"));
}

QCoro::Task<std::optional<qint64>> SupplierFormController::saveOffline()
{
    QPointer<SupplierFormController> self(this);
    const Json body = legacyPayload();
    ApiAck ack;
    if (id) {
        auto request = _repos.suppliers->update(*id, body);
        ack = co_await std::move(request);
    } else {
        auto request = _repos.suppliers->create(body);
        ack = co_await std::move(request);
    }
    if (!self)
        co_return std::nullopt;
    // A refusal is a failure, never "saved".
    if (!ack.success)
        throw ApiException(422, ack.message.isEmpty() ? pv::tr(QStringLiteral("Enregistrement impossible.")) : ack.message);
    std::optional<qint64> savedId = ack.id();
    if (!savedId)
        savedId = id;
    auto tags = _tags.save(_repos.tags.get(), TaggableType::supplier, savedId);
    co_await std::move(tags);
    if (!self)
        co_return std::nullopt;
    say(ack.message.isEmpty() ? pv::tr(QStringLiteral("Enregistré hors ligne : sera envoyé à la reconnexion.")) : ack.message,
        PvToastType::info, kOfflineToastMs);
    leave(savedId);
    co_return savedId;
}

QCoro::Task<std::optional<qint64>> SupplierFormController::save()
{
    // A second press while the first save is on its way sends nothing.
    if (_saveRunning)
        co_return std::nullopt;
    _saveRunning = true;
    QPointer<SupplierFormController> self(this);
    const auto stop = [self]() {
        if (self)
            self->_saveRunning = false;
        return std::optional<qint64>();
    };

    if (_companyCtrl.trimmed().isEmpty()) {
        say(pv::tr(QStringLiteral("Le nom de l'entreprise est obligatoire.")), PvToastType::warning);
        co_return stop();
    }
    auto checking = _dup->checkNow();
    const DuplicateCheck check = co_await std::move(checking);
    if (!self)
        co_return std::nullopt;
    if (check.blocks()) {
        say(pv::tr(QStringLiteral("Un fournisseur avec ce numéro de TVA existe déjà.")), PvToastType::error);
        co_return stop();
    }
    if (_dup->needsConfirmation()) {
        say(pv::tr(QStringLiteral("Un fournisseur similaire existe déjà : confirmez avec « Créer quand même ».")),
            PvToastType::warning);
        co_return stop();
    }
    _saving = true;
    _fieldErrors = Json::object();
    emit changed();

    std::optional<ApiException> refused;
    bool otherFailure = false;
    try {
        std::optional<SupplierFull> savedFull;
        try {
            if (id) {
                auto request = _repos.suppliers->updateFull(*id, payload());
                savedFull = co_await std::move(request);
            } else {
                auto request = _repos.suppliers->createFull(payload());
                savedFull = co_await std::move(request);
            }
        } catch (const ApiException &error) {
            const QString code = error.code().value_or(QString());
            if (code != QLatin1String("OFFLINE") && code != QLatin1String("NETWORK"))
                throw;
        }
        if (!self)
            co_return std::nullopt;
        if (!savedFull) {
            auto offline = saveOffline();
            co_return co_await std::move(offline);
        }
        const qint64 savedId = savedFull->supplier.id;
        if (_pendingPhoto) {
            try {
                auto upload = _repos.suppliers->uploadAvatar(savedId, _pendingPhoto->bytes, _pendingPhoto->fileName);
                co_await std::move(upload);
            } catch (...) {
                if (self)
                    say(pv::tr(QStringLiteral("Fiche enregistrée, mais l'avatar n'a pas pu être envoyé.")), PvToastType::warning);
            }
            if (!self)
                co_return std::nullopt;
        }
        auto tags = _tags.save(_repos.tags.get(), TaggableType::supplier, savedId);
        co_await std::move(tags);
        if (!self)
            co_return std::nullopt;
        say(pv::tr(id ? QStringLiteral("Fournisseur mis à jour.") : QStringLiteral("Fournisseur créé avec succès.")),
            PvToastType::success);
        leave(savedId);
        co_return savedId;
    } catch (const ApiException &error) {
        refused = error;
    } catch (...) {
        otherFailure = true;
    }
    if (!self)
        co_return std::nullopt;
    if (refused && refused->statusCode() == 401) {
        auto ending = expireSession();
        co_await std::move(ending);
        co_return stop();
    }
    _saving = false;
    if (refused)
        _fieldErrors = refused->errors() && refused->errors()->is_object() ? *refused->errors() : Json::object();
    emit changed();
    if (otherFailure || !refused) {
        say(pv::tr(QStringLiteral("Connexion impossible. Vérifiez votre réseau.")), PvToastType::error);
        co_return stop();
    }
    QString message;
    for (auto it = _fieldErrors.begin(); it != _fieldErrors.end() && message.isEmpty(); ++it)
        if (it.value().is_array() && !it.value().empty())
            message = asText(it.value().front(), QString::fromStdString(it.value().front().dump()));
    if (message.isEmpty())
        message = refused->message();
    if (message.isEmpty())
        message = pv::tr(QStringLiteral("Erreur serveur ({statusCode})."),
                         {{QStringLiteral("statusCode"), QString::number(refused->statusCode())}});
    say(message, PvToastType::error);
    co_return stop();
}

// ---- Picture ---------------------------------------------------------------------

QCoro::Task<void> SupplierFormController::onPhoto(PvPickedImage image)
{
    if (!id || !_full) {
        _pendingPhoto = image;
        _photoBytes = image.bytes;
        _avatarMode = PartyAvatarMode::photo;
        emit changed();
        co_return;
    }
    QPointer<SupplierFormController> self(this);
    _photoBusy = true;
    emit changed();
    std::exception_ptr passOn;
    try {
        auto upload = _repos.suppliers->uploadAvatar(*id, image.bytes, image.fileName);
        const std::optional<QString> url = co_await std::move(upload);
        if (self) {
            _avatarUrl = url;
            _photoBytes.reset();
            _avatarMode = PartyAvatarMode::photo;
        }
    } catch (const ApiException &error) {
        if (self)
            say(error.fieldError(QStringLiteral("profile_image")).value_or(error.message()), PvToastType::error);
    } catch (...) {
        passOn = std::current_exception();
    }
    if (self) {
        _photoBusy = false;
        emit changed();
    }
    if (passOn)
        std::rethrow_exception(passOn);
}

QCoro::Task<void> SupplierFormController::removePhoto()
{
    QPointer<SupplierFormController> self(this);
    if (!id || !_full || _avatarUrl.value_or(QString()).isEmpty()) {
        _pendingPhoto.reset();
        _photoBytes.reset();
        _avatarMode = fallbackAvatarMode();
        emit changed();
        co_return;
    }
    _photoBusy = true;
    emit changed();
    std::exception_ptr passOn;
    try {
        auto request = _repos.suppliers->deleteAvatar(*id);
        co_await std::move(request);
        if (self) {
            _avatarUrl.reset();
            _photoBytes.reset();
            _avatarMode = fallbackAvatarMode();
        }
    } catch (const ApiException &error) {
        if (self)
            say(error.message(), PvToastType::error);
    } catch (...) {
        passOn = std::current_exception();
    }
    if (self) {
        _photoBusy = false;
        emit changed();
    }
    if (passOn)
        std::rethrow_exception(passOn);
}

QCoro::Task<void> SupplierFormController::setAvatarMode(PartyAvatarMode mode)
{
    QPointer<SupplierFormController> self(this);
    if (!_avatarUrl.value_or(QString()).isEmpty() || _photoBytes) {
        auto removing = removePhoto();
        co_await std::move(removing);
    }
    if (!self)
        co_return;
    _avatarMode = mode;
    emit changed();
}

} // namespace pv::suppliers
