#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace pv {
class CustomerGroupsRepository;
class PvSearchBar;
}

namespace pv::customer_groups {

class CustomerGroupFormController;

// The members of a group on its edit page: filter, removal with one click,
// and the member search to attach more. Every change is written at once.
class GroupMembersCard : public QWidget
{
    Q_OBJECT
public:
    GroupMembersCard(CustomerGroupFormController *controller, CustomerGroupsRepository &repo,
                     QWidget *parent = nullptr);

    // The member rows shown now (by customer id), for tests.
    QList<qint64> shownIds() const { return _shownIds; }
    PvSearchBar *filterBar() const { return _filter; }
    QWidget *removeButtonOf(qint64 id) const;
    void openMemberSearch();

private:
    void refresh();
    QWidget *memberRow(int index);

    CustomerGroupFormController *_controller;
    CustomerGroupsRepository &_repo;
    QLabel *_count = nullptr;
    PvSearchBar *_filter = nullptr;
    QVBoxLayout *_body = nullptr;
    QList<qint64> _shownIds;
    QList<QWidget *> _removeButtons;
};

} // namespace pv::customer_groups
