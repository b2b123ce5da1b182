#include "document_show_fixture.h"

#include "features/documents/pdf/document_pdf.h"
#include "features/documents/viewer/document_pdf_viewer.h"
#include "features/documents/viewer/pdf_pages_view.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"

#include <QAbstractButton>
#include <QImage>
#include <QScrollArea>

namespace pv::documents {
namespace {

class DocumentShowShots : public DocumentShowFixture
{
protected:
    void SetUp() override
    {
        DocumentShowFixture::SetUp();
        PvMotion::setReduced(true);
        PvFonts::loadBundled();
        DocumentPdfCache::clear();
    }
    void TearDown() override
    {
        PvThemeHost::instance().apply(false);
        DocumentPdfCache::clear();
        DocumentShowFixture::TearDown();
    }
    QImage capture(const QString &name)
    {
        settle(150);
        const QImage image = window->grab().toImage();
        EXPECT_TRUE(image.save(shot(name)));
        return image;
    }
};

TEST_F(DocumentShowShots, InvoiceAndPurchaseInBothThemesAndWidths)
{
    struct Shot
    {
        bool dark;
        int width, height;
        const char *theme;
        const char *size;
    };
    const Shot shots[] = {{false, 1280, 800, "light", "wide"},
                          {true, 1280, 800, "dark", "wide"},
                          {false, 390, 844, "light", "phone"},
                          {true, 390, 844, "dark", "phone"}};
    struct Doc
    {
        const char *name;
        const DocumentTypeMeta &type;
        QString id;
        int payments;
    };
    const Doc docs[] = {{"invoice", DocumentTypeMeta::invoices(), QStringLiteral("1501"), 2},
                        {"purchase", DocumentTypeMeta::purchases(), QStringLiteral("1502"), 0}};
    for (const Doc &doc : docs) {
        for (const Shot &s : shots) {
            SCOPED_TRACE(testing::Message() << doc.name << " " << s.theme << " " << s.size);
            PvThemeHost::instance().apply(s.dark);
            window->resize(s.width, s.height);
            paintBackground(window.get());
            openPage(doc.type, doc.id);
            ASSERT_TRUE(waitLoaded());
            const bool phone = s.width < 768;
            if (phone) {
                ASSERT_TRUE(waitFor([&] { return page->mobile() && !page->mobile()->pageImages().isEmpty(); }));
            } else {
                ASSERT_TRUE(waitFor([&] {
                    DocumentPdfViewer *viewer = page->desktop() ? page->desktop()->viewer() : nullptr;
                    return viewer && viewer->pagesView() && viewer->pagesView()->pageCount() > 0
                           && !viewer->pagesView()->pageImage(0).isNull();
                }));
            }
            const QImage image = capture(QStringLiteral("docshow_%1_%2_%3")
                                             .arg(QLatin1String(doc.name), QLatin1String(s.theme), QLatin1String(s.size)));
            EXPECT_EQ(image.size(), QSize(s.width, s.height));
            // The payments sit where the eye reaches them: beside the viewer, or
            // in the phone's sections.
            auto *payments = page->findChild<QWidget *>(QStringLiteral("paymentsCard"));
            ASSERT_NE(payments, nullptr);
            EXPECT_EQ(payments->findChildren<QWidget *>(QStringLiteral("paymentRow")).size(), doc.payments);
            EXPECT_EQ(page->findChild<QWidget *>(QStringLiteral("reviewBanner")) != nullptr,
                      doc.type == DocumentTypeMeta::purchases());
            EXPECT_EQ(page->shown(), phone ? DocumentShowPage::Shown::phone : DocumentShowPage::Shown::desktop);
            // The summary and payments under the pages, on a phone.
            if (phone) {
                auto *area = page->findChild<QScrollArea *>();
                ASSERT_NE(area, nullptr);
                area->ensureWidgetVisible(payments, 0, 0);
                capture(QStringLiteral("docshow_%1_%2_%3_lower")
                            .arg(QLatin1String(doc.name), QLatin1String(s.theme), QLatin1String(s.size)));
            }
        }
    }
}

TEST_F(DocumentShowShots, RevertDialogInBothThemesAndWidths)
{
    struct Shot
    {
        bool dark;
        int width, height;
        const char *name;
    };
    const Shot shots[] = {{false, 1280, 800, "docshow_revert_light_wide"},
                          {true, 1280, 800, "docshow_revert_dark_wide"},
                          {false, 390, 844, "docshow_revert_light_phone"},
                          {true, 390, 844, "docshow_revert_dark_phone"}};
    for (const Shot &s : shots) {
        SCOPED_TRACE(s.name);
        PvThemeHost::instance().apply(s.dark);
        window->resize(s.width, s.height);
        paintBackground(window.get());
        openPage(DocumentTypeMeta::invoices(), QStringLiteral("1501"));
        ASSERT_TRUE(waitLoaded());
        auto *undo = page->findChild<QAbstractButton *>(QStringLiteral("paymentRevert"));
        ASSERT_NE(undo, nullptr);
        undo->click();
        ASSERT_TRUE(waitFor([&] { return window->findChild<QWidget *>(QStringLiteral("revertDialog")); }));
        const QImage image = capture(QString::fromLatin1(s.name));
        EXPECT_EQ(image.size(), QSize(s.width, s.height));
        QWidget *dialog = window->findChild<QWidget *>(QStringLiteral("revertDialog"));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_LE(dialog->width(), s.width);
        window->findChild<QAbstractButton *>(QStringLiteral("revertBack"))->click();
        ASSERT_TRUE(waitFor([&] { return !window->findChild<QWidget *>(QStringLiteral("revertDialog")); }));
        // Nothing was sent.
        EXPECT_EQ(requests("POST", QStringLiteral("/transactions/{id}/revert")), 0u);
    }
}

} // namespace
} // namespace pv::documents
