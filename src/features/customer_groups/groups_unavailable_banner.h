#pragma once

#include <QWidget>

namespace pv::customer_groups {

// Shown on the group screens when the server offers no group routes to the
// application: groups are then managed in the web application, which the
// button opens at its customer-groups page.
class CustomerGroupsUnavailableBanner : public QWidget
{
    Q_OBJECT
public:
    explicit CustomerGroupsUnavailableBanner(QWidget *parent = nullptr);
    // The web application's customer-groups page.
    static QString webPage();
};

} // namespace pv::customer_groups
