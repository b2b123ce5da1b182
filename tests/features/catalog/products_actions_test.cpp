// The products list's row menu and its tags (chips in the rows, the tag
// filter) against the stand-in.
#include "catalog_fixture.h"
#include "data/repositories/tags_repository.h"
#include "features/catalog/products_list_page.h"
#include "features/catalog/web_only_notice.h"
#include "ui/components/button.h"
#include "ui/files/save_files.h"
#include "features/common/list_columns/list_presets.h"
#include "ui/views/table/data_table.h"
#include "features/common/tags/tag_chips.h"
#include "standin_fault.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"
#include "ui/components/toast.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace pv::catalog {
namespace {

class ProductsListActionsTest : public test::CatalogFixture
{
protected:
    void SetUp() override
    {
        CatalogFixture::SetUp();
        PvMotion::setReduced(true);
        PvFonts::loadBundled();
        Repositories::provideAtRoot(repos.get());
    }
    void TearDown() override
    {
        pvSetSaveDialog(nullptr);
        _window.reset();
        settle();
        PvToast::discardAll();
        PvThemeHost::instance().apply(false);
        CatalogFixture::TearDown();
    }
    static void settle()
    {
        for (int i = 0; i < 4; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    ProductsListPage *openList(QSize size = {1280, 800})
    {
        _window = std::make_unique<QWidget>();
        _window->resize(size);
        _window->setAutoFillBackground(true);
        QPalette palette = _window->palette();
        palette.setColor(QPalette::Window, PvTheme::of(_window.get()).background);
        _window->setPalette(palette);
        auto *layout = new QVBoxLayout(_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        _window->show();
        auto *page = new ProductsListPage(repos.get(), [this](const QString &to) { moves << to; });
        layout->addWidget(page);
        EXPECT_TRUE(waitUntil([&] { return !page->loading(); }));
        settle();
        return page;
    }
    void press(const char *name)
    {
        settle();
        QWidget *button = _window->findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        settle();
    }
    static QStringList labels(const PvMenuEntries &entries)
    {
        QStringList out;
        for (const PvMenuEntry &e : entries) {
            if (const auto *item = std::get_if<PvMenuItem>(&e))
                out << item->label;
            else if (std::holds_alternative<PvMenuDivider>(e))
                out << QStringLiteral("—");
        }
        return out;
    }
    const Product *row(ProductsListPage *page, qint64 id) const
    {
        for (const Product &p : page->model().rows())
            if (p.id == id)
                return &p;
        return nullptr;
    }
    QStringList toastTexts() const
    {
        QStringList out;
        for (const PvToastPtr &t : PvToast::list())
            out << t->message;
        return out;
    }

    std::unique_ptr<QWidget> _window;
    QStringList moves;
};

TEST_F(ProductsListActionsTest, RowMenuOffersCopiesOnlyForValuesAndActsOnOneProduct)
{
    const qint64 chair = addProduct(Json{{"name", "Chaise"}, {"reference", "CH-1"}, {"product_code", "P01"}, {"barcode", "5400"},
                                         {"stock_quantity", 4}})["id"].get<qint64>();
    const qint64 bare = addProduct(Json{{"name", "Banc"}, {"reference", "  "}, {"is_active", false}})["id"].get<qint64>();
    const qint64 table = addProduct(Json{{"name", "Table"}, {"tax_id", nullptr}})["id"].get<qint64>();
    ProductsListPage *page = openList();
    page->model().setViewKey(QStringLiteral("tous"));
    ASSERT_EQ(page->model().rows().size(), 3);

    struct Menu
    {
        qint64 id;
        QStringList expected;
    };
    const Menu menus[] = {
        {chair, {"Modifier", "Édition rapide", "Dupliquer", "Désactiver", "—", "Copier la référence", "Copier le code",
                 "Copier le code-barres", "—", "Supprimer"}},
        {bare, {"Modifier", "Édition rapide", "Dupliquer", "Activer", "—", "—", "Supprimer"}},
    };
    for (const Menu &m : menus) {
        SCOPED_TRACE(m.id);
        EXPECT_EQ(labels(page->rowMenu(*row(page, m.id))), m.expected);
    }

    // Status: a refusal changes nothing; an accepted change replaces the row.
    StandinFault refused = StandinFault::answer(200, Json{{"success", false}, {"message", "Verrouillé"}});
    refused.remaining = 1;
    server.addFault("PUT", QStringLiteral("/products/%1").arg(table), refused);
    test::runTask(page->toggleActive(table, false));
    EXPECT_TRUE(row(page, table)->isActive);
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Verrouillé")));
    test::runTask(page->toggleActive(table, false));
    EXPECT_FALSE(row(page, table)->isActive);
    const auto sent = bodies("PUT", QStringLiteral("/products/{id}"));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].dump(), R"({"is_active":false,"name":"Table","sale_price":10.0})");
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Produit désactivé.")));

    // Delete: cancelled sends nothing; confirmed removes the row and its selection.
    page->model().selection = {chair, bare};
    bool done = false;
    QCoro::connect(page->deleteOne(bare), page, [&] { done = true; });
    press("pvConfirmCancel");
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(requests("DELETE", QStringLiteral("/products/{id}")), 0u);
    done = false;
    QCoro::connect(page->deleteOne(bare), page, [&] { done = true; });
    press("pvConfirmOk");
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(requests("DELETE", QStringLiteral("/products/{id}")), 1u);
    EXPECT_EQ(row(page, bare), nullptr);
    EXPECT_EQ(page->model().selection, (QSet<qint64>{chair}));

    // Duplicate from the menu: only that product, then an empty selection and a reload.
    page->model().selection = {chair, table};
    test::runTask(page->duplicateOne(table));
    const auto created = bodies("POST", QStringLiteral("/products"));
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]["name"], "Table (copie)");
    EXPECT_TRUE(page->model().selection.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !page->loading() && page->model().rows().size() == 3; }));
}

TEST_F(ProductsListActionsTest, RowsShowTheirTagsAndTheTagFilterKeepsTaggedRows)
{
    const qint64 a = addProduct(Json{{"name", "Chaise"}})["id"].get<qint64>();
    const qint64 b = addProduct(Json{{"name", "Table"}})["id"].get<qint64>();
    const qint64 c = addProduct(Json{{"name", "Banc"}})["id"].get<qint64>();
    const Json promo{{"id", 1}, {"name", "Promo"}, {"color", "#EF4444"}};
    const Json oak{{"id", 2}, {"name", "Chêne"}, {"color", "#16A34A"}};
    std::map<qint64, Json> tagged{{a, Json::array({promo, oak})}, {c, Json::array({oak})}};
    server.addRoute("GET", QStringLiteral("/tags"), [promo, oak](const StandinRequest &) {
        return StandinResponse::json(200, Json{{"data", Json::array({promo, oak})}});
    });
    server.addRoute("GET", QStringLiteral("/tags/map"), [tagged](const StandinRequest &request) {
        Json map = Json::object();
        for (const QString &id : request.queryValue(QStringLiteral("ids")).split(QLatin1Char(','))) {
            const auto it = tagged.find(id.toLongLong());
            map[id.toStdString()] = it == tagged.end() ? Json::array() : it->second;
        }
        return StandinResponse::json(200, Json{{"map", map}});
    });
    server.addRoute("GET", QStringLiteral("/tags/filter"), [tagged](const StandinRequest &request) {
        Json ids = Json::array();
        const QStringList wanted = request.queryValue(QStringLiteral("tag_ids")).split(QLatin1Char(','));
        for (const auto &[id, list] : tagged)
            for (const Json &t : list)
                if (wanted.contains(QString::number(t["id"].get<qint64>()))) {
                    ids.push_back(id);
                    break;
                }
        return StandinResponse::json(200, Json{{"ids", ids}});
    });
    ProductsListPage *page = openList();
    ASSERT_TRUE(waitUntil([&] { return repos->tags->hasTagsOf(TaggableType::product, a); }));
    settle();
    ASSERT_TRUE(waitUntil([&] { return _window->findChildren<tags::TagChips *>().size() == 2; }));

    struct Row
    {
        QSet<qint64> chosen;
        QSet<qint64> shown;
    };
    const Row rows[] = {{{1}, {a}}, {{2}, {a, c}}, {{}, {a, b, c}}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.chosen.size());
        page->setTagFilter(r.chosen);
        ASSERT_TRUE(waitUntil([&] {
            QSet<qint64> shown;
            for (int i : page->model().filtered())
                shown.insert(page->model().rows()[i].id);
            return shown == r.shown;
        }));
    }
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_catalog");
    QDir().mkpath(folder);
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        settle();
        QTest::qWait(40);
        EXPECT_TRUE(_window->grab().toImage().save(
            QDir(folder).filePath(QStringLiteral("products_tags_wide_") + (dark ? QStringLiteral("dark") : QStringLiteral("light")) + QStringLiteral(".png"))));
    }
}

TEST_F(ProductsListActionsTest, ExportsWriteTheirFilesAndImportIsAWebNotice)
{
    addProduct(Json{{"name", "Chaise; \"pliante\""}, {"sale_price", 1234.5}, {"current_stock", 2.5}});
    const qint64 table = addProduct(Json{{"name", "Table"}})["id"].get<qint64>();
    QTemporaryDir dir;
    QStringList asked;
    pvSetSaveDialog([&](PvSaveRequest request) -> QCoro::Task<std::optional<QString>> {
        asked << request.suggestedName;
        co_return dir.filePath(request.suggestedName);
    });
    ProductsListPage *page = openList();
    const auto read = [&](const QString &name) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };

    struct Row
    {
        const char *name;
        std::function<QCoro::Task<void>()> run;
        const char *file;    // none: nothing written
        const char *toast;
        int lines;           // lines of the file, header included
    };
    const Row rows[] = {
        {"selection empty", [&] { return page->exportCsv(true); }, nullptr, "Aucune ligne à exporter.", 0},
        {"filtered", [&] { return page->exportCsv(false); }, "produits.csv", "2 ligne(s) exportée(s).", 3},
        {"selection", [&] { page->model().selection = {table}; return page->exportCsv(true); }, "produits_selection.csv",
         "1 ligne(s) exportée(s).", 2},
        {"template", [&] { return page->exportTemplate(); }, "modele_produits.csv", "1 ligne(s) exportée(s).", 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PvToast::discardAll();
        asked.clear();
        test::runTask(row.run());
        EXPECT_TRUE(toastTexts().contains(QString::fromUtf8(row.toast))) << toastTexts().join(QLatin1Char('|')).toStdString();
        if (!row.file) {
            EXPECT_TRUE(asked.isEmpty());
            continue;
        }
        EXPECT_EQ(asked, QStringList{QString::fromLatin1(row.file)});
        const QString text = read(QString::fromLatin1(row.file));
        EXPECT_EQ(text.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), row.lines);
    }
    EXPECT_TRUE(read(QStringLiteral("produits.csv")).contains(QStringLiteral("\"Chaise; \"\"pliante\"\"\";;;1234,50;;;2,5;;1")));

    // The menu: the selection entry shows its count and is off without a selection.
    page->model().selection.clear();
    PvMenuEntries menu = page->exportMenu();
    ASSERT_EQ(menu.size(), 6u);
    EXPECT_FALSE(bool(std::get<PvMenuItem>(menu[1]).onTap));
    page->model().selection = {table};
    menu = page->exportMenu();
    EXPECT_EQ(std::get<PvMenuItem>(menu[1]).label, QStringLiteral("Exporter la sélection (1)"));
    EXPECT_TRUE(bool(std::get<PvMenuItem>(menu[1]).onTap));
    // The selection bar offers the same export.
    QFile::remove(dir.filePath(QStringLiteral("produits_selection.csv")));
    page->model().invalidate();
    press("exportSelection");
    ASSERT_TRUE(waitUntil([&] { return !read(QStringLiteral("produits_selection.csv")).isEmpty(); }));

    // Importing is explained, not done: the notice's link closes it and saves the template.
    QFile::remove(dir.filePath(QStringLiteral("modele_produits.csv")));
    EXPECT_EQ(productImportFormatLines().size(), 8);
    EXPECT_EQ(productImportFormatLines().front(), QStringLiteral("• id : ID du produit (optionnel, pour mise à jour)"));
    bool closed = false;
    QCoro::connect(showProductImportNotice(page, [&] { test::runTask(page->exportTemplate()); }), page, [&] { closed = true; });
    settle();
    PvButton *link = nullptr;
    for (PvButton *b : _window->findChildren<PvButton *>())
        if (b->label() == QStringLiteral("Télécharger le modèle CSV"))
            link = b;
    ASSERT_NE(link, nullptr);
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_catalog");
    QDir().mkpath(folder);
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        settle();
        QTest::qWait(40);
        EXPECT_TRUE(_window->grab().toImage().save(
            QDir(folder).filePath(QStringLiteral("import_notice_wide_") + (dark ? QStringLiteral("dark") : QStringLiteral("light")) + QStringLiteral(".png"))));
    }
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    ASSERT_TRUE(waitUntil([&] { return closed; }));
    EXPECT_FALSE(read(QStringLiteral("modele_produits.csv")).isEmpty());
    EXPECT_EQ(requests("POST", QStringLiteral("/products")), 0u); // no file was read or sent
}

TEST_F(ProductsListActionsTest, ColumnPresetChoosesTheTableColumns)
{
    addProduct(Json{{"name", "Chaise"}});
    ListPresets::instance().setPreferenceStore(prefs.get());
    ProductsListPage *page = openList();
    auto *table = _window->findChild<PvDataTable *>();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(_window->findChild<QWidget *>(QStringLiteral("productsColumns")), nullptr);
    const auto ids = [&] {
        QStringList out;
        for (const PvColumn &c : table->visibleColumns())
            out << c.id;
        return out;
    };
    EXPECT_FALSE(ids().contains(QStringLiteral("kind"))); // hidden by default
    EXPECT_TRUE(ids().contains(QStringLiteral("category")));
    PvColumnPreset preset;
    preset.columns = {{QStringLiteral("name"), true}, {QStringLiteral("kind"), true}, {QStringLiteral("category"), false},
                      {QStringLiteral("sale_price"), true}};
    test::runTask(ListPresets::instance().save(page, QStringLiteral("products"), preset));
    settle();
    EXPECT_TRUE(ids().contains(QStringLiteral("kind")));
    EXPECT_FALSE(ids().contains(QStringLiteral("category")));
    test::runTask(ListPresets::instance().reset(page, QStringLiteral("products")));
    settle();
    EXPECT_TRUE(ids().contains(QStringLiteral("category")));
    ListPresets::instance().setPreferenceStore(nullptr);
}

} // namespace
} // namespace pv::catalog
