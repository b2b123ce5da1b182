#include "features/tags/tags_page.h"
#include "features/tags/tags_page_controller.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/button.h"
#include "ui/components/motion.h"
#include "tags_fixture.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::tags;
using namespace pv::test;

namespace tags_page_test {

using TagsPageTest = TagsFixture;

// The page with the company's tags, light and dark, wide and narrow, as PNG
// files beside the test executable (gallery_tags/).
TEST_F(TagsPageTest, Gallery)
{
    PvMotion::setReduced(true);
    PvFonts::loadBundled();
    auto tags = std::make_shared<Json>(Json::array());
    const char *names[] = {"Client fidèle", "Promotion", "Nouveauté", "Best-seller", "À relancer", "Fournisseur local",
                           "Export", "Saisonnier"};
    const char *colors[] = {"#34C759", "#FF3B30", "#007AFF", "#FF9500", "#FF2D55", "#A2845E", "#5856D6", "#00C7BE"};
    for (int i = 0; i < 8; ++i) {
        Json tag = tagJson(i + 1, names[i], colors[i], i % 3);
        tag["documents_count"] = (i * 7) % 5;
        tag["products_count"] = i == 3 ? 12 : 0;
        tag["created_at"] = "2026-11-0" + std::to_string(i + 1) + "T10:15:00Z";
        if (i == 0)
            tag["description"] = "Clients réguliers depuis plus d'un an";
        tags->push_back(tag);
    }
    serveTags(tags);
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_tags");
    QDir().mkpath(folder);
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const auto &[name, size] : std::vector<std::pair<QString, QSize>>{{QStringLiteral("narrow"), QSize(390, 844)},
                                                                               {QStringLiteral("wide"), QSize(1280, 800)}}) {
            TagsPage page(*repos->tags);
            page.setAutoFillBackground(true);
            QPalette pal = page.palette();
            pal.setColor(QPalette::Window, PvTheme::forDark(dark).background);
            page.setPalette(pal);
            page.resize(size);
            page.show();
            QTRY_VERIFY(!page.controller().loading());
            settle(80);
            EXPECT_EQ(page.controller().tags().size(), 8);
            EXPECT_TRUE(page.createButton()->isEnabled());
            const QString suffix = QLatin1Char('_') + name + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"));
            EXPECT_TRUE(page.grab().save(QDir(folder).filePath(QStringLiteral("tags_page") + suffix + QStringLiteral(".png"))));
        }
    }
    PvThemeHost::instance().apply(false);
}

} // namespace tags_page_test
