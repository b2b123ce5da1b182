#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>

namespace pv {

// What the save dialog is asked: the suggested name and the one file type offered.
struct PvSaveRequest
{
    QString suggestedName; // already reduced to a safe plain name
    QString typeLabel;     // the extension in upper case: "CSV", "XLSX"
    QString extension;     // lower case, without the dot
    QString mimeType;
};

// The request for a file name and MIME type: the extension is the text after
// the last ".", lower-cased ("csv" when there is none); the name is reduced
// to a safe plain name, since it often comes from the server or a document.
PvSaveRequest pvSaveRequestFor(const QString &fileName, const QString &mimeType);

// A write that did not reach the disk.
class PvSaveError : public std::runtime_error
{
public:
    explicit PvSaveError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// The platform's save dialog: the chosen path, or none when cancelled.
// Replaceable (tests answer for the user).
using PvSaveDialog = std::function<QCoro::Task<std::optional<QString>>(PvSaveRequest)>;
void pvSetSaveDialog(PvSaveDialog dialog); // none restores the system dialog
PvSaveDialog pvSaveDialog();

// Asks where to save and writes the bytes there, replacing any file, in one
// atomic step (a failed write leaves the previous file as it was). Returns
// the path, or the empty text when the user cancelled. A failed write throws
// PvSaveError; no message is shown here.
QCoro::Task<QString> saveBytesFileImpl(QByteArray bytes, QString fileName, QString mimeType);
// The text as UTF-8, never adding a byte-order mark.
QCoro::Task<QString> saveTextFileImpl(QString text, QString fileName, QString mimeType);
QCoro::Task<QString> saveTextFile(QString text, QString fileName, QString mimeType = QStringLiteral("text/csv"));

// Writes `bytes` to `path` atomically; throws PvSaveError.
void pvWriteFileAtomically(const QString &path, const QByteArray &bytes);

} // namespace pv
