// Delivery options, recipients, language and bank account of the form.
#include "features/documents/form/document_form_controller.h"

#include "core/i18n/pv_i18n.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/documents/document_type_meta.h"

#include <QRegularExpression>

namespace pv::documents {

QCoro::Task<void> DocumentFormController::_loadDelivery(bool initial)
{
    if (!_repos || deliveryOptionsAvailable == false)
        co_return;
    QPointer<DocumentFormController> self(this);
    const int seq = ++_deliverySeq;
    const std::optional<qint64> party = partyId;
    const bool purchase = type.id() == 7;
    DocumentDeliveryOptions options;
    try {
        options = co_await _repos->documents->deliveryOptions(purchase ? std::nullopt : party,
                                                             purchase ? party : std::nullopt, optionsTimeout);
    } catch (...) {
        co_return;
    }
    if (!self || disposed || seq != _deliverySeq)
        co_return;
    deliveryOptionsAvailable = true;
    delivery = options;
    _deliveryPartyId = party;
    if (initial) {
        if (!languageId)
            languageId = options.languageId ? options.languageId : options.shopLanguageId();
        if (options.bankAccountId)
            bankAccountId = options.bankAccountId;
    }
    if (!documentId)
        _followPartyEmail();
    _notify();
}

std::optional<QString> DocumentFormController::billingEmail() const
{
    if (delivery && _deliveryPartyId == partyId)
        if (const auto billing = delivery->billingEmail())
            return billing;
    if (const auto p = party(); p && p->email && !p->email->isEmpty())
        return p->email;
    return std::nullopt;
}

void DocumentFormController::_followPartyEmail()
{
    const QString typed = recipientEmail.text().trimmed();
    const QString billing = billingEmail().value_or(QString());
    if (typed.isEmpty() || typed.compare(_followedEmail, Qt::CaseInsensitive) == 0)
        recipientEmail.setText(billing);
    _followedEmail = billing;
}

std::optional<QString> DocumentFormController::addRecipient(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]{2,}$"));
    const QString address = text.trimmed().toLower();
    if (address.isEmpty())
        return std::nullopt;
    if (!pattern.match(address).hasMatch())
        return pv::tr(QStringLiteral("Adresse e-mail invalide"));
    if (address == billingEmail().value_or(QString()).trimmed().toLower() || extraRecipients.contains(address))
        return pv::tr(QStringLiteral("Adresse déjà ajoutée"));
    extraRecipients << address;
    touch();
    return std::nullopt;
}

void DocumentFormController::removeRecipient(const QString &address)
{
    extraRecipients.removeAll(address);
    touch();
}

QStringList DocumentFormController::allRecipients() const
{
    QStringList all;
    const QString billing = billingEmail().value_or(QString()).trimmed().toLower();
    if (!billing.isEmpty())
        all << billing;
    for (const QString &r : extraRecipients)
        if (!all.contains(r))
            all << r;
    return all;
}

std::optional<QString> DocumentFormController::effectiveRecipientEmail() const
{
    if (showsRecipientTags()) {
        const QStringList all = allRecipients();
        return all.isEmpty() ? std::nullopt : std::optional(all.join(QStringLiteral(", ")));
    }
    QString typed = recipientEmail.text().trimmed();
    if (typed.isEmpty())
        typed = billingEmail().value_or(QString()).trimmed();
    return typed.isEmpty() ? std::nullopt : std::optional(typed);
}

void DocumentFormController::setLanguage(std::optional<qint64> id)
{
    languageId = id ? id : shopLanguageId();
    touch();
}

void DocumentFormController::setBankAccount(std::optional<qint64> id)
{
    bankAccountId = id;
    touch();
}

std::optional<qint64> DocumentFormController::shopLanguageId() const
{
    return delivery ? delivery->shopLanguageId() : std::nullopt;
}

std::optional<qint64> DocumentFormController::_defaultBankAccountId() const
{
    if (delivery)
        for (const DeliveryBankAccount &a : delivery->bankAccounts)
            if (a.isDefault)
                return a.id;
    for (const ShopBankAccount &a : refs.bankAccounts)
        if (a.isDefault)
            return a.id;
    return std::nullopt;
}

} // namespace pv::documents
