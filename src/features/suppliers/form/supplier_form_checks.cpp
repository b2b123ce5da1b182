#include "features/suppliers/form/supplier_form_controller.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/customers_repository.h"
#include "data/repositories/reference_repository.h"
#include "data/repositories/repositories.h"
#include "data/repositories/suppliers_repository.h"
#include "features/common/party/form/duplicate_check_controller.h"
#include "features/common/party/form/enterprise_verdicts.h"

#include <QPointer>

// The checks of a typed VAT number. Every answer is applied only while the
// number it was asked for is still the one in the form: a late answer for an
// older number would otherwise fill the form with another company.
namespace pv::suppliers {

void SupplierFormController::scheduleDup()
{
    const QString email = _emailCtrl.trimmed();
    _dup->schedule(email.isEmpty() ? std::nullopt : std::optional<QString>(email), _companyCtrl.text(), vatNorm());
}

void SupplierFormController::onVatChanged()
{
    scheduleDup();
    _vatTimer->stop();
    if (vatNorm().size() >= 9)
        _vatTimer->start(std::chrono::milliseconds(kVatSettleMs));
    else if (_viesStatus != QLatin1String("idle"))
        _viesStatus = QStringLiteral("idle");
    emit changed();
}

QCoro::Task<void> SupplierFormController::onVatSettled()
{
    QPointer<SupplierFormController> self(this);
    const QString settled = vatNorm();
    if (!showEnterpriseVerdict(settled))
        co_return;
    auto vies = checkVies();
    co_await std::move(vies);
    if (!self || vatNorm() != settled)
        co_return;
    detach(searchPeppol(true), QStringLiteral("supplier form Peppol search"));
    detach(lookupRegistry(), QStringLiteral("supplier form register lookup"));
    detach(refreshVerdict(false), QStringLiteral("supplier form verdict"));
}

QCoro::Task<void> SupplierFormController::checkVies()
{
    QPointer<SupplierFormController> self(this);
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
        }
        emit changed();
    } catch (...) {
        if (!self || vatNorm() != asked)
            co_return;
        _viesStatus = QStringLiteral("error");
        emit changed();
    }
}

QCoro::Task<void> SupplierFormController::lookupRegistry()
{
    QPointer<SupplierFormController> self(this);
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

QCoro::Task<void> SupplierFormController::searchPeppol(bool automatic)
{
    QPointer<SupplierFormController> self(this);
    const QString asked = vatNorm();
    if (!showEnterpriseVerdict(asked)) {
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

QCoro::Task<void> SupplierFormController::refreshVerdict(bool refresh)
{
    QPointer<SupplierFormController> self(this);
    const QString asked = vatNorm();
    if (!showEnterpriseVerdict(asked) && !id)
        co_return;
    _verdictLoading = true;
    emit changed();
    try {
        std::optional<EnterpriseStatus> verdict;
        if (id) {
            auto request = _repos.suppliers->verifyStatus(*id, refresh);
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
            auto logs = _repos.suppliers->verificationLogs(*id);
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

QCoro::Task<void> SupplierFormController::relink()
{
    auto changing = changeEnterpriseLink(false);
    co_await std::move(changing);
}

QCoro::Task<void> SupplierFormController::unlink()
{
    auto changing = changeEnterpriseLink(true);
    co_await std::move(changing);
}

QCoro::Task<void> SupplierFormController::changeEnterpriseLink(bool unlinking)
{
    if (!id || !_full)
        co_return;
    QPointer<SupplierFormController> self(this);
    _linkBusy = true;
    emit changed();
    try {
        auto request = unlinking ? _repos.suppliers->unlinkEnterprise(*id) : _repos.suppliers->relinkEnterprise(*id);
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

void SupplierFormController::applyRegistry()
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
    const auto fillBlank = [](PartyText &text, const std::optional<QString> &value) {
        if (!value.value_or(QString()).isEmpty() && text.trimmed().isEmpty())
            text.setText(*value);
    };
    fillBlank(_emailCtrl, p.email);
    fillBlank(_phoneCtrl, p.phone);
    fillBlank(_websiteCtrl, p.website);
    fillBlank(_peppolIdentityCtrl, p.peppolId);
    _registryDismissed = true;
    emit changed();
}

void SupplierFormController::dismissRegistry()
{
    _registryDismissed = true;
    emit changed();
}

} // namespace pv::suppliers
