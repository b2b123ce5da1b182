#pragma once

// What the customers list decides on its rows: which stay visible for a
// search and the filters, their order, the filter sections and the texts that
// follow the view.

#include "data/models/parties/customer.h"
#include "features/common/party/list/filter_values.h"
#include "ui/views/table/pv_column.h"

#include <QList>
#include <QString>

namespace pv::customers {
using namespace pv::party;

// The views of the list page.
inline const QString kCustomersViewAll = QStringLiteral("all");
inline const QString kCustomersViewVat = QStringLiteral("vat");
inline const QString kCustomersViewIntracom = QStringLiteral("intracom");

// Its own Peppol identifier, else its Peppol block's, else the enabled flag.
bool customerHasPeppol(const Customer &customer);
// Whether a loaded row stays visible; `query` is trimmed and lower-cased.
bool customerMatches(const Customer &customer, const QString &query, const FilterValues &filters);
// Negative, zero or positive for the sort's key (0 for a key it does not know).
int compareCustomers(const Customer &a, const Customer &b, const PvSort &sort);

// "sort" holding "company_asc".
FilterValues customerDefaultFilters();
// The seven fixed sections, the country one without options.
QList<FilterSection> customerFixedSections();
// The fixed sections with one country option per country of `rows` (by name).
QList<FilterSection> customerSectionsWithCountries(const QList<Customer> &rows);
// Whether a fixed section other than "sort" has an active value.
bool customerFixedFilterActive(const FilterValues &filters);

// The view after a press on `asked`: a second press returns to "all".
QString nextCustomersView(const QString &current, const QString &asked);
// French source text of the header card's subtitle.
QString customersListSubtitle(const QString &view);
// French source text of the empty table's message.
QString customersEmptyMessage(const QString &search, const FilterValues &filters, const QString &view);
// "client_" + the code (else the id) + ".csv".
QString customerRowCsvName(const Customer &customer);
// "Exporter la sélection" followed by " (n)" when rows are selected.
QString exportSelectionLabel(int selected);
// The text of the warning after a partly failed bulk deletion: "2/3 clients supprimés.".
QString partialDeletionText(int deleted, int selected);

} // namespace pv::customers
