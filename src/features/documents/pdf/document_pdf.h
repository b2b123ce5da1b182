#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

class QWidget;

namespace pv::documents {

struct DocumentActionTarget;

// The last downloaded document PDFs, by address exactly as the target carries
// it. Holds company data: emptied on sign-out and on a change of company.
class DocumentPdfCache
{
public:
    static constexpr std::size_t kCapacity = 6;

    // A kept entry as is (its place unchanged); else a download, kept only
    // when it succeeded. A failure is raised unchanged.
    static QCoro::Task<QByteArray> load(QString url);
    // Inserts last; the oldest inserted entries leave beyond the capacity.
    static void put(const QString &url, const QByteArray &bytes);
    static void clear();
    // The addresses held, oldest first.
    static std::vector<QString> addresses();
};

// The on-device rendering of a document (installed by the local export
// engine; none on this build). `notes` are shown to the user.
struct LocalDocumentPdf
{
    QByteArray bytes;
    std::vector<QString> notes;
};
struct LocalPdfHooks
{
    static std::function<QCoro::Task<LocalDocumentPdf>(qint64 documentId)> render;
    // The server cannot be reached or no network interface is up.
    static std::function<bool()> serverUnreachable;
};

// A failure after which the device's own rendering is used instead: network
// failure, time-out, "OFFLINE"/"NETWORK", status 0 or 500 and above.
bool isFallbackError(std::exception_ptr error);

// The bytes of a document's PDF, or none (the reason shown on `context`).
// A provisional document never reaches the server.
QCoro::Task<std::optional<QByteArray>> loadDocumentPdf(QWidget *context, DocumentActionTarget target);

// The bytes a viewer shows for `url`: the server PDF through the cache; when
// the server cannot be reached and the device can render the document, its
// own rendering. Any other failure is raised unchanged (the viewer shows its
// fallback).
QCoro::Task<QByteArray> documentPdfBytes(DocumentActionTarget target, QString url);
// Whether this device renders documents itself (the local export engine is up).
bool deviceRendersPdf();

// A plain file name ending in `extension` (".pdf" unless told) made from a
// document number or title.
QString safePdfFileName(const QString &name, const QString &fallback = QStringLiteral("document"),
                        const QString &extension = QStringLiteral(".pdf"));

// Asks where to save the document's PDF and writes it; true when written.
QCoro::Task<bool> saveDocumentPdf(QWidget *context, DocumentActionTarget target);

} // namespace pv::documents
