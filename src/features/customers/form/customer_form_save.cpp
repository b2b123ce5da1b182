#include "features/customers/form/customer_form_controller.h"

#include "core/api/api_exception.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "data/models/api_ack.h"
#include "data/repositories/customers_repository.h"
#include "data/repositories/repositories.h"
#include "data/repositories/tags_repository.h"
#include "features/common/party/form/duplicate_check_controller.h"

#include <QPointer>

namespace pv::customers {
using namespace pv::party;

namespace {

Json payloadIntOrNull(const std::optional<qint64> &value) { return value ? Json(*value) : Json(); }

std::string payloadText(const PartyText &text) { return text.trimmed().toStdString(); }

bool isEmptyPayloadValue(const Json &value)
{
    return value.is_null() || (value.is_string() && value.get<std::string>().empty());
}

std::string defaultContactOf(const Json &rows, const char *key)
{
    for (const Json &row : rows)
        if (row.value("is_default", false))
            return row.value(key, std::string());
    return rows.front().value(key, std::string());
}

} // namespace

Json CustomerFormController::payload() const
{
    Json b = Json::object();
    b["is_individual"] = _isIndividual;
    b["first_name"] = payloadText(_firstNameCtrl);
    b["last_name"] = payloadText(_lastNameCtrl);
    b["company"] = _isIndividual ? std::string() : payloadText(_companyCtrl);
    b["company_identification"] = _isIndividual ? std::string() : vatNorm().toStdString();
    b["address"] = payloadText(_addressCtrl);
    b["postal_code"] = payloadText(_postalCodeCtrl);
    b["city"] = payloadText(_cityCtrl);
    b["country_id"] = payloadIntOrNull(_countryId);
    b["language_id"] = payloadIntOrNull(_languageId);
    b["emails"] = PartyContacts::emailsPayload(_emails);
    b["phones"] = PartyContacts::phonesPayload(_phones);
    b["customer_group_id"] = payloadIntOrNull(_customerGroupId);
    b["payment_due_days"] = payloadText(_paymentDueDaysCtrl);
    b["payment_due_eom"] = _paymentDueEom && !_paymentDueDaysCtrl.trimmed().isEmpty();
    b["customer_status_id"] = payloadIntOrNull(_customerStatusId);
    b["birthdate"] = payloadText(_birthdateCtrl);
    b["notify_email"] = _notifyEmail;
    b["notify_sms"] = _notifySms;
    b["vat_reason_id"] = payloadIntOrNull(_vatReasonId);
    b["is_intracom"] = _isIntracom && _meta.intracomAllowed(_countryId);
    b["vat_regime"] = _vatRegime ? _vatRegime->toStdString() : std::string();
    b["vat_exemption_article_id"] = payloadIntOrNull(_vatExemptionArticleId);
    b["vat_exemption_mention"] = payloadText(_exemptionMentionCtrl);
    b["peppol_identity"] = payloadText(_peppolIdentityCtrl);
    b["is_archived"] = _isArchived;
    return b;
}

Json CustomerFormController::legacyPayload() const
{
    const Json full = payload();
    Json flat = Json::object();
    for (auto it = full.begin(); it != full.end(); ++it) {
        if (it.key() == "emails" || it.key() == "phones" || isEmptyPayloadValue(it.value()))
            continue;
        flat[it.key()] = it.value();
    }
    if (!full["emails"].empty())
        flat["default_email"] = defaultContactOf(full["emails"], "email");
    if (!full["phones"].empty())
        flat["default_phone"] = defaultContactOf(full["phones"], "phone");
    for (const char *key : {"default_email", "default_phone"})
        if (flat.contains(key) && isEmptyPayloadValue(flat[key]))
            flat.erase(key);
    return flat;
}

void CustomerFormController::leave(std::optional<qint64> savedId)
{
    if (savedId)
        emit saved(*savedId);
    if (onSaved && savedId) {
        onSaved(savedId);
        return;
    }
    if (go)
        go(savedId ? QStringLiteral("/customers/%1").arg(*savedId) : QStringLiteral("/customers"));
}

QCoro::Task<std::optional<qint64>> CustomerFormController::saveOffline()
{
    QPointer<CustomerFormController> self(this);
    const Json body = legacyPayload();
    ApiAck ack;
    if (id) {
        auto request = _repos.customers->update(*id, body);
        ack = co_await std::move(request);
    } else {
        auto request = _repos.customers->create(body);
        ack = co_await std::move(request);
    }
    if (!self)
        co_return std::nullopt;
    if (!ack.success)
        throw ApiException(422, ack.message.isEmpty() ? pv::tr(QStringLiteral("Enregistrement impossible.")) : ack.message);
    std::optional<qint64> savedId = ack.id();
    if (!savedId)
        savedId = id;
    auto tags = _tags.save(_repos.tags.get(), TaggableType::customer, savedId);
    co_await std::move(tags);
    if (!self)
        co_return std::nullopt;
    say(ack.message.isEmpty() ? pv::tr(QStringLiteral("Enregistré hors ligne : sera envoyé à la reconnexion.")) : ack.message,
        PvToastType::info, kOfflineToastMs);
    leave(savedId);
    co_return savedId;
}

QCoro::Task<std::optional<qint64>> CustomerFormController::save()
{
    // A second press while the first save is still on its way sends nothing.
    if (_saveRunning)
        co_return std::nullopt;
    _saveRunning = true;
    QPointer<CustomerFormController> self(this);
    const auto stop = [self]() {
        if (self)
            self->_saveRunning = false;
        return std::optional<qint64>();
    };

    const QString person = (_firstNameCtrl.text() + QLatin1Char(' ') + _lastNameCtrl.text()).trimmed();
    const bool named = !(_isIndividual ? person : _companyCtrl.trimmed()).isEmpty() || !person.isEmpty();
    if (!named) {
        say(pv::tr(_isIndividual ? QStringLiteral("Indiquez le prénom ou le nom du client.")
                                 : QStringLiteral("Indiquez le nom de la société ou du contact.")),
            PvToastType::warning);
        co_return stop();
    }
    if (vatRegimeConflict()) {
        say(pv::tr(QStringLiteral("Client {regime} : l'autoliquidation et l'intracommunautaire ne sont pas applicables. "
                                  "Choisissez « TVA applicable »."),
                   {{QStringLiteral("regime"), Customer::vatRegimeLabel(_vatRegime).toLower()}}),
            PvToastType::warning);
        co_return stop();
    }
    auto checking = _dup->checkNow();
    const DuplicateCheck check = co_await std::move(checking);
    if (!self)
        co_return std::nullopt;
    if (check.blocks()) {
        say(pv::tr(QStringLiteral("Un client avec ce numéro de TVA existe déjà.")), PvToastType::error);
        co_return stop();
    }
    if (_dup->needsConfirmation()) {
        say(pv::tr(QStringLiteral("Un client similaire existe déjà : confirmez avec « Créer quand même ».")),
            PvToastType::warning);
        co_return stop();
    }
    _saving = true;
    _fieldErrors = Json::object();
    emit changed();

    std::optional<ApiException> refused;
    bool otherFailure = false;
    try {
        std::optional<CustomerFull> savedFull;
        try {
            if (id) {
                auto request = _repos.customers->updateFull(*id, payload());
                savedFull = co_await std::move(request);
            } else {
                auto request = _repos.customers->createFull(payload());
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
        const qint64 savedId = savedFull->customer.id;
        if (_pendingPhoto) {
            try {
                auto upload = _repos.customers->uploadAvatar(savedId, _pendingPhoto->bytes, _pendingPhoto->fileName);
                co_await std::move(upload);
            } catch (...) {
                if (self)
                    say(pv::tr(QStringLiteral("Fiche enregistrée, mais l'avatar n'a pas pu être envoyé.")), PvToastType::warning);
            }
            if (!self)
                co_return std::nullopt;
        }
        auto tags = _tags.save(_repos.tags.get(), TaggableType::customer, savedId);
        co_await std::move(tags);
        if (!self)
            co_return std::nullopt;
        say(pv::tr(id ? QStringLiteral("Client mis à jour.") : QStringLiteral("Client créé avec succès.")), PvToastType::success);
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

QCoro::Task<void> CustomerFormController::generatePassword(std::function<QCoro::Task<bool>()> confirm)
{
    if (!id)
        co_return;
    QPointer<CustomerFormController> self(this);
    bool yes = true;
    if (confirm) {
        auto asking = confirm();
        yes = co_await std::move(asking);
    }
    if (!yes || !self)
        co_return;
    _passwordBusy = true;
    emit changed();
    std::exception_ptr passOn;
    try {
        auto request = _repos.customers->generatePassword(*id);
        const ApiAck ack = co_await std::move(request);
        if (self) {
            const QString message = !ack.message.isEmpty() ? ack.message
                                    : ack.success          ? pv::tr(QStringLiteral("Mot de passe envoyé."))
                                                           : pv::tr(QStringLiteral("Envoi impossible."));
            say(message, ack.success ? PvToastType::success : PvToastType::error);
        }
    } catch (const ApiException &error) {
        if (self)
            say(error.message(), PvToastType::error);
    } catch (...) {
        passOn = std::current_exception();
    }
    if (self) {
        _passwordBusy = false;
        emit changed();
    }
    if (passOn)
        std::rethrow_exception(passOn);
}

QCoro::Task<void> CustomerFormController::onPhoto(PvPickedImage image)
{
    if (!id) {
        _pendingPhoto = image;
        _photoBytes = image.bytes;
        _avatarMode = PartyAvatarMode::photo;
        emit changed();
        co_return;
    }
    QPointer<CustomerFormController> self(this);
    _photoBusy = true;
    emit changed();
    std::exception_ptr passOn;
    try {
        auto upload = _repos.customers->uploadAvatar(*id, image.bytes, image.fileName);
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

QCoro::Task<void> CustomerFormController::removePhoto()
{
    QPointer<CustomerFormController> self(this);
    if (!id || _avatarUrl.value_or(QString()).isEmpty()) {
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
        auto request = _repos.customers->deleteAvatar(*id);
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

QCoro::Task<void> CustomerFormController::setAvatarMode(PartyAvatarMode mode)
{
    QPointer<CustomerFormController> self(this);
    if (!_avatarUrl.value_or(QString()).isEmpty() || _photoBytes) {
        auto removing = removePhoto();
        co_await std::move(removing);
    }
    if (!self)
        co_return;
    _avatarMode = mode;
    emit changed();
}

} // namespace pv::customers
