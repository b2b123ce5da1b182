#include "features/common/party/import/party_import_page.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/repositories.h"
#include "features/common/party/import/party_import_modal.h"
#include "features/common/party/import/party_import_style.h"
#include "theme/pv_space.h"
#include "ui/components/button.h"
#include "ui/components/empty_state.h"
#include "ui/navigation/page_registry.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace pv::party {

namespace party_import_page {

QCoro::Task<void> openOn(QPointer<PartyImportPage> page, PartyKind kind, Repositories *repositories, FilePicker *picker)
{
    PartyImportModalOptions options;
    options.listMayBeFiltered = true; // no list here: the wizard loads it whole
    options.picker = picker;
    const bool changed = co_await showPartyImportModal(page, kind, *repositories, std::move(options));
    if (page)
        emit page->wizardClosed(changed);
}

} // namespace party_import_page

PartyImportPage::PartyImportPage(PartyKind kind, Repositories &repositories, FilePicker *picker, QWidget *parent)
    : QWidget(parent)
    , _kind(kind)
    , _repositories(repositories)
    , _picker(picker)
{
    setObjectName(QStringLiteral("pv-party-import-page"));
    connect(this, &PartyImportPage::wizardClosed, this, [this] { _open = false; });
    const bool customers = kind == PartyKind::customer;
    PvButtonOptions primary;
    primary.color = importAccent(kind);
    primary.icon = importIcon("upload");
    auto *button = new PvButton(customers ? PV_TR_NOOP(QStringLiteral("Importer des clients")) : PV_TR_NOOP(QStringLiteral("Importer des fournisseurs")),
                                [this] { openWizard(); }, primary);
    button->setObjectName(QStringLiteral("pv-party-import-open"));
    PvEmptyStateOptions options;
    options.message = customers ? PV_TR_NOOP(QStringLiteral("Créez ou complétez vos clients à partir d'un fichier Excel ou CSV."))
                                : PV_TR_NOOP(QStringLiteral("Créez ou complétez vos fournisseurs à partir d'un fichier Excel ou CSV."));
    options.action = button;
    options.iconColor = importAccent(kind);
    options.autoIllustration = false;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(PvSpace::s6, PvSpace::s6, PvSpace::s6, PvSpace::s6);
    layout->addStretch(1);
    layout->addWidget(new PvEmptyState(importIcon("file-import"),
                                       customers ? PV_TR_NOOP(QStringLiteral("Importer des clients")) : PV_TR_NOOP(QStringLiteral("Importer des fournisseurs")),
                                       options));
    layout->addStretch(2);
}

void PartyImportPage::openWizard()
{
    if (_open)
        return;
    _open = true;
    detach(party_import_page::openOn(this, _kind, &_repositories, _picker), QStringLiteral("party import wizard"));
}

void registerPartyImportPages(PageRegistry &registry)
{
    for (const PartyKind kind : {PartyKind::customer, PartyKind::supplier}) {
        const QString path = kind == PartyKind::customer ? QStringLiteral("/customers/import") : QStringLiteral("/suppliers/import");
        registry.addPage(path, [kind](const PageRequest &) -> QWidget * {
            Repositories *repositories = Repositories::of(nullptr);
            if (!repositories)
                return new QLabel;
            return new PartyImportPage(kind, *repositories);
        });
    }
}

} // namespace pv::party
