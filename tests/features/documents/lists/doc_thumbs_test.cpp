#include "features/documents/lists/doc_thumbs.h"
#include "features/documents/lists/document_list_fixture.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme_host.h"
#include "ui/components/label.h"
#include "ui/components/motion.h"
#include "ui/media/avatar_cache.h"

#include <QBuffer>
#include <QGridLayout>
#include <QPainter>

namespace pv::documents {
namespace {

// A page picture served by the stand-in's web side.
QByteArray pagePng()
{
    QImage page(210, 297, QImage::Format_ARGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    p.fillRect(QRect(20, 20, 40, 40), QColor::fromRgba(0xFF6366F1));
    for (int y = 90; y < 200; y += 14)
        p.fillRect(QRect(20, y, 170, 6), QColor::fromRgba(0xFFD1D5DB));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    page.save(&buffer, "PNG");
    return bytes;
}

class DocThumbsTest : public DocumentListFixture
{
protected:
    void SetUp() override
    {
        DocumentListFixture::SetUp();
        PvFonts::loadBundled();
        const QByteArray png = pagePng();
        server.addWebRoute("GET", QStringLiteral("/thumbs/page.png"),
                           [png](const StandinRequest &) { return StandinResponse::bytes(200, "image/png", png); });
        server.addWebRoute("GET", QStringLiteral("/thumbs/missing.png"),
                           [](const StandinRequest &) { return StandinResponse::bytes(404, "text/plain", "absent"); });
        for (const char *name : {"page", "missing"})
            DiskCachedImage::evictDisk(web(name));
        DiskCachedImage::clearMemory();
    }
    void TearDown() override
    {
        PvThemeHost::instance().apply(false);
        DiskCachedImage::clearMemory();
        DocumentListFixture::TearDown();
    }
    QString web(const char *name) const
    {
        return QStringLiteral("http://127.0.0.1:%1/thumbs/%2.png").arg(server.port()).arg(QLatin1String(name));
    }
};

// Selected wins over hovered; hover only deepens the shadow; a given border
// colour replaces the card border at rest; the dark theme shades harder.
TEST_F(DocThumbsTest, CardLook)
{
    struct Case
    {
        const char *name;
        bool dark;
        bool selected;
        bool hovered;
        std::optional<QColor> border;
        qreal width;
        qreal shadow;
        qreal frame;
    };
    const QColor custom = QColor::fromRgba(0xFF10B981);
    const Case cases[] = {
        {"selected and hovered", false, true, true, std::nullopt, 2, 0.10, 0.07},
        {"at rest", false, false, false, std::nullopt, 1, 0.06, 0.07},
        {"at rest with its own border", false, false, false, custom, 1, 0.06, 0.07},
        {"hovered", false, false, true, custom, 1, 0.10, 0.07},
        {"dark at rest", true, false, false, std::nullopt, 1, 0.28, 0.25},
        {"dark hovered", true, false, true, std::nullopt, 1, 0.28, 0.25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PvThemeHost::instance().apply(c.dark);
        const PvTheme &t = c.dark ? PvTheme::dark() : PvTheme::light();
        DocThumbCard card(new DocThumbLoading, nullptr, {},
                          DocThumbCardOptions{.selected = c.selected, .hovered = c.hovered, .borderColor = c.border},
                          window.get());
        EXPECT_EQ(card.borderWidthNow(), c.width);
        const QColor expected = c.selected ? t.accent : c.hovered ? t.borderStrong : c.border.value_or(t.border);
        EXPECT_EQ(card.borderColorNow(), expected);
        EXPECT_DOUBLE_EQ(card.shadowOpacity(), c.shadow);
        EXPECT_DOUBLE_EQ(card.frameOpacity(), c.frame);
    }
    DocThumbCard a4(new DocThumbLoading, nullptr, {}, {}, window.get());
    a4.resize(170, a4.heightForWidth(170));
    EXPECT_EQ(a4.thumbRect(), QRect(5, 5, 160, int(160 / (210.0 / 297.0))));
}

// No address shows the page glyph at once; an address shows the sketch until
// the picture comes, a failure ends on the glyph, and a picture already in
// memory shows without the sketch.
TEST_F(DocThumbsTest, NetworkImageStates)
{
    using Shown = DocThumbNetworkImage::Shown;
    struct Case
    {
        const char *name;
        std::optional<QString> url;
        Shown first;
        Shown last;
    };
    const Case cases[] = {
        {"no address", std::nullopt, Shown::empty, Shown::empty},
        {"blank address", QStringLiteral("  "), Shown::empty, Shown::empty},
        {"served picture", web("page"), Shown::loading, Shown::image},
        {"same picture again, from memory", web("page"), Shown::image, Shown::image},
        {"missing picture", web("missing"), Shown::loading, Shown::empty},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DocThumbNetworkImage view(c.url, window.get());
        view.resize(120, 170);
        EXPECT_EQ(view.shown(), c.first);
        EXPECT_TRUE(waitFor([&] { return view.shown() == c.last; }));
        EXPECT_EQ(view.image().isNull(), c.last != Shown::image);
    }
    // A new address keeps the previous picture until its own arrives.
    DocThumbNetworkImage view(web("page"), window.get());
    ASSERT_EQ(view.shown(), Shown::image);
    view.setUrl(web("missing"));
    EXPECT_EQ(view.shown(), Shown::image);
    EXPECT_TRUE(waitFor([&] { return view.shown() == Shown::empty; }));
}

TEST_F(DocThumbsTest, EditPillAndScreens)
{
    int edits = 0;
    DocThumbEditPill pill([&edits] { ++edits; }, QStringLiteral("Crée un nouveau modèle basé sur Classique"), window.get());
    pill.resize(pill.sizeHint());
    QTest::mouseClick(&pill, Qt::LeftButton);
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(pill.toolTip(), QStringLiteral("Crée un nouveau modèle basé sur Classique"));

    PvMotion::setReduced(true);
    struct Shot
    {
        bool dark;
        int width;
        const char *suffix;
    };
    for (const Shot &s : {Shot{false, 1280, "light_wide"}, Shot{true, 1280, "dark_wide"}, Shot{false, 390, "light_phone"},
                          Shot{true, 390, "dark_phone"}}) {
        SCOPED_TRACE(s.suffix);
        PvThemeHost::instance().apply(s.dark);
        window->resize(s.width, 800);
        auto *strip = new QWidget(window.get());
        strip->setGeometry(0, 0, s.width, s.width < 768 ? 844 : 800);
        auto *grid = new QGridLayout(strip);
        grid->setContentsMargins(24, 24, 24, 24);
        grid->setSpacing(16);
        const auto caption = [](const char *text) {
            return new PvLabel(QString::fromUtf8(text), [](const PvTheme &t) { return PvText::xs(t.text, 600); });
        };
        const bool phone = s.width < 768;
        const int cardWidth = phone ? (s.width - 48 - 16) / 2 : 170;
        auto *selected = new DocThumbCard(new DocThumbNetworkImage(web("page")), caption("Classique"), {new DocThumbCheck},
                                          DocThumbCardOptions{.selected = true, .width = cardWidth});
        auto *hovered = new DocThumbCard(new DocThumbNetworkImage(web("page")), caption("Moderne"),
                                         {new DocThumbEditPill([] {}, QStringLiteral("Modifier"))},
                                         DocThumbCardOptions{.hovered = true, .width = cardWidth});
        auto *loading = new DocThumbCard(new DocThumbLoading, caption("Épuré"), {}, DocThumbCardOptions{.width = cardWidth});
        auto *empty = new DocThumbCard(new DocThumbNetworkImage(std::nullopt), caption("Sans aperçu"), {},
                                       DocThumbCardOptions{.width = cardWidth});
        int at = 0;
        for (QWidget *card : {static_cast<QWidget *>(selected), static_cast<QWidget *>(hovered),
                              static_cast<QWidget *>(loading), static_cast<QWidget *>(empty)}) {
            grid->addWidget(card, phone ? at / 2 : 0, phone ? at % 2 : at, Qt::AlignTop | Qt::AlignLeft);
            ++at;
        }
        grid->setColumnStretch(phone ? 2 : 4, 1);
        grid->setRowStretch(phone ? 2 : 1, 1);
        strip->show();
        waitFor([&] { return false; }, 200);
        QCoreApplication::processEvents();
        EXPECT_TRUE(window->grab(QRect(0, 0, s.width, s.width < 768 ? 844 : 800))
                        .save(shot(QStringLiteral("doc_thumbs_%1").arg(QLatin1String(s.suffix)))));
        delete strip;
    }
    PvMotion::setReduced(false);
}

} // namespace
} // namespace pv::documents
