#pragma once

// Opening the party import wizard from a party list.

#include "data/models/parties/customer.h"
#include "data/models/parties/supplier.h"
#include "features/common/party/duplicate_party_guard.h"

#include <QList>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv {
class FilePicker;
class Repositories;
} // namespace pv

namespace pv::party {

struct PartyImportModalOptions
{
    // The parties the opening list has loaded.
    QList<Customer> customers;
    QList<Supplier> suppliers;
    // True when that list is filtered, searched or paged: the wizard then
    // loads the whole list of the kind before planning.
    bool listMayBeFiltered = true;
    // None: the desktop's open-file dialog.
    FilePicker *picker = nullptr;
};

// Opens the wizard in a large modal; true when at least one party was
// created or updated (the list then reloads).
QCoro::Task<bool> showPartyImportModal(QWidget *context, PartyKind kind, Repositories &repositories, PartyImportModalOptions options = {});

} // namespace pv::party
