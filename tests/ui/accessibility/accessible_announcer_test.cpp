#include "ui/components/component_test_support.h"

#include "core/i18n/pv_i18n.h"
#include "ui/accessibility/pv_accessible.h"
#include "ui/accessibility/pv_announcer.h"
#include "ui/components/badge.h"
#include "ui/components/toast.h"

#include <QAccessible>
#include <QSignalSpy>

namespace pv {
namespace {

class AccessibleAnnouncerTest : public test::WindowTest
{
protected:
    void SetUp() override
    {
        test::WindowTest::SetUp();
        pvEnsureAccessibility();
    }
    void TearDown() override
    {
        PvToast::discardAll();
        test::WindowTest::TearDown();
    }
};

TEST_F(AccessibleAnnouncerTest, ToastsAndErrorBannersReachTheAnnouncementLayer)
{
    QSignalSpy heard(&PvAnnouncer::instance(), &PvAnnouncer::announced);
    struct Row
    {
        const char *what;
        std::function<void(QWidget *)> show;
        QString said;
        PvPoliteness politeness;
    };
    const std::vector<Row> rows = {
        {"success toast", [](QWidget *w) { PvToast::show(w, QStringLiteral("Facture envoyée")); },
         QStringLiteral("Facture envoyée"), PvPoliteness::polite},
        {"error toast with a title",
         [](QWidget *w) {
             PvToast::show(w, QStringLiteral("Réseau indisponible"),
                           {.type = PvToastType::error, .title = QStringLiteral("Envoi impossible")});
         },
         QStringLiteral("Envoi impossible. Réseau indisponible"), PvPoliteness::assertive},
        {"error banner",
         [](QWidget *w) {
             auto *b = new PvBanner(QStringLiteral("Erreur"), PvBannerVariant::danger, {}, w);
             b->show();
         },
         pv::tr(QStringLiteral("Erreur")), PvPoliteness::assertive},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        heard.clear();
        row.show(window.get());
        settle();
        ASSERT_EQ(heard.size(), 1);
        EXPECT_EQ(heard.at(0).at(0).toString(), row.said);
        EXPECT_EQ(heard.at(0).at(1).value<PvPoliteness>(), row.politeness);
        EXPECT_EQ(PvAnnouncer::instance().lastText(), row.said);
        // The window's region carries the words to the screen reader.
        QWidget *region = PvAnnouncer::regionOf(window.get());
        ASSERT_NE(region, nullptr);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(region);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Name), row.said);
        EXPECT_EQ(a->role(), row.politeness == PvPoliteness::assertive ? QAccessible::AlertMessage
                                                                        : QAccessible::StaticText);
    }
}

TEST_F(AccessibleAnnouncerTest, QuietNoticesAndBlankTextsAreNotSpoken)
{
    QSignalSpy heard(&PvAnnouncer::instance(), &PvAnnouncer::announced);
    auto *info = new PvBanner(QStringLiteral("Erreur"), PvBannerVariant::info, {}, window.get());
    info->show();
    PvAnnouncer::instance().announce(QStringLiteral("   "));
    settle();
    EXPECT_EQ(heard.size(), 0);
    // An error banner shown again is not spoken again.
    auto *error = new PvBanner(QStringLiteral("Erreur"), PvBannerVariant::danger, {}, window.get());
    error->show();
    error->hide();
    error->show();
    settle();
    EXPECT_EQ(heard.size(), 1);
}

} // namespace
} // namespace pv
