// The catalogue's screens on the demonstration catalogue, reached by route:
// light and dark, wide and narrow PNGs next to the test executable
// (gallery_catalog/), and what each shows once loaded.
#include "catalog_fixture.h"
#include "features/catalog/catalog_pages.h"
#include "features/catalog/categories_page.h"
#include "features/catalog/phone_pages.h"
#include "features/catalog/product_form/product_form_page.h"
#include "features/catalog/product_form/product_quick_edit_dialog.h"
#include "features/catalog/products_list_page.h"
#include "features/catalog/register_catalog.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/label.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"
#include "ui/navigation/page_registry.h"
#include "ui/views/table/data_table.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTest>
#include <QVBoxLayout>

namespace pv::catalog {
namespace {

using test::runTask;

class CatalogScreensTest : public test::CatalogFixture
{
protected:
    void SetUp() override
    {
        CatalogFixture::SetUp();
        PvMotion::setReduced(true);
        PvFonts::loadBundled();
        Repositories::provideAtRoot(repos.get());
        ProductFormPage::setPreferenceStore(prefs.get());
        const char *names[] = {"Porte intérieure chêne 83 cm", "Pose de porte intérieure", "Plinthe chêne 2,4 m",
                               "Main-d'œuvre menuisier", "Escalier sur mesure en hêtre", "Châssis PVC double vitrage",
                               "Parquet chêne massif", "Vernis incolore 2,5 L"};
        for (int i = 0; i < 8; ++i) {
            const bool service = i == 1 || i == 3;
            addProduct(Json{{"id", i + 1}, {"name", names[i]}, {"reference", "REF-" + std::to_string(i + 1)},
                            {"product_code", "P000" + std::to_string(i + 1)}, {"sale_price", 20.0 + 45.5 * i},
                            {"buy_price", 10.0 + 20 * i}, {"is_stockable", !service}, {"current_stock", service ? Json() : Json(4 * i + 2)},
                            {"is_service", service}, {"product_type_id", service ? 2 : 1}, {"unit", "pc"},
                            {"tax_id", 1}, {"tax", Json{{"id", 1}, {"name", "TVA 21 %"}, {"rate", 21}}},
                            {"product_category_id", service ? 2 : (i % 3 == 0 ? 1 : 3)},
                            {"category", Json{{"id", service ? 2 : (i % 3 == 0 ? 1 : 3)},
                                              {"name", service ? "Services" : (i % 3 == 0 ? "Menuiserie" : "Finitions")}}},
                            {"is_active", i != 6}});
        }
        standinSeedCatalog(server, *catalog);
    }
    void TearDown() override
    {
        ProductFormPage::setPreferenceStore(nullptr);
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

    // A window of the size with the page in it, painted in the theme's page colour.
    std::unique_ptr<QWidget> host(QSize size)
    {
        auto window = std::make_unique<QWidget>();
        window->resize(size);
        window->setAutoFillBackground(true);
        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, PvTheme::of(window.get()).background);
        window->setPalette(palette);
        new QVBoxLayout(window.get());
        window->layout()->setContentsMargins(0, 0, 0, 0);
        window->show();
        return window;
    }

    void shoot(QWidget *window, const QString &name)
    {
        settle();
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_catalog");
        QDir().mkpath(folder);
        const QImage image = window->grab().toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    }

    QWidget *route(const QString &pattern, PageParams params = {})
    {
        PageRegistry registry;
        registerCatalogPages(registry);
        const PageFactory *factory = registry.page(pattern);
        EXPECT_NE(factory, nullptr) << pattern.toStdString();
        return factory ? (*factory)(PageRequest{pattern, params, [this](const QString &to) { moves << to; }}) : nullptr;
    }

    QStringList moves;
};

TEST_F(CatalogScreensTest, RoutesBuildThePageOfTheWindowWidth)
{
    struct Row
    {
        QString pattern;
        PageParams params;
        QSize size;
        const char *className;
        QString objectName;
    };
    const Row rows[] = {
        {"/products", {}, {1280, 800}, "pv::catalog::ProductsListPage", {}},
        {"/products", {}, {390, 844}, "pv::catalog::PhoneProductsPage", {}},
        {"/product_categories", {}, {1280, 800}, "pv::catalog::CategoriesPage", {}},
        {"/product_categories", {}, {390, 844}, "pv::catalog::PhoneCategoriesPage", {}},
        {"/product_categories/:id", {{"id", "4"}}, {1280, 800}, "pv::catalog::CategoryDetailPage", "category-4"},
        {"/products/:id/edit", {{"id", "5"}}, {1280, 800}, "pv::catalog::ProductFormPage", "product-edit-5"},
        {"/products/:id/edit", {{"id", "abc"}}, {1280, 800}, "pv::catalog::ProductFormPage", "product-edit-0"},
        {"/products/create", {}, {1280, 800}, "pv::catalog::ProductFormPage", {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.pattern.toStdString() + " " + std::to_string(row.size.width()));
        auto window = host(row.size);
        settle();
        QWidget *page = route(row.pattern, row.params);
        ASSERT_NE(page, nullptr);
        window->layout()->addWidget(page);
        EXPECT_STREQ(page->metaObject()->className(), row.className);
        EXPECT_EQ(page->objectName(), row.objectName);
        window.reset();
        settle();
    }
    auto window = host({1280, 800});
    auto *bad = static_cast<ProductFormPage *>(route(QStringLiteral("/products/:id/edit"), {{"id", "abc"}}));
    window->layout()->addWidget(bad);
    ASSERT_TRUE(waitUntil([&] { return !bad->controller().state().loading; }));
    EXPECT_TRUE(bad->controller().state().loadError.has_value());
}

TEST_F(CatalogScreensTest, ScreensLoadTheirDataAndRender)
{
    const std::vector<std::pair<QString, QSize>> sizes = {{QStringLiteral("wide"), QSize(1280, 800)},
                                                          {QStringLiteral("narrow"), QSize(390, 844)}};
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        const QString theme = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        for (const auto &[sizeName, size] : sizes) {
            SCOPED_TRACE((sizeName + theme).toStdString());
            const bool wide = size.width() >= 1024;
            {
                auto window = host(size);
                settle();
                QWidget *page = route(QStringLiteral("/products"));
                window->layout()->addWidget(page);
                if (auto *list = qobject_cast<ProductsListPage *>(page)) {
                    ASSERT_TRUE(waitUntil([&] { return !list->loading(); }));
                    EXPECT_EQ(list->model().rows().size(), 8);
                    EXPECT_EQ(list->model().filtered().size(), 7); // the inactive one is out of the catalogue view
                } else {
                    auto *phone = qobject_cast<PhoneProductsPage *>(page);
                    ASSERT_NE(phone, nullptr);
                    ASSERT_TRUE(waitUntil([&] { return !phone->state().loading(); }));
                    EXPECT_EQ(phone->state().products().size(), 8);
                }
                shoot(window.get(), QStringLiteral("products_") + sizeName + theme);
            }
            for (const bool full : {false, true}) {
                prefs->clear();
                auto window = host(size);
                auto *form = static_cast<ProductFormPage *>(route(QStringLiteral("/products/:id/edit"), {{"id", "1"}}));
                window->layout()->addWidget(form);
                ASSERT_TRUE(waitUntil([&] { return !form->controller().state().loading; }));
                form->setFullMode(full);
                const ProductFormState &s = form->controller().state();
                EXPECT_EQ(s.text(PF::name), QStringLiteral("Porte intérieure chêne 83 cm"));
                EXPECT_EQ(s.text(PF::priceTtc), QStringLiteral("24,20"));
                EXPECT_EQ(s.whOrder.size(), 2);
                shoot(window.get(), QStringLiteral("product_form_") + (full ? QStringLiteral("complete_") : QStringLiteral("simple_"))
                                        + sizeName + theme);
            }
            {
                auto window = host(size);
                auto *form = static_cast<ProductFormPage *>(route(QStringLiteral("/products/create")));
                window->layout()->addWidget(form);
                ASSERT_TRUE(waitUntil([&] { return !form->controller().state().loading; }));
                EXPECT_EQ(form->controller().state().selTax, 1);
                shoot(window.get(), QStringLiteral("product_new_") + sizeName + theme);
            }
            {
                auto window = host(size);
                QWidget *page = route(QStringLiteral("/product_categories"));
                window->layout()->addWidget(page);
                if (auto *categories = qobject_cast<CategoriesPage *>(page)) {
                    ASSERT_TRUE(waitUntil([&] { return !categories->tree().isEmpty(); }));
                    EXPECT_EQ(categories->tree().size(), 3);
                }
                QTest::qWait(50);
                shoot(window.get(), QStringLiteral("categories_") + sizeName + theme);
            }
            {
                auto window = host(size);
                QWidget *page = route(QStringLiteral("/product_categories/:id"), {{"id", "1"}});
                window->layout()->addWidget(page);
                if (auto *detail = qobject_cast<CategoryDetailPage *>(page)) {
                    ASSERT_TRUE(waitUntil([&] { return !detail->products().isEmpty(); }));
                    EXPECT_EQ(detail->products().size(), 1); // product 7; product 1 moved to a sub-category
                } else {
                    auto *phone = qobject_cast<PhoneProductsPage *>(page);
                    ASSERT_NE(phone, nullptr);
                    ASSERT_TRUE(waitUntil([&] { return !phone->state().loading(); }));
                }
                shoot(window.get(), QStringLiteral("category_page_") + sizeName + theme);
            }
            if (wide) {
                auto window = host(size);
                auto *list = static_cast<ProductsListPage *>(route(QStringLiteral("/products")));
                window->layout()->addWidget(list);
                ASSERT_TRUE(waitUntil([&] { return !list->loading(); }));
                bool done = false;
                QCoro::connect(openProductQuickEdit(list, repos.get(), 1), list, [&](QuickEditResult) { done = true; });
                ASSERT_TRUE(waitUntil([&] { return !window->findChildren<ProductQuickEditForm *>().isEmpty(); }));
                QTest::qWait(100);
                shoot(window.get(), QStringLiteral("quick_edit_") + sizeName + theme);
                PvOverlayEntry::popFrom(window->findChildren<ProductQuickEditForm *>().front(), std::nullopt);
                ASSERT_TRUE(waitUntil([&] { return done; }));
            }
        }
    }
}

} // namespace
} // namespace pv::catalog
