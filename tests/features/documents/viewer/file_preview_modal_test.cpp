#include "core/files/pdf_bytes.h"
#include "features/documents/actions/document_actions_fixture.h"
#include "features/documents/print/recording_print_service.h"
#include "features/documents/viewer/file_preview_modal.h"
#include "features/documents/viewer/pdf_zoom_bar.h"
#include "features/documents/viewer/pdf_zoom_state.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"
#include "ui/views/ops/ops_shared.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPdfDocument>

namespace pv::documents {
namespace {

QCoro::Task<QByteArray> jpegBytes()
{
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    co_return bytes;
}

TEST(FilePreviewKind, TypeFromMimeOrAddress)
{
    struct Row
    {
        std::optional<QString> mime;
        QString url;
        bool pdf, image;
    };
    const Row rows[] = {
        {std::nullopt, QStringLiteral("https://x.be/f/FACTURE.PDF?token=abc"), true, false},
        {std::nullopt, QStringLiteral("https://x.be/a/contrat.docx"), false, false},
        {QStringLiteral("image/jpeg"), QStringLiteral("recu"), false, true},
        {std::nullopt, QStringLiteral("/media/scan.jpeg?x=.pdf"), false, true},
        {QStringLiteral("application/pdf"), QStringLiteral("photo.png"), true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.url.toStdString());
        const FilePreviewKind kind = FilePreviewKind::of(row.mime, row.url);
        EXPECT_EQ(kind.isPdf, row.pdf);
        EXPECT_EQ(kind.isImage, row.image);
    }
}

class FilePreviewTest : public DocumentActionsFixture
{
protected:
    void SetUp() override
    {
        DocumentActionsFixture::SetUp();
        PvFonts::loadBundled();
        PvMotion::setReduced(true);
        PrintService::install(printer);
        opsUrlLauncher = [this](const QUrl &url) {
            opened << url.toString();
            return true;
        };
        setFileOpener([this](const QUrl &url) {
            files << url.toLocalFile();
            return true;
        });
    }
    void TearDown() override
    {
        opsUrlLauncher = nullptr;
        setFileOpener(nullptr);
        PrintService::install(nullptr);
        PvMotion::setReduced(false);
        DocumentActionsFixture::TearDown();
    }
    FilePreviewBody *open(QString title, QString url, std::optional<QString> mime, FileBytesLoader loader, bool *done)
    {
        QCoro::connect(showFilePreviewModal(window.get(), title, url, mime, loader), window.get(),
                       [done] { *done = true; });
        FilePreviewBody *body = nullptr;
        waitFor([&] {
            body = window->findChild<FilePreviewBody *>();
            return body && body->isVisible();
        });
        return body;
    }
    std::shared_ptr<RecordingPrintService> printer = std::make_shared<RecordingPrintService>();
    QStringList opened;
    QStringList files;
};

TEST_F(FilePreviewTest, PdfAddressShowsPagesAndAnUnknownTypeOffersTheAddress)
{
    window->resize(1024, 768);
    bool done = false;
    FilePreviewBody *body = open(QStringLiteral("Facture"),
                                 server.baseUrlText() + QStringLiteral("/media/documents/2-FACTURE.PDF?token=abc"),
                                 std::nullopt, nullptr, &done);
    ASSERT_TRUE(body);
    EXPECT_FALSE(body->zoomBar()->isVisible()); // not before the PDF is loaded
    ASSERT_TRUE(waitFor([body] { return body->zoomState()->loaded; }));
    EXPECT_EQ(body->zoomState()->pageCount, 2);
    EXPECT_TRUE(body->zoomBar()->isVisible());
    EXPECT_FALSE(body->fallback()->isVisible());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, {});
    QCoreApplication::sendEvent(body, &escape);
    ASSERT_TRUE(waitFor([&done] { return done; }));

    done = false;
    body = open(QStringLiteral("Contrat"), QStringLiteral("https://files.example.be/contrat.docx"), std::nullopt,
                nullptr, &done);
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->fallback()->isVisible());
    pv::test::runTask(body->download());
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://files.example.be/contrat.docx")});
    PvOverlayEntry::popFrom(body, std::nullopt);
    ASSERT_TRUE(waitFor([&done] { return done; }));
}

TEST_F(FilePreviewTest, AnImageFromALoaderPrintsAndDownloadsAsOnePdfPage)
{
    window->resize(700, 800);
    bool done = false;
    int loads = 0;
    FilePreviewBody *body = open(QString::fromUtf8("Reçu"), QStringLiteral("recu"), QStringLiteral("image/jpeg"),
                                 [&loads] {
                                     ++loads;
                                     return jpegBytes();
                                 },
                                 &done);
    ASSERT_TRUE(body);
    EXPECT_GE(body->height(), 320);
    EXPECT_LE(body->height(), 1000);
    ASSERT_TRUE(waitFor([body] { return body->imageView()->isVisible(); }));
    EXPECT_FALSE(body->fallback()->isVisible());
    EXPECT_TRUE(pv::test::runTask(body->print()));
    ASSERT_EQ(printer->jobs.size(), 1u);
    EXPECT_EQ(printer->jobs[0].name, QString::fromUtf8("Reçu.pdf"));
    pv::test::runTask(body->download());
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(QFileInfo(files[0]).fileName(), QString::fromUtf8("Reçu.pdf"));
    QFile written(files[0]);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("%PDF-"));
    EXPECT_EQ(loads, 1); // one fetch for the view, the print and the download
    PvOverlayEntry::popFrom(body, std::nullopt);
    ASSERT_TRUE(waitFor([&done] { return done; }));
}

TEST_F(FilePreviewTest, Screens)
{
    struct Look
    {
        bool dark;
        int width, height;
        const char *name;
    };
    const Look looks[] = {{false, 1280, 800, "light_wide"},
                          {true, 1280, 800, "dark_wide"},
                          {false, 390, 844, "light_narrow"},
                          {true, 390, 844, "dark_narrow"}};
    for (const Look &look : looks) {
        SCOPED_TRACE(look.name);
        PvThemeHost::instance().apply(look.dark);
        window->resize(look.width, look.height);
        paintBackground();
        bool done = false;
        FilePreviewBody *body = open(QStringLiteral("Facture F-2026-001.pdf"),
                                     server.baseUrlText() + QStringLiteral("/media/documents/1-facture.pdf"),
                                     QStringLiteral("application/pdf"), nullptr, &done);
        ASSERT_TRUE(body);
        ASSERT_TRUE(waitFor([body] { return body->zoomState()->loaded; }));
        waitFor([] { return false; }, 300);
        EXPECT_TRUE(window->grab().save(shot(QStringLiteral("file_preview_%1").arg(look.name))));
        PvOverlayEntry::popFrom(body, std::nullopt);
        ASSERT_TRUE(waitFor([&done] { return done; }));
        waitFor([this] { return !window->findChild<FilePreviewBody *>(); }, 1000);
    }
    PvThemeHost::instance().apply(false);
}

} // namespace
} // namespace pv::documents
