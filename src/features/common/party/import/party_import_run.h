#pragma once

// The state and steps of the party import wizard, apart from its screens:
// choosing a file (size checked before it is read), analysing it into a plan,
// writing the planned rows one after another through the repositories, and
// the report. Closing is refused while the run is going on.

#include "core/codecs/cell_value.h"
#include "data/models/api_ack.h"
#include "features/common/party/party_io.h"

#include <QObject>
#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {
class FilePicker;
class Repositories;
struct FilePickRequest;
} // namespace pv

namespace pv::party {

struct PartyImportReportLine
{
    int line = 0;
    QString name;
    QString result;
    QString detail;
};

class PartyImportRun : public QObject
{
    Q_OBJECT
public:
    enum class Step { select, preview, running, done };
    static constexpr qint64 kMaxFileBytes = 10ll * 1024 * 1024;

    PartyImportRun(PartyKind kind, Repositories &repositories, QList<Customer> customers, QList<Supplier> suppliers,
                   QObject *parent = nullptr);

    // The parties handed over may be a filtered or paged part of the list:
    // the first analysis then loads the whole list of the kind, so that the
    // plan never creates a party that already exists.
    void setListMayBeFiltered(bool value) { _loadFullList = value; }
    // What the open-file dialog offers.
    static FilePickRequest pickRequest();

    // Takes the file at `path` when its name and size are acceptable; else
    // sets the error and keeps any earlier file.
    bool takeFile(const QString &path);
    QCoro::Task<void> pick(FilePicker &picker);
    void clearFile();
    QCoro::Task<void> analyze();
    void setUpdateExisting(bool value);
    void back();
    QCoro::Task<void> run();
    // False while the run is going on.
    bool canClose() const { return _step != Step::running; }
    // True when something was created or updated: the list reloads.
    bool changedParties() const { return _created + _updated > 0; }
    QString reportCsv() const;
    QString reportFileName() const;

    Step step() const { return _step; }
    const std::optional<QString> &fileName() const { return _fileName; }
    qint64 fileSize() const { return _fileSize; }
    const std::optional<QString> &error() const { return _error; }
    bool busy() const { return _busy; }
    bool updateExisting() const { return _updateExisting; }
    const std::optional<ImportPlan> &plan() const { return _plan; }
    int done() const { return _done; }
    int total() const { return _total; }
    int created() const { return _created; }
    int updated() const { return _updated; }
    const std::vector<PartyImportReportLine> &report() const { return _report; }

signals:
    void changed();

private:
    void rebuildPlan();
    QCoro::Task<void> loadExisting();

    PartyKind _kind;
    QPointer<QObject> _alive;
    Repositories &_repositories;
    QList<Customer> _customers;
    QList<Supplier> _suppliers;
    Step _step = Step::select;
    std::optional<QString> _fileName;
    qint64 _fileSize = 0;
    std::optional<QByteArray> _bytes;
    std::optional<QString> _error;
    bool _busy = false;
    bool _updateExisting = true;
    codecs::TextTable _table;
    std::optional<ImportPlan> _plan;
    std::optional<ImportLookups> _lookups;
    bool _loadFullList = false;
    int _done = 0, _total = 0, _created = 0, _updated = 0;
    std::vector<PartyImportReportLine> _report;
};

} // namespace pv::party
