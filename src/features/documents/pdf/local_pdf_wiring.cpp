#include "features/documents/pdf/local_pdf_wiring.h"

#include "features/documents/pdf/document_pdf.h"
#include "features/documents/pdf/pdf_action_lock.h"
#include "offline/controller/offline_controller.h"
#include "offline/export/local_export_engine.h"

#include <stdexcept>

namespace pv::documents {

namespace {

using Engines = std::function<std::unique_ptr<LocalExportEngine>()>;

QCoro::Task<LocalDocumentPdf> renderWith(Engines engines, qint64 id)
{
    // The engine lives in this frame for the whole rendering.
    const std::unique_ptr<LocalExportEngine> engine = engines();
    if (!engine || !engine->available())
        throw std::runtime_error("on-device rendering is not available");
    auto rendering = engine->documentPdf(id);
    const LocalExportFile file = co_await std::move(rendering);
    LocalDocumentPdf pdf;
    pdf.bytes = file.bytes;
    for (const QString &note : file.notes)
        pdf.notes.push_back(note);
    co_return pdf;
}

} // namespace

void installLocalPdfHooks(Engines engines)
{
    if (!engines)
        engines = &LocalExportEngine::current;
    ProvisionalPdf::canRender = [engines] {
        const auto engine = engines();
        return engine && engine->available();
    };
    LocalPdfHooks::render = [engines](qint64 id) { return renderWith(engines, id); };
    LocalPdfHooks::serverUnreachable = [] {
        const OfflineController *controller = OfflineController::current();
        return controller && controller->offline();
    };
}

} // namespace pv::documents
