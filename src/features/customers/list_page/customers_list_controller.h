#pragma once

// The state of the customers list page: the shared list state over the
// customers, the view (table or one of the two VAT listings) and the actions
// on rows (deletions, exports).

#include "data/models/parties/customer.h"
#include "features/common/party/list/list_page_state.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <memory>

namespace pv {
class Repositories;
}

namespace pv::customers {
using namespace pv::party;

using CustomersListState = ListPageState<Customer>;

class CustomersListController : public QObject
{
    Q_OBJECT
public:
    // Asks the user (danger look); true only for an explicit confirmation.
    using Confirm = std::function<QCoro::Task<bool>(QWidget *context, QString title, QString message)>;

    CustomersListController(QWidget *page, Repositories &repositories);
    ~CustomersListController() override;

    CustomersListState &list() { return *_list; }
    const CustomersListState &list() const { return *_list; }
    const QString &view() const { return _view; }
    Repositories &repositories() const { return _repos; }

    // The first load.
    void start();
    // A press on a view's button; a second press returns to the table.
    void setView(const QString &view);

    QCoro::Task<void> deleteOne(Customer customer);
    QCoro::Task<void> deleteSelected();
    // `rows` default to every filtered row; `fileName` to the exporter's name.
    QCoro::Task<void> exportRows(QString format, std::optional<QList<Customer>> rows = std::nullopt,
                                 std::optional<QString> fileName = std::nullopt);
    QCoro::Task<void> openFilters();
    QCoro::Task<void> importFile();

    Confirm confirm;

signals:
    void viewChanged();

private:
    QCoro::Task<QList<Customer>> fetch(QString search);

    QPointer<QWidget> _page;
    Repositories &_repos;
    std::unique_ptr<CustomersListState> _list;
    QString _view = QStringLiteral("all");
    QHash<qint64, QString> _vatReasonLabels;
};

// The danger confirmation of the design system.
QCoro::Task<bool> confirmDanger(QWidget *context, QString title, QString message);

} // namespace pv::customers
