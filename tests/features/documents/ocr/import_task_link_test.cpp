#include "features/documents/ocr/import_task_link.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/loaders.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QTest>
#include <gtest/gtest.h>

namespace pv::documents {
namespace {

// A tap anywhere in the row, the gap included, acts once; a busy link shows
// the spinner, keeps its label, ignores taps and has no click cursor; the
// pointer dims it to 80 % busy or not.
TEST(ImportTaskLinkTest, TapsBusyAndHover)
{
    PvFonts::loadBundled();
    int taps = 0;
    ImportTaskLink link(PvIconData{0xF002, PvIconData::Font::faSolid}, QStringLiteral("Réviser les documents"),
                        QColor(0xB4, 0x53, 0x09), [&] { ++taps; });
    link.resize(link.sizeHint());
    link.show();
    struct Row
    {
        const char *name;
        bool busy;
        QPoint at;
        int taps;
        bool spinner;
        Qt::CursorShape cursor;
    };
    const Row rows[] = {
        {"on the glyph", false, QPoint(5, link.height() / 2), 1, false, Qt::PointingHandCursor},
        {"on the gap", false, QPoint(13, link.height() / 2), 2, false, Qt::PointingHandCursor},
        {"on the label", false, QPoint(link.width() - 3, link.height() / 2), 3, false, Qt::PointingHandCursor},
        {"busy", true, QPoint(link.width() - 3, link.height() / 2), 3, true, Qt::ArrowCursor},
        {"busy again off", false, QPoint(5, link.height() / 2), 4, false, Qt::PointingHandCursor},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        link.setBusy(row.busy);
        QTest::mouseClick(&link, Qt::LeftButton, {}, row.at);
        EXPECT_EQ(taps, row.taps);
        EXPECT_EQ(!link.spinner()->isHidden(), row.spinner);
        EXPECT_EQ(link.cursor().shape(), row.cursor);
        EXPECT_EQ(link.accessibleName(), QStringLiteral("Réviser les documents"));
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), link.mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(&link, &enter);
        EXPECT_DOUBLE_EQ(link.drawnOpacity(), 0.8);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&link, &leave);
        EXPECT_DOUBLE_EQ(link.drawnOpacity(), 1.0);
    }
    QDir().mkpath(QStringLiteral("shots"));
    for (bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        QWidget host;
        auto *row = new QHBoxLayout(&host);
        row->addWidget(new ImportTaskLink(PvIconData{0xF002, PvIconData::Font::faSolid}, QStringLiteral("Réviser les documents"),
                                          QColor(0xB4, 0x53, 0x09), {}, true));
        row->addWidget(new ImportTaskLink(PvIconData{0xF078, PvIconData::Font::faSolid}, QStringLiteral("Voir les fichiers"),
                                          QColor(0x6D, 0x28, 0xD9), {}));
        host.resize(320, 40);
        host.show();
        QApplication::processEvents();
        EXPECT_TRUE(host.grab().toImage().save(
            QStringLiteral("shots/import_task_links_%1.png").arg(dark ? QStringLiteral("dark") : QStringLiteral("light"))));
    }
    PvThemeHost::instance().apply(false);
}

} // namespace
} // namespace pv::documents
