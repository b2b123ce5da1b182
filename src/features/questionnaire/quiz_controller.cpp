#include "features/questionnaire/quiz_controller.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/clock.h"
#include "data/repositories/bank_repository.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "core/session/app_session.h"
#include "data/repositories/reference_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/phone/phone_numbers.h"
#include "features/questionnaire/vat_formats.h"

namespace pv::questionnaire {

namespace {

// A reference list, or none when its load failed: one failure must not stop the others.
template<typename T>
QCoro::Task<std::optional<QList<T>>> quietly(QCoro::Task<QList<T>> load)
{
    try {
        co_return co_await std::move(load);
    } catch (...) {
        co_return std::nullopt;
    }
}

bool appliesToCountry(const LegalForm &form, qint64 countryId)
{
    const Json &value = firstOf(*form.raw, {"countries", "country_ids"});
    if (value.is_null())
        return true;
    if (value.is_array()) {
        for (const Json &element : value) {
            const Json &id = element.is_object() ? field(element, "id") : element;
            if (asIntOrNull(id) == countryId)
                return true;
        }
        return false;
    }
    if (value.is_string()) {
        for (const QString &part : asText(value).split(QLatin1Char(','))) {
            bool ok = false;
            const qint64 id = part.trimmed().toLongLong(&ok);
            if (ok && id == countryId)
                return true;
        }
        return false;
    }
    return true;
}

} // namespace

QString fiduciaryModeWireName(FiduciaryMode mode)
{
    switch (mode) {
    case FiduciaryMode::existing:
        return QStringLiteral("existing");
    case FiduciaryMode::newOne:
        return QStringLiteral("new");
    case FiduciaryMode::none:
        break;
    }
    return QStringLiteral("none");
}

int languageIdOf(const QString &code)
{
    if (code == QLatin1String("en"))
        return 1;
    if (code == QLatin1String("de"))
        return 3;
    if (code == QLatin1String("nl"))
        return 4;
    return 2;
}

QuizController::QuizController(Repositories &repositories, std::optional<QString> referral, AppSession *session,
                               QObject *parent)
    : QObject(parent)
    , _repositories(repositories)
    , _session(session)
{
    _data.languageCode = pvIntlLocale().left(2).toLower();
    if (_data.languageCode.isEmpty())
        _data.languageCode = QStringLiteral("fr");
    _data.languageId = languageIdOf(_data.languageCode);
    _data.referralCode = std::move(referral);
}

QuizController::~QuizController()
{
    _vatDebouncer.cancel();
    _ibanDebouncer.cancel();
    _fiduciaryDebouncer.cancel();
}

void QuizController::update(const std::function<void(QuizData &)> &change)
{
    change(_data);
    _notify();
}

// ---- Reference lists -------------------------------------------------------------

QCoro::Task<void> QuizController::loadReferenceData()
{
    QPointer<QuizController> self(this);
    ReferenceRepository &reference = *_repositories.reference;
    auto languages = quietly(reference.languages());
    auto appCountries = quietly(reference.appCountries());
    auto countries = quietly(reference.countries());
    auto legalForms = quietly(reference.legalForms());
    auto categories = quietly(reference.shopCategories());
    auto counters = quietly(reference.enterpriseCounters());
    co_await std::move(languages);
    auto appList = co_await std::move(appCountries);
    auto countryList = co_await std::move(countries);
    auto formList = co_await std::move(legalForms);
    auto categoryList = co_await std::move(categories);
    auto counterList = co_await std::move(counters);
    if (!self)
        co_return;
    if (appList)
        _appCountries = *appList;
    if (countryList)
        _countries = *countryList;
    if (formList)
        _legalForms = *formList;
    if (categoryList)
        _shopCategories = *categoryList;
    if (counterList)
        _enterpriseCounters = *counterList;
    if (_appCountries.isEmpty()) {
        Country builtIn;
        builtIn.id = 22;
        builtIn.name = QStringLiteral("Belgique");
        builtIn.code = QStringLiteral("BE");
        builtIn.isoCode = QStringLiteral("be");
        builtIn.appEnabled = true;
        builtIn.isActive = true;
        _appCountries = {builtIn};
    }
    if (_countries.isEmpty())
        _countries = _appCountries;
    const std::optional<Country> home = belgium();
    if (!_data.appCountryId)
        _data.appCountryId = home ? home->id : _appCountries.first().id;
    if (!_data.countryId)
        _data.countryId = _data.appCountryId;
    if (!_data.countryName)
        _data.countryName = home ? home->name : pv::tr(QStringLiteral("Belgique"));
    _referenceLoaded = true;
    _notify();
}

QList<LegalForm> QuizController::legalFormsForCountry() const
{
    if (!_data.countryId)
        return _legalForms;
    QList<LegalForm> out;
    for (const LegalForm &form : _legalForms) {
        if (appliesToCountry(form, *_data.countryId))
            out.append(form);
    }
    return out.isEmpty() ? _legalForms : out;
}

QList<ShopCategory> QuizController::parentCategories() const
{
    QList<ShopCategory> out;
    for (const ShopCategory &category : _shopCategories) {
        if (!category.parentId || *category.parentId == 0)
            out.append(category);
    }
    return out;
}

QList<ShopCategory> QuizController::subCategories() const
{
    if (!_data.parentCategory)
        return {};
    for (const ShopCategory &category : _shopCategories) {
        if (category.id == *_data.parentCategory && !category.children.isEmpty())
            return category.children;
    }
    QList<ShopCategory> out;
    for (const ShopCategory &category : _shopCategories) {
        if (category.parentId == _data.parentCategory)
            out.append(category);
    }
    return out;
}

std::optional<Country> QuizController::belgium() const
{
    for (const QList<Country> *list : {&_appCountries, &_countries}) {
        for (const Country &country : *list) {
            if (country.code == QLatin1String("BE"))
                return country;
        }
    }
    return std::nullopt;
}

bool QuizController::onlyBelgium() const
{
    return _appCountries.isEmpty()
           || (_appCountries.size() == 1 && _appCountries.first().code == QLatin1String("BE"));
}

void QuizController::selectAppCountry(const Country &country)
{
    _data.appCountryId = country.id;
    _data.countryId = country.id;
    _data.appCountryCode = country.code;
    _data.countryName = country.name;
    if (vatFormatOf(country.code))
        _data.vatCountryCode = country.code;
    _notify();
}

// ---- Steps -------------------------------------------------------------------------

bool QuizController::shouldSkip(const QString &step) const
{
    if (step == QLatin1String("address"))
        return _data.prefilledFromVies && !_data.address.isEmpty() && !_data.city.isEmpty() && _data.countryId;
    if (step == QLatin1String("subsector"))
        return _data.parentCategory && subCategories().isEmpty();
    if (step == QLatin1String("tags"))
        return true;
    if (step == QLatin1String("vatregime"))
        return !(_data.legalFormId && _data.countryId && _data.appCountryCode == QLatin1String("BE"));
    if (step == QLatin1String("counter"))
        return _data.appCountryCode != QLatin1String("BE");
    if (step == QLatin1String("peppol"))
        return effectiveVatNumber().isEmpty();
    return false;
}

QStringList QuizController::visibleSteps() const
{
    QStringList out;
    for (const char *step : kQuizSteps) {
        const QString id = QString::fromLatin1(step);
        if (id == QLatin1String("welcome") || id == QLatin1String("recap") || !shouldSkip(id))
            out.append(id);
    }
    return out;
}

double QuizController::progress() const
{
    const QStringList visible = visibleSteps();
    const qsizetype position = visible.indexOf(currentStep());
    if (position <= 0 || visible.size() < 2)
        return 0;
    return double(position) / double(visible.size() - 1);
}

QString QuizController::counterText() const
{
    const QStringList visible = visibleSteps();
    const qsizetype position = visible.indexOf(currentStep());
    if (position <= 0 || position == visible.size() - 1)
        return {};
    return QStringLiteral("%1 / %2").arg(position).arg(visible.size() - 2);
}

void QuizController::goNext()
{
    const QString step = currentStep();
    if (step == QLatin1String("vat")) {
        if (_data.vatDuplicate)
            return;
        if (_data.companyEmail.isEmpty())
            _data.companyEmail = _data.email;
        if (_data.companyPhone.isEmpty() && !_data.phone.isEmpty())
            _data.companyPhone = phone::toE164(QStringLiteral("BE"), _data.phone);
    }
    if (step == QLatin1String("sector") && !_data.shopCategoryId && subCategories().isEmpty())
        _data.shopCategoryId = _data.parentCategory;
    int target = int(kQuizSteps.size()) - 1;
    for (int i = _stepIndex + 1; i < int(kQuizSteps.size()) - 1; ++i) {
        if (!shouldSkip(QString::fromLatin1(kQuizSteps[size_t(i)]))) {
            target = i;
            break;
        }
    }
    _go(target, true);
}

void QuizController::goBack()
{
    int target = 0;
    for (int i = _stepIndex - 1; i > 0; --i) {
        if (!shouldSkip(QString::fromLatin1(kQuizSteps[size_t(i)]))) {
            target = i;
            break;
        }
    }
    _go(target, false);
}

void QuizController::_go(int index, bool forward)
{
    _enterAction = nullptr;
    _stepIndex = index;
    _forward = forward;
    ++_stepSerial;
    _notify();
}

bool QuizController::personalValid() const
{
    return !_data.firstName.trimmed().isEmpty() && !_data.lastName.trimmed().isEmpty();
}

bool QuizController::contactValid() const
{
    return _data.email.contains(QLatin1Char('@')) && _data.password.size() >= 8
           && _data.passwordConfirmation == _data.password;
}

bool QuizController::companyValid() const
{
    return !_data.companyName.trimmed().isEmpty() && _data.legalFormId && _data.companyEmail.contains(QLatin1Char('@'));
}

bool QuizController::addressValid() const
{
    return !_data.address.trimmed().isEmpty() && !_data.city.trimmed().isEmpty() && _data.countryId;
}

bool QuizController::counterValid() const
{
    if (!_data.enterpriseCounterId)
        return false;
    return *_data.enterpriseCounterId != QLatin1String("other") || !_data.pendingEnterpriseCounter.trimmed().isEmpty();
}

bool QuizController::fiduciaryValid() const
{
    switch (_data.fiduciaryMode) {
    case FiduciaryMode::existing:
        return _data.fiduciaryId.has_value();
    case FiduciaryMode::newOne:
        return !_data.newFiduciaryName.isEmpty() && _data.newFiduciaryEmail.contains(QLatin1Char('@'))
               && !_data.newFiduciaryVat.isEmpty();
    case FiduciaryMode::none:
        break;
    }
    return true;
}

// ---- VAT number ------------------------------------------------------------------

QString QuizController::vatPlaceholder() const
{
    const VatFormat *format = vatFormatOf(_data.vatCountryCode);
    return format ? format->placeholder : QString();
}

QString QuizController::effectiveVatNumber() const
{
    return _data.hasVatNumber ? _data.vatNumber : QString();
}

void QuizController::onVatInput(const QString &typed)
{
    const QString prefix = _data.vatCountryCode;
    const QString national = normaliseVatInput(prefix, typed);
    if (national != _data.vatInput)
        ++_vatGeneration;
    _data.vatInput = national;
    _data.vatDuplicate = false;
    _data.vatStatus = VatStatus::idle;
    // A number being edited is no longer the one that was checked.
    if (!_data.vatNumber.isEmpty() && _data.vatNumber != prefix + national)
        _data.vatNumber.clear();
    const VatFormat *format = vatFormatOf(prefix);
    if (isBadVatFormat(prefix, national))
        _data.vatStatus = VatStatus::badFormat;
    _notify();
    if (national.size() < 6 || (format && !format->matches(national))) {
        _vatDebouncer.cancel();
        if (_data.prefilledFromVies) {
            _unlockVies();
            _notify();
        }
        return;
    }
    QPointer<QuizController> self(this);
    _vatDebouncer.call([self] {
        if (self)
            detach(self->checkVat(), QStringLiteral("VAT check"));
    });
}

void QuizController::onVatCountryChanged(const QString &prefix)
{
    ++_vatGeneration;
    _vatDebouncer.cancel();
    _data.vatCountryCode = prefix;
    _data.vatInput.clear();
    _data.vatNumber.clear();
    _data.vatStatus = VatStatus::idle;
    _data.vatDuplicate = false;
    _unlockVies();
    _notify();
}

void QuizController::_unlockVies()
{
    if (!_data.prefilledFromVies)
        return;
    _data.prefilledFromVies = false;
    _data.viesName.reset();
    _data.viesAddress.reset();
    _data.viesLegalFormName.reset();
}

QCoro::Task<void> QuizController::checkVat()
{
    QPointer<QuizController> self(this);
    const quint64 generation = _vatGeneration;
    const QString prefix = _data.vatCountryCode;
    const QString number = prefix + _data.vatInput;
    ReferenceRepository &reference = *_repositories.reference;
    _data.vatStatus = VatStatus::checking;
    _notify();
    const auto current = [self, generation] { return self && self->_vatGeneration == generation; };
    try {
        const Json shops = co_await reference.checkVatInShops(number);
        if (!current())
            co_return;
        if (asBool(field(shops, "exists"))) {
            _data.vatDuplicate = true;
            QString holder = asText(field(shops, "company_name"));
            if (holder.isEmpty())
                holder = asText(field(field(shops, "enterprise"), "name"));
            _data.duplicateCompanyName = holder;
            _data.vatStatus = VatStatus::duplicate;
            _notify();
            detach(_clearDuplicateLater(generation), QStringLiteral("VAT duplicate"));
            co_return;
        }
        const Json vies = co_await reference.checkVat(number);
        if (!current())
            co_return;
        if (!asBool(field(vies, "valid"))) {
            _data.vatStatus = VatStatus::invalid;
            _data.vatNumber = number;
            _unlockVies();
        } else {
            _applyValidVat(number, vies);
        }
    } catch (const ApiException &error) {
        if (!current())
            co_return;
        const int status = error.statusCode();
        _data.vatStatus = status >= 1 && status <= 499 ? VatStatus::invalid : VatStatus::error;
        _unlockVies();
    } catch (...) {
        if (!current())
            co_return;
        _data.vatStatus = VatStatus::error;
        _unlockVies();
    }
    _notify();
}

QCoro::Task<void> QuizController::_clearDuplicateLater(quint64 generation)
{
    QPointer<QuizController> self(this);
    co_await Clock::instance().sleep(std::chrono::seconds(1));
    if (!self || self->_vatGeneration != generation)
        co_return;
    _data.vatInput.clear();
    _data.vatNumber.clear();
    _notify();
}

void QuizController::_applyValidVat(const QString &number, const Json &answer)
{
    _data.vatNumber = number;
    _data.vatStatus = VatStatus::valid;
    _data.viesName = asText(field(answer, "name")).trimmed();
    const Json &parsed = firstOf(answer, {"addressParsed", "address_parsed"});
    SplitAddress parts{asText(field(parsed, "street")).trimmed(),
                       asText(firstOf(parsed, {"postalCode", "postal_code"})).trimmed(),
                       asText(field(parsed, "city")).trimmed()};
    if (parts.street.isEmpty() && parts.city.isEmpty())
        parts = splitFreeAddress(asText(field(answer, "address")));
    if (!_data.viesName->isEmpty())
        _data.companyName = *_data.viesName;
    if (!parts.street.isEmpty())
        _data.address = parts.street;
    if (!parts.postalCode.isEmpty())
        _data.postalCode = parts.postalCode;
    if (!parts.city.isEmpty())
        _data.city = parts.city;
    QStringList shown;
    for (const QString &part : {parts.street, parts.postalCode, parts.city}) {
        if (!part.isEmpty())
            shown.append(part);
    }
    _data.viesAddress = shown.join(QStringLiteral(", "));
    QString code = asText(firstOf(answer, {"countryCode", "country_code"}));
    if (code.isEmpty())
        code = _data.vatCountryCode;
    code = code.toUpper();
    for (const Country &country : std::as_const(_countries)) {
        if (country.code.toUpper() == code) {
            _data.countryId = country.id;
            _data.countryName = country.name;
        }
    }
    if (const auto formId = asIntOrNull(firstOf(answer, {"legalFormId", "legal_form_id"}))) {
        _data.legalFormId = formId;
        for (const LegalForm &form : std::as_const(_legalForms)) {
            if (form.id == *formId) {
                _data.legalFormCode = form.code;
                _data.legalFormName = form.translatedName.value_or(form.name);
            }
        }
    }
    const std::optional<QString> formName = asTextOrNull(firstOf(answer, {"legalFormName", "legal_form_name"}));
    _data.viesLegalFormName = formName ? formName : _data.legalFormName;
    _data.prefilledFromVies = !_data.companyName.isEmpty();
}

// ---- Bank and accountant -----------------------------------------------------------

void QuizController::onIbanInput(const QString &typed)
{
    QString iban;
    for (const QChar c : typed.toUpper()) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            iban += c;
    }
    if (iban != _data.bankIban)
        ++_ibanGeneration;
    _data.bankIban = iban;
    _data.bankName.reset();
    _data.bankBic.reset();
    _data.bankId.reset();
    _notify();
    if (iban.size() < 15) {
        _ibanDebouncer.cancel();
        return;
    }
    QPointer<QuizController> self(this);
    _ibanDebouncer.call([self] {
        if (self)
            detach(self->detectBank(), QStringLiteral("bank detection"));
    });
}

QCoro::Task<void> QuizController::detectBank()
{
    QPointer<QuizController> self(this);
    const quint64 generation = _ibanGeneration;
    const QString iban = _data.bankIban;
    _detectingBank = true;
    _notify();
    std::optional<IbanDetection> found;
    try {
        found = co_await _repositories.bank->detectIban(iban);
    } catch (...) {
        found.reset();
    }
    if (!self)
        co_return;
    // An answer for an IBAN that was edited meanwhile is dropped.
    if (_ibanGeneration == generation && found) {
        if (found->bank) {
            _data.bankId = found->bank->id;
            _data.bankName = found->bank->name;
            _data.bankBic = found->bank->bic;
            if (!_data.bankBic)
                _data.bankBic = asTextOrNull(field(*found->raw, "bic"));
            if (!_data.bankBic)
                _data.bankBic = found->bankCode;
        } else {
            _data.bankName = asTextOrNull(field(*found->raw, "bank_name"));
            _data.bankBic = asTextOrNull(field(*found->raw, "bic"));
            if (!_data.bankBic)
                _data.bankBic = found->bankCode;
        }
    }
    _detectingBank = false;
    _notify();
}

void QuizController::searchFiduciaries(const QString &query)
{
    const QString trimmed = query.trimmed();
    ++_fiduciaryGeneration;
    if (trimmed.size() < 2) {
        _fiduciaryResults.clear();
        _fiduciarySearched = false;
        _searchingFiduciaries = false;
        _fiduciaryDebouncer.cancel();
        _notify();
        return;
    }
    QPointer<QuizController> self(this);
    const quint64 generation = _fiduciaryGeneration;
    _fiduciaryDebouncer.call([self, trimmed, generation] {
        if (self)
            detach(self->_runFiduciarySearch(trimmed, generation), QStringLiteral("accountant search"));
    });
}

QCoro::Task<void> QuizController::_runFiduciarySearch(QString query, quint64 generation)
{
    QPointer<QuizController> self(this);
    _searchingFiduciaries = true;
    _notify();
    QList<FiduciarySearchResult> results;
    try {
        results = co_await _repositories.reference->searchFiduciaries(query);
    } catch (...) {
        results.clear();
    }
    if (!self || _fiduciaryGeneration != generation)
        co_return;
    _fiduciaryResults = results;
    _searchingFiduciaries = false;
    _fiduciarySearched = true;
    _notify();
}

} // namespace pv::questionnaire
