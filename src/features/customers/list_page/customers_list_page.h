#pragma once

// The customers list: on desktops a table page with its toolbar, search,
// filter chips, pager and the two VAT listings; on phones the phone party list.

#include "features/common/party/page/contacts_nav.h"

#include <QPointer>
#include <QWidget>

class QStackedWidget;
class QVBoxLayout;

namespace pv {
class PvDataTable;
class Repositories;
}

namespace pv::party {
class FilterTagsStrip;
class MobilePartyList;
class MobilePartyListState;
class SearchFilterRow;
}

namespace pv::tags {
class TagsAwareState;
class TagFilterButton;
}

namespace pv::customers {
using namespace pv::party;

class CustomersListController;
class CustomerListingView;

class CustomersListPage : public QWidget
{
    Q_OBJECT
public:
    CustomersListPage(Repositories &repositories, ContactsNav nav, QWidget *parent = nullptr);
    ~CustomersListPage() override;

    CustomersListController *controller() const { return _controller; }
    bool phoneLayout() const { return _phone; }
    PvDataTable *table() const { return _table; }
    CustomerListingView *listingView() const;
    MobilePartyList *phoneList() const { return _phoneList; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void chooseLayout();
    QWidget *buildDesktop();
    QWidget *buildPhone();
    void rebuildHeader();
    void showView();
    void refresh();
    void go(const QString &path) const { _nav.go(path); }

    Repositories &_repos;
    ContactsNav _nav;
    CustomersListController *_controller;
    tags::TagsAwareState *_tagsState = nullptr;
    bool _tagsStarted = false;
    tags::TagFilterButton *_tagFilter = nullptr;
    QStackedWidget *_stack = nullptr;
    QWidget *_desktop = nullptr;
    QWidget *_phoneBox = nullptr;
    bool _phone = false;
    bool _started = false;

    QVBoxLayout *_headerSlot = nullptr;
    QStackedWidget *_views = nullptr;
    SearchFilterRow *_searchRow = nullptr;
    FilterTagsStrip *_chips = nullptr;
    QVBoxLayout *_errorSlot = nullptr;
    QWidget *_tableBox = nullptr;
    PvDataTable *_table = nullptr;
    QVBoxLayout *_pagerSlot = nullptr;
    QVBoxLayout *_listingSlot = nullptr;
    QPointer<CustomerListingView> _listing;
    QString _listingView;
    QString _errorShown;
    int _pagerKey[3] = {-1, -1, -1};
    QString _emptyMessage;
    int _selectedShown = 0;

    MobilePartyListState *_phoneState = nullptr;
    MobilePartyList *_phoneList = nullptr;
};

} // namespace pv::customers
