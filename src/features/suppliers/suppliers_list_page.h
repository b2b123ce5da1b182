#pragma once

#include <QWidget>

class QBoxLayout;

namespace pv {
class PvDataTable;
class PvButton;
class PvPagination;
class SuppliersRepository;
}

namespace pv::suppliers {

class SuppliersListController;

// The desktop list of suppliers: status links, search, the table of the
// current page and its pager.
class SuppliersListPage : public QWidget
{
    Q_OBJECT
public:
    explicit SuppliersListPage(SuppliersRepository &repo, QWidget *parent = nullptr);
    SuppliersListController *controller() const { return _controller; }
    PvDataTable *table() const { return _table; }

protected:
    void showEvent(QShowEvent *) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    QWidget *emptyState();

    SuppliersListController *_controller;
    QBoxLayout *_tools = nullptr;
    QWidget *_localNote = nullptr;
    QWidget *_errorSlot = nullptr;
    QWidget *_tableCard = nullptr;
    PvDataTable *_table = nullptr;
    PvPagination *_pager = nullptr;
    QWidget *_pagerBox = nullptr;
    bool _started = false;
};

} // namespace pv::suppliers
