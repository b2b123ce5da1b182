// The design-system gallery as a program: writes every control in its states,
// light and dark, to PNG files and a manifest into the folder it is given.
#include "ui/accessibility/pv_accessible.h"
#include "ui/gallery/brand_gallery.h"
#include "ui/gallery/png_gallery.h"
#include "ui/gallery_screen/showcase_pictures.h"

#ifdef PV_GALLERY_VIEWS
#include "ui/views/views_gallery.h"
#endif

#include <QApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    pv::pvEnsureAccessibility();
    const QStringList args = QCoreApplication::arguments();
    const QString folder = args.size() > 1 ? args.at(1) : QStringLiteral("gallery");
#ifdef PV_GALLERY_VIEWS
    pv::registerViewsGallery();
#endif
    pv::registerBrandGallery();
    const auto pages = pv::PvPngGallery::render(folder);
    // The showcase page, whole, in both themes at both widths.
    const QStringList showcase = pv::pvWriteShowcasePictures(folder);
    QTextStream(stdout) << pages.size() << " pages and " << showcase.size() << " showcase pictures written to " << folder
                        << "\n";
    return pages.isEmpty() || showcase.size() != 8 ? 1 : 0;
}
