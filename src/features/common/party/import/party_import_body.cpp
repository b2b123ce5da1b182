#include "features/common/party/import/party_import_body.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/common/party/party_export.h"
#include "platform/files/file_picker.h"
#include "ui/components/button.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/components/toast.h"
#include "ui/files/save_files.h"

#include <QVBoxLayout>

namespace pv::party {

namespace party_import_body {

// Saves the report; only a failure is told ("Export impossible.").
QCoro::Task<void> saveReport(QPointer<PartyImportBody> body, QString text, QString fileName)
{
    bool failed = false;
    try {
        co_await saveTextFile(text, fileName, QStringLiteral("text/csv"));
    } catch (const std::exception &) {
        failed = true;
    }
    if (failed && body) {
        PvToastOptions error;
        error.type = PvToastType::error;
        PvToast::show(body, pv::tr(QStringLiteral("Export impossible.")), error);
    }
}

} // namespace party_import_body

PartyImportBody::PartyImportBody(PartyKind kind, Repositories &repositories, QList<Customer> customers, QList<Supplier> suppliers,
                                 bool listMayBeFiltered, FilePicker &picker, QWidget *parent)
    : QWidget(parent)
    , _kind(kind)
    , _picker(picker)
    , _run(new PartyImportRun(kind, repositories, std::move(customers), std::move(suppliers), this))
{
    setObjectName(QStringLiteral("pv-party-import"));
    _run->setListMayBeFiltered(listMayBeFiltered);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(_run, &PartyImportRun::changed, this, &PartyImportBody::onChanged);
    showStep();
}

void PartyImportBody::onChanged()
{
    if (_run->step() != _shown || !_view)
        showStep();
    else
        _view->refresh();
}

void PartyImportBody::showStep()
{
    _shown = _run->step();
    if (_view)
        _view->deleteLater();
    switch (_shown) {
    case PartyImportRun::Step::select: _view = buildSelectStep(*this); break;
    case PartyImportRun::Step::preview: _view = buildPreviewStep(*this); break;
    case PartyImportRun::Step::running: _view = buildRunningStep(*this); break;
    case PartyImportRun::Step::done: _view = buildDoneStep(*this); break;
    }
    layout()->addWidget(_view);
    _view->refresh();
    lockClosing(_shown == PartyImportRun::Step::running);
    updateGeometry();
    emit stepShown(_shown);
}

// The backdrop, Escape, the back action and the close button cannot close
// the wizard while rows are being written.
void PartyImportBody::lockClosing(bool locked)
{
    if (PvOverlayEntry *entry = PvOverlayEntry::of(this))
        entry->setDismissible(!locked);
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *panel = qobject_cast<PvModalPanel *>(w)) {
            if (QWidget *button = panel->closeButton())
                button->setVisible(!locked);
            break;
        }
        // On a phone the wizard is a sheet, whose only icon button outside
        // the wizard is its close button.
        if (auto *sheet = qobject_cast<PvBottomSheet *>(w)) {
            for (PvIconButton *button : sheet->findChildren<PvIconButton *>())
                if (!isAncestorOf(button))
                    button->setVisible(!locked);
            break;
        }
    }
}

void PartyImportBody::pick() { detach(_run->pick(_picker), QStringLiteral("party import pick")); }

void PartyImportBody::analyze() { detach(_run->analyze(), QStringLiteral("party import analysis")); }

void PartyImportBody::startRun() { detach(_run->run(), QStringLiteral("party import run")); }

void PartyImportBody::downloadReport()
{
    if (_run->report().empty())
        return;
    detach(party_import_body::saveReport(this, _run->reportCsv(), _run->reportFileName()), QStringLiteral("party import report"));
}

void PartyImportBody::downloadTemplate(const QString &format)
{
    detach(downloadPartyTemplate(this, _kind, format), QStringLiteral("party import template"));
}

bool PartyImportBody::close()
{
    if (!_run->canClose())
        return false;
    PvOverlayEntry::popFrom(this, QVariant(_run->changedParties()));
    return true;
}

} // namespace pv::party
