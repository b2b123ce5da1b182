#include "features/customers/form/customer_form_controller.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/customers_repository.h"
#include "data/repositories/reference_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/party/form/duplicate_check_controller.h"
#include "features/common/party/form/enterprise_verdicts.h"

#include <QPointer>

// The checks of a typed VAT number. Every answer is applied only while the
// number it was asked for is still the one in the form: a late answer for an
// older number would otherwise fill the form with another company.
namespace pv::customers {
using namespace pv::party;

void CustomerFormController::scheduleDup()
{
    std::optional<QString> email;
    if (!_emails.isEmpty())
        email = _emails.first().text.trimmed();
    _dup->schedule(email, _companyCtrl.text(), vatNorm());
}

void CustomerFormController::onVatChanged()
{
    scheduleDup();
    _vatTimer->stop();
    if (vatNorm().size() >= 9) {
        _vatTimer->start(std::chrono::milliseconds(kVatSettleMs));
    } else if (_viesStatus != QLatin1String("idle")) {
        _viesStatus = QStringLiteral("idle");
        emit changed();
    }
    emit changed();
}

QCoro::Task<void> CustomerFormController::onVatSettled()
{
    QPointer<CustomerFormController> self(this);
    const QString settled = vatNorm();
    if (_isIndividual || !showEnterpriseVerdict(settled))
        co_return;
    auto vies = checkVies();
    co_await std::move(vies);
    // A number changed meanwhile has its own settle time and chain.
    if (!self || vatNorm() != settled)
        co_return;
    detach(searchPeppol(true), QStringLiteral("customer form Peppol search"));
    detach(lookupRegistry(), QStringLiteral("customer form register lookup"));
    detach(refreshVerdict(false), QStringLiteral("customer form verdict"));
}

QCoro::Task<void> CustomerFormController::checkVies()
{
    QPointer<CustomerFormController> self(this);
    const QString asked = vatNorm();
    if (asked.size() < 9)
        co_return;
    _viesStatus = QStringLiteral("checking");
    emit changed();
    try {
        auto request = _repos.reference->checkVat(asked);
        const Json answer = co_await std::move(request);
        if (!self || vatNorm() != asked)
            co_return;
        const ViesResult result = ViesResult::fromJson(answer);
        _viesStatus = result.valid ? QStringLiteral("valid") : QStringLiteral("invalid");
        _viesName = result.name;
        if (result.valid) {
            const auto fillBlank = [](PartyText &text, const std::optional<QString> &value) {
                if (text.trimmed().isEmpty() && value && !value->isEmpty())
                    text.setText(*value);
            };
            fillBlank(_companyCtrl, result.name);
            fillBlank(_addressCtrl, result.street);
            fillBlank(_postalCodeCtrl, result.postalCode);
            fillBlank(_cityCtrl, result.city);
            if (const auto country = _meta.countryIdOf(result.countryCode.toUpper()))
                _countryId = country;
            _isIntracom = _meta.intracomAllowed(_countryId);
            _isIndividual = false;
        }
        emit changed();
    } catch (...) {
        if (!self || vatNorm() != asked)
            co_return;
        _viesStatus = QStringLiteral("error");
        emit changed();
    }
}

QCoro::Task<void> CustomerFormController::lookupRegistry()
{
    QPointer<CustomerFormController> self(this);
    const QString asked = vatNorm();
    if (!_meta.hasCompanySearch || !asked.startsWith(QLatin1String("BE")))
        co_return;
    try {
        auto request = _repos.customers->registryLookup(asked);
        std::optional<RegistryCompany> found = co_await std::move(request);
        if (!self || vatNorm() != asked)
            co_return;
        _registryProposal = std::move(found);
        _registryDismissed = false;
        emit changed();
    } catch (...) {
        // A register that does not answer leaves the proposal as it was.
    }
}

QCoro::Task<void> CustomerFormController::searchPeppol(bool automatic)
{
    QPointer<CustomerFormController> self(this);
    const QString asked = vatNorm();
    if (_isIndividual || !showEnterpriseVerdict(asked)) {
        if (!automatic)
            say(pv::tr(QStringLiteral("Saisissez un numéro de TVA valide pour chercher dans l'annuaire Peppol.")),
                PvToastType::warning);
        co_return;
    }
    _peppolSearching = true;
    emit changed();
    try {
        auto request = _repos.customers->peppolLookup(asked);
        const PeppolLookupResult found = co_await std::move(request);
        if (!self)
            co_return;
        if (vatNorm() == asked) {
            _peppolIds = found.ids;
            if (automatic && !found.ids.isEmpty() && _peppolIdentityCtrl.trimmed().isEmpty())
                _peppolIdentityCtrl.setText(found.ids.first());
            if (!automatic && found.ids.isEmpty())
                say(pv::tr(QStringLiteral("Aucun identifiant Peppol trouvé.")), PvToastType::warning);
        }
    } catch (...) {
        if (!self)
            co_return;
        if (!automatic && vatNorm() == asked)
            say(pv::tr(QStringLiteral("Recherche Peppol impossible pour le moment.")), PvToastType::error);
    }
    _peppolSearching = false;
    emit changed();
}

QCoro::Task<void> CustomerFormController::refreshVerdict(bool refresh)
{
    QPointer<CustomerFormController> self(this);
    const QString asked = vatNorm();
    if (!((!_isIndividual && showEnterpriseVerdict(asked)) || id))
        co_return;
    _verdictLoading = true;
    emit changed();
    try {
        std::optional<EnterpriseStatus> verdict;
        if (id) {
            auto request = _repos.customers->verifyStatus(*id, refresh);
            verdict = co_await std::move(request);
        } else {
            auto request = _repos.customers->checkVat(asked, refresh);
            verdict = co_await std::move(request);
        }
        if (!self)
            co_return;
        if (verdict && vatNorm() == asked) {
            _verdict = verdict;
            emit changed();
        }
        if (id) {
            auto logs = _repos.customers->verificationLogs(*id);
            QList<VerificationLogEntry> entries = co_await std::move(logs);
            if (!self)
                co_return;
            _verificationLogs = std::move(entries);
        }
    } catch (...) {
        if (!self)
            co_return;
    }
    _verdictLoading = false;
    emit changed();
}

QCoro::Task<void> CustomerFormController::relink()
{
    auto changing = changeEnterpriseLink(false);
    co_await std::move(changing);
}

QCoro::Task<void> CustomerFormController::unlink()
{
    auto changing = changeEnterpriseLink(true);
    co_await std::move(changing);
}

QCoro::Task<void> CustomerFormController::changeEnterpriseLink(bool unlinking)
{
    if (!id)
        co_return;
    QPointer<CustomerFormController> self(this);
    _linkBusy = true;
    emit changed();
    try {
        auto request = unlinking ? _repos.customers->unlinkEnterprise(*id) : _repos.customers->relinkEnterprise(*id);
        const EnterpriseLinkResult result = co_await std::move(request);
        if (!self)
            co_return;
        _enterpriseCard = result.enterprise;
        _enterpriseUnlinked = unlinking;
        // An unlinked party has no verdict of its own; a relink keeps the old one unless a new one came.
        if (unlinking || result.verdict)
            _verdict = result.verdict;
    } catch (const ApiException &error) {
        if (!self)
            co_return;
        say(error.message(), PvToastType::error);
    }
    _linkBusy = false;
    emit changed();
}

void CustomerFormController::applyRegistry()
{
    if (!_registryProposal)
        return;
    const RegistryCompany &p = *_registryProposal;
    const auto take = [](PartyText &text, const std::optional<QString> &value) {
        if (value)
            text.setText(*value);
    };
    take(_companyCtrl, p.name);
    take(_addressCtrl, p.address);
    take(_postalCodeCtrl, p.postalCode);
    take(_cityCtrl, p.city);
    if (p.countryId)
        _countryId = p.countryId;
    else if (const auto country = _meta.countryIdOf(p.countryCode.value_or(QString()).toUpper()))
        _countryId = country;
    const auto allBlank = [](const PartyContactList &list) {
        for (const PartyContactEntry &entry : list)
            if (!entry.text.trimmed().isEmpty())
                return false;
        return true;
    };
    if (!p.email.value_or(QString()).isEmpty() && allBlank(_emails) && !_emails.isEmpty())
        _emails.first().text = *p.email;
    if (!p.phone.value_or(QString()).isEmpty() && allBlank(_phones) && !_phones.isEmpty())
        _phones.first().text = *p.phone;
    if (!p.peppolId.value_or(QString()).isEmpty() && _peppolIdentityCtrl.trimmed().isEmpty())
        _peppolIdentityCtrl.setText(*p.peppolId);
    _isIndividual = false;
    _registryDismissed = true;
    emit changed();
}

void CustomerFormController::dismissRegistry()
{
    _registryDismissed = true;
    emit changed();
}

} // namespace pv::customers
