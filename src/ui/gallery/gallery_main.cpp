// The design-system gallery as a program: writes every control in its states,
// light and dark, to PNG files and a manifest into the folder it is given.
#include "ui/accessibility/pv_accessible.h"
#include "ui/gallery/brand_gallery.h"
#include "ui/gallery/pv_gallery.h"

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
    const auto pages = pv::PvGallery::render(folder);
    QTextStream(stdout) << pages.size() << " pages written to " << folder << "\n";
    return pages.isEmpty() ? 1 : 0;
}
