#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

class QWidget;

namespace pv {
class DocumentsRepository;
}

namespace pv::documents {

struct DocumentActionTarget;

// One entry of a batch: the label shown when it fails, and its bytes (PDF or image).
struct PrintBatchItem
{
    QString label;
    std::function<QCoro::Task<QByteArray>()> load;
};

enum class PrintBatchPhase { preparing, merging, done };

struct PrintBatchProgress
{
    PrintBatchPhase phase = PrintBatchPhase::preparing;
    int done = 0;
    int total = 0;
};

struct PrintBatchResult
{
    std::optional<QByteArray> bytes;
    QStringList failed;
    bool cancelled = false;
    bool tooLarge = false;
    std::exception_ptr error;
};

// The merge job on the server.
class PrintMergeBackend
{
public:
    virtual ~PrintMergeBackend() = default;
    virtual QCoro::Task<QString> start() = 0;
    virtual QCoro::Task<void> part(QString job, qint64 index, QByteArray pdf) = 0;
    virtual QCoro::Task<QByteArray> finish(QString job) = 0;
    virtual QCoro::Task<void> cancel(QString job) = 0;

    // The merge job of the company's documents resource.
    static std::shared_ptr<PrintMergeBackend> api(DocumentsRepository &documents);
};

struct PrintBatchLimits
{
    int maxItems = 50;
    qint64 maxPartBytes = 26214400;   // 25 MiB
    qint64 maxBatchBytes = 314572800; // 300 MiB
    int workers = 3;
};

// Gathers the entries' PDFs three at a time, uploads them to one merge job
// and returns the merged PDF. Never raises: every failure ends in the result.
QCoro::Task<PrintBatchResult> buildBatchPdf(std::shared_ptr<PrintMergeBackend> backend,
                                            std::function<bool()> isCancelled, std::vector<PrintBatchItem> items,
                                            std::function<void(PrintBatchProgress)> onProgress,
                                            PrintBatchLimits limits = {});

// Prints a selection as one job with a progress card; reports everything itself.
QCoro::Task<void> printSelectionBatch(QWidget *context, std::vector<PrintBatchItem> items, QString jobName,
                                      QStringList unavailable = {}, PrintBatchLimits limits = {});
// The items of a selection of documents (`prefix`: the type's slug, e.g. "invoices").
QCoro::Task<void> printDocumentsSelection(QWidget *context, std::vector<DocumentActionTarget> targets,
                                          QString prefix);
// Whether a batch is being prepared somewhere in the application.
bool printBatchBusy();

} // namespace pv::documents
