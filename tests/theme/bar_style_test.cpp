#include "theme/pv_status_bars.h"
#include "theme/pv_theme.h"

#include <gtest/gtest.h>

namespace pv {
namespace {

TEST(BarStyle, FollowsTheTheme)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const PvTheme &theme = PvTheme::forDark(dark);
        const PvBarStyle style = pvThemedOverlayStyle(theme);
        EXPECT_EQ(style.lightIcons, dark) << "icons read on the bar";
        EXPECT_EQ(style.darkBrightness, dark);
        EXPECT_EQ(style.statusBar.alpha(), 0);
        EXPECT_EQ(style.navigationBar, theme.background);
        EXPECT_NE(style.navigationBar, PvTheme::forDark(!dark).background);
        EXPECT_EQ(style.navigationDivider.alpha(), 0);
        EXPECT_FALSE(style.enforceContrast);
    }
}

} // namespace
} // namespace pv
