#include "features/customers/show/customer_show_controller.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/session/app_session.h"
#include "data/repositories/customers_repository.h"
#include "data/repositories/reference_repository.h"
#include "data/repositories/repositories.h"
#include "data/repositories/transactions_repository.h"
#include "features/customers/list_page/customers_list_controller.h"
#include "ui/components/toast.h"

#include <QSet>

namespace pv::customers {

namespace customer_show_controller {

QString trimmedOr(const std::optional<QString> &first, const std::optional<QString> &second)
{
    const QString a = first.value_or(QString()).trimmed();
    return a.isEmpty() ? second.value_or(QString()).trimmed() : a;
}

} // namespace customer_show_controller

using namespace customer_show_controller;

const PartyDetail &emptyPartyDetail()
{
    static const PartyDetail empty;
    return empty;
}

QString customerPeppolIdentity(const Customer &customer)
{
    const QString scheme = trimmedOr(customer.peppolScheme, customer.peppol.scheme);
    const QString identifier = trimmedOr(customer.peppolIdentifier, customer.peppol.identifier);
    if (scheme.isEmpty() || identifier.isEmpty())
        return {};
    return scheme + QLatin1Char(':') + identifier;
}

CustomerShowController::CustomerShowController(QWidget *page, Repositories &repositories, qint64 customerId, ContactsNav nav)
    : QObject(page)
    , confirm(confirmDanger)
    , _page(page)
    , _repos(repositories)
    , _id(customerId)
    , _nav(std::move(nav))
{
}

void CustomerShowController::toast(const QString &message, int type)
{
    if (_page)
        PvToast::show(_page, message, {.type = PvToastType(type)});
}

QCoro::Task<void> CustomerShowController::load()
{
    QPointer<CustomerShowController> alive(this);
    const quint64 generation = ++_generation;
    _loading = true;
    _error.reset();
    emit changed();
    // Both requests start now and run side by side.
    auto customerTask = _repos.customers->show(_id);
    auto detailTask = _repos.customers->detail(_id);
    PartyDetail detail;
    try {
        detail = co_await std::move(detailTask);
    } catch (...) {
        detail = emptyPartyDetail();
    }
    std::optional<Customer> customer;
    int status = 0;
    bool api = false;
    QString message;
    try {
        customer = co_await std::move(customerTask);
    } catch (const ApiException &e) {
        api = true;
        status = e.statusCode();
        message = e.message();
    } catch (...) {
    }
    if (!alive || !_page || generation != _generation)
        co_return;
    if (!customer) {
        if (api && status == 401) {
            if (AppSession *session = AppSession::of(_page)) {
                QPointer<AppSession> guard(session);
                co_await session->expire();
                // A session that survived the check leaves the user here:
                // the failure shows instead of an endless skeleton.
                if (!alive || !guard || guard->state() != SessionState::signedIn)
                    co_return;
            }
        }
        if (!alive || generation != _generation)
            co_return;
        if (api && status == 404)
            _error = pv::tr(QStringLiteral("Ce client n'existe plus."));
        else if (api)
            _error = message;
        else
            _error = pv::tr(QStringLiteral("Connexion impossible. Vérifiez votre réseau."));
        _loading = false;
        emit changed();
        co_return;
    }
    _customer = std::move(customer);
    _detail = std::move(detail);
    _loading = false;
    emit changed();
    if (_customer->languageId)
        detach(loadLanguage(*_customer->languageId), QStringLiteral("customer language"));
}

QCoro::Task<void> CustomerShowController::loadLanguage(qint64 languageId)
{
    QPointer<CustomerShowController> alive(this);
    QList<Language> languages;
    try {
        languages = co_await _repos.reference->languages();
    } catch (...) {
        co_return; // the language stays unknown
    }
    if (!alive || !_page)
        co_return;
    for (const Language &language : languages) {
        if (language.id == languageId) {
            _language = language;
            emit changed();
            break;
        }
    }
}

QCoro::Task<void> CustomerShowController::loadTransactions()
{
    if (_transactions || !_detail)
        co_return;
    QPointer<CustomerShowController> alive(this);
    _txError.reset();
    emit changed();
    TransactionsRepository::ListArgs args;
    args.perPage = 500;
    args.extra = Json{{"customer_id", _id}};
    std::optional<QList<Transaction>> rows;
    try {
        rows = (co_await _repos.transactions->list(args)).items;
    } catch (const ApiException &e) {
        if (alive)
            _txError = e.message();
    } catch (...) {
        if (alive)
            _txError = pv::tr(QStringLiteral("Connexion impossible."));
    }
    if (!alive || !_page)
        co_return;
    if (!rows) {
        emit changed();
        co_return;
    }
    QSet<qint64> ids;
    QSet<QString> numbers;
    for (const PartyDocument &doc : shownDetail().documents) {
        ids.insert(doc.id);
        numbers.insert(doc.documentNumber);
    }
    QList<Transaction> kept;
    for (const Transaction &tx : *rows) {
        if (tx.documentId && ids.contains(*tx.documentId))
            kept.append(tx);
        else if (tx.documentNumber && numbers.contains(*tx.documentNumber))
            kept.append(tx);
    }
    _transactions = kept;
    emit changed();
}

void CustomerShowController::setTab(int tab)
{
    _tab = tab;
    emit changed();
    if (tab == transactionsTab)
        detach(loadTransactions(), QStringLiteral("customer transactions"));
}

QCoro::Task<void> CustomerShowController::remove()
{
    QPointer<CustomerShowController> alive(this);
    const bool yes = co_await confirm(_page, QStringLiteral("Confirmation de suppression"),
                                      QStringLiteral("Êtes-vous sûr de vouloir supprimer ce client ? Cette action est irréversible."));
    if (!yes || !alive || !_page)
        co_return;
    std::optional<int> status;
    QString message;
    try {
        co_await _repos.customers->remove(_id);
    } catch (const ApiException &e) {
        status = e.statusCode();
        message = e.message();
    }
    if (!alive || !_page)
        co_return;
    if (status == 401) {
        if (AppSession *session = AppSession::of(_page))
            co_await session->expire();
        co_return;
    }
    if (status) {
        toast(message, int(PvToastType::error));
        co_return;
    }
    toast(pv::tr(QStringLiteral("Client supprimé avec succès.")), int(PvToastType::success));
    _nav.go(QStringLiteral("/customers"));
}

QCoro::Task<void> CustomerShowController::verifyPeppol()
{
    if (_verifying)
        co_return;
    QPointer<CustomerShowController> alive(this);
    _verifying = true;
    emit changed();
    try {
        Customer updated = co_await _repos.customers->verifyPeppol(_id);
        if (alive && _page) {
            _customer = updated;
            const QString identity = customerPeppolIdentity(updated);
            if (identity.isEmpty())
                toast(pv::tr(QStringLiteral("Aucun identifiant Peppol trouvé pour ce client.")), int(PvToastType::warning));
            else
                toast(pv::tr(QStringLiteral("Identifiant Peppol : {id}"), {{QStringLiteral("id"), identity}}),
                      int(PvToastType::success));
        }
    } catch (const ApiException &e) {
        if (alive && _page)
            toast(e.message(), int(PvToastType::error));
    } catch (...) {
    }
    if (!alive || !_page)
        co_return;
    _verifying = false;
    emit changed();
}

} // namespace pv::customers
