#include "features/documents/print/print_batch.h"

#include "core/api/api_exception.h"
#include "core/files/pdf_bytes.h"
#include "core/i18n/pv_i18n.h"
#include "core/process/process_state.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_context.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/pdf/document_pdf.h"
#include "features/documents/print/print_document.h"
#include "features/documents/print/print_progress_card.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/components/toast.h"

#include <QDate>
#include <QPointer>

#include <set>

namespace pv::documents {

namespace {

bool &busyFlag()
{
    static bool busy = false;
    return busy;
}

const ProcessReset printBatchReset("printBatchBusy", [] { busyFlag() = false; });

class ApiPrintMergeBackend final : public PrintMergeBackend
{
public:
    explicit ApiPrintMergeBackend(DocumentsRepository &documents) : _documents(documents) {}
    QCoro::Task<QString> start() override { return _documents.printMergeStart(); }
    QCoro::Task<void> part(QString job, qint64 index, QByteArray pdf) override
    {
        return _documents.printMergePart(std::move(job), index, std::move(pdf));
    }
    QCoro::Task<QByteArray> finish(QString job) override { return _documents.printMergeFinish(std::move(job)); }
    QCoro::Task<void> cancel(QString job) override { return _documents.printMergeCancel(std::move(job)); }

private:
    DocumentsRepository &_documents;
};

// What the three workers share; each reads and writes it between awaits only.
struct BatchState
{
    std::shared_ptr<PrintMergeBackend> backend;
    std::function<bool()> isCancelled;
    std::vector<PrintBatchItem> items;
    std::function<void(PrintBatchProgress)> onProgress;
    PrintBatchLimits limits;
    QString job;
    std::size_t next = 0;
    int handled = 0;
    int uploaded = 0;
    qint64 totalBytes = 0;
    bool tooLarge = false;
    std::set<std::size_t> failed;
};

void publish(const BatchState &s, PrintBatchPhase phase, int done)
{
    if (s.onProgress)
        s.onProgress({phase, done, int(s.items.size())});
}

QCoro::Task<void> batchWorker(std::shared_ptr<BatchState> s)
{
    while (!s->isCancelled() && !s->tooLarge) {
        const std::size_t i = s->next;
        if (i >= s->items.size())
            co_return;
        ++s->next;
        try {
            auto loading = s->items[i].load();
            const QByteArray bytes = ensurePrintablePdf(co_await std::move(loading));
            if (s->isCancelled() || s->tooLarge)
                co_return;
            if (bytes.size() > s->limits.maxPartBytes)
                throw NotPrintableException();
            s->totalBytes += bytes.size();
            if (s->totalBytes > s->limits.maxBatchBytes) {
                s->tooLarge = true;
                co_return;
            }
            auto sending = s->backend->part(s->job, qint64(i), bytes);
            co_await std::move(sending);
            ++s->uploaded;
        } catch (...) {
            s->failed.insert(i);
        }
        ++s->handled;
        publish(*s, PrintBatchPhase::preparing, s->handled);
    }
}

QCoro::Task<void> cancelQuietly(std::shared_ptr<PrintMergeBackend> backend, QString job)
{
    try {
        auto cancelling = backend->cancel(job);
        co_await std::move(cancelling);
    } catch (...) {
    }
}

QCoro::Task<QByteArray> downloadCopy(QString url)
{
    auto fetching = fetchPdfBytes(url);
    QByteArray bytes = co_await std::move(fetching);
    bytes.detach();
    co_return bytes;
}

QCoro::Task<QByteArray> renderedOnDevice(qint64 id)
{
    auto rendering = LocalPdfHooks::render(id);
    const LocalDocumentPdf pdf = co_await std::move(rendering);
    co_return pdf.bytes;
}

// Clears the process-wide flag and removes the card however the batch ends.
struct BatchRunning
{
    QPointer<QWidget> card;
    BatchRunning(QWidget *c) : card(c) { busyFlag() = true; }
    ~BatchRunning()
    {
        busyFlag() = false;
        delete card.data();
    }
    BatchRunning(const BatchRunning &) = delete;
    BatchRunning &operator=(const BatchRunning &) = delete;
};

void warn(QWidget *context, const QString &text, PvToastType type = PvToastType::warning)
{
    if (context)
        PvToast::show(context, text, {.type = type});
}

} // namespace

std::shared_ptr<PrintMergeBackend> PrintMergeBackend::api(DocumentsRepository &documents)
{
    return std::make_shared<ApiPrintMergeBackend>(documents);
}

bool printBatchBusy() { return busyFlag(); }

QCoro::Task<PrintBatchResult> buildBatchPdf(std::shared_ptr<PrintMergeBackend> backend,
                                            std::function<bool()> isCancelled, std::vector<PrintBatchItem> items,
                                            std::function<void(PrintBatchProgress)> onProgress,
                                            PrintBatchLimits limits)
{
    auto s = std::make_shared<BatchState>();
    s->backend = backend;
    s->isCancelled = isCancelled ? isCancelled : [] { return false; };
    s->items = std::move(items);
    s->onProgress = std::move(onProgress);
    s->limits = limits;
    const int n = int(s->items.size());
    publish(*s, PrintBatchPhase::preparing, 0);
    PrintBatchResult result;
    if (n == 1) {
        // One entry needs no merge job and no size limit.
        try {
            auto loading = s->items[0].load();
            const QByteArray bytes = ensurePrintablePdf(co_await std::move(loading));
            if (s->isCancelled()) {
                result.cancelled = true;
                co_return result;
            }
            publish(*s, PrintBatchPhase::done, 1);
            result.bytes = bytes;
        } catch (...) {
            if (s->isCancelled())
                result.cancelled = true;
            else
                result.failed = QStringList{s->items[0].label};
        }
        co_return result;
    }
    if (n == 0)
        co_return result;
    try {
        auto starting = backend->start();
        s->job = co_await std::move(starting);
    } catch (...) {
        result.error = std::current_exception();
        co_return result;
    }
    std::vector<QCoro::Task<void>> workers;
    for (int w = 0; w < std::max(1, limits.workers); ++w)
        workers.push_back(batchWorker(s));
    for (auto &worker : workers)
        co_await std::move(worker);
    for (const std::size_t i : s->failed)
        result.failed.append(s->items[i].label);
    if (!s->isCancelled() && !s->tooLarge && s->uploaded >= 1) {
        publish(*s, PrintBatchPhase::merging, s->handled);
        try {
            auto finishing = backend->finish(s->job);
            QByteArray merged = co_await std::move(finishing);
            if (s->isCancelled()) {
                result.cancelled = true;
                co_return result;
            }
            publish(*s, PrintBatchPhase::done, s->handled);
            result.bytes = std::move(merged);
        } catch (...) {
            result.error = std::current_exception();
            result.cancelled = s->isCancelled();
        }
        if (result.error) {
            auto cancelling = cancelQuietly(backend, s->job);
            co_await std::move(cancelling);
        }
        co_return result;
    }
    auto cancelling = cancelQuietly(backend, s->job);
    co_await std::move(cancelling);
    result.cancelled = s->isCancelled();
    result.tooLarge = s->tooLarge;
    co_return result;
}

QCoro::Task<void> printSelectionBatch(QWidget *context, std::vector<PrintBatchItem> items, QString jobName,
                                      QStringList unavailable, PrintBatchLimits limits)
{
    if (busyFlag()) {
        warn(context, pv::tr(QString::fromUtf8("Une impression est déjà en préparation.")), PvToastType::info);
        co_return;
    }
    if (items.empty()) {
        warn(context, pv::tr(QString::fromUtf8("Aucun PDF disponible pour ce document.")));
        co_return;
    }
    if (int(items.size()) > limits.maxItems) {
        warn(context, pv::tr(QString::fromUtf8("Sélectionnez au maximum {max} documents à la fois."),
                             {{QStringLiteral("max"), limits.maxItems}}));
        co_return;
    }
    PvOverlayHost *host = context ? PvOverlayHost::of(context) : nullptr;
    Repositories *repos = context ? reposOf(context) : nullptr;
    if (!host || !repos)
        co_return;
    // Later messages go to the window, which outlives the page that started the batch.
    QPointer<QWidget> root(host->window());
    auto cancelled = std::make_shared<bool>(false);
    QPointer<PrintProgressCard> card = new PrintProgressCard(root, [cancelled] { *cancelled = true; });
    card->setProgress({PrintBatchPhase::preparing, 0, int(items.size())});
    PrintBatchResult result;
    {
    const BatchRunning running(card);
    auto building = buildBatchPdf(
        PrintMergeBackend::api(*repos->documents), [cancelled] { return *cancelled; }, std::move(items),
        [card](PrintBatchProgress progress) {
            if (card)
                card->setProgress(progress);
        },
        limits);
    result = co_await std::move(building);
    }

    if (*cancelled || result.cancelled || !root)
        co_return;
    if (result.tooLarge) {
        warn(root, pv::tr(QString::fromUtf8("Sélection trop volumineuse : réduisez le nombre de documents.")));
        co_return;
    }
    if (result.error) {
        int status = 0;
        try {
            std::rethrow_exception(result.error);
        } catch (const ApiException &e) {
            status = e.statusCode();
        } catch (...) {
        }
        if (status == 404 || status == 405)
            warn(root,
                 pv::tr(QString::fromUtf8(
                     "Action indisponible pour le moment : le serveur n'a pas encore reçu la mise à jour.")),
                 PvToastType::error);
        else
            reportError(root, result.error, pv::tr(QString::fromUtf8("Impression impossible.")));
        co_return;
    }
    const QStringList failed = unavailable + result.failed;
    if (!result.bytes) {
        warn(root, pv::tr(QString::fromUtf8("Aucun document de la sélection ne peut être imprimé.")),
             PvToastType::error);
        co_return;
    }
    if (!failed.isEmpty()) {
        PvConfirmOptions options;
        options.message = pv::tr(QString::fromUtf8("{count} document(s) non imprimable(s) : {names}. Imprimer les autres ?"),
                                 {{QStringLiteral("count"), int(failed.size())},
                                  {QStringLiteral("names"), failed.mid(0, 8).join(QStringLiteral(", "))}});
        options.confirmLabel = QStringLiteral("Imprimer");
        options.icon = PvIconData{0xF02F, PvIconData::Font::faSolid};
        auto asking = showPvConfirm(root, QString::fromUtf8("Sélection incomplète"), options);
        const std::optional<bool> yes = co_await std::move(asking);
        if (!yes.value_or(false) || !root)
            co_return;
    }
    try {
        auto printing = openNativePrintDialog(root, *result.bytes, jobName);
        co_await std::move(printing);
    } catch (...) {
        if (root)
            reportError(root, std::current_exception(), pv::tr(QString::fromUtf8("Impression impossible.")));
    }
}

QCoro::Task<void> printDocumentsSelection(QWidget *context, std::vector<DocumentActionTarget> targets, QString prefix)
{
    std::vector<PrintBatchItem> items;
    QStringList unavailable;
    const bool device = deviceRendersPdf();
    for (const DocumentActionTarget &t : targets) {
        const QString label = t.number.isEmpty() ? QStringLiteral("#") + QString::number(t.id) : t.number;
        if (t.isProvisional || !t.pdfUrl || t.pdfUrl->isEmpty()) {
            if (device) {
                const qint64 id = t.id;
                items.push_back({label, [id] { return renderedOnDevice(id); }});
            } else {
                unavailable.append(label);
            }
            continue;
        }
        const QString url = *t.pdfUrl;
        items.push_back({label, [url] { return downloadCopy(url); }});
    }
    const QString jobName =
        safePdfFileName(prefix + QLatin1Char('-') + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    auto printing = printSelectionBatch(context, std::move(items), jobName, unavailable);
    co_await std::move(printing);
}

} // namespace pv::documents
