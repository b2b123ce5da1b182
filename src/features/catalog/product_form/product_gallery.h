#pragma once

// The pictures of the product form: the server images and the picked ones,
// which tile is primary, and the gallery's moves as pure functions; picking
// pictures from the disk.

#include "features/catalog/product_form/product_form_state.h"

#include <QStringList>

#include <functional>

class QWidget;

namespace pv::catalog {

struct GalleryValue
{
    QList<ProductImageInfo> images;
    QList<PendingProductImage> pending;
    std::optional<qint64> primaryId;
    std::optional<int> pendingPrimary;
};

struct GalleryTile
{
    bool pending = false;
    int index = 0;
    friend bool operator==(const GalleryTile &, const GalleryTile &) = default;
};

// The primary tile, none when both lists are empty.
std::optional<GalleryTile> galleryPrimary(const GalleryValue &value);
GalleryValue galleryMakePrimary(GalleryValue value, GalleryTile tile);
GalleryValue galleryRemove(GalleryValue value, GalleryTile tile);
// `step` -1 moves towards the front, +1 towards the back, within the tile's list.
GalleryValue galleryMove(GalleryValue value, GalleryTile tile, int step);
// The header photo: chosen (in front, primary) and removed.
GalleryValue galleryHeaderPhoto(GalleryValue value, PendingProductImage image, bool fullMode);
GalleryValue galleryRemoveHeaderPhoto(GalleryValue value);

inline constexpr qint64 kMaxProductImageBytes = 8388608; // 8 MiB

// The files the user chose; the seam that the shared open-image dialog plugs into.
using ImageFileDialog = std::function<QStringList(QWidget *context, bool multiple)>;
void setProductImageDialog(ImageFileDialog dialog); // null restores the system dialog

struct PickedImages
{
    QList<PendingProductImage> images;
    int refused = 0;      // over 8 MiB, never read
    bool failed = false;  // a file could not be read
};

// Reads the chosen files, each checked for size before it is read.
PickedImages readProductImages(const QStringList &paths);
// Opens the dialog, reads the files and shows the toasts the user needs.
PickedImages pickProductImages(QWidget *context, bool multiple = true);

} // namespace pv::catalog
