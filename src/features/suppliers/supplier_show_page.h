#pragma once

#include <QWidget>

class QStackedLayout;
class QVBoxLayout;

namespace pv {
class Repositories;
}

namespace pv::suppliers {

class SupplierShowController;

// A supplier's page: header, then the tabs "Informations", "Documents",
// "Transactions" and "Statistiques"; a skeleton while loading and an error
// state with a retry when the supplier cannot be read.
class SupplierShowPage : public QWidget
{
    Q_OBJECT
public:
    SupplierShowPage(Repositories &repos, qint64 supplierId, QWidget *parent = nullptr);
    SupplierShowController *controller() const { return _controller; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    QWidget *buildPage();
    QWidget *infoTab();
    QWidget *documentsTab();
    QWidget *transactionsTab();
    QWidget *statisticsTab();

    SupplierShowController *_controller;
    QVBoxLayout *_root = nullptr;
    QWidget *_current = nullptr;
    bool _narrow = false;
};

} // namespace pv::suppliers
