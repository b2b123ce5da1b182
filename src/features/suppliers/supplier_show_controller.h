#pragma once

#include "data/models/parties/party_detail.h"
#include "data/models/parties/supplier.h"
#include "data/models/products/product_options.h"
#include "data/models/transaction/payment_type.h"
#include "data/models/transaction/transaction.h"
#include "ui/components/popover.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv {
class Repositories;
}

namespace pv::suppliers {

// The state of a supplier's page: the record and its detail load together,
// the names of its default payment type and purchase category follow, and
// its payments load at the first opening of the transactions tab.
class SupplierShowController : public QObject
{
    Q_OBJECT
public:
    SupplierShowController(Repositories &repos, QWidget *context, qint64 supplierId);

    static constexpr qint64 kTransactionsPerPage = 500;

    // Never lets a failure escape.
    QCoro::Task<void> load();
    QCoro::Task<void> loadTransactions();
    // Selects a tab; the transactions tab (2) loads its rows.
    void setTab(int tab);

    qint64 supplierId() const { return _id; }
    const std::optional<Supplier> &supplier() const { return _supplier; }
    // The detail, or the empty detail while there is none.
    const PartyDetail &detail() const;
    bool hasDetail() const { return _detail.has_value(); }
    const std::optional<QList<Transaction>> &transactions() const { return _transactions; }
    const std::optional<QString> &error() const { return _error; }
    const std::optional<QString> &transactionsError() const { return _txError; }
    bool loading() const { return _loading; }
    bool transactionsLoading() const { return !_transactions && !_txError; }
    int tab() const { return _tab; }
    // "Mode de paiement" and "Catégorie d'achat" as the information tab shows them.
    QString paymentTypeText() const;
    QString purchaseCategoryText() const;

    // The website as opened: "https://" is put before one that does not start with "http".
    static QString websiteAddress(const QString &website);
    // The entries behind the header's three dots: "Site web" and "Envoyer un
    // e-mail" when the supplier has them, a divider, "Supprimer".
    PvMenuEntries menuEntries(std::function<void()> onDelete) const;
    // Asks `confirm`, then deletes the supplier; true once it is gone (the page
    // then leaves for "/suppliers"). A refusal is reported, never taken for a deletion.
    QCoro::Task<bool> remove(std::function<QCoro::Task<bool>()> confirm);

signals:
    void changed();
    // A message for the user; `message` is already translated.
    void toast(const QString &message, bool success);

private:
    QCoro::Task<void> lookUpPaymentType(qint64 id);
    QCoro::Task<void> lookUpPurchaseCategory(qint64 id);

    Repositories &_repos;
    QPointer<QWidget> _context;
    qint64 _id;
    std::optional<Supplier> _supplier;
    std::optional<PartyDetail> _detail;
    std::optional<QList<Transaction>> _transactions;
    std::optional<QString> _error;
    std::optional<QString> _txError;
    bool _loading = true;
    int _tab = 0;
    std::optional<PaymentType> _paymentType;
    std::optional<PurchaseCategory> _purchaseCategory;
};

} // namespace pv::suppliers
