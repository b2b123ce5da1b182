#pragma once

#include "data/models/documents/document_detail.h"
#include "data/models/documents/document_summary.h"
#include "data/models/parties/customer.h"
#include "data/models/parties/supplier.h"
#include "features/documents/actions/document_action_target.h"

#include <QObject>
#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {
class Repositories;
}

namespace pv::documents {

class DocumentTypeMeta;

// What the route asks of a document's page.
struct DocumentShowInputs
{
    const DocumentTypeMeta *type = nullptr;
    QString id; // numeric id or public token
    bool openReminder = false;
    bool openReview = false;
};

// The state of one document's page: the document, its siblings of the same
// type, its party and company. Loads never overlap destructively: each one
// carries a generation and an answer older than one already shown is dropped.
// Children hold no copy; they call `changed()` and the page reloads silently.
class DocumentShowController : public QObject
{
    Q_OBJECT
public:
    DocumentShowController(DocumentShowInputs inputs, Repositories &repos, QWidget *context, QObject *parent = nullptr);

    // Starts the first visible load.
    void start();
    // The router rebuilt the page with other inputs.
    void setInputs(DocumentShowInputs inputs);
    // A silent reload (the current document stays on screen).
    void changed();
    QCoro::Task<void> load(bool silent);
    // Opens the review drawer of the loaded document; reloads when it saved.
    void openReview();

    const DocumentShowInputs &inputs() const { return _inputs; }
    const DocumentTypeMeta &type() const { return *_inputs.type; }
    const std::optional<DocumentDetail> &detail() const { return _detail; }
    bool loading() const { return _loading; }
    const std::optional<QString> &error() const { return _error; }
    const QList<DocumentSummary> &siblings() const { return _siblings; }
    const std::optional<QDateTime> &partySince() const { return _partySince; }
    const std::optional<Customer> &customer() const { return _customer; }
    const std::optional<Supplier> &supplier() const { return _supplier; }
    std::optional<qint64> shopId() const { return _shopId; }
    // Built afresh from the current detail on every read.
    DocumentActionTarget target() const;

signals:
    // The document, the loading flag or the error changed.
    void stateChanged();
    // The siblings, the company or the party changed.
    void auxChanged();

private:
    QCoro::Task<void> loadAux(DocumentDetail detail, std::optional<QList<DocumentSummary>> rows, quint64 generation);
    void fail(std::exception_ptr error);
    void maybeOpenReminder();
    void maybeOpenReview();

    DocumentShowInputs _inputs;
    Repositories &_repos;
    QPointer<QWidget> _context;
    std::optional<DocumentDetail> _detail;
    bool _loading = true;
    std::optional<QString> _error;
    QList<DocumentSummary> _siblings;
    std::optional<QDateTime> _partySince;
    std::optional<Customer> _customer;
    std::optional<Supplier> _supplier;
    std::optional<qint64> _shopId;
    bool _reminderDone = false;
    bool _reviewDone = false;
    quint64 _started = 0; // generation of the last load started
    quint64 _shown = 0;   // generation of the last answer applied
    quint64 _auxShown = 0;
};

} // namespace pv::documents
