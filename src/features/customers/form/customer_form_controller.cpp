#include "features/customers/form/customer_form_controller.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "core/process/process_state.h"
#include "core/session/app_session.h"
#include "data/models/tags/tag.h"
#include "data/repositories/customers_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/demo/demo_handle_registry.h"
#include "features/common/party/party_form/party_form_demo_handle.h"
#include "features/common/party/duplicate_party_guard.h"
#include "features/common/party/form/duplicate_check_controller.h"
#include "features/common/party/form/enterprise_verdicts.h"

#include <QPointer>
#include <QRegularExpression>

namespace pv::customers {
using namespace pv::party;

namespace {

bool &lastCustomerAdvancedMode()
{
    static bool held = false;
    return held;
}

const ProcessReset lastCustomerAdvancedModeReset("CustomerFormController::lastAdvancedMode", [] { lastCustomerAdvancedMode() = false; });

const QString kCustomerFormHandleName = QStringLiteral("customers.form");

} // namespace

CustomerFormController::CustomerFormController(Repositories &repositories, std::optional<qint64> customerId,
                                               QObject *parent)
    : QObject(parent),
      id(customerId),
      _advancedMode(lastCustomerAdvancedMode()),
      _repos(repositories),
      _guard(std::make_unique<DuplicatePartyGuard>(repositories)),
      _dup(std::make_unique<DuplicateCheckController>(*_guard, PartyKind::customer, customerId)),
      _demoHandle(std::make_unique<PartyFormDemoHandle>())
{
    _emails = {PartyContactEntry::make(QString(), true, true, QStringLiteral("be"))};
    _phones = {PartyContactEntry::make(QString(), true, false, QStringLiteral("be"))};
    _vatTimer = Clock::instance().createTimer();
    _vatTimer->setSingleShot(true);
    connect(_vatTimer.get(), &Timer::timeout, this, [this] { detach(onVatSettled(), QStringLiteral("customer form VAT checks")); });

    PartyFormDemoHandle &h = *_demoHandle;
    h.setVat = [this](const QString &text) { _vatCtrl.setText(text); };
    h.checkVies = [this]() { return checkVies(); };
    h.viesStatus = [this]() { return _viesStatus; };
    h.readCompany = [this]() { return _companyCtrl.text(); };
    h.setCompany = [this](const QString &text) { _companyCtrl.setText(text); };
    h.setIndividual = [this](bool value) { setIndividual(value); };
    h.confirmDuplicate = [this]() { _dup->confirm(); };
    h.save = [this]() { return save(); };
    connect(this, &CustomerFormController::saved, _demoHandle.get(), &PartyFormDemoHandle::saved);
}

CustomerFormController::~CustomerFormController()
{
    demo::DemoHandleRegistry::unregisterHandle(kCustomerFormHandleName, _demoHandle.get());
    _vatTimer->stop();
    _dup->dispose();
}

bool CustomerFormController::lastAdvancedMode() { return lastCustomerAdvancedMode(); }

void CustomerFormController::setAdvancedMode(bool on)
{
    _advancedMode = on;
    lastCustomerAdvancedMode() = on;
    emit changed();
}

void CustomerFormController::start()
{
    if (_started)
        return;
    _started = true;
    demo::DemoHandleRegistry::registerHandle(kCustomerFormHandleName, _demoHandle.get());
    connect(&_vatCtrl, &PartyText::changed, this, &CustomerFormController::onVatChanged);
    connect(&_companyCtrl, &PartyText::changed, this, &CustomerFormController::scheduleDup);
    connect(_dup.get(), &DuplicateCheckController::changed, this, &CustomerFormController::changed);
    connect(&_tags, &TagSelection::changed, this, &CustomerFormController::changed);
    detach(load(), QStringLiteral("customer form load"));
}

// ---- Derived values ------------------------------------------------------------

QString CustomerFormController::vatNorm() const
{
    static const QRegularExpression separators(QStringLiteral("[\\s./-]"));
    return QString(_vatCtrl.text()).remove(separators).toUpper();
}

bool CustomerFormController::vatOk() const { return !_isIndividual && showEnterpriseVerdict(vatNorm()); }

bool CustomerFormController::showVerdict() const { return vatOk(); }

QString CustomerFormController::countryCode() const { return _meta.codeOf(_countryId); }

bool CustomerFormController::isBlockedReason(const std::optional<qint64> &reasonId) const
{
    if (!reasonId)
        return false;
    for (const VatReason &reason : _meta.vatReasons)
        if (reason.id == *reasonId)
            return reason.code == QLatin1String("contracting_vat") || reason.code == QLatin1String("intra_community_vat");
    return *reasonId == 2 || *reasonId == 3;
}

bool CustomerFormController::vatRegimeConflict() const
{
    return Customer::isBlockedVatRegime(_vatRegime) && isBlockedReason(_vatReasonId);
}

QString CustomerFormController::displayName() const
{
    QString name = _isIndividual ? (_firstNameCtrl.text() + QLatin1Char(' ') + _lastNameCtrl.text()).trimmed()
                                 : _companyCtrl.trimmed();
    if (name.isEmpty() && _full)
        name = _full->customer.displayName.trimmed();
    return name;
}

QString CustomerFormController::err(const QString &key) const
{
    const Json &value = field(_fieldErrors, key.toStdString());
    if (value.is_array() && !value.empty())
        return asText(value.front(), QString::fromStdString(value.front().dump()));
    if (value.is_string())
        return asText(value);
    return {};
}

// ---- Loading -------------------------------------------------------------------

std::optional<qint64> CustomerFormController::defaultLanguageId(const PartyFormMeta &meta)
{
    for (const QString &candidate : {PvI18n::instance().language().toLower(), QStringLiteral("fr")})
        for (const Language &language : meta.languages)
            if (language.code.toLower() == candidate)
                return language.id;
    return std::nullopt;
}

QCoro::Task<void> CustomerFormController::expireSession()
{
    if (AppSession *session = AppSession::of(this)) {
        auto ending = session->expire();
        co_await std::move(ending);
    }
}

QCoro::Task<void> CustomerFormController::load()
{
    QPointer<CustomerFormController> self(this);
    CustomersRepository *customers = _repos.customers.get();
    bool expired = false;
    try {
        auto askMeta = customers->formMeta(false);
        PartyFormMeta meta = co_await std::move(askMeta);
        std::optional<CustomerFull> full;
        if (self && id) {
            auto askFull = customers->full(*id);
            full = co_await std::move(askFull);
        }
        if (!self)
            co_return;
        _meta = std::move(meta);
        _full = full;
        if (full && full->customer.countryId)
            _countryId = full->customer.countryId;
        else if (_meta.shopCountryId)
            _countryId = _meta.shopCountryId;
        else
            _countryId = _meta.belgiumId();
        _languageId = full && full->customer.languageId ? full->customer.languageId : defaultLanguageId(_meta);
        _defaultLanguage = defaultLanguageId(_meta);
        if (!id)
            _vatRegime = QStringLiteral("normal");
        _vatReasonId = full ? full->customer.vatReasonId : std::nullopt;
        if (!_vatReasonId) {
            for (const VatReason &reason : _meta.vatReasons)
                if (reason.code == QLatin1String("vat_applicable")) {
                    _vatReasonId = reason.id;
                    break;
                }
            if (!_vatReasonId && !_meta.vatReasons.isEmpty())
                _vatReasonId = _meta.vatReasons.first().id;
        }
        if (full) {
            fill(*full);
            _tags.reset(Tag::ofRaw(full->customer.raw));
        }
        _loading = false;
        emit changed();
    } catch (const ApiException &error) {
        if (!self)
            co_return;
        if (error.statusCode() == 401) {
            expired = true;
        } else {
            _loading = false;
            _error = error.message();
            emit changed();
        }
    } catch (...) {
        if (!self)
            co_return;
        _loading = false;
        _error = pv::tr(QStringLiteral("Connexion impossible. Vérifiez votre réseau."));
        emit changed();
    }
    // The session's end takes the user away; the form stays in its loading state.
    if (expired && self) {
        auto ending = expireSession();
        co_await std::move(ending);
    }
}

void CustomerFormController::fill(const CustomerFull &full)
{
    const Customer &c = full.customer;
    const Json &raw = c.raw;
    _firstNameCtrl.setText(c.firstName.value_or(QString()));
    _lastNameCtrl.setText(c.lastName.value_or(QString()));
    _isIndividual = asBool(field(raw, "is_individual"));
    _companyCtrl.setText(c.company.value_or(QString()));
    const QString vat = asText(field(raw, "company_identification"));
    _addressCtrl.setText(c.address.value_or(QString()));
    const QString postal = asText(field(raw, "postal_code"));
    _postalCodeCtrl.setText(postal.isEmpty() ? asText(field(raw, "postcode")) : postal);
    _cityCtrl.setText(c.city.value_or(QString()));
    _exemptionMentionCtrl.setText(asText(field(raw, "vat_exemption_mention")));
    _birthdateCtrl.setText(c.birthdate ? c.birthdate->date().toString(QStringLiteral("yyyy-MM-dd")) : QString());
    _isArchived = asBool(field(raw, "is_archived"));
    _isIntracom = asBool(field(raw, "is_intracom"));
    const QString regime = asText(field(raw, "vat_regime"));
    _vatRegime = Customer::vatRegimes().contains(regime) ? std::optional<QString>(regime) : std::nullopt;
    _vatExemptionArticleId = asIntOrNull(field(raw, "vat_exemption_article_id"));
    _customerGroupId = asIntOrNull(field(raw, "customer_group_id"));
    const std::optional<qint64> days = field(raw, "payment_due_days").is_number_integer()
                                           ? std::optional<qint64>(field(raw, "payment_due_days").get<qint64>())
                                           : std::nullopt;
    _paymentDueDaysCtrl.setText(days ? QString::number(*days) : QString());
    _paymentDueEom = asBool(field(raw, "payment_due_eom"));
    _notifyEmail = asBool(field(raw, "notify_email"));
    _notifySms = asBool(field(raw, "notify_sms"));
    _customerStatusId = asIntOrNull(field(raw, "customer_status_id"));
    _peppolIdentityCtrl.setText(asText(field(raw, "peppol_identity")));
    std::optional<QString> legacyEmail = asTextOrNull(field(raw, "default_email"));
    if (!legacyEmail)
        legacyEmail = asTextOrNull(field(raw, "email"));
    _emails = PartyContacts::fromEmails(full.emails, legacyEmail);
    std::optional<QString> legacyPhone = asTextOrNull(field(raw, "default_phone"));
    if (!legacyPhone)
        legacyPhone = asTextOrNull(field(raw, "phone"));
    std::optional<QString> country;
    if (c.country)
        country = c.country->code;
    _phones = PartyContacts::fromPhones(full.phones, country, legacyPhone);
    _verdict = full.verdict ? full.verdict : c.enterpriseStatus;
    _verificationLogs = full.verificationLogs;
    _enterpriseCard = full.enterpriseCard;
    _enterpriseUnlinked = full.enterpriseUnlinked;
    _avatarUrl = full.avatarUrl;
    _avatarMode = _avatarUrl && !_avatarUrl->isEmpty() ? PartyAvatarMode::photo : fallbackAvatarMode();
    // Last, as typing would: its listener starts the checks.
    _vatCtrl.setText(vat.isEmpty() ? c.vatNumber.value_or(QString()) : vat);
}

PartyAvatarMode CustomerFormController::fallbackAvatarMode() const
{
    return _enterpriseCard && !_enterpriseCard->logo.value_or(QString()).isEmpty() ? PartyAvatarMode::logo
                                                                                  : PartyAvatarMode::initials;
}

// ---- Linked choices ------------------------------------------------------------

void CustomerFormController::setIntracom(bool value)
{
    _isIntracom = value;
    std::optional<qint64> intracom;
    std::optional<qint64> applicable;
    for (const VatReason &reason : _meta.vatReasons) {
        if (!intracom && reason.code == QLatin1String("intra_community_vat"))
            intracom = reason.id;
        if (!applicable && reason.code == QLatin1String("vat_applicable"))
            applicable = reason.id;
    }
    if (value && intracom) {
        _vatReasonId = intracom;
        for (const FormOption &status : _meta.customerStatuses)
            if (asText(field(status.raw, "slug")) == QLatin1String("intra-community")) {
                _customerStatusId = status.id;
                break;
            }
    } else if (!value && intracom && _vatReasonId == intracom && applicable) {
        _vatReasonId = applicable;
    }
    emit changed();
}

void CustomerFormController::setExemptionArticle(std::optional<qint64> articleId)
{
    _vatExemptionArticleId = articleId;
    if (articleId)
        for (const VatExemptionArticle &article : _meta.vatExemptionArticles)
            if (article.id == *articleId && !article.mention.value_or(QString()).isEmpty()) {
                _exemptionMentionCtrl.setText(*article.mention);
                break;
            }
    emit changed();
}

void CustomerFormController::setVatRegime(std::optional<QString> regime)
{
    _vatRegime = std::move(regime);
    if (Customer::isBlockedVatRegime(_vatRegime) && isBlockedReason(_vatReasonId)) {
        _vatReasonId = std::nullopt;
        for (const VatReason &reason : _meta.vatReasons)
            if (reason.code == QLatin1String("vat_applicable") || reason.taxIncluded) {
                _vatReasonId = reason.id;
                break;
            }
        _isIntracom = false;
    }
    emit changed();
}

void CustomerFormController::setIndividual(bool value)
{
    _isIndividual = value;
    if (value)
        _isIntracom = false;
    emit changed();
}

void CustomerFormController::setCountry(std::optional<qint64> countryId)
{
    _countryId = countryId;
    if (!_meta.intracomAllowed(_countryId))
        _isIntracom = false;
    emit changed();
}

void CustomerFormController::emailsEdited()
{
    bool any = false;
    for (const PartyContactEntry &entry : _emails)
        any = any || (entry.receives && !entry.text.trimmed().isEmpty());
    _notifyEmail = any;
    emit changed();
    scheduleDup();
}

void CustomerFormController::phonesEdited()
{
    bool any = false;
    for (const PartyContactEntry &entry : _phones)
        any = any || (entry.receives && !entry.text.trimmed().isEmpty());
    _notifySms = any;
    emit changed();
}

} // namespace pv::customers
