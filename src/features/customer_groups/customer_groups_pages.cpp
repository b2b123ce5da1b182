#include "features/customer_groups/customer_groups_pages.h"

#include "features/customer_groups/customer_group_form_page.h"
#include "features/customer_groups/customer_groups_page.h"
#include "features/customer_groups/mobile_customer_groups_page.h"
#include "theme/pv_breakpoint.h"

#include <QResizeEvent>
#include <QUrl>
#include <QVBoxLayout>

namespace pv::customer_groups {

QString CustomerGroupsPages::editLocation(const QString &token)
{
    return QStringLiteral("/customer-groups/") + QString::fromLatin1(QUrl::toPercentEncoding(token))
           + QStringLiteral("/edit");
}

QWidget *CustomerGroupsPages::list(CustomerGroupsRepository &repo, const std::optional<QString> &search)
{
    const QString initial = search.value_or(QString());
    return new GroupsLayoutSwitch([&repo, initial](bool phone) -> QWidget * {
        if (phone)
            return new MobileCustomerGroupsPage(repo, initial, false);
        return new CustomerGroupsPage(repo, initial);
    });
}

QWidget *CustomerGroupsPages::create(CustomerGroupsRepository &repo)
{
    return new GroupsLayoutSwitch([&repo](bool phone) -> QWidget * {
        if (phone)
            return new MobileCustomerGroupsPage(repo, QString(), true);
        return new CustomerGroupFormPage(repo, QString());
    });
}

QWidget *CustomerGroupsPages::edit(CustomerGroupsRepository &repo, const QString &token)
{
    // The same form on every layout; each token builds a fresh page.
    auto *page = new CustomerGroupFormPage(repo, token);
    page->setObjectName(QStringLiteral("group-") + token);
    return page;
}

GroupsLayoutSwitch::GroupsLayoutSwitch(Builder builder, QWidget *parent)
    : QWidget(parent)
    , _builder(std::move(builder))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    build(PvBreakpoint::of(this) == PvBreakpoint::mobile);
}

void GroupsLayoutSwitch::build(bool phone)
{
    _phone = phone;
    if (_current) {
        layout()->removeWidget(_current);
        _current->deleteLater();
    }
    _current = _builder(phone);
    layout()->addWidget(_current);
}

void GroupsLayoutSwitch::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool phone = PvBreakpoint::forWidth(window()->width()) == PvBreakpoint::mobile;
    if (phone != _phone)
        build(phone);
}

} // namespace pv::customer_groups
