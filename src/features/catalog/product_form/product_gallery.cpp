#include "features/catalog/product_form/product_gallery.h"

#include "core/i18n/pv_i18n.h"
#include "core/process/process_state.h"
#include "ui/components/toast.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

namespace pv::catalog {

std::optional<GalleryTile> galleryPrimary(const GalleryValue &v)
{
    if (v.pendingPrimary && *v.pendingPrimary < v.pending.size())
        return GalleryTile{true, *v.pendingPrimary};
    for (int i = 0; i < v.images.size(); ++i)
        if (v.primaryId && v.images[i].id == *v.primaryId)
            return GalleryTile{false, i};
    if (!v.images.isEmpty())
        return GalleryTile{false, 0};
    if (!v.pending.isEmpty())
        return GalleryTile{true, 0};
    return std::nullopt;
}

GalleryValue galleryMakePrimary(GalleryValue v, GalleryTile tile)
{
    if (tile.pending) {
        v.primaryId.reset();
        v.pendingPrimary = tile.index;
    } else if (tile.index >= 0 && tile.index < v.images.size()) {
        v.primaryId = v.images[tile.index].id;
        v.pendingPrimary.reset();
    }
    return v;
}

GalleryValue galleryRemove(GalleryValue v, GalleryTile tile)
{
    if (!tile.pending) {
        if (tile.index < 0 || tile.index >= v.images.size())
            return v;
        if (v.primaryId == v.images[tile.index].id)
            v.primaryId.reset();
        v.images.removeAt(tile.index);
        if (!v.primaryId && !v.images.isEmpty() && !v.pendingPrimary)
            v.primaryId = v.images.front().id;
        return v;
    }
    if (tile.index < 0 || tile.index >= v.pending.size())
        return v;
    v.pending.removeAt(tile.index);
    if (v.pendingPrimary == tile.index)
        v.pendingPrimary.reset();
    else if (v.pendingPrimary && *v.pendingPrimary > tile.index)
        v.pendingPrimary = *v.pendingPrimary - 1;
    if (!v.pendingPrimary && !v.images.isEmpty() && !v.primaryId)
        v.primaryId = v.images.front().id;
    return v;
}

GalleryValue galleryMove(GalleryValue v, GalleryTile tile, int step)
{
    const int to = tile.index + step;
    if (!tile.pending) {
        if (tile.index < 0 || tile.index >= v.images.size() || to < 0 || to >= v.images.size())
            return v;
        v.images.move(tile.index, to);
        return v;
    }
    if (tile.index < 0 || tile.index >= v.pending.size() || to < 0 || to >= v.pending.size())
        return v;
    v.pending.move(tile.index, to);
    if (v.pendingPrimary == tile.index)
        v.pendingPrimary = to;
    else if (v.pendingPrimary == to)
        v.pendingPrimary = tile.index;
    return v;
}

GalleryValue galleryHeaderPhoto(GalleryValue v, PendingProductImage image, bool fullMode)
{
    if (fullMode)
        v.pending.prepend(std::move(image));
    else
        v.pending = {std::move(image)};
    v.pendingPrimary = 0;
    return v;
}

GalleryValue galleryRemoveHeaderPhoto(GalleryValue v)
{
    if (v.pendingPrimary && *v.pendingPrimary < v.pending.size()) {
        v.pending.removeAt(*v.pendingPrimary);
        v.pendingPrimary.reset();
    } else if (v.primaryId) {
        for (int i = 0; i < v.images.size(); ++i)
            if (v.images[i].id == *v.primaryId) {
                v.images.removeAt(i);
                break;
            }
        v.primaryId = v.images.isEmpty() ? std::nullopt : std::optional(v.images.front().id);
    }
    return v;
}

namespace {

ImageFileDialog gImageDialog;
const ProcessReset gImageDialogReset("catalog::imageDialog", [] { gImageDialog = nullptr; });

ImageFileDialog &imageDialogHook()
{
    return gImageDialog;
}

QStringList systemImageDialog(QWidget *context, bool multiple)
{
    const QString filter = pv::tr(QStringLiteral("Images")) + QStringLiteral(" (*.jpg *.jpeg *.png *.webp *.gif *.heic)");
    if (multiple)
        return QFileDialog::getOpenFileNames(context, QString(), QString(), filter);
    const QString one = QFileDialog::getOpenFileName(context, QString(), QString(), filter);
    return one.isEmpty() ? QStringList() : QStringList{one};
}

} // namespace

void setProductImageDialog(ImageFileDialog dialog)
{
    imageDialogHook() = std::move(dialog);
}

PickedImages readProductImages(const QStringList &paths)
{
    PickedImages picked;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        // The size is checked before anything is read.
        if (info.size() > kMaxProductImageBytes) {
            ++picked.refused;
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            picked.failed = true;
            break;
        }
        const QByteArray bytes = file.read(kMaxProductImageBytes + 1);
        if (bytes.size() > kMaxProductImageBytes) { // grew since it was measured
            ++picked.refused;
            continue;
        }
        picked.images.append(PendingProductImage{bytes, info.fileName()});
    }
    return picked;
}

PickedImages pickProductImages(QWidget *context, bool multiple)
{
    QPointer<QWidget> alive(context);
    const ImageFileDialog &hook = imageDialogHook();
    const QStringList paths = hook ? hook(context, multiple) : systemImageDialog(context, multiple);
    PickedImages picked = readProductImages(multiple ? paths : paths.mid(0, 1));
    if (alive && picked.refused > 0)
        PvToast::show(alive, pv::tr(QStringLiteral("{count} image(s) ignorée(s) : 8 Mo max."),
                                {{QStringLiteral("count"), picked.refused}}),
                      PvToastOptions{PvToastType::warning});
    if (alive && picked.failed)
        PvToast::show(alive, pv::tr(QStringLiteral("Impossible d'ouvrir le sélecteur d'images.")),
                      PvToastOptions{PvToastType::error});
    return picked;
}

} // namespace pv::catalog
