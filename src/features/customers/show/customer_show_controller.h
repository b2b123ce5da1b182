#pragma once

// The state of a customer's page: the customer and its detail loaded
// together, its language in the background, its payments at the first opening
// of their tab, and the deletion and Peppol lookup.

#include "data/models/parties/customer.h"
#include "data/models/parties/party_detail.h"
#include "data/models/reference/reference_records.h"
#include "data/models/transaction/transaction.h"
#include "features/common/party/page/contacts_nav.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QWidget;

namespace pv {
class Repositories;
}

namespace pv::customers {
using namespace pv::party;

// The detail shown when the server's could not be read: zero figures, no lists.
const PartyDetail &emptyPartyDetail();
// "scheme:identifier" from the customer's own Peppol fields, each else its
// Peppol block's; "" unless both parts are non-empty.
QString customerPeppolIdentity(const Customer &customer);

class CustomerShowController : public QObject
{
    Q_OBJECT
public:
    enum Tab { infoTab = 0, documentsTab = 1, transactionsTab = 2, statisticsTab = 3 };
    using Confirm = std::function<QCoro::Task<bool>(QWidget *context, QString title, QString message)>;

    CustomerShowController(QWidget *page, Repositories &repositories, qint64 customerId, ContactsNav nav = {});

    qint64 customerId() const { return _id; }
    const std::optional<Customer> &customer() const { return _customer; }
    const std::optional<PartyDetail> &detail() const { return _detail; }
    // The detail, or the empty one while there is none.
    const PartyDetail &shownDetail() const { return _detail ? *_detail : emptyPartyDetail(); }
    const std::optional<QList<Transaction>> &transactions() const { return _transactions; }
    const std::optional<QString> &error() const { return _error; }
    const std::optional<QString> &transactionsError() const { return _txError; }
    bool loading() const { return _loading; }
    bool verifying() const { return _verifying; }
    int tab() const { return _tab; }
    const std::optional<Language> &language() const { return _language; }
    const ContactsNav &nav() const { return _nav; }
    Repositories &repositories() const { return _repos; }

    QCoro::Task<void> load();
    QCoro::Task<void> loadTransactions();
    QCoro::Task<void> remove();
    QCoro::Task<void> verifyPeppol();
    // Selecting the payments tab loads them (once).
    void setTab(int tab);

    Confirm confirm;

signals:
    void changed();

private:
    QCoro::Task<void> loadLanguage(qint64 languageId);
    void toast(const QString &message, int type);

    QPointer<QWidget> _page;
    Repositories &_repos;
    qint64 _id;
    ContactsNav _nav;
    std::optional<Customer> _customer;
    std::optional<PartyDetail> _detail;
    std::optional<QList<Transaction>> _transactions;
    std::optional<QString> _error;
    std::optional<QString> _txError;
    bool _loading = true;
    bool _verifying = false;
    int _tab = infoTab;
    std::optional<Language> _language;
    quint64 _generation = 0;
};

} // namespace pv::customers
