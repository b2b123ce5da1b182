#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv {

// An image chosen by the user, read into memory.
struct PvPickedImage
{
    QByteArray bytes;
    QString fileName; // the plain name, without folders
};

// What the open-image dialog is asked.
struct PvOpenImageRequest
{
    bool multiple = false;
    QStringList extensions; // lower case, without the dot
};

// The platform's open dialog for images: the chosen paths, empty when
// cancelled. Replaceable (tests answer for the user).
using PvOpenImageDialog = std::function<QCoro::Task<QStringList>(PvOpenImageRequest)>;
void pvSetOpenImageDialog(PvOpenImageDialog dialog); // none restores the system dialog
PvOpenImageDialog pvOpenImageDialog();

// Largest picture read from the disk.
inline constexpr qint64 kPvMaxPickedImageBytes = 8ll * 1024 * 1024;

struct PvImagePick
{
    QList<PvPickedImage> images;
    QStringList tooLarge;   // file names left out for their size
    QStringList unreadable; // file names that could not be read
};

// The extensions offered: JPEG, PNG, WebP, GIF and HEIC.
QStringList pvPickableImageExtensions();

// Reads the files at `paths`, each checked for size on the disk before it is
// read: larger than kPvMaxPickedImageBytes, it is left out unread.
PvImagePick pvReadPickedImages(const QStringList &paths);

// Asks for one image (or several) and reads them; a file left out for its
// size is announced with a warning toast on `context`. Empty when the user
// cancelled or the dialog failed.
QCoro::Task<QList<PvPickedImage>> pvPickImages(QWidget *context, bool multiple = false);

} // namespace pv
