#pragma once

#include "core/json.h"
#include "offline/export/local_pdf_input.h"

#include <QByteArray>
#include <QString>

namespace QCoro {
template<typename T>
class Task;
}

namespace pv::localpdf {

// The outcome of one PDF job: the bytes, or the reason it failed.
struct LocalPdfResult
{
    QByteArray bytes;
    QString error;
};

// Renders in the calling thread; the faces must be registered already.
LocalPdfResult buildLocalDocumentPdf(const LocalDocumentPdfInput &input, const LocalPdfFaces &faces);
// The worker's entry: reads the message back and renders.
LocalPdfResult buildLocalDocumentPdfInWorker(const Json &message);
// Registers the faces here (GUI thread), then renders on a worker thread.
// Throws std::runtime_error when the job fails.
QCoro::Task<QByteArray> renderLocalDocumentPdf(LocalDocumentPdfInput input, LocalPdfFonts fonts);

} // namespace pv::localpdf
