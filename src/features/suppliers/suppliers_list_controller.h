#pragma once

#include "features/suppliers/supplier_list_rules.h"

#include <QObject>
#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv {
class SuppliersRepository;
}

namespace pv::suppliers {

// The suppliers list state: every supplier of the search in one answer, then
// the status view, filters, order and page on the device. Only the latest
// load applies.
class SuppliersListController : public QObject
{
    Q_OBJECT
public:
    SuppliersListController(SuppliersRepository &repo, QWidget *context);

    static constexpr int kPageSize = 25;

    QCoro::Task<void> load();
    void setSearch(const QString &text);
    void setView(const QString &view);
    void setFilters(SupplierFilters filters);
    void setPage(int page);

    const QString &view() const { return _view; }
    const QString &search() const { return _search; }
    const SupplierFilters &filters() const { return _filters; }
    int page() const { return _page; }
    bool loading() const { return _loading; }
    bool localAnswer() const { return _local; }
    const std::optional<QString> &error() const { return _error; }
    const QList<Supplier> &rows() const { return _rows; }
    // The matching rows, in order, and the rows of the current page.
    QList<Supplier> visible() const;
    QList<Supplier> pageRows() const;

signals:
    void changed();

private:
    SuppliersRepository &_repo;
    QPointer<QWidget> _context;
    QList<Supplier> _rows;
    QString _view = QStringLiteral("all");
    QString _search;
    SupplierFilters _filters = SupplierListRules::defaultFilters();
    int _page = 1;
    bool _loading = true;
    bool _local = false;
    std::optional<QString> _error;
    quint64 _requests = 0;
};

} // namespace pv::suppliers
