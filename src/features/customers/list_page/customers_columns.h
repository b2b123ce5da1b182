#pragma once

// The columns of the customers table and the menus of its rows.

#include "data/models/parties/customer.h"
#include "ui/components/popover.h"
#include "ui/views/table/pv_column.h"

#include <QMetaType>
#include <functional>

class QWidget;

namespace pv {
class CustomersRepository;
class TagsRepository;
}

namespace pv::customers {

// What the row menus lead to.
struct CustomerRowHandlers
{
    std::function<void(const Customer &)> open;
    std::function<void(const Customer &)> edit;
    std::function<void(const Customer &)> createInvoice;
    std::function<void(const Customer &)> exportCsv;
    std::function<void(const Customer &)> remove;
};

// The table's columns in their default order; `customers` runs the name
// cell's verification of companies.
// With `tags`, a "tags" column shows the chips the repository knows.
QList<PvColumn> customerColumns(CustomersRepository *customers, TagsRepository *tags = nullptr);
// The right-click menu of a row; copy entries only for non-empty values.
PvMenuEntries customerRowMenu(QWidget *context, const Customer &customer, const CustomerRowHandlers &handlers);
// The trailing buttons of a row: view, edit, delete and the "more" menu.
QList<QWidget *> customerRowActions(const Customer &customer, const CustomerRowHandlers &handlers);

} // namespace pv::customers

Q_DECLARE_METATYPE(pv::Customer)
