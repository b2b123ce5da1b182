#include "platform/files/qt_file_picker.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>
#include <qcoro/qcorosignal.h>

namespace pv {

QCoro::Task<std::optional<QString>> QtFilePicker::pickFile(FilePickRequest request)
{
    QStringList patterns;
    for (const QString &extension : request.extensions)
        patterns.append(QStringLiteral("*.") + extension);
    QPointer<QFileDialog> dialog = new QFileDialog(QApplication::activeWindow());
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(request.label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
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

FilePicker &QtFilePicker::instance()
{
    static QtFilePicker picker;
    return picker;
}

} // namespace pv
