// The complete form's prices per group, accounting, visibility and
// translations on the stand-in: which controls show under which switches of
// the company, and what the save sends from them.
#include "catalog_fixture.h"
#include "features/catalog/product_form/product_form_page.h"
#include "features/catalog/product_form/product_sub_forms.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"
#include "ui/components/select.h"
#include "ui/components/tabs.h"
#include "ui/components/text_field.h"
#include "ui/components/toast.h"
#include "ui/components/toggles.h"

#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QVBoxLayout>

namespace pv::catalog {
namespace {

class ProductSectionsTest : public test::CatalogFixture
{
protected:
    void SetUp() override
    {
        CatalogFixture::SetUp();
        PvMotion::setReduced(true);
        PvFonts::loadBundled();
        Repositories::provideAtRoot(repos.get());
        ProductFormPage::setPreferenceStore(prefs.get());
        catalog->meta["customer_groups"] = Json::array({Json{{"id", 1}, {"name", "Professionnels"}}, Json{{"id", 2}, {"name", "Revendeurs"}}});
        catalog->meta["languages"] = Json::array({Json{{"id", 2}, {"name", "Nederlands"}, {"code", "nl"}},
                                                  Json{{"id", 3}, {"name", "English"}, {"code", "en"}}});
        catalog->meta["allergens"] = Json::array({Json{{"id", 1}, {"name", "Gluten"}}, Json{{"id", 7}, {"name", "Lait"}}});
    }
    void TearDown() override
    {
        _window.reset();
        settle();
        PvToast::discardAll();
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
    void setFlags(bool advanced, bool ecommerce, bool marketplace, bool horeca, bool online)
    {
        catalog->meta["flags"] = Json{{"catalog_advanced", advanced}, {"ecommerce_active", ecommerce},
                                      {"marketplace_active", marketplace}, {"horeca_enabled", horeca}};
        catalog->meta["online_shop_active"] = online;
    }
    ProductFormPage *openForm(qint64 id, QSize size = {1280, 800})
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
        auto *page = new ProductFormPage(repos.get(), id, [](const QString &) {});
        layout->addWidget(page);
        EXPECT_TRUE(waitUntil([&] { return !page->controller().state().loading; }));
        page->setFullMode(true);
        EXPECT_TRUE(waitUntil([&] { return page->controller().state().accountingCodes.has_value(); }));
        settle();
        return page;
    }
    QStringList switchLabels() const
    {
        QStringList out;
        for (const PvSwitch *s : _window->findChildren<PvSwitch *>())
            out << s->label();
        return out;
    }
    template<typename T>
    T *named(const QString &name) const
    {
        return _window->findChild<T *>(name);
    }
    void toggle(const QString &label)
    {
        for (PvSwitch *s : _window->findChildren<PvSwitch *>())
            if (s->label() == label) {
                QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(s->width() - 12, s->height() / 2));
                settle();
                return;
            }
        ADD_FAILURE() << "no switch " << label.toStdString();
    }
    QStringList toastTexts() const
    {
        QStringList out;
        for (const PvToastPtr &t : PvToast::list())
            out << t->message;
        return out;
    }
    Json lastPut()
    {
        const auto sent = bodies("PUT", QStringLiteral("/products/{id}/full"));
        return sent.empty() ? Json() : sent.back();
    }

    std::unique_ptr<QWidget> _window;
};

TEST_F(ProductSectionsTest, ControlsFollowTheCompanySwitchesAndTheirKeysFollowTheControls)
{
    struct Row
    {
        const char *name;
        bool advanced, ecommerce, marketplace, horeca, online;
        QStringList shown, hidden;
        std::vector<const char *> keys, absent;
    };
    const Row rows[] = {
        {"plain company", false, false, false, false, false,
         {"Produit actif", "Visible en caisse (POS)", "Archivé", "Professionnels"},
         {"Visible sur le site / e-shop", "Visible sur la marketplace", "Produit Horeca"},
         {"group_prices", "accounting_code_id"},
         {"translations", "slug", "keywords", "web_visible", "is_horeca", "intrastat_code_id"}},
        {"e-commerce without marketplace", false, true, false, false, true,
         {"Visible sur le site / e-shop"}, {"Visible sur la marketplace", "Visible en déstockage"},
         {"web_visible", "intrastat_code_id", "country_of_origin"}, {"slug", "marketplace_visible"}},
        {"marketplace but shop off", false, false, true, false, false,
         {}, {"Visible sur le site / e-shop", "Visible sur la marketplace"}, {}, {"web_visible", "slug"}},
        {"everything", true, true, true, true, true,
         {"Visible sur la marketplace", "Visible en déstockage", "Produit Horeca"}, {},
         {"slug", "keywords", "marketplace_visible", "translations", "is_horeca", "allergens"}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        setFlags(row.advanced, row.ecommerce, row.marketplace, row.horeca, row.online);
        server.clearJournal();
        const qint64 id = addProduct(Json{{"name", "Table"}, {"sale_price", 100}, {"buy_price", 60}})["id"].get<qint64>();
        ProductFormPage *page = openForm(id);
        const QStringList labels = switchLabels();
        for (const QString &label : row.shown)
            EXPECT_TRUE(labels.contains(label)) << label.toStdString();
        for (const QString &label : row.hidden)
            EXPECT_FALSE(labels.contains(label)) << label.toStdString();
        EXPECT_EQ(_window->findChildren<PvChipGroup *>().size() > 1, row.advanced && row.online); // mode toggle + languages
        test::runTask(page->save());
        const Json body = lastPut();
        ASSERT_TRUE(body.is_object());
        for (const char *key : row.keys)
            EXPECT_TRUE(body.contains(key)) << key;
        for (const char *key : row.absent)
            EXPECT_FALSE(body.contains(key)) << key;
    }
}

TEST_F(ProductSectionsTest, GroupPricesTranslationsAndMarginAsTyped)
{
    setFlags(true, true, true, false, true);
    const qint64 id = addProduct(Json{{"name", "Table"}, {"sale_price", 100}, {"buy_price", 60}, {"accounting_code_id", 9},
                                      {"accounting_code", Json{{"id", 9}, {"code", "700100"}, {"libelle", "Ventes export"}}}})["id"]
                          .get<qint64>();
    ProductFormPage *page = openForm(id);
    ProductFormState &s = page->controller().state();
    EXPECT_EQ(s.marginPercent(), 40.0);

    toggle(QStringLiteral("Professionnels"));
    auto *price = named<PvTextField>(QStringLiteral("groupPrice-1"));
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(named<PvTextField>(QStringLiteral("groupPrice-2")), nullptr);
    price->setText(QStringLiteral("12,5"));
    named<PvTextField>(QStringLiteral("groupDiscount-1"))->setText(QStringLiteral("1,2,3"));
    test::runTask(page->save());
    EXPECT_EQ(requests("PUT", QStringLiteral("/products/{id}/full")), 0u);
    EXPECT_EQ(named<PvTextField>(QStringLiteral("groupDiscount-1"))->messageText(), QStringLiteral("Nombre invalide."));
    named<PvTextField>(QStringLiteral("groupDiscount-1"))->setText(QStringLiteral("5"));

    // Typed translations stay per language across switches.
    auto *name = named<PvTextField>(QStringLiteral("translation-name"));
    ASSERT_NE(name, nullptr);
    name->setText(QStringLiteral("Tafel"));
    s.trLang = QStringLiteral("3");
    page->setFullMode(true);
    settle();
    EXPECT_EQ(named<PvTextField>(QStringLiteral("translation-name"))->text(), QString());
    named<PvTextField>(QStringLiteral("translation-name"))->setText(QStringLiteral("Table EN"));
    s.trLang = QStringLiteral("2");
    page->setFullMode(true);
    settle();
    EXPECT_EQ(named<PvTextField>(QStringLiteral("translation-name"))->text(), QStringLiteral("Tafel"));

    named<PvTextField>(QStringLiteral("shopTags"))->setText(QStringLiteral("promo, Noël,, PROMO "));
    test::runTask(page->save());
    Json body = lastPut();
    EXPECT_EQ(body["tags"].dump(), R"(["promo","Noël"])");
    EXPECT_EQ(body["group_prices"].dump(), R"([{"customer_group_id":1,"price":12.5,"discount_percent":5.0,"tax_id":null}])");
    EXPECT_EQ(body["translations"]["2"]["name"], "Tafel");
    EXPECT_EQ(body["translations"]["3"]["name"], "Table EN");
    EXPECT_EQ(body["accounting_code_id"], 9); // kept, though missing from the chart

    // Reloaded, the saved group price is on; switched off it sends nothing but keeps what was typed.
    server.clearJournal();
    ProductFormPage *again = openForm(id);
    ASSERT_NE(named<PvTextField>(QStringLiteral("groupPrice-1")), nullptr);
    EXPECT_EQ(named<PvTextField>(QStringLiteral("groupPrice-1"))->text(), QStringLiteral("12,50"));
    toggle(QStringLiteral("Professionnels"));
    EXPECT_EQ(named<PvTextField>(QStringLiteral("groupPrice-1")), nullptr);
    EXPECT_EQ(again->controller().state().groupRows.at(1).price, QStringLiteral("12,50"));
    test::runTask(again->save());
    EXPECT_EQ(lastPut()["group_prices"].dump(), "[]");
    EXPECT_EQ(keywordList(QStringLiteral("bois, Chêne,, BOIS ,chêne")), (QStringList{"bois", "Chêne"}));
}

TEST_F(ProductSectionsTest, BrandCreatedFromTheSelectIsListedOnceSortedAndChosen)
{
    setFlags(true, false, false, false, false);
    const qint64 id = addProduct(Json{{"name", "Table"}})["id"].get<qint64>();
    ProductFormPage *page = openForm(id);
    const ProductFormState &s = page->controller().state();
    struct Row
    {
        const char *typed;
        const char *toast;
        int brands;
    };
    const Row rows[] = {{"lambert", "Marque « Lambert » déjà existante : sélectionnée", 1},
                        {"Atelier Zeta", "Marque « Atelier Zeta » créée", 2},
                        {"atelier zeta", "Marque « Atelier Zeta » déjà existante : sélectionnée", 2}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.typed);
        PvToast::discardAll();
        const std::optional<qint64> chosen = test::runTask(page->createBrand(QString::fromUtf8(row.typed)));
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(s.selBrand, chosen);
        EXPECT_EQ(s.meta->brands.size(), row.brands);
        EXPECT_TRUE(toastTexts().contains(QString::fromUtf8(row.toast)));
    }
    EXPECT_EQ(s.meta->brands.front().name, QStringLiteral("Atelier Zeta")); // sorted ignoring case
    test::runTask(page->save());
    EXPECT_EQ(lastPut()["brand_id"], *s.selBrand);
    EXPECT_EQ(lastPut()["min_age"], 0);
}

TEST_F(ProductSectionsTest, UnitChoicesKeepTheSavedUnitAndSetDecimals)
{
    server.addRoute("GET", QStringLiteral("/document-line-attributes"), [](const StandinRequest &) {
        return StandinResponse::json(200, Json{{"data", Json::array({Json{{"id", 1}, {"name", "Kilogramme"}, {"abbreviation", "kg"}},
                                                                     Json{{"id", 2}, {"name", "Heure"}, {"abbreviation", " heure "}},
                                                                     Json{{"id", 3}, {"name", "Litre"}, {"abbreviation", ""}}})}});
    });
    const qint64 id = addProduct(Json{{"name", "Planche"}, {"unit_id", 9}, {"unit", "m²"}})["id"].get<qint64>();
    ProductFormPage *page = openForm(id);
    ASSERT_TRUE(waitUntil([&] { return page->controller().state().units.has_value(); }));
    ProductFormState &s = page->controller().state();
    std::vector<std::pair<qint64, QString>> expected{{0, "Pièce (par défaut)"}, {1, "Kilogramme (kg)"}, {2, "Heure"}, {3, "Litre"}, {9, "m²"}};
    EXPECT_EQ(s.unitChoices(), expected);
    EXPECT_NE(_window->findChild<QWidget *>(QStringLiteral("stockUnit")), nullptr);
    struct Row
    {
        std::optional<qint64> chosen;
        std::optional<qint64> unit;
        std::optional<QString> label;
        int decimals;
    };
    const Row rows[] = {{1, 1, QStringLiteral("kg"), 3}, {3, 3, QStringLiteral("Litre"), 3}, {0, std::nullopt, std::nullopt, 0},
                        {std::nullopt, std::nullopt, std::nullopt, 0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.chosen.value_or(-1));
        s.chooseUnit(row.chosen);
        EXPECT_EQ(s.selUnit, row.unit);
        EXPECT_EQ(s.unitLabel, row.label);
        EXPECT_EQ(s.qtyDecimals(), row.decimals);
    }
    s.chooseUnit(1);
    test::runTask(page->save());
    EXPECT_EQ(lastPut()["unit_id"], 1);
}

TEST_F(ProductSectionsTest, SectionsRenderInBothThemesAndWidths)
{
    setFlags(true, true, true, true, true);
    const qint64 id = addProduct(Json{{"name", "Table de brasserie"}, {"sale_price", 100}, {"buy_price", 60}, {"is_horeca", true},
                                      {"allergens", Json::array({7})},
                                      {"group_prices", Json::array({Json{{"customer_group_id", 1}, {"price", 90}}})}})["id"]
                          .get<qint64>();
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const QSize size : {QSize(1280, 800), QSize(390, 844)}) {
            const QString suffix = (size.width() > 800 ? QStringLiteral("wide") : QStringLiteral("narrow"))
                                   + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"));
            SCOPED_TRACE(suffix.toStdString());
            ProductFormPage *page = openForm(id, size);
            auto *scroll = page->findChild<QScrollArea *>();
            ASSERT_NE(scroll, nullptr);
            const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_catalog");
            QDir().mkpath(folder);
            // Three stops: prices with the groups, attributes with allergens, the right column's sections.
            const std::pair<const char *, const char *> stops[] = {
                {"groupPrice-1", "product_form_prices_"}, {"translation-name", "product_form_translations_"}};
            for (const auto &[anchor, png] : stops) {
                QWidget *target = _window->findChild<QWidget *>(QString::fromLatin1(anchor));
                ASSERT_NE(target, nullptr) << anchor;
                scroll->verticalScrollBar()->setValue(target->mapTo(scroll->widget(), QPoint()).y() - 200);
                settle();
                QTest::qWait(40);
                EXPECT_TRUE(_window->grab().toImage().save(QDir(folder).filePath(QString::fromLatin1(png) + suffix + QStringLiteral(".png"))));
            }
        }
    }
}

} // namespace
} // namespace pv::catalog
