// The gallery's moves and the reading of picked pictures.
#include "features/catalog/product_form/product_gallery.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pv::catalog {
namespace {

ProductImageInfo server(qint64 id)
{
    ProductImageInfo i;
    i.id = id;
    return i;
}

PendingProductImage picked(const char *name)
{
    return PendingProductImage{QByteArray(name), QString::fromLatin1(name)};
}

QStringList pendingNames(const GalleryValue &v)
{
    QStringList out;
    for (const PendingProductImage &p : v.pending)
        out << p.fileName;
    return out;
}

QList<qint64> serverIds(const GalleryValue &v)
{
    QList<qint64> out;
    for (const ProductImageInfo &i : v.images)
        out << i.id;
    return out;
}

TEST(ProductGalleryTest, MovesKeepThePrimaryWhereItBelongs)
{
    const GalleryValue servers{{server(1), server(2), server(3)}, {}, 2, std::nullopt};
    const GalleryValue pending{{}, {picked("A"), picked("B"), picked("C")}, std::nullopt, 2};
    struct Row
    {
        const char *name;
        GalleryValue result;
        QList<qint64> ids;
        QStringList names;
        std::optional<qint64> primaryId;
        std::optional<int> pendingPrimary;
    };
    const Row rows[] = {
        {"remove the primary server image", galleryRemove(servers, {false, 1}), {1, 3}, {}, 1, std::nullopt},
        {"remove another server image", galleryRemove(servers, {false, 0}), {2, 3}, {}, 2, std::nullopt},
        {"move first server image forward is a no-op", galleryMove(servers, {false, 0}, -1), {1, 2, 3}, {}, 2, std::nullopt},
        {"move last server image back is a no-op", galleryMove(servers, {false, 2}, 1), {1, 2, 3}, {}, 2, std::nullopt},
        {"move server image back", galleryMove(servers, {false, 0}, 1), {2, 1, 3}, {}, 2, std::nullopt},
        {"remove pending before the primary", galleryRemove(pending, {true, 0}), {}, {"B", "C"}, std::nullopt, 1},
        {"remove the pending primary", galleryRemove(pending, {true, 2}), {}, {"A", "B"}, std::nullopt, std::nullopt},
        {"move the pending primary forward", galleryMove(pending, {true, 2}, -1), {}, {"A", "C", "B"}, std::nullopt, 1},
        {"move onto the pending primary", galleryMove(pending, {true, 1}, 1), {}, {"A", "C", "B"}, std::nullopt, 1},
        {"star a pending tile", galleryMakePrimary(servers, {true, 0}), {1, 2, 3}, {}, std::nullopt, 0},
        {"star a server tile", galleryMakePrimary(GalleryValue{{server(9)}, {picked("A")}, std::nullopt, 0}, {false, 0}),
         {9}, {"A"}, 9, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(serverIds(row.result), row.ids);
        EXPECT_EQ(pendingNames(row.result), row.names);
        EXPECT_EQ(row.result.primaryId, row.primaryId);
        EXPECT_EQ(row.result.pendingPrimary, row.pendingPrimary);
    }
}

TEST(ProductGalleryTest, PrimaryTileAndHeaderPhoto)
{
    EXPECT_EQ(galleryPrimary(GalleryValue{{}, {picked("A"), picked("B")}, std::nullopt, std::nullopt}),
              (GalleryTile{true, 0}));
    EXPECT_EQ(galleryPrimary(GalleryValue{{server(5), server(6)}, {picked("A")}, std::nullopt, std::nullopt}),
              (GalleryTile{false, 0}));
    EXPECT_EQ(galleryPrimary(GalleryValue{{server(5), server(6)}, {picked("A")}, 6, 0}), (GalleryTile{true, 0}));
    EXPECT_FALSE(galleryPrimary(GalleryValue{}).has_value());

    const GalleryValue two{{server(5)}, {picked("A"), picked("B")}, 5, std::nullopt};
    const GalleryValue full = galleryHeaderPhoto(two, picked("H"), true);
    EXPECT_EQ(pendingNames(full), (QStringList{"H", "A", "B"}));
    EXPECT_EQ(full.pendingPrimary, 0);
    const GalleryValue simple = galleryHeaderPhoto(two, picked("H"), false);
    EXPECT_EQ(pendingNames(simple), QStringList{"H"});
    const GalleryValue removed = galleryRemoveHeaderPhoto(full);
    EXPECT_EQ(pendingNames(removed), (QStringList{"A", "B"}));
    EXPECT_EQ(serverIds(removed), QList<qint64>{5});
    const GalleryValue serverRemoved = galleryRemoveHeaderPhoto(removed);
    EXPECT_TRUE(serverRemoved.images.isEmpty());
    EXPECT_FALSE(serverRemoved.primaryId.has_value());
}

TEST(ProductGalleryTest, PicturesOverEightMebibytesAreRefusedUnread)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Row
    {
        const char *name;
        qint64 size;
        bool kept;
    };
    const Row rows[] = {{"small.png", 1024, true},
                        {"limit.png", kMaxProductImageBytes, true},
                        {"over.png", kMaxProductImageBytes + 1, false},
                        {"huge.jpg", 9000000, false}};
    QStringList paths;
    for (const Row &row : rows) {
        QFile file(dir.filePath(QString::fromLatin1(row.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(row.size));
        paths << file.fileName();
    }
    paths << dir.filePath(QStringLiteral("missing.png"));
    const PickedImages result = readProductImages(paths);
    EXPECT_EQ(result.refused, 2);
    EXPECT_TRUE(result.failed);
    ASSERT_EQ(result.images.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(result.images[i].fileName, QString::fromLatin1(rows[i].name));
        EXPECT_EQ(result.images[i].bytes.size(), rows[i].size);
    }
}

TEST(ProductGalleryTest, PickingGoesThroughTheDialogSeam)
{
    QTemporaryDir dir;
    QStringList written;
    for (const char *name : {"a.png", "b.png"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name);
        written << file.fileName();
    }
    QList<bool> asked;
    setProductImageDialog([&](QWidget *, bool multiple) {
        asked << multiple;
        return written;
    });
    EXPECT_EQ(pickProductImages(nullptr, true).images.size(), 2);
    const PickedImages one = pickProductImages(nullptr, false);
    ASSERT_EQ(one.images.size(), 1);
    EXPECT_EQ(one.images[0].fileName, QStringLiteral("a.png"));
    EXPECT_EQ(asked, (QList<bool>{true, false}));
    setProductImageDialog(nullptr);
}

} // namespace
} // namespace pv::catalog
