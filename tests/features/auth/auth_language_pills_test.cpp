#include "features/auth/widgets/auth_language_pills.h"

#include "core/i18n/pv_i18n.h"
#include "support/run_task.h"

#include <QTest>
#include <gtest/gtest.h>

namespace pv::auth {
namespace {

// A tap on a pill switches the application's language; a tap on the one
// already chosen changes nothing.
TEST(AuthLanguagePills, TapSwitchesTheLanguage)
{
    test::runTask(PvI18n::instance().setLanguage(QStringLiteral("fr")));
    AuthLanguagePills pills;
    pills.resize(400, 40);
    pills.show();
    QApplication::processEvents();
    int changes = 0;
    QObject::connect(&PvI18n::instance(), &PvI18n::changed, &pills, [&changes] { ++changes; });
    const struct
    {
        const char *tap;
        const char *language;
        bool changes;
    } steps[] = {{"NL", "nl", true}, {"NL", "nl", false}, {"EN", "en", true}, {"DE", "de", true}, {"FR", "fr", true}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.tap);
        QWidget *pill = nullptr;
        for (QWidget *child : pills.findChildren<QWidget *>())
            if (child->accessibleName() == QLatin1String(step.tap))
                pill = child;
        ASSERT_TRUE(pill);
        changes = 0;
        QTest::mouseClick(pill, Qt::LeftButton, {}, pill->rect().center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return PvI18n::instance().language() == QLatin1String(step.language); }, 5000));
        test::processEvents(5);
        EXPECT_EQ(changes > 0, step.changes);
    }
    EXPECT_EQ(AuthLanguagePills::flagOf(QStringLiteral("en")), QStringLiteral("gb"));
    EXPECT_EQ(AuthLanguagePills::flagOf(QStringLiteral("nl")), QStringLiteral("nl"));
}

} // namespace
} // namespace pv::auth
