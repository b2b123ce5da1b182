#include "support/run_task.h"
#include "ui/components/toast.h"
#include "ui/files/open_images.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace pv;

namespace open_images_test {

QString writeFile(const QTemporaryDir &dir, const QString &name, qint64 size)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // A sparse file: its size on the disk is what the check reads.
    EXPECT_TRUE(file.resize(size));
    if (size > 0 && size < 64) {
        file.seek(0);
        file.write(QByteArray(int(size), 'x'));
    }
    return path;
}

TEST(OpenImages, FilesOverEightMebibytesAreLeftOutBeforeReading)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Row
    {
        const char *name;
        qint64 size;
        bool read;
    };
    const Row rows[] = {
        {"small.png", 12, true},
        {"exact.jpg", kPvMaxPickedImageBytes, true},
        {"over.webp", kPvMaxPickedImageBytes + 1, false},
        {"huge.heic", 64ll * 1024 * 1024, false},
    };
    QStringList paths;
    for (const Row &row : rows)
        paths << writeFile(dir, QString::fromLatin1(row.name), row.size);
    paths << dir.filePath(QStringLiteral("missing.gif"));
    const PvImagePick pick = pvReadPickedImages(paths);
    QStringList read;
    for (const PvPickedImage &image : pick.images)
        read << image.fileName;
    EXPECT_EQ(read, (QStringList{QStringLiteral("small.png"), QStringLiteral("exact.jpg")}));
    EXPECT_EQ(pick.tooLarge, (QStringList{QStringLiteral("over.webp"), QStringLiteral("huge.heic")}));
    EXPECT_EQ(pick.unreadable, QStringList{QStringLiteral("missing.gif")});
    EXPECT_EQ(pick.images.first().bytes, QByteArray(12, 'x'));
    EXPECT_EQ(pick.images.last().bytes.size(), kPvMaxPickedImageBytes);
}

TEST(OpenImages, ReplaceableDialogAnswersForTheUserAndTooLargeIsAnnounced)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString small = writeFile(dir, QStringLiteral("logo.png"), 20);
    const QString big = writeFile(dir, QStringLiteral("poster.png"), kPvMaxPickedImageBytes + 10);
    std::optional<PvOpenImageRequest> asked;
    QStringList answer{big, small};
    pvSetOpenImageDialog([&asked, &answer](PvOpenImageRequest request) -> QCoro::Task<QStringList> {
        asked = request;
        co_return answer;
    });
    QWidget window;
    window.resize(400, 300);
    window.show();
    const QList<PvPickedImage> images = pv::test::runTask(pvPickImages(&window, false));
    ASSERT_TRUE(asked);
    EXPECT_FALSE(asked->multiple);
    EXPECT_EQ(asked->extensions, pvPickableImageExtensions());
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images.first().fileName, QStringLiteral("logo.png"));
    bool announced = false;
    for (const PvToastPtr &toast : PvToast::list())
        announced = announced || toast->message.contains(QStringLiteral("poster.png"));
    EXPECT_TRUE(announced);

    answer.clear(); // cancelled
    EXPECT_TRUE(pv::test::runTask(pvPickImages(&window, false)).isEmpty());
    PvToast::discardAll();
    pvSetOpenImageDialog(nullptr);
}

} // namespace open_images_test
