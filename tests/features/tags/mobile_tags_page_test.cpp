#include "features/tags/mobile_tags_page.h"
#include "features/tags/tags_page_controller.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/button.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"
#include "ui/views/phone/mobile_pages.h"
#include "tags_fixture.h"

#include <QDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::tags;
using namespace pv::test;

namespace mobile_tags_page_test {

class MobileTagsPageTest : public TagsFixture
{
protected:
    void SetUp() override
    {
        TagsFixture::SetUp();
        PvMotion::setReduced(true);
        Json zebra = tagJson(1, "Zèbre", "#FF3B30", 2);
        Json alpha = tagJson(2, "alpha", "#007AFF");
        alpha["documents_count"] = 1;
        alpha["products_count"] = 3;
        Json beta = tagJson(3, "Beta", "#0A84FF");
        beta["description"] = "Promo hiver";
        Json gamma = tagJson(4, "gamma", "#34C759");
        gamma["updated_at"] = "2026-11-05T10:15:00Z";
        for (Json *tag : {&zebra, &alpha, &beta, &gamma})
            server.collection(QStringLiteral("tags")).insert(*tag);
        window.resize(390, 844);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        page = new MobileTagsPage(*repos->tags);
        layout->addWidget(page);
        window.show();
        QTRY_VERIFY(!page->controller().loading());
        settle();
    }
    QStringList shownNames()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList names;
        for (const Tag &tag : page->controller().filtered())
            names << tag.name;
        EXPECT_EQ(page->findChildren<QWidget *>(QStringLiteral("pv-tag-card")).size(), names.size());
        return names;
    }
    void resetFilters()
    {
        TagsPageController &c = page->controller();
        c.setUsage(QString());
        c.setSearch(QString());
        c.clearColor();
        if (c.typeFilter())
            c.toggleType(*c.typeFilter());
    }

    QWidget window;
    MobileTagsPage *page = nullptr;
};

// Usage, type, nearest palette colour and text narrow the cards, sorted by
// name whatever the case; the type chips count the tags kept by the usage.
TEST_F(MobileTagsPageTest, FiltersNarrowTheCardsAndChipsCountByUsage)
{
    const struct
    {
        const char *name;
        const char *usage;
        std::optional<TaggableType> type;
        const char *color;
        const char *search;
        QStringList shown;
        int customerChip;
        int documentChip;
    } rows[] = {
        {"all", "", std::nullopt, "", "", {"alpha", "Beta", "gamma", "Zèbre"}, 1, 1},
        {"used", "with_items", std::nullopt, "", "", {"alpha", "Zèbre"}, 1, 1},
        {"unused", "without_items", std::nullopt, "", "", {"Beta", "gamma"}, 0, 0},
        {"products", "", TaggableType::product, "", "", {"alpha"}, 1, 1},
        {"nearest blue", "", std::nullopt, "#007AFF", "", {"alpha", "Beta"}, 1, 1},
        {"description", "", std::nullopt, "", "  PROMO ", {"Beta"}, 1, 1},
        {"used customers", "with_items", TaggableType::customer, "", "", {"Zèbre"}, 1, 1},
        {"nothing left", "without_items", TaggableType::customer, "", "", {}, 0, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        resetFilters();
        TagsPageController &c = page->controller();
        c.setUsage(QString::fromLatin1(row.usage));
        if (row.type)
            c.toggleType(*row.type);
        if (*row.color)
            c.toggleColor(QString::fromLatin1(row.color));
        c.setSearch(QString::fromUtf8(row.search));
        EXPECT_EQ(shownNames(), row.shown);
        EXPECT_EQ(c.typeCount(TaggableType::customer), row.customerChip);
        EXPECT_EQ(c.typeCount(TaggableType::document), row.documentChip);
        const bool filteredEmpty = row.shown.isEmpty();
        bool saysNoMatch = false;
        for (auto *label : page->findChildren<QLabel *>())
            saysNoMatch |= label->text() == QStringLiteral("Aucun tag ne correspond à ces filtres.");
        EXPECT_EQ(saysNoMatch, filteredEmpty);
    }
    // Choosing the chosen type again clears it.
    resetFilters();
    page->controller().toggleType(TaggableType::product);
    page->controller().toggleType(TaggableType::product);
    EXPECT_FALSE(page->controller().typeFilter().has_value());
    EXPECT_EQ(shownNames().size(), 4);
}

// The action sheet deletes only after the confirmation, then reloads; a
// cancelled confirmation sends nothing.
TEST_F(MobileTagsPageTest, TheActionSheetDeletesOnlyOnceConfirmed)
{
    const struct
    {
        const char *answer;
        size_t deletes;
        int left;
    } rows[] = {{"Annuler", 0, 4}, {"Supprimer", 1, 3}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.answer);
        const Tag first = page->controller().filtered().first();
        const size_t reads = count("GET", QStringLiteral("/tags"));
        page->showActions(first);
        QCoreApplication::processEvents();
        PvOverlayHost *host = PvOverlayHost::of(&window);
        ASSERT_NE(host->top(), nullptr);
        auto *tiles = host->top()->findChild<QWidget *>(QStringLiteral("pv-tag-actions"));
        ASSERT_NE(tiles, nullptr);
        const QList<PvMobileActionTile *> actions = tiles->findChildren<PvMobileActionTile *>();
        ASSERT_EQ(actions.size(), 3);
        EXPECT_TRUE(actions[2]->isDanger());
        QTest::mouseClick(actions[2], Qt::LeftButton, {}, actions[2]->rect().center());
        PvButton *answer = nullptr;
        QTRY_VERIFY([&] {
            answer = nullptr;
            if (PvOverlayEntry *top = host->top()) {
                for (PvButton *button : top->findChildren<PvButton *>())
                    if (button->label() == QString::fromLatin1(row.answer))
                        answer = button;
            }
            return answer != nullptr;
        }());
        QTest::mouseClick(answer, Qt::LeftButton, {}, answer->rect().center());
        QTRY_COMPARE(count("DELETE", QStringLiteral("/tags/{id}")), row.deletes);
        if (row.deletes)
            QTRY_COMPARE(count("GET", QStringLiteral("/tags")), reads + 1);
        QTRY_COMPARE(int(page->controller().tags().size()), row.left);
        settle(100);
        EXPECT_EQ(count("GET", QStringLiteral("/tags")), reads + row.deletes);
    }
}

// The phone tags page, light and dark, as PNG files (gallery_tags/); each
// theme gets a page built under it, as the application builds its pages.
TEST_F(MobileTagsPageTest, Gallery)
{
    PvFonts::loadBundled();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_tags");
    QDir().mkpath(folder);
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        QWidget shown;
        shown.resize(390, 844);
        shown.setAutoFillBackground(true);
        QPalette pal = shown.palette();
        pal.setColor(QPalette::Window, PvTheme::forDark(dark).background);
        shown.setPalette(pal);
        auto *layout = new QVBoxLayout(&shown);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *phone = new MobileTagsPage(*repos->tags);
        layout->addWidget(phone);
        shown.show();
        QTRY_VERIFY(!phone->controller().loading());
        settle(80);
        EXPECT_TRUE(shown.grab().save(QDir(folder).filePath(QStringLiteral("mobile_tags_narrow_") + theme + QStringLiteral(".png"))));
        phone->showActions(phone->controller().filtered().first());
        settle(80);
        EXPECT_TRUE(shown.grab().save(QDir(folder).filePath(QStringLiteral("mobile_tags_actions_narrow_") + theme + QStringLiteral(".png"))));
        PvOverlayHost::of(&shown)->top()->pop();
        settle(60);
    }
    PvThemeHost::instance().apply(false);
}

} // namespace mobile_tags_page_test
