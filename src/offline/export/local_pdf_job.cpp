#include "offline/export/local_pdf_job.h"

#include "offline/export/local_pdf_renderer.h"
#include "offline/export/pdf_values.h"

#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>
#include <stdexcept>

namespace pv::localpdf {

LocalPdfResult buildLocalDocumentPdf(const LocalDocumentPdfInput &input, const LocalPdfFaces &faces)
{
    try {
        LocalPdfRenderer renderer(input, faces);
        return {renderer.build(), QString()};
    } catch (const std::exception &e) {
        return {QByteArray(), QString::fromUtf8(e.what())};
    }
}

LocalPdfResult buildLocalDocumentPdfInWorker(const Json &message)
{
    const LocalDocumentPdfInput input = LocalDocumentPdfInput::fromMessage(readMap(member(message, "input")));
    const LocalPdfFaces faces = LocalPdfFaces::fromMessage(readMap(member(message, "faces")));
    return buildLocalDocumentPdf(input, faces);
}

QCoro::Task<QByteArray> renderLocalDocumentPdf(LocalDocumentPdfInput input, LocalPdfFonts fonts)
{
    const LocalPdfFaces faces = registerPdfFaces(fonts);
    const Json message = localDocumentPdfMessage(input, faces);
    const LocalPdfResult result = co_await QtConcurrent::run(buildLocalDocumentPdfInWorker, message);
    if (!result.error.isEmpty() || result.bytes.isEmpty())
        throw std::runtime_error(("PDF rendering failed: " + result.error).toStdString());
    co_return result.bytes;
}

} // namespace pv::localpdf
