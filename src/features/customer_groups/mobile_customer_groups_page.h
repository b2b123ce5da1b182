#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class QVBoxLayout;

namespace pv {
class CustomerGroupsRepository;
class PvMobileListPage;
class Timer;
}

namespace pv::customer_groups {

class MobileGroupsController;

// The phone list of groups: key figures, a status filter, cards that open
// the group sheet (long press deletes), "Charger plus" and the creation
// button. The search reloads 350 ms after the last keystroke.
class MobileCustomerGroupsPage : public QWidget
{
    Q_OBJECT
public:
    MobileCustomerGroupsPage(CustomerGroupsRepository &repo, const QString &initialSearch, bool openCreation,
                             QWidget *parent = nullptr);
    ~MobileCustomerGroupsPage() override;

    static constexpr int kSearchDebounceMs = 350;

    MobileGroupsController *controller() const { return _controller; }
    // Opens the sheet (none: a new group) and reloads when it saved.
    void openSheet(int index);
    void onSearchInput(const QString &text);

protected:
    void showEvent(QShowEvent *) override;

private:
    void refresh();
    QWidget *card(int index);

    CustomerGroupsRepository &_repo;
    MobileGroupsController *_controller;
    std::unique_ptr<Timer> _debounce;
    PvMobileListPage *_page = nullptr;
    QWidget *_fab = nullptr;
    QVBoxLayout *_content = nullptr;
    bool _openCreation;
    bool _started = false;
};

} // namespace pv::customer_groups
