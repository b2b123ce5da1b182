#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

// Offline fallback of the PDF helpers, installed by the offline controller
// when it starts. Without `read`, no fallback is used.
struct PdfOfflineHooks
{
    std::function<bool()> isOffline;
    std::function<std::optional<QByteArray>(const QString &address)> read;
    std::function<void(const QString &address, const QByteArray &bytes)> store;
};

void setPdfOfflineHooks(PdfOfflineHooks hooks);
const PdfOfflineHooks &pdfOfflineHooks();

// The bytes behind a document address (a stored path or a full address):
// a plain GET without session headers, at most 40 s, kept in the offline copy
// when one is installed. Offline, or when the network fails, the offline copy
// answers; without one, ApiException "OFFLINE". Only http(s) addresses are
// fetched.
QCoro::Task<QByteArray> fetchPdfBytes(QString address);

// Who opens a local file with its default application; tests replace it.
using FileOpener = std::function<bool(const QUrl &)>;
void setFileOpener(FileOpener opener);
// Opens a file the application wrote itself with its default application.
bool openLocalFile(const QString &path);

// Writes `bytes` into the process's private temporary folder under the plain form of
// `fileName` (an existing file is replaced) and opens it. Returns the path.
// Throws std::runtime_error when the file cannot be written or opened.
QString openPdfBytes(const QByteArray &bytes, const QString &fileName);

// Live activities do not exist on the desktop: starting one gives none and
// callers carry on without.
struct LiveActivity
{
    static std::optional<QString> start() { return std::nullopt; }
};

} // namespace pv
