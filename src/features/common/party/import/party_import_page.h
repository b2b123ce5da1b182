#pragma once

// Pages "/customers/import" and "/suppliers/import": the way into the import
// wizard until the party lists carry their own import button. They hold no
// list, so the wizard loads the whole list of the kind itself.

#include "features/common/party/duplicate_party_guard.h"

#include <QWidget>

namespace pv {
class FilePicker;
class PageRegistry;
class Repositories;
} // namespace pv

namespace pv::party {

class PartyImportPage : public QWidget
{
    Q_OBJECT
public:
    PartyImportPage(PartyKind kind, Repositories &repositories, FilePicker *picker = nullptr, QWidget *parent = nullptr);
    // Opens the wizard (once at a time).
    void openWizard();

signals:
    // The wizard closed; `changed` when it created or updated parties.
    void wizardClosed(bool changed);

private:
    PartyKind _kind;
    Repositories &_repositories;
    FilePicker *_picker;
    bool _open = false;
};

void registerPartyImportPages(PageRegistry &registry);

} // namespace pv::party
