#include "features/suppliers/supplier_show_controller.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/links/url_launcher.h"
#include "core/session/app_session.h"
#include "data/models/api_ack.h"
#include "data/repositories/products_repository.h"
#include "data/repositories/reference_repository.h"
#include "data/repositories/repositories.h"
#include "data/repositories/suppliers_repository.h"
#include "data/repositories/transactions_repository.h"
#include "ui/views/ops/ops_shared.h"

#include <QSet>
#include <QUrl>
#include <QWidget>

namespace pv::suppliers {

namespace {

const PartyDetail &emptyPartyDetail()
{
    static const PartyDetail empty;
    return empty;
}

QCoro::Task<PartyDetail> detailOrEmpty(QCoro::Task<PartyDetail> pending)
{
    try {
        co_return co_await std::move(pending);
    } catch (...) {
        // The page shows the supplier without its figures.
        co_return PartyDetail();
    }
}

// The page's text of a failed supplier load; none for a 401.
std::optional<QString> supplierFailureText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        if (e.statusCode() == 401)
            return std::nullopt;
        if (e.statusCode() == 404)
            return pv::tr("Ce fournisseur n'existe plus.");
        return e.message();
    } catch (...) {
        return pv::tr("Connexion impossible. Vérifiez votre réseau.");
    }
}

QString transactionsFailureText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        return e.message();
    } catch (...) {
        return pv::tr("Connexion impossible.");
    }
}

TransactionsRepository::ListArgs supplierPayments(qint64 id)
{
    TransactionsRepository::ListArgs args;
    args.perPage = SupplierShowController::kTransactionsPerPage;
    args.extra = Json{{"supplier_id", id}};
    return args;
}

} // namespace

SupplierShowController::SupplierShowController(Repositories &repos, QWidget *context, qint64 supplierId)
    : QObject(context)
    , _repos(repos)
    , _context(context)
    , _id(supplierId)
{
}

const PartyDetail &SupplierShowController::detail() const
{
    return _detail ? *_detail : emptyPartyDetail();
}

QCoro::Task<void> SupplierShowController::load()
{
    QPointer<SupplierShowController> self(this);
    _loading = true;
    _error.reset();
    emit changed();
    // Both requests run at once.
    auto supplierTask = _repos.suppliers->show(_id);
    auto detailTask = detailOrEmpty(_repos.suppliers->detail(_id));
    std::optional<Supplier> found;
    std::exception_ptr failure;
    try {
        found = co_await std::move(supplierTask);
    } catch (...) {
        failure = std::current_exception();
    }
    PartyDetail detail = co_await std::move(detailTask);
    if (!self)
        co_return;
    if (failure) {
        const std::optional<QString> text = supplierFailureText(failure);
        if (!text) {
            opsReportError(_context, failure);
            co_return;
        }
        _error = text;
        _loading = false;
        emit changed();
        co_return;
    }
    _supplier = std::move(found);
    _detail = std::move(detail);
    _loading = false;
    emit changed();
    if (_supplier->defaultPaymentTypeId)
        detach(lookUpPaymentType(*_supplier->defaultPaymentTypeId), QStringLiteral("supplier payment type"));
    if (_supplier->defaultPurchaseCategoryId)
        detach(lookUpPurchaseCategory(*_supplier->defaultPurchaseCategoryId),
               QStringLiteral("supplier purchase category"));
}

QCoro::Task<void> SupplierShowController::lookUpPaymentType(qint64 id)
{
    QPointer<SupplierShowController> self(this);
    try {
        auto pending = _repos.reference->paymentTypes();
        const QList<PaymentType> types = co_await std::move(pending);
        if (!self)
            co_return;
        for (const PaymentType &type : types) {
            if (type.id == id) {
                _paymentType = type;
                emit changed();
                break;
            }
        }
    } catch (...) {
        // The information tab keeps showing the id.
    }
}

QCoro::Task<void> SupplierShowController::lookUpPurchaseCategory(qint64 id)
{
    QPointer<SupplierShowController> self(this);
    try {
        auto pending = _repos.products->purchaseCategoriesDropdown();
        const QList<PurchaseCategory> categories = co_await std::move(pending);
        if (!self)
            co_return;
        for (const PurchaseCategory &category : categories) {
            if (category.id == id) {
                _purchaseCategory = category;
                emit changed();
                break;
            }
        }
    } catch (...) {
        // The information tab keeps showing the id.
    }
}

QCoro::Task<void> SupplierShowController::loadTransactions()
{
    if (_transactions || !_detail)
        co_return;
    QPointer<SupplierShowController> self(this);
    _txError.reset();
    emit changed();
    try {
        auto pending = _repos.transactions->list(supplierPayments(_id));
        const Paginated<Transaction> answer = co_await std::move(pending);
        if (!self)
            co_return;
        QSet<qint64> ids;
        QSet<QString> numbers;
        for (const PartyDocument &document : _detail->documents) {
            ids.insert(document.id);
            numbers.insert(document.documentNumber);
        }
        QList<Transaction> kept;
        for (const Transaction &tx : answer.items) {
            if ((tx.documentId && ids.contains(*tx.documentId))
                || (tx.documentNumber && numbers.contains(*tx.documentNumber)))
                kept.append(tx);
        }
        _transactions = std::move(kept);
        emit changed();
    } catch (...) {
        if (!self)
            co_return;
        _txError = transactionsFailureText(std::current_exception());
        emit changed();
    }
}

void SupplierShowController::setTab(int tab)
{
    _tab = tab;
    emit changed();
    if (tab == 2)
        detach(loadTransactions(), QStringLiteral("supplier transactions"));
}

QString SupplierShowController::paymentTypeText() const
{
    if (_paymentType)
        return _paymentType->name;
    if (_supplier && _supplier->defaultPaymentTypeId)
        return QStringLiteral("#%1").arg(*_supplier->defaultPaymentTypeId);
    return pv::tr("(Non défini)");
}

QString SupplierShowController::purchaseCategoryText() const
{
    if (_purchaseCategory)
        return _purchaseCategory->name;
    if (_supplier && _supplier->defaultPurchaseCategoryId)
        return QStringLiteral("#%1").arg(*_supplier->defaultPurchaseCategoryId);
    return pv::tr("(Non défini)");
}

} // namespace pv::suppliers

namespace pv::suppliers {

QString SupplierShowController::websiteAddress(const QString &website)
{
    const QString trimmed = website.trimmed();
    return trimmed.startsWith(QLatin1String("http")) ? trimmed : QStringLiteral("https://") + trimmed;
}

PvMenuEntries SupplierShowController::menuEntries(std::function<void()> onDelete) const
{
    PvMenuEntries entries;
    const QString website = _supplier ? _supplier->website.value_or(QString()).trimmed() : QString();
    const QString email = _supplier ? _supplier->email.value_or(QString()).trimmed() : QString();
    if (!website.isEmpty()) {
        PvMenuItem item;
        item.label = PV_TR_NOOP(QStringLiteral("Site web"));
        // The launcher opens only http and https addresses; anything else stays closed.
        item.onTap = [website] { detach(UrlLauncher::open(QUrl(websiteAddress(website))), QStringLiteral("supplier website")); };
        entries.push_back(item);
    }
    if (!email.isEmpty()) {
        PvMenuItem item;
        item.label = PV_TR_NOOP(QStringLiteral("Envoyer un e-mail"));
        item.onTap = [email] {
            QUrl mail;
            mail.setScheme(QStringLiteral("mailto"));
            mail.setPath(email);
            detach(UrlLauncher::open(mail), QStringLiteral("supplier e-mail"));
        };
        entries.push_back(item);
    }
    entries.push_back(PvMenuDivider{});
    PvMenuItem remove;
    remove.label = PV_TR_NOOP(QStringLiteral("Supprimer"));
    remove.danger = true;
    remove.onTap = std::move(onDelete);
    entries.push_back(remove);
    return entries;
}

QCoro::Task<bool> SupplierShowController::remove(std::function<QCoro::Task<bool>()> confirm)
{
    QPointer<SupplierShowController> self(this);
    bool yes = true;
    if (confirm) {
        auto asking = confirm();
        yes = co_await std::move(asking);
    }
    if (!yes || !self)
        co_return false;
    bool expired = false;
    try {
        auto request = _repos.suppliers->remove(_id);
        const ApiAck ack = co_await std::move(request);
        if (!self)
            co_return false;
        if (!ack.success) {
            emit toast(ack.message.isEmpty() ? pv::tr(QStringLiteral("Suppression impossible.")) : ack.message, false);
            co_return false;
        }
        emit toast(pv::tr(QStringLiteral("Fournisseur supprimé avec succès.")), true);
        co_return true;
    } catch (const ApiException &error) {
        if (!self)
            co_return false;
        if (error.statusCode() == 401)
            expired = true;
        else
            emit toast(error.message(), false);
    } catch (...) {
        if (self)
            emit toast(pv::tr(QStringLiteral("Connexion impossible. Vérifiez votre réseau.")), false);
    }
    if (expired && self) {
        if (AppSession *session = AppSession::of(_context.data())) {
            auto ending = session->expire();
            co_await std::move(ending);
        }
    }
    co_return false;
}

} // namespace pv::suppliers
