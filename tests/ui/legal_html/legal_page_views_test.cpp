#include "ui/legal_html/legal_html_view.h"
#include "ui/legal_html/legal_page_views.h"

#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace pv {
namespace {

QString longText(int paragraphs)
{
    QString html = QStringLiteral("<h2>Article 1 – Objet</h2>");
    for (int i = 0; i < paragraphs; ++i)
        html += QStringLiteral("<p>Les présentes conditions régissent l'utilisation du service par le client, "
                               "qui les accepte sans réserve en créant son compte. Paragraphe %1.</p>")
                    .arg(i + 1);
    return html;
}

// A fixed-size box standing for any content.
class Box : public QWidget
{
public:
    explicit Box(int height)
        : _height(height)
    {
    }
    QSize sizeHint() const override { return {100, _height}; }

private:
    int _height;
};

TEST(LegalA4Page, PaddingAndHeightFollowTheOfferedWidth)
{
    const struct
    {
        int width;
        int content;
        int padding;
        int height;
    } rows[] = {
        {559, 100, 28, 1123},
        {560, 100, 75, 1123},
        {794, 2000, 75, 2150},
        {300, 1100, 28, 1156},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.width);
        LegalA4Page page(new Box(row.content));
        EXPECT_EQ(LegalA4Page::paddingFor(row.width), row.padding);
        EXPECT_EQ(page.heightForWidth(row.width), row.height);
        page.resize(row.width, row.height);
        page.show();
        QApplication::processEvents();
        EXPECT_EQ(page.child()->geometry(), QRect(row.padding, row.padding, row.width - 2 * row.padding, row.content));
    }
}

// The editor's page: at most 794 wide and centred, 24 around it, the
// narrower padding on a narrow window; a double click goes to the editor.
TEST(LegalEditablePage, SheetPlacementAndDoubleClick)
{
    int doubles = 0;
    LegalEditablePage area(QColor(Qt::lightGray), [&doubles] { ++doubles; });
    area.setHtml(longText(3));
    const struct
    {
        int window;
        int padding;
    } rows[] = {{1200, 75}, {500, 28}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.window);
        area.resize(row.window, 800);
        area.show();
        QApplication::processEvents();
        const int viewport = area.viewport()->width();
        const QRect sheet = area.page()->geometry();
        EXPECT_EQ(sheet.width(), std::min(794, viewport - 48));
        EXPECT_EQ(sheet.left() * 2 + sheet.width(), viewport) << "centred";
        EXPECT_EQ(sheet.top(), 24);
        EXPECT_GE(sheet.height(), 1123);
        EXPECT_EQ(area.view()->geometry().left(), row.padding);
    }
    EXPECT_TRUE(area.view()->plainText().contains(QStringLiteral("Paragraphe 3")));
    area.setHtml(QStringLiteral("<p>Texte modifié</p>"));
    EXPECT_TRUE(area.view()->plainText().contains(QStringLiteral("Texte modifié"))) << "redrawn on every change";
    QTest::mouseDClick(area.view(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(doubles, 1);
}

// A long text makes a 200-high scrolling preview; a short one only as tall
// as its text and padding.
TEST(LegalHtmlPreview, HeightIsBoundedByItsMaximum)
{
    LegalHtmlPreview longOne(longText(20), 200);
    longOne.resize(480, longOne.heightForWidth(480));
    longOne.show();
    QApplication::processEvents();
    EXPECT_EQ(longOne.height(), 200);
    EXPECT_GT(longOne.scrollArea()->verticalScrollBar()->maximum(), 0);

    LegalHtmlPreview shortOne(QStringLiteral("<p>Court.</p>"), 200);
    const int text = shortOne.view()->heightForWidth(480 - 32);
    EXPECT_GT(text, 0);
    EXPECT_EQ(shortOne.heightForWidth(480), text + 32);
}

// The editor's page and the preview, light and dark, wide and narrow
// (gallery_legal/legal_page_*.png).
TEST(LegalPageViews, Gallery)
{
    PvFonts::loadBundled();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_legal");
    QDir().mkpath(folder);
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const auto &[name, size] : {std::pair{"wide", QSize(1280, 800)}, std::pair{"narrow", QSize(390, 844)}}) {
            QWidget window;
            window.resize(size);
            auto *area = new LegalEditablePage(PvTheme::of(&window).background, {}, &window);
            area->setGeometry(0, 0, size.width(), size.height() - 230);
            area->setHtml(longText(6));
            auto *preview = new LegalHtmlPreview(longText(4), 200, &window);
            preview->setGeometry(16, size.height() - 216, size.width() - 32, 200);
            window.show();
            QApplication::processEvents();
            const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
            EXPECT_TRUE(window.grab().save(
                QStringLiteral("%1/legal_page_%2_%3.png").arg(folder, theme, QLatin1String(name))));
        }
    }
    PvThemeHost::instance().apply(false);
}

} // namespace
} // namespace pv
