#include "features/questionnaire/quiz_controller.h"

#include "core/api/api_exception.h"
#include "core/i18n/pv_i18n.h"
#include "core/session/app_session.h"
#include "data/repositories/accounting_repository.h"
#include "data/repositories/auth_repository.h"
#include "data/repositories/repositories.h"
#include "data/repositories/settings_repository.h"
#include "features/common/phone/phone_numbers.h"

namespace pv::questionnaire {

namespace {

Json textOrNull(const QString &text)
{
    return text.isEmpty() ? Json() : Json(text.toStdString());
}

template<typename T>
Json optional(const std::optional<T> &value)
{
    if (!value)
        return Json();
    if constexpr (std::is_same_v<T, QString>)
        return Json(value->toStdString());
    else
        return Json(*value);
}

Json integerOrNull(const std::optional<QString> &text)
{
    if (!text)
        return Json();
    bool ok = false;
    const qint64 value = text->trimmed().toLongLong(&ok);
    return ok ? Json(value) : Json();
}

// The body as sent: keys whose value is none are left out, the order kept.
Json withoutNulls(const Json &body)
{
    Json out = Json::object();
    for (const auto &[key, value] : body.items()) {
        if (!value.is_null())
            out[key] = value;
    }
    return out;
}

QString e164(const QString &typed)
{
    return typed.isEmpty() ? QString() : phone::toE164(QStringLiteral("BE"), typed);
}

} // namespace

Json QuizController::userPayload() const
{
    const QuizData &d = _data;
    Json body = Json::object();
    body["firstname"] = d.firstName.trimmed().toStdString();
    body["lastname"] = d.lastName.trimmed().toStdString();
    body["first_name"] = d.firstName.trimmed().toStdString();
    body["last_name"] = d.lastName.trimmed().toStdString();
    body["email"] = d.email.trimmed().toLower().toStdString();
    body["phone"] = textOrNull(e164(d.phone));
    body["password"] = d.password.toStdString();
    body["password_confirmation"] = d.passwordConfirmation.toStdString();
    body["country_id"] = optional(d.appCountryId);
    body["language_id"] = d.languageId;
    body["timezone_id"] = 319;
    body["accept_cgv"] = 1;
    if (d.referralCode)
        body["referral_code"] = d.referralCode->toStdString();
    return withoutNulls(body);
}

Json QuizController::shopPayload() const
{
    const QuizData &d = _data;
    const QString vatNumber = effectiveVatNumber();
    const std::optional<qint64> category = d.shopCategoryId ? d.shopCategoryId : d.parentCategory;
    const bool otherCounter = d.enterpriseCounterId && *d.enterpriseCounterId == QLatin1String("other");
    const auto establishment = [&d](const QString &head, const QString &own) -> Json {
        if (!d.hasEstablishment)
            return Json();
        return (d.establishmentSameAddress ? head : own).toStdString();
    };
    Json body = Json::object();
    body["name"] = d.companyName.trimmed().toStdString();
    body["company-name"] = d.companyName.trimmed().toStdString();
    body["legal_form_id"] = optional(d.legalFormId);
    body["email"] = d.companyEmail.trimmed().toLower().toStdString();
    body["phone"] = textOrNull(e164(d.companyPhone));
    body["address"] = d.address.trimmed().toStdString();
    body["postal_code"] = d.postalCode.trimmed().toStdString();
    body["city"] = d.city.trimmed().toStdString();
    body["country_id"] = optional(d.countryId);
    body["establishment_name"] = d.hasEstablishment ? Json(d.establishmentName.toStdString()) : Json();
    body["establishment_address"] = establishment(d.address, d.establishmentAddress);
    body["establishment_postal_code"] = establishment(d.postalCode, d.establishmentPostalCode);
    body["establishment_city"] = establishment(d.city, d.establishmentCity);
    body["parent_category"] = optional(d.parentCategory);
    body["shop_category"] = optional(category);
    body["shop_category_id"] = optional(category);
    body["company_size_id"] = integerOrNull(d.companySizeId);
    body["vat_regime_slug"] = optional(d.vatRegimeSlug);
    body["bank_iban"] = textOrNull(d.bankIban);
    body["bank_bic"] = optional(d.bankBic);
    body["bank_id"] = optional(d.bankId);
    body["bank_name"] = optional(d.bankName);
    body["enterprise_counter_id"] = otherCounter ? Json() : integerOrNull(d.enterpriseCounterId);
    body["pending_enterprise_counter"] = otherCounter ? Json(d.pendingEnterpriseCounter.toStdString()) : Json();
    body["peppol_requested"] = d.peppolRequested ? "1" : "0";
    body["fiduciary_mode"] = fiduciaryModeWireName(d.fiduciaryMode).toStdString();
    body["fiduciary_id"] = optional(d.fiduciaryId);
    body["new_fiduciary_name"] = textOrNull(d.newFiduciaryName);
    body["new_fiduciary_email"] = textOrNull(d.newFiduciaryEmail);
    body["new_fiduciary_vat"] = textOrNull(d.newFiduciaryVat);
    body["vat-number"] = textOrNull(vatNumber);
    body["company_identification"] = textOrNull(vatNumber);
    body["has_website"] = !d.hasWebsite ? "" : (*d.hasWebsite ? "1" : "0");
    body["website_url"] = textOrNull(d.websiteUrl);
    body["website"] = textOrNull(d.websiteUrl);
    body["sales_invoices_per_month"] = d.salesInvoicesPerMonth.value_or(0);
    body["purchase_invoices_per_month"] = d.purchaseInvoicesPerMonth.value_or(0);
    body["language_id"] = d.languageId;
    body["structure_type"] = 1;
    body["devise_id"] = 1;
    body["timezone_id"] = 319;
    return withoutNulls(body);
}

QCoro::Task<bool> QuizController::submit()
{
    if (_submitting)
        co_return false;
    QPointer<QuizController> self(this);
    Repositories &repos = _repositories;
    _submitting = true;
    _submitError.reset();
    _notify();
    const QString formFailure = pv::tr(QStringLiteral("Merci de vérifier les champs du formulaire."));
    std::optional<QString> failure;
    qint64 shopId = 0;
    try {
        if (!_accountCreated) {
            const AuthResult result = co_await repos.auth->registerAccount(userPayload());
            if (!self)
                co_return false;
            QPointer<AppSession> session = _session;
            if (result.token && !result.token->isEmpty()) {
                if (session) {
                    std::optional<Json> user;
                    if (result.user)
                        user = *result.user->raw;
                    co_await session->adoptToken(*result.token, user);
                }
            } else if (result.success) {
                if (session) {
                    const bool signedIn = co_await session->login(_data.email.trimmed().toLower(), _data.password);
                    if (!self)
                        co_return false;
                    if (!signedIn)
                        failure = session && session->error() ? *session->error() : formFailure;
                }
            } else {
                failure = result.message.isEmpty() ? formFailure : result.message;
            }
            if (!self)
                co_return false;
            if (!failure)
                _accountCreated = true;
        }
        if (!failure) {
            const Shop shop = co_await repos.settings->createShop(shopPayload());
            if (!self)
                co_return false;
            shopId = shop.id;
        }
    } catch (const ApiException &error) {
        failure = error.message().isEmpty() ? formFailure : error.message();
    } catch (...) {
        failure = pv::tr(QStringLiteral("Connexion impossible. Vérifiez votre réseau."));
    }
    if (!self)
        co_return false;
    if (failure) {
        _submitError = failure;
        _submitting = false;
        _notify();
        co_return false;
    }
    // The company exists: a failed accountant link or invitation is not a failed sign-up.
    try {
        if (_data.fiduciaryMode == FiduciaryMode::existing && _data.fiduciaryId) {
            co_await repos.accounting->link(shopId, *_data.fiduciaryId);
        } else if (_data.fiduciaryMode == FiduciaryMode::newOne) {
            Json invite = Json::object();
            invite["name"] = _data.newFiduciaryName.toStdString();
            invite["email"] = _data.newFiduciaryEmail.toStdString();
            invite["vat_number"] = _data.newFiduciaryVat.toStdString();
            co_await repos.accounting->invite(shopId, invite);
        }
    } catch (...) {
    }
    if (!self)
        co_return true;
    _submitting = false;
    _notify();
    co_return true;
}

} // namespace pv::questionnaire

namespace pv::questionnaire {

AppSession *QuizController::session() const
{
    return _session.data();
}

} // namespace pv::questionnaire
