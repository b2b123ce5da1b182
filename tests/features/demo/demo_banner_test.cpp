#include "demo_fixture.h"

#include "core/i18n/pv_i18n.h"

#include "features/demo/demo_banner.h"
#include "features/demo/register_demo.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/button.h"
#include "ui/components/motion.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>

namespace pv::test {
namespace {

class DemoBannerTest : public DemoFixture
{
};

TEST_F(DemoBannerTest, PhoneAndDesktopVariants)
{
    PvMotion::setReduced(true);
    PvFonts::loadBundled();
    demo::DemoController::setInstance(demo.get());
    EXPECT_EQ(demo::makeDemoBanner(false), nullptr); // demo mode off
    signInDemo();
    ASSERT_TRUE(runTask(demo->enterDemo()));
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_demo");
    QDir().mkpath(folder);
    struct Row
    {
        const char *name;
        bool compact;
        int width;
        QStringList buttons; // their labels, for the reader
        bool longLine;
    };
    const Row rows[] = {
        {"wide", false, 1280, {pv::tr(QStringLiteral("Visites guidées")), pv::tr(QStringLiteral("Quitter la démo"))}, true},
        {"narrow", true, 390, {pv::tr(QStringLiteral("Quitter"))}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<QWidget> banner(demo::makeDemoBanner(row.compact));
        ASSERT_NE(banner, nullptr);
        banner->resize(row.width - 32, 44);
        banner->show();
        processEvents();
        const QString line = banner->findChild<QLabel *>()->text();
        EXPECT_EQ(line.contains(pv::tr(QStringLiteral("  ·  données fictives, rien ne sort de la démo"))), row.longLine);
        EXPECT_EQ(banner->findChildren<PvButton *>().size(), row.buttons.size());
        for (const bool dark : {false, true}) {
            PvThemeHost::instance().apply(dark);
            processEvents();
            EXPECT_TRUE(banner->grab().save(QStringLiteral("%1/demo_banner_%2_%3.png")
                                                .arg(folder, dark ? QStringLiteral("dark") : QStringLiteral("light"),
                                                     QLatin1String(row.name))));
        }
        PvThemeHost::instance().apply(false);
    }
    demo::DemoController::setInstance(nullptr);
}

} // namespace
} // namespace pv::test
