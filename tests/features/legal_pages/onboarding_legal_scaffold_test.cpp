#include "legal_fixture.h"

#include "features/legal_pages/legal_reader_page.h"
#include "features/legal_pages/onboarding_legal_scaffold.h"
#include "theme/pv_fonts.h"
#include "ui/components/label.h"
#include "ui/views/layout/layout_primitives.h"

#include <QDir>

namespace pv::legal_pages {

// The bar's title by legal type; any other type reads "Mentions légales".
TEST(OnboardingLegalScaffold, TitleFollowsTheLegalType)
{
    const std::pair<const char *, const char *> rows[] = {
        {"cookie_policy", "Politique de confidentialité"},
        {"terms_of_service", "Conditions générales"},
        {"terms_of_sale", "Conditions générales de vente"},
        {"legal_mentions", "Mentions légales"},
        {"privacy", "Mentions légales"},
        {"", "Mentions légales"},
    };
    for (const auto &[type, title] : rows) {
        SCOPED_TRACE(type);
        EXPECT_EQ(OnboardingLegalScaffold::titleSource(QString::fromLatin1(type)), QString::fromUtf8(title));
    }
}

class OnboardingLegalScaffoldTest : public LegalFixture
{
};

// The bar sits above the reader of the same document and its back action
// is the caller's; the page and the document, in both themes at both sizes,
// go to PNG files next to the test executable (gallery_legal/).
TEST_F(OnboardingLegalScaffoldTest, BarOverTheReaderOfTheDocument)
{
    PvFonts::loadBundled();
    int backs = 0;
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_legal");
    QDir().mkpath(folder);
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const auto &[name, size] : {std::pair{"wide", QSize(1280, 800)}, std::pair{"narrow", QSize(390, 844)}}) {
            SCOPED_TRACE(name);
            OnboardingLegalScaffold page(QStringLiteral("terms_of_sale"), [&backs] { ++backs; }, {}, deps());
            page.resize(size);
            page.show();
            LegalReaderPage *reader = page.reader();
            ASSERT_TRUE(QTest::qWaitFor([reader] { return !reader->loading() && reader->document(); }, 10000));
            EXPECT_EQ(reader->document()->type, QStringLiteral("terms_of_sale"));
            auto *bar = page.findChild<PvSettingsNavBar *>(QStringLiteral("legalBar"));
            ASSERT_TRUE(bar);
            EXPECT_EQ(bar->geometry().top(), 0);
            EXPECT_EQ(reader->geometry().top(), bar->geometry().bottom() + 1);
            const auto labels = bar->findChildren<PvLabel *>();
            EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](PvLabel *l) {
                return l->text() == QStringLiteral("Conditions générales de vente");
            }));
            const int before = backs;
            QWidget *back = bar->findChild<QWidget *>(QStringLiteral("back"));
            ASSERT_TRUE(back);
            QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
            EXPECT_EQ(backs, before + 1);
            QApplication::processEvents();
            EXPECT_TRUE(page.grab().save(QDir(folder).filePath(
                QStringLiteral("onboarding-legal_%1_%2.png")
                    .arg(QString::fromLatin1(name), dark ? QStringLiteral("dark") : QStringLiteral("light")))));
        }
    }
    PvThemeHost::instance().apply(false);
}

} // namespace pv::legal_pages
