#include "features/legal_pages/legal_fixture.h"
#include "features/legal_pages/legal_progress_bar.h"
#include "ui/components/button.h"
#include "features/legal_pages/legal_article_model.h"
#include "features/legal_pages/legal_page_info.h"
#include "features/legal_pages/legal_reader_page.h"

#include "core/links/url_launcher.h"
#include "core/links/web_addresses.h"
#include "theme/pv_fonts.h"

#include <QAbstractButton>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>

namespace pv::legal_pages {
namespace {

using LegalReader = LegalFixture;

TEST_F(LegalReader, LoadsTheTextAndTheUsersAcceptanceCard)
{
    signIn();
    QStringList went;
    LegalReaderPage page(QStringLiteral("terms_of_sale"), deps(), [&went](const QString &to) { went << to; });
    page.resize(1280, 800);
    page.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.termsStatus().has_value() && page.model(); }, 10000));
    ASSERT_TRUE(page.document());
    EXPECT_TRUE(page.document()->fromServer);
    EXPECT_EQ(page.model()->toc.size(), 5) << "four sections and one sub-section";
    EXPECT_EQ(page.termsStatus()->accepted, std::optional<bool>(false));
    EXPECT_EQ(requests("GET", "/legal/status"), 1u);

    // Going to an entry puts its heading at the top and marks it active.
    page.resize(1280, 420);
    test::processEvents(10);
    ASSERT_GT(page.body()->verticalScrollBar()->maximum(), 0);
    page.goTo(3);
    QApplication::processEvents();
    EXPECT_EQ(page.activeIndex(), 3);
    EXPECT_GT(page.body()->verticalScrollBar()->value(), 0);

    // The contents rows are named tab stops that Enter follows, as a click does.
    const LegalTocEntry &second = page.model()->toc[1];
    const QString name = (second.number + QLatin1Char(' ') + second.label).trimmed();
    QAbstractButton *row = nullptr;
    for (QAbstractButton *b : page.findChildren<QAbstractButton *>())
        if (b->accessibleName() == name)
            row = b;
    ASSERT_NE(row, nullptr) << name.toStdString();
    EXPECT_EQ(row->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    row->setFocus(Qt::TabFocusReason);
    QTest::keyClick(row, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(page.activeIndex(), 1);

    // An acceptance recorded elsewhere refreshes the card.
    test::runTask(legal->accept([&] {
        LegalAcceptance a;
        a.userId = userId;
        a.version = page.termsStatus()->version.value;
        a.versionDate = page.termsStatus()->version.date;
        a.acceptedAt = QDateTime::currentDateTime();
        a.fullName = QStringLiteral("An Peeters");
        return a;
    }()));
    LegalAcceptanceGate::instance().bumpChanges();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.termsStatus()->accepted == std::optional<bool>(true); }, 10000));
    EXPECT_TRUE(page.termsStatus()->acceptance.has_value());
}

TEST_F(LegalReader, LinksOfTheText)
{
    ASSERT_TRUE(WebAddresses::setPublicSiteBase(QUrl(QStringLiteral("https://www.pelvaro.be"))));
    QList<QUrl> opened;
    UrlLauncher::setBackend([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    QStringList went;
    LegalReaderPage page(QStringLiteral("legal_mentions"), deps(), [&went](const QString &to) { went << to; });
    const struct
    {
        const char *href;
        const char *went;
        const char *opened;
    } cases[] = {
        {"#art-3", "", ""},
        {"  ", "", ""},
        {" /app/legal/terms_of_sale ", "/app/legal/terms_of_sale", ""},
        {"/fr/contact", "", "https://www.pelvaro.be/fr/contact"},
        {"https://example.be/x", "", "https://example.be/x"},
        {"mailto:legal@pelvaro.be", "", "mailto:legal@pelvaro.be"},
        {"javascript:alert(1)", "", ""},
        {"file:///etc/passwd", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.href);
        went.clear();
        opened.clear();
        page.onLink(QString::fromUtf8(c.href));
        test::processEvents(5);
        EXPECT_EQ(went.join(QLatin1Char(',')), QString::fromUtf8(c.went));
        EXPECT_EQ(opened.isEmpty() ? QString() : opened.first().toString(), QString::fromUtf8(c.opened));
    }
    // Print opens the public page of the language, French where none exists.
    EXPECT_EQ(legalPageInfo(QStringLiteral("cookie_policy")).publicUrl(QStringLiteral("nl")).toString(),
              QStringLiteral("https://www.pelvaro.be/nl/privacybeleid"));
    EXPECT_EQ(legalPageInfo(QStringLiteral("typo")).publicUrl(QStringLiteral("de")).toString(),
              QStringLiteral("https://www.pelvaro.be/fr/conditions-generales"));
    UrlLauncher::setBackend({});
}

// The reader as PNG files (gallery_legal/), light and dark, wide and narrow.
TEST_F(LegalReader, Gallery)
{
    PvFonts::loadBundled();
    signIn();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_legal");
    QDir().mkpath(folder);
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const auto &[name, size] : {std::pair{QStringLiteral("wide"), QSize(1280, 800)}, std::pair{QStringLiteral("narrow"), QSize(390, 844)}}) {
            SCOPED_TRACE(name.toStdString());
            LegalReaderPage page(QStringLiteral("terms_of_service"), deps(), {});
            page.resize(size);
            page.show();
            ASSERT_TRUE(QTest::qWaitFor([&] { return page.termsStatus().has_value() && page.model(); }, 10000));
            test::processEvents(10);
            EXPECT_TRUE(page.grab().save(QDir(folder).filePath(QStringLiteral("reader_page_") + name + (dark ? QStringLiteral("_dark.png")
                                                                                                          : QStringLiteral("_light.png")))));
        }
    }
    PvThemeHost::instance().apply(false);
}

// "Imprimer / PDF" names the public site's host; the reader's progress bar
// runs from violet at its start to cyan at its end, the sheet's stays violet.
TEST_F(LegalReader, PrintTooltipAndProgressLook)
{
    ASSERT_TRUE(WebAddresses::setPublicSiteBase(QUrl(QStringLiteral("https://www.pelvaro.be"))));
    LegalReaderPage page(QStringLiteral("terms_of_service"), deps(), {});
    page.resize(1280, 800);
    page.show();
    PvButton *print = nullptr;
    for (PvButton *button : page.findChildren<PvButton *>())
        if (button->label() == QStringLiteral("Imprimer / PDF"))
            print = button;
    ASSERT_TRUE(print);
    EXPECT_TRUE(print->tooltipText().contains(QStringLiteral("www.pelvaro.be"))) << print->tooltipText().toStdString();

    const struct
    {
        LegalProgressBar::Look look;
        qreal value;
        int x;
        const char *colour; // none: the track shows through
    } rows[] = {
        {LegalProgressBar::Look::gradient, 1, 3, "#7c3aed"},
        {LegalProgressBar::Look::gradient, 1, 396, "#06b6d4"},
        {LegalProgressBar::Look::gradient, 0.5, 300, nullptr},
        {LegalProgressBar::Look::violet, 1, 396, "#7c3aed"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.x);
        QWidget holder;
        holder.setAttribute(Qt::WA_NoSystemBackground);
        auto *bar = new LegalProgressBar(&holder, row.look);
        bar->setGeometry(0, 0, 400, 3);
        bar->setValue(row.value);
        QImage image(400, 3, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        bar->render(&image, QPoint(), QRegion(), QWidget::RenderFlags()); // the bar alone, no window background
        const QColor at = image.pixelColor(row.x, 1);
        if (!row.colour) {
            EXPECT_EQ(at.alpha(), 0);
            continue;
        }
        const QColor want(QString::fromLatin1(row.colour));
        EXPECT_NEAR(at.red(), want.red(), 12) << qPrintable(at.name());
        EXPECT_NEAR(at.green(), want.green(), 12) << qPrintable(at.name());
        EXPECT_NEAR(at.blue(), want.blue(), 12) << qPrintable(at.name());
    }
}

} // namespace
} // namespace pv::legal_pages
