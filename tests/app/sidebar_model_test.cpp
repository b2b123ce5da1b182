#include "app/navigation/sidebar_tree_controller.h"
#include "app/routing/app_routes.h"
#include "core/badges/quote_requests_flags.h"
#include "core/badges/store_sav_flags.h"
#include "core/badges/teams_flags.h"
#include "core/permissions/shop_permissions.h"
#include "support/run_task.h"
#include "theme/pv_fonts.h"
#include "ui/components/icon.h"
#include "ui/navigation/sidebar_icon_catalog.h"

#include <QFile>
#include <QRawFont>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pv {
namespace {

Json item(const char *slug, const char *section, int order, const char *routeUrl, Json children = Json())
{
    Json j = Json::object();
    j["slug"] = slug;
    j["label_fr"] = std::string("L ") + slug;
    j["default_icon"] = "fa-solid fa-circle";
    j["default_order"] = order;
    j["default_section"] = section ? Json(section) : Json();
    j["route_url"] = routeUrl ? Json(routeUrl) : Json();
    if (!children.is_null())
        j["children"] = children;
    return j;
}

// A small catalogue: a documents group (invoices, estimates, recurring), the
// Peppol inbox, VAT and agenda in sections.
Json fixtureCatalogue()
{
    Json docs = item("documents", "sales", 10, nullptr,
                     Json::array({item("documents-invoices", nullptr, 10, nullptr),
                                  item("documents-estimates", nullptr, 20, nullptr),
                                  item("recurring-invoices", nullptr, 90, "/documents/recurring")}));
    docs["children"][0]["route_name"] = "documents.index";
    docs["children"][1]["route_name"] = "documents.index";
    Json root = Json::object();
    root["section_order"] = Json::array({"sales", "accounting"});
    root["section_labels_fr"] = Json{{"sales", "Ventes"}, {"accounting", "Comptabilité"}};
    root["simplified_order"] = Json::array({"dashboard", "__banksync__", "customers", "customers", "nope"});
    root["items"] = Json::array({
        item("dashboard", nullptr, 1, "/dashboard"),
        "a string is skipped",
        docs,
        item("peppol-inbox", "sales", 15, "/peppol/inbox"),
        item("customers", "sales", 20, "/customers"),
        item("vat", "accounting", 10, "/vat"),
        item("agenda", "productivity", 10, "/calendar"),
        item("admin-panel", "admin", 1, "/admin"),
    });
    return root;
}

class SidebarModelTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString write(const QByteArray &text)
    {
        const QString path = dir.filePath(QStringLiteral("tree%1.json").arg(++files));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    std::unique_ptr<SidebarTreeController> controller(const Json &catalogue)
    {
        SidebarTreeController::Inputs in;
        in.storeSav = &storeSav;
        in.quoteRequests = &quoteRequests;
        in.teams = &teams;
        in.permissions = &permissions;
        in.assetPath = write(QByteArray::fromStdString(catalogue.dump()));
        auto c = std::make_unique<SidebarTreeController>(in);
        test::runTask(c->load());
        return c;
    }
    static QStringList slugs(const QList<SidebarNode> &nodes)
    {
        QStringList out;
        for (const SidebarNode &n : nodes)
            out << n.slug;
        return out;
    }
    static const SidebarNode *find(const SidebarModel &model, const QString &slug)
    {
        for (const SidebarNode *n : model.allNodes())
            if (n->slug == slug)
                return n;
        return nullptr;
    }

    QTemporaryDir dir;
    int files = 0;
    StoreSavFlags storeSav;
    QuoteRequestsFlags quoteRequests;
    TeamsFlags teams;
    ShopPermissions permissions;
};

// Flags of an item as the table of the catalogue format reads them.
TEST_F(SidebarModelTest, ItemFlagsReadByType)
{
    struct Row
    {
        const char *name;
        Json value;
        bool active;
        bool locked;
    };
    const Row rows[] = {
        {"number 1", Json(1), true, true},
        {"decimal 1.0", Json(1.0), true, true},
        {"true", Json(true), true, true},
        {"text 1", Json("1"), true, false},
        {"text true", Json("true"), true, false},
        {"number 2", Json(2), true, false},
        {"number 0", Json(0), false, false},
        {"decimal 0.0", Json(0.0), false, false},
        {"false", Json(false), false, false},
        {"text 0", Json("0"), true, false},
        {"null", Json(), true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Json j = item("x", nullptr, 0, "/x");
        j["is_active"] = row.value;
        j["lock_hide"] = row.value;
        const SidebarTreeItem read = SidebarTreeItem::fromJson(j);
        EXPECT_EQ(read.isActive, row.active);
        EXPECT_EQ(read.lockHide, row.locked);
        EXPECT_FALSE(read.lockSection);
    }
    Json settings = item("settings", nullptr, 0, "/settings");
    settings["lock_section"] = 0;
    settings["default_order"] = 12.9;
    const SidebarTreeItem read = SidebarTreeItem::fromJson(settings);
    EXPECT_TRUE(read.lockSection);
    EXPECT_EQ(read.defaultOrder, 12);
    const SidebarTreeItem bare = SidebarTreeItem::fromJson(Json::object());
    EXPECT_EQ(bare.slug, QString());
    EXPECT_EQ(bare.labelFr, QString());
}

// A text order fails the whole reading; the next load tries again and
// succeeds once the asset is sound.
TEST_F(SidebarModelTest, TextOrderLeavesUnloadedAndNextLoadRetries)
{
    Json broken = fixtureCatalogue();
    broken["items"][0]["default_order"] = "12";
    SidebarTreeController::Inputs in;
    in.permissions = &permissions;
    in.assetPath = write(QByteArray::fromStdString(broken.dump()));
    SidebarTreeController c(in);
    const int before = c.rebuilds();
    test::runTask(c.load());
    EXPECT_FALSE(c.loaded());
    EXPECT_EQ(c.rebuilds(), before + 1);
    // Nothing of the catalogue was kept: only the website entry is built.
    EXPECT_EQ(slugs(c.model()->top), QStringList({QStringLiteral("site-internet")}));
    EXPECT_TRUE(c.model()->sections.isEmpty());
    QFile file(in.assetPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray::fromStdString(fixtureCatalogue().dump()));
    file.close();
    test::runTask(c.load());
    EXPECT_TRUE(c.loaded());
    EXPECT_EQ(slugs(c.model()->top), QStringList({QStringLiteral("dashboard")}));
    EXPECT_EQ(c.model()->sections.size(), 3);
    const int loadedRebuilds = c.rebuilds();
    test::runTask(c.load());
    EXPECT_EQ(c.rebuilds(), loadedRebuilds);
}

// The documents group with and without the company's document types.
TEST_F(SidebarModelTest, DocumentsGroupFollowsTypes)
{
    auto c = controller(fixtureCatalogue());
    const auto type = [](const char *slug, const char *name) {
        DocumentType t;
        t.slug = QString::fromLatin1(slug);
        t.name = QString::fromUtf8(name);
        return t;
    };
    struct Row
    {
        const char *name;
        QList<DocumentType> types;
        QStringList children;
    };
    const Row rows[] = {
        {"types unknown yet: the catalogue's children in file order",
         {},
         {"documents-invoices", "documents-estimates", "peppol-inbox-child", "documents-to-remind", "recurring-invoices"}},
        {"custom types after the catalogued ones, purchases left out",
         {type("custom-a", "Bons A"), type("purchases", "Achats"), type("estimates", "Devis"), type("custom-b", "Bons B"),
          type("invoices", "Factures")},
         {"documents-invoices", "documents-estimates", "documents-custom-a", "documents-custom-b", "peppol-inbox-child",
          "documents-to-remind", "recurring-invoices"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SidebarContext context;
        context.documentTypes = row.types;
        context.peppolPending = 3;
        c->update(context);
        const SidebarNode *docs = find(*c->model(), QStringLiteral("documents"));
        ASSERT_NE(docs, nullptr);
        EXPECT_FALSE(docs->route.has_value());
        EXPECT_EQ(docs->count, 3);
        EXPECT_EQ(slugs(docs->children), row.children);
        EXPECT_EQ(docs->children.last().route, QStringLiteral("/documents/recurring"));
    }
    const SidebarNode *docs = find(*c->model(), QStringLiteral("documents"));
    EXPECT_EQ(docs->children[2].route, QStringLiteral("/documents/custom-a"));
    EXPECT_EQ(docs->children[2].label, QStringLiteral("Bons A"));
}

// Peppol first: moved before the documents group, or replaced in place when
// the tree has no documents entry.
TEST_F(SidebarModelTest, PeppolFirstAndItsInPlaceFallback)
{
    struct Row
    {
        const char *name;
        bool withDocuments;
        QStringList sales;
    };
    const Row rows[] = {
        {"before the documents group", true, {"peppol-inbox", "documents", "customers"}},
        {"in place without documents", false, {"peppol-inbox", "customers"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Json catalogue = fixtureCatalogue();
        if (!row.withDocuments)
            catalogue["items"].erase(2);
        auto c = controller(catalogue);
        SidebarContext context;
        context.peppolFirst = true;
        context.peppolBadge = 7;
        c->update(context);
        const SidebarModel &model = *c->model();
        ASSERT_FALSE(model.sections.isEmpty());
        EXPECT_EQ(model.sections[0].key, QStringLiteral("sales"));
        EXPECT_EQ(slugs(model.sections[0].nodes), row.sales);
        const SidebarNode *peppol = find(model, QStringLiteral("peppol-inbox"));
        ASSERT_NE(peppol, nullptr);
        EXPECT_EQ(peppol->count, 7);
        EXPECT_FALSE(peppol->hasChildren());
        int peppols = 0;
        for (const SidebarNode *n : model.allNodes())
            peppols += n->slug == QLatin1String("peppol-inbox");
        EXPECT_EQ(peppols, 1);
    }
}

// The full tree's added entries: CODA first in treasury, listings after VAT,
// the website before the agenda; administration entries never show.
TEST_F(SidebarModelTest, FullTreeAddedEntries)
{
    auto c = controller(fixtureCatalogue());
    SidebarContext context;
    context.bankSync = true;
    c->update(context);
    const SidebarModel &model = *c->model();
    QStringList keys;
    for (const SidebarSection &s : model.sections)
        keys << s.key;
    EXPECT_EQ(keys, QStringList({QStringLiteral("sales"), QStringLiteral("accounting"), QStringLiteral("productivity"),
                                 QStringLiteral("treasury")}));
    EXPECT_EQ(slugs(model.sections[1].nodes), QStringList({QStringLiteral("vat"), QStringLiteral("listings")}));
    EXPECT_EQ(slugs(model.sections[2].nodes), QStringList({QStringLiteral("site-internet"), QStringLiteral("agenda")}));
    EXPECT_EQ(slugs(model.sections[3].nodes), QStringList({QStringLiteral("coda")}));
    EXPECT_EQ(model.sections[0].label, QStringLiteral("Ventes"));
    EXPECT_EQ(find(model, QStringLiteral("admin-panel")), nullptr);
    EXPECT_FALSE(model.simplified);
}

// The simplified tree: the catalogue's list in order, a slug listed twice
// twice, the bank shortcut only with bank synchronisation.
TEST_F(SidebarModelTest, SimplifiedTree)
{
    auto c = controller(fixtureCatalogue());
    struct Row
    {
        const char *name;
        bool bankSync;
        QStringList top;
    };
    const Row rows[] = {
        {"without bank", false, {"dashboard", "customers", "customers"}},
        {"with bank", true, {"dashboard", "coda", "customers", "customers"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SidebarContext context;
        context.simplified = true;
        context.bankSync = row.bankSync;
        c->update(context);
        EXPECT_TRUE(c->model()->simplified);
        EXPECT_EQ(slugs(c->model()->top), row.top);
    }
}

// Which location activates which node, and the colour texts.
TEST_F(SidebarModelTest, ActiveMatchingAndColours)
{
    struct Active
    {
        const char *route;
        const char *location;
        bool active;
    };
    const Active actives[] = {
        {"/documents/invoices", "/documents/invoices?page=2", true},
        {"/customers", "/customers/42", true},
        {"/dashboard", "/dashboard", true},
        {"/dashboard", "/dashboard/x", false},
        {"/dashboard", "/dashboardx", false},
        {"/customers", "/customers-groups", false},
        {"https://example.be/x", "https://example.be/x", false},
    };
    for (const Active &row : actives) {
        SCOPED_TRACE(std::string(row.route) + " at " + row.location);
        SidebarNode node;
        node.route = QString::fromLatin1(row.route);
        node.external = node.route->startsWith(QLatin1String("http"));
        EXPECT_EQ(node.isActive(QString::fromLatin1(row.location)), row.active);
    }
    struct Colour
    {
        const char *text;
        std::optional<QRgb> argb;
    };
    const Colour colours[] = {
        {"#0EA5E9", 0xFF0EA5E9}, {"0ea5e9", 0xFF0EA5E9}, {"800EA5E9", 0x800EA5E9}, {"abc", 0x00000ABC},
        {"hello", std::nullopt}, {"", std::nullopt},
    };
    for (const Colour &row : colours) {
        SCOPED_TRACE(row.text);
        const auto colour = sidebarColorFromHex(QString::fromLatin1(row.text));
        EXPECT_EQ(colour.has_value(), row.argb.has_value());
        if (colour && row.argb) {
            EXPECT_EQ(colour->rgba(), *row.argb);
        }
    }
    EXPECT_EQ(sidebarDisplayLabel(QStringLiteral("  Déclarations TVA ")), QStringLiteral("Périodes TVA"));
    EXPECT_EQ(sidebarDisplayLabel(QStringLiteral(" Clients ")), QStringLiteral(" Clients "));
}

// A customisation moves, hides, renames and orders entries in the tree; the
// editor lists what the user hid, user sections even empty, and the CODA
// shortcut where the treasury group is.
TEST_F(SidebarModelTest, CustomisationInTheTreeAndTheEditor)
{
    auto c = controller(fixtureCatalogue());
    SidebarCustomization custom;
    custom = custom.withSections({SidebarCustomSection{-2, QStringLiteral("Mes favoris"), {}, QStringLiteral("#10B981"), 101},
                                  SidebarCustomSection{5, QStringLiteral("Vide"), {}, {}, 100}});
    SidebarItemCustomization moved;
    moved.sectionKey = QStringLiteral("custom_-2");
    moved.label = QStringLiteral("Mes clients");
    custom = custom.withItem(QStringLiteral("customers"), moved);
    SidebarItemCustomization hidden;
    hidden.hidden = true;
    custom = custom.withItem(QStringLiteral("vat"), hidden);
    SidebarItemCustomization unknownSection;
    unknownSection.sectionKey = QStringLiteral("custom_99");
    custom = custom.withItem(QStringLiteral("agenda"), unknownSection);
    custom = custom.withItem(QStringLiteral("peppol-inbox"), SidebarItemCustomization{});
    EXPECT_FALSE(custom.items.contains(QStringLiteral("peppol-inbox")));
    c->setCustomization(std::make_shared<SidebarCustomization>(custom));

    const SidebarModel &model = *c->model();
    QStringList keys;
    for (const SidebarSection &section : model.sections)
        keys << section.key;
    // Catalogue sections, then the user's, then the others; "Vide" has no
    // entry and shows no section; VAT is hidden, so no listings either.
    EXPECT_EQ(keys, QStringList({QStringLiteral("sales"), QStringLiteral("custom_-2"), QStringLiteral("productivity")}));
    ASSERT_EQ(model.sections.size(), 3);
    EXPECT_EQ(model.sections[1].label, QStringLiteral("Mes favoris"));
    EXPECT_EQ(model.sections[1].color, QColor::fromRgba(0xFF10B981));
    EXPECT_EQ(slugs(model.sections[1].nodes), QStringList({QStringLiteral("customers")}));
    EXPECT_EQ(model.sections[1].nodes[0].label, QStringLiteral("Mes clients"));
    // An unknown user section leaves the agenda in its own.
    EXPECT_EQ(slugs(model.sections[2].nodes), QStringList({QStringLiteral("site-internet"), QStringLiteral("agenda")}));
    EXPECT_EQ(find(model, QStringLiteral("vat")), nullptr);

    SidebarContext context;
    context.bankSync = true;
    c->update(context);
    const QList<SidebarEditorSection> editor = c->editorSections(custom);
    QStringList groups;
    for (const SidebarEditorSection &section : editor)
        groups << section.key + QLatin1Char(':') + QString::number(section.items.size());
    EXPECT_EQ(groups, QStringList({QStringLiteral("__top__:2"), QStringLiteral("sales:2"), QStringLiteral("accounting:1"),
                                   QStringLiteral("custom_5:0"), QStringLiteral("custom_-2:1")}));
    EXPECT_TRUE(editor[0].isTop());
    EXPECT_EQ(editor[0].items.last().slug, QStringLiteral("bank-sync-shortcut"));
    EXPECT_TRUE(editor[0].items.last().synthetic);
    EXPECT_EQ(editor[4].customId(), -2);
    EXPECT_EQ(editor[1].customId(), std::nullopt);
    EXPECT_TRUE(editor[2].items[0].hidden);
    EXPECT_TRUE(editor[2].allHidden());
    EXPECT_FALSE(editor[3].allHidden());
    EXPECT_EQ(editor[0].items[0].id, 1);
    EXPECT_EQ(editor[2].items[0].label, QStringLiteral("L vat"));
}

// The catalogue shipped with the application: it loads, every internal route
// has a page, and every icon name has a glyph in its style's font.
TEST(SidebarAsset, ShippedCatalogueLoadsWithPagesAndGlyphs)
{
    ShopPermissions permissions;
    SidebarTreeController::Inputs in;
    in.permissions = &permissions;
    SidebarTreeController c(in);
    test::runTask(c.load());
    ASSERT_TRUE(c.loaded());
    ASSERT_FALSE(c.catalogue().items.isEmpty());
    QList<const SidebarTreeItem *> all;
    for (const SidebarTreeItem &item : c.catalogue().items) {
        all << &item;
        for (const SidebarTreeItem &child : item.children)
            all << &child;
    }
    for (const SidebarTreeItem *item : all) {
        SCOPED_TRACE(item->slug.toStdString());
        std::optional<QString> type;
        if (item->slug.startsWith(QLatin1String("documents-")))
            type = item->slug.mid(10);
        const std::optional<QString> path = AppRoutes::pathFor(item->routeUrl, item->routeName, type);
        if (!item->children.isEmpty() && !path)
            continue;
        if (item->requiredRole == QLatin1String("admin"))
            continue;
        ASSERT_TRUE(path.has_value());
        if (!path->startsWith(QLatin1String("http"))) {
            EXPECT_NE(AppRoutes::matchPage(*path), nullptr) << path->toStdString();
        }
    }

    PvFonts::loadBundled();
    const auto rawFont = [](PvIconData::Font font) {
        const QFont f = pvIconFont(PvIconData{0xF007, font}, 32);
        return QRawFont::fromFont(f);
    };
    const QRawFont solid = rawFont(PvIconData::Font::faSolid);
    const QRawFont regular = rawFont(PvIconData::Font::faRegular);
    const QRawFont brands = rawFont(PvIconData::Font::faBrands);
    ASSERT_EQ(SidebarIconCatalog::entries().size(), 538);
    ASSERT_EQ(SidebarIconCatalog::byName().size(), 538u);
    for (const auto &[name, glyph] : SidebarIconCatalog::entries()) {
        SCOPED_TRACE(name.toStdString());
        const QRawFont &font = glyph.font == PvIconData::Font::faBrands    ? brands
                               : glyph.font == PvIconData::Font::faRegular ? regular
                                                                           : solid;
        EXPECT_TRUE(font.supportsCharacter(uint(glyph.codePoint)));
    }
    EXPECT_EQ(SidebarIconCatalog::byName().at(QStringLiteral("user-large")),
              (PvIconData{0xF007, PvIconData::Font::faRegular}));
    EXPECT_EQ(SidebarIconCatalog::byName().at(QStringLiteral("bank")).codePoint,
              SidebarIconCatalog::byName().at(QStringLiteral("building-columns")).codePoint);
    EXPECT_EQ(SidebarIconCatalog::byName().at(QStringLiteral("apple")).font, PvIconData::Font::faBrands);
}

} // namespace
} // namespace pv
