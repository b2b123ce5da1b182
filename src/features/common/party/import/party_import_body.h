#pragma once

// The party import wizard's content: the current step's view over the
// wizard's state (PartyImportRun), rebuilt when the step changes and updated
// in place otherwise. While the import runs, the modal cannot be closed.

#include "features/common/party/import/party_import_run.h"

#include <QPointer>
#include <QWidget>

namespace pv {
class FilePicker;
} // namespace pv

namespace pv::party {

// One step's view; refresh() follows the wizard's state.
class ImportStepView : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void refresh() {}
};

class PartyImportBody : public QWidget
{
    Q_OBJECT
public:
    PartyImportBody(PartyKind kind, Repositories &repositories, QList<Customer> customers, QList<Supplier> suppliers,
                    bool listMayBeFiltered, FilePicker &picker, QWidget *parent = nullptr);

    PartyImportRun &run() { return *_run; }
    PartyKind kind() const { return _kind; }
    ImportStepView *stepView() const { return _view; }

    // The actions of the steps.
    void pick();
    void analyze();
    void startRun();
    void downloadReport();
    void downloadTemplate(const QString &format);
    // Pops the modal with true when something was created or updated;
    // refused while the import runs.
    bool close();

signals:
    void stepShown(pv::party::PartyImportRun::Step step);

private:
    void onChanged();
    void showStep();
    void lockClosing(bool locked);

    PartyKind _kind;
    FilePicker &_picker;
    PartyImportRun *_run;
    QPointer<ImportStepView> _view;
    PartyImportRun::Step _shown = PartyImportRun::Step::select;
    bool _built = false;
};

ImportStepView *buildSelectStep(PartyImportBody &body);
ImportStepView *buildPreviewStep(PartyImportBody &body);
ImportStepView *buildRunningStep(PartyImportBody &body);
ImportStepView *buildDoneStep(PartyImportBody &body);

} // namespace pv::party
