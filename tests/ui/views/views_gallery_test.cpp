#include "ui/components/component_test_support.h"

#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"
#include "ui/components/toast.h"
#include "ui/gallery/png_gallery.h"
#include "ui/views/views_gallery.h"

#include <QDir>
#include <QImage>

namespace pv::test {
namespace {

void settleAll()
{
    for (int i = 0; i < 4; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Every data-view page, light and dark, as PNG files next to the test
// executable (gallery_views/), for the reviewer.
TEST(ViewsGallery, RendersEveryPageInBothThemes)
{
    PvMotion::setReduced(true);
    PvFonts::loadBundled();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_views");
    QDir().mkpath(folder);
    const auto pages = pvViewsGalleryPages();
    ASSERT_GE(pages.size(), 6);
    QHash<QString, QRgb> corner;
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const auto &page : pages) {
            SCOPED_TRACE(page.name.toStdString());
            QImage image;
            if (page.sheet) {
                std::unique_ptr<PvGallerySheet> sheet(page.sheet());
                sheet->resize(sheet->sizeHint());
                sheet->show();
                settleAll();
                image = sheet->grab().toImage();
            } else {
                QWidget window;
                window.resize(page.windowSize);
                window.setAutoFillBackground(true);
                window.show();
                settleAll();
                page.open(&window);
                settleAll();
                ASSERT_NE(PvOverlayHost::of(&window)->top(), nullptr);
                image = window.grab().toImage();
                while (auto *top = PvOverlayHost::of(&window)->top()) {
                    top->pop(std::nullopt);
                    settleAll();
                }
            }
            ASSERT_FALSE(image.isNull());
            EXPECT_GE(image.width(), 390);
            EXPECT_GE(image.height(), 200);
            const QString file = page.name + (dark ? QStringLiteral("_dark.png") : QStringLiteral("_light.png"));
            EXPECT_TRUE(image.save(QDir(folder).filePath(file)));
            corner.insert(file, image.pixel(2, image.height() - 3));
        }
    }
    // Each theme paints the same page from its own tokens.
    EXPECT_NE(corner.value(QStringLiteral("views_table_light.png")), corner.value(QStringLiteral("views_table_dark.png")));
    PvThemeHost::instance().apply(false);
    PvToast::discardAll();
}

} // namespace
} // namespace pv::test
