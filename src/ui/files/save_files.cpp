#include "ui/files/save_files.h"

#include "core/files/safe_file_name.h"
#include "core/i18n/pv_i18n.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QDir>
#include <qcoro/qcorosignal.h>

namespace pv {

namespace {

PvSaveDialog &installed()
{
    static PvSaveDialog dialog;
    return dialog;
}

QCoro::Task<std::optional<QString>> systemSaveDialog(PvSaveRequest request)
{
    QPointer<QFileDialog> dialog = new QFileDialog(QApplication::activeWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(request.typeLabel + QStringLiteral(" (*.") + request.extension + QLatin1Char(')'));
    dialog->setMimeTypeFilters({request.mimeType});
    dialog->setDefaultSuffix(request.extension);
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    dialog->selectFile(request.suggestedName);
    dialog->open();
    const int code = co_await qCoro(dialog.data(), &QFileDialog::finished);
    if (!dialog)
        co_return std::nullopt;
    std::optional<QString> path;
    if (code == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        path = dialog->selectedFiles().constFirst();
    dialog->deleteLater();
    co_return path;
}

} // namespace

PvSaveRequest pvSaveRequestFor(const QString &fileName, const QString &mimeType)
{
    PvSaveRequest r;
    r.suggestedName = safeFileName(fileName, QStringLiteral("export"));
    const qsizetype dot = r.suggestedName.lastIndexOf(QLatin1Char('.'));
    r.extension = dot >= 0 ? r.suggestedName.mid(dot + 1).toLower() : QStringLiteral("csv");
    r.typeLabel = r.extension.toUpper();
    r.mimeType = mimeType;
    return r;
}

void pvSetSaveDialog(PvSaveDialog dialog) { installed() = std::move(dialog); }

PvSaveDialog pvSaveDialog() { return installed() ? installed() : PvSaveDialog(systemSaveDialog); }

void pvWriteFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw PvSaveError(pv::tr(QStringLiteral("Le fichier n'a pas pu être enregistré.")) + QStringLiteral(" (")
                          + QDir::toNativeSeparators(path) + QLatin1Char(')'));
}

QCoro::Task<QString> saveBytesFileImpl(QByteArray bytes, QString fileName, QString mimeType)
{
    // The caller's buffer may change while the dialog is open.
    const QByteArray own(bytes.constData(), bytes.size());
    const PvSaveRequest request = pvSaveRequestFor(fileName, mimeType);
    const PvSaveDialog dialog = pvSaveDialog();
    auto ask = dialog(request);
    const std::optional<QString> path = co_await std::move(ask);
    if (!path || path->isEmpty())
        co_return QString();
    pvWriteFileAtomically(*path, own);
    co_return *path;
}

QCoro::Task<QString> saveTextFileImpl(QString text, QString fileName, QString mimeType)
{
    auto save = saveBytesFileImpl(text.toUtf8(), fileName, mimeType);
    co_return co_await std::move(save);
}

QCoro::Task<QString> saveTextFile(QString text, QString fileName, QString mimeType)
{
    auto save = saveTextFileImpl(std::move(text), std::move(fileName), std::move(mimeType));
    co_return co_await std::move(save);
}

} // namespace pv
