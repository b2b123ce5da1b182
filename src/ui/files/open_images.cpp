#include "ui/files/open_images.h"

#include "core/i18n/pv_i18n.h"
#include "core/process/process_state.h"
#include "ui/components/toast.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <qcoro/qcorosignal.h>

namespace pv {

namespace {

PvOpenImageDialog &installedOpenImageDialog()
{
    static PvOpenImageDialog dialog;
    return dialog;
}

const ProcessReset openImageDialogReset("PvOpenImageDialog", [] { installedOpenImageDialog() = {}; });

QCoro::Task<QStringList> systemOpenImageDialog(PvOpenImageRequest request)
{
    QPointer<QFileDialog> dialog = new QFileDialog(QApplication::activeWindow());
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    QStringList patterns;
    for (const QString &extension : request.extensions)
        patterns << QStringLiteral("*.") + extension;
    dialog->setNameFilter(pv::tr(QStringLiteral("Images")) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    dialog->open();
    const int code = co_await qCoro(dialog.data(), &QFileDialog::finished);
    if (!dialog)
        co_return QStringList();
    QStringList paths;
    if (code == QDialog::Accepted)
        paths = dialog->selectedFiles();
    dialog->deleteLater();
    co_return paths;
}

} // namespace

void pvSetOpenImageDialog(PvOpenImageDialog dialog) { installedOpenImageDialog() = std::move(dialog); }

PvOpenImageDialog pvOpenImageDialog()
{
    return installedOpenImageDialog() ? installedOpenImageDialog() : PvOpenImageDialog(systemOpenImageDialog);
}

QStringList pvPickableImageExtensions()
{
    return {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("webp"),
            QStringLiteral("gif"), QStringLiteral("heic")};
}

PvImagePick pvReadPickedImages(const QStringList &paths)
{
    PvImagePick pick;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        const QString name = info.fileName();
        // The size on the disk decides before a single byte is read.
        if (info.size() > kPvMaxPickedImageBytes) {
            pick.tooLarge << name;
            continue;
        }
        QFile file(path);
        if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
            pick.unreadable << name;
            continue;
        }
        QByteArray bytes = file.read(kPvMaxPickedImageBytes + 1);
        if (bytes.size() > kPvMaxPickedImageBytes) {
            pick.tooLarge << name; // grew after the check
            continue;
        }
        pick.images.append(PvPickedImage{std::move(bytes), name});
    }
    return pick;
}

QCoro::Task<QList<PvPickedImage>> pvPickImages(QWidget *context, bool multiple)
{
    QPointer<QWidget> guard(context);
    QStringList paths;
    try {
        auto ask = pvOpenImageDialog()(PvOpenImageRequest{multiple, pvPickableImageExtensions()});
        paths = co_await std::move(ask);
    } catch (...) {
        co_return QList<PvPickedImage>();
    }
    PvImagePick pick = pvReadPickedImages(paths);
    if (!multiple && pick.images.size() > 1)
        pick.images = pick.images.mid(0, 1);
    if (!pick.tooLarge.isEmpty() && guard) {
        PvToast::show(guard, pv::tr(QStringLiteral("Image trop volumineuse (8 Mo max) : {name}"),
                                    {{QStringLiteral("name"), pick.tooLarge.join(QStringLiteral(", "))}}),
                      PvToastOptions{.type = PvToastType::warning});
    }
    co_return pick.images;
}

} // namespace pv
