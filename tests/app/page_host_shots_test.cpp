#include "app/routing/router.h"
#include "app/shell/page_host.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/navigation/page_registry.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPalette>
#include <gtest/gtest.h>

namespace pv {
namespace {

// The placeholder of pages still to come, in both themes and both widths;
// the pictures go to shots/ under the test's folder for review.
TEST(PageTableShots, PlaceholderPages)
{
    QDir().mkpath(QStringLiteral("shots"));
    PageRegistry registry;
    Router router([](const QString &) { return std::optional<QString>(); });
    struct Row
    {
        const char *location;
        const char *name;
        const char *title;
    };
    const Row rows[] = {{"/customers?search=dupont", "customers", "Clients"},
                        {"/no/such/page", "unknown", "/no/such/page"}};
    for (const Row &row : rows) {
        router.go(QString::fromLatin1(row.location));
        for (bool dark : {false, true}) {
            PvThemeHost::instance().apply(dark);
            for (const QSize &size : {QSize(1280, 800), QSize(390, 844)}) {
                SCOPED_TRACE(std::string(row.name) + (dark ? " dark " : " light ") + std::to_string(size.width()));
                PageHost host(router, registry);
                host.setAutoFillBackground(true);
                QPalette palette = host.palette();
                palette.setColor(QPalette::Window, (dark ? PvTheme::dark() : PvTheme::light()).background);
                host.setPalette(palette);
                host.resize(size);
                host.show();
                QApplication::processEvents();
                auto *title = host.page()->findChild<QLabel *>(QStringLiteral("pv-page-placeholder-title"));
                ASSERT_NE(title, nullptr);
                EXPECT_EQ(title->text(), QString::fromLatin1(row.title));
                EXPECT_EQ(title->textFormat(), Qt::PlainText);
                const QImage shot = host.grab().toImage();
                EXPECT_TRUE(shot.save(QStringLiteral("shots/page_placeholder_%1_%2_%3.png")
                                          .arg(QLatin1String(row.name), dark ? QStringLiteral("dark") : QStringLiteral("light"),
                                               size.width() > 600 ? QStringLiteral("wide") : QStringLiteral("narrow"))));
            }
        }
    }
    PvThemeHost::instance().apply(false);
}

} // namespace
} // namespace pv
