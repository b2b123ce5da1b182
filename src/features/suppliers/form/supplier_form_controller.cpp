#include "features/suppliers/form/supplier_form_controller.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "core/process/process_state.h"
#include "core/session/app_session.h"
#include "data/models/tags/tag.h"
#include "data/repositories/customers_repository.h"
#include "data/repositories/reference_repository.h"
#include "data/repositories/repositories.h"
#include "data/repositories/suppliers_repository.h"
#include "features/common/demo/demo_handle_registry.h"
#include "features/common/party/duplicate_party_guard.h"
#include "features/common/party/form/duplicate_check_controller.h"
#include "features/common/party/form/enterprise_verdicts.h"
#include "features/common/party/form/party_phone.h"
#include "features/common/party/party_form/party_form_demo_handle.h"

#include <QPointer>
#include <QRegularExpression>

namespace pv::suppliers {

namespace {

bool &lastSupplierAdvancedMode()
{
    static bool held = false;
    return held;
}

const ProcessReset lastSupplierAdvancedModeReset("SupplierFormController::lastAdvancedMode",
                                                 [] { lastSupplierAdvancedMode() = false; });

const QString kSupplierFormHandleName = QStringLiteral("suppliers.form");

QString compactIban(const QString &typed)
{
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    return QString(typed).remove(blanks).toUpper();
}

} // namespace

SupplierFormController::SupplierFormController(Repositories &repositories, std::optional<qint64> supplierId, QObject *parent)
    : QObject(parent),
      id(supplierId),
      _advancedMode(lastSupplierAdvancedMode()),
      _repos(repositories),
      _guard(std::make_unique<DuplicatePartyGuard>(repositories)),
      _dup(std::make_unique<DuplicateCheckController>(*_guard, PartyKind::supplier, supplierId)),
      _demoHandle(std::make_unique<PartyFormDemoHandle>())
{
    _vatTimer = Clock::instance().createTimer();
    _vatTimer->setSingleShot(true);
    connect(_vatTimer.get(), &Timer::timeout, this, [this] { detach(onVatSettled(), QStringLiteral("supplier form VAT checks")); });
    _ibanTimer = Clock::instance().createTimer();
    _ibanTimer->setSingleShot(true);
    connect(_ibanTimer.get(), &Timer::timeout, this,
            [this] { detach(lookupIban(_ibanPending), QStringLiteral("supplier form IBAN lookup")); });

    PartyFormDemoHandle &h = *_demoHandle;
    h.setVat = [this](const QString &text) { _vatCtrl.setText(text); };
    h.checkVies = [this]() { return checkVies(); };
    h.viesStatus = [this]() { return _viesStatus; };
    h.readCompany = [this]() { return _companyCtrl.text(); };
    h.setCompany = [this](const QString &text) { _companyCtrl.setText(text); };
    h.setIban = [this](const QString &text) { _ibanCtrl.setText(text); };
    h.confirmDuplicate = [this]() { _dup->confirm(); };
    h.save = [this]() { return save(); };
    connect(this, &SupplierFormController::saved, _demoHandle.get(), &PartyFormDemoHandle::saved);
}

SupplierFormController::~SupplierFormController()
{
    demo::DemoHandleRegistry::unregisterHandle(kSupplierFormHandleName, _demoHandle.get());
    _vatTimer->stop();
    _ibanTimer->stop();
    _dup->dispose();
}

bool SupplierFormController::lastAdvancedMode() { return lastSupplierAdvancedMode(); }

void SupplierFormController::setAdvancedMode(bool on)
{
    _advancedMode = on;
    lastSupplierAdvancedMode() = on;
    emit changed();
}

void SupplierFormController::start()
{
    if (_started)
        return;
    _started = true;
    demo::DemoHandleRegistry::registerHandle(kSupplierFormHandleName, _demoHandle.get());
    connect(&_vatCtrl, &PartyText::changed, this, &SupplierFormController::onVatChanged);
    connect(&_companyCtrl, &PartyText::changed, this, &SupplierFormController::scheduleDup);
    connect(&_emailCtrl, &PartyText::changed, this, &SupplierFormController::scheduleDup);
    connect(&_ibanCtrl, &PartyText::changed, this, &SupplierFormController::onIbanChanged);
    connect(_dup.get(), &DuplicateCheckController::changed, this, &SupplierFormController::changed);
    connect(&_tags, &TagSelection::changed, this, &SupplierFormController::changed);
    detach(load(), QStringLiteral("supplier form load"));
}

// ---- Derived values ------------------------------------------------------------

QString SupplierFormController::vatNorm() const
{
    static const QRegularExpression separators(QStringLiteral("[\\s./-]"));
    return QString(_vatCtrl.text()).remove(separators).toUpper();
}

bool SupplierFormController::vatOk() const { return showEnterpriseVerdict(vatNorm()); }

QString SupplierFormController::countryCode() const { return _meta.codeOf(_countryId); }

QString SupplierFormController::displayName() const
{
    QString name = _companyCtrl.trimmed();
    if (name.isEmpty() && _full)
        name = _full->supplier.displayName.trimmed();
    return name;
}

QString SupplierFormController::err(const QString &key) const
{
    const Json &value = field(_fieldErrors, key.toStdString());
    if (value.is_array() && !value.empty())
        return asText(value.front(), QString::fromStdString(value.front().dump()));
    if (value.is_string())
        return asText(value);
    return {};
}

// ---- Loading -------------------------------------------------------------------

QCoro::Task<void> SupplierFormController::expireSession()
{
    if (AppSession *session = AppSession::of(this)) {
        auto ending = session->expire();
        co_await std::move(ending);
    }
}

QCoro::Task<void> SupplierFormController::load()
{
    QPointer<SupplierFormController> self(this);
    CustomersRepository *parties = _repos.customers.get();
    SuppliersRepository *suppliers = _repos.suppliers.get();
    bool expired = false;
    try {
        auto askMeta = parties->formMeta(true);
        PartyFormMeta meta = co_await std::move(askMeta);
        std::optional<SupplierFull> full;
        if (self && id) {
            auto askFull = suppliers->full(*id);
            full = co_await std::move(askFull);
        }
        if (!self)
            co_return;
        _meta = std::move(meta);
        _full = full;
        if (full && full->supplier.countryId)
            _countryId = full->supplier.countryId;
        else if (_meta.shopCountryId)
            _countryId = _meta.shopCountryId;
        else
            _countryId = _meta.belgiumId();
        if (full) {
            fill(*full);
            _tags.reset(Tag::ofRaw(full->supplier.raw));
            auto tags = _tags.loadFrom(this, TaggableType::supplier, full->supplier.id);
            detach(std::move(tags), QStringLiteral("supplier form tags"));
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
    if (expired && self) {
        auto ending = expireSession();
        co_await std::move(ending);
    }
}

void SupplierFormController::fill(const SupplierFull &full)
{
    const Supplier &s = full.supplier;
    const Json &raw = s.raw;
    const auto first = [&raw](const char *key, const char *fallback) {
        const QString value = asText(field(raw, key));
        return value.isEmpty() ? asText(field(raw, fallback)) : value;
    };
    _companyCtrl.setText(first("company", "name"));
    _contactPersonCtrl.setText(first("contact_personne", "contact_person"));
    _addressCtrl.setText(asText(field(raw, "address")));
    _postalCodeCtrl.setText(asText(field(raw, "postal_code")));
    _cityCtrl.setText(asText(field(raw, "city")));
    _emailCtrl.setText(asText(field(raw, "email")));
    const QString phone = asText(field(raw, "phone"));
    _phoneCountry = phoneCountry(phone.isEmpty() ? std::nullopt : std::optional<QString>(phone),
                                 s.country ? std::optional<QString>(s.country->code) : std::nullopt);
    _phoneCtrl.setText(phone);
    _websiteCtrl.setText(asText(field(raw, "website")));
    _bicCtrl.setText(asText(field(raw, "bic")));
    _peppolIdentityCtrl.setText(asText(field(raw, "peppol_identity")));
    _categoryId = asIntOrNull(field(raw, "category_id"));
    _defaultPaymentTypeId = asIntOrNull(field(raw, "default_payment_type_id"));
    _defaultBankAccountId = asIntOrNull(field(raw, "default_bank_account_id"));
    _defaultBankCardId = asIntOrNull(field(raw, "default_bank_card_id"));
    _defaultPurchaseCategoryId = asIntOrNull(field(raw, "default_purchase_category_id"));
    _defaultAccountingCodeId = asIntOrNull(field(raw, "default_accounting_code_id"));
    _isArchived = asBool(field(raw, "is_archived"));
    _verdict = full.verdict ? full.verdict : s.enterpriseStatus;
    _verificationLogs = full.verificationLogs;
    _enterpriseCard = full.enterpriseCard;
    _enterpriseUnlinked = full.enterpriseUnlinked;
    _avatarUrl = full.avatarUrl;
    _avatarMode = _avatarUrl && !_avatarUrl->isEmpty() ? PartyAvatarMode::photo : fallbackAvatarMode();
    // Last, as typing would: their listeners start the lookups.
    _ibanCtrl.setText(asText(field(raw, "iban")));
    _vatCtrl.setText(first("vat_number", "company_identification"));
}

PartyAvatarMode SupplierFormController::fallbackAvatarMode() const
{
    return _enterpriseCard && !_enterpriseCard->logo.value_or(QString()).isEmpty() ? PartyAvatarMode::logo
                                                                                  : PartyAvatarMode::initials;
}

void SupplierFormController::setCountry(std::optional<qint64> countryId)
{
    _countryId = countryId;
    emit changed();
}

void SupplierFormController::setArchived(bool archived)
{
    _isArchived = archived;
    emit changed();
}

// ---- IBAN ----------------------------------------------------------------------

void SupplierFormController::onIbanChanged()
{
    _ibanTimer->stop();
    const QString iban = compactIban(_ibanCtrl.text());
    if (iban.size() >= kIbanMinLength) {
        _ibanPending = iban;
        _ibanTimer->start(std::chrono::milliseconds(kIbanSettleMs));
    } else if (_bankName) {
        _bankName.reset();
        emit changed();
    }
}

QCoro::Task<void> SupplierFormController::lookupIban(QString iban)
{
    QPointer<SupplierFormController> self(this);
    try {
        auto request = _repos.reference->lookupIban(iban);
        const Json answer = co_await std::move(request);
        // An answer for an IBAN the user has since changed would name another bank.
        if (!self || compactIban(_ibanCtrl.text()) != iban)
            co_return;
        std::optional<QString> bank = asTextOrNull(field(answer, "bank_name"));
        if (!bank)
            bank = asTextOrNull(field(answer, "bank"));
        _bankName = bank;
        const QString bic = asText(field(answer, "bic"));
        if (!bic.isEmpty() && _bicCtrl.trimmed().isEmpty())
            _bicCtrl.setText(bic);
        emit changed();
    } catch (...) {
        // A failed lookup keeps the bank and BIC as they were.
    }
}

} // namespace pv::suppliers
