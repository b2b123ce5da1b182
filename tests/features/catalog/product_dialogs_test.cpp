// The product form's stock adjustment, lots and variants against the
// stand-in: what each dialog sends, how the answer lands in the form, and the
// dialogs' PNGs (gallery_catalog/), light and dark, wide and narrow.
#include "catalog_fixture.h"
#include "core/formats/quantity.h"
#include "features/catalog/product_form/product_form_dialogs.h"
#include "features/catalog/product_form/product_form_page.h"
#include "standin_fault.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"
#include "ui/components/text_field.h"
#include "ui/components/toast.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QVBoxLayout>

namespace pv::catalog {
namespace {

class ProductDialogsTest : public test::CatalogFixture
{
protected:
    void SetUp() override
    {
        CatalogFixture::SetUp();
        PvMotion::setReduced(true);
        PvFonts::loadBundled();
        Repositories::provideAtRoot(repos.get());
        ProductFormPage::setPreferenceStore(prefs.get());
        catalog->meta["online_shop_active"] = true;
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

    // A stored door with 3 in the workshop (warehouse 1), 4 in the default depot, two lots and one variant.
    qint64 seedDoor()
    {
        return addProduct(
                   Json{{"name", "Porte"}, {"sale_price", 100}, {"current_stock", 7}, {"unit", "pc"},
                        {"warehouse_stock", Json::array({Json{{"warehouse_id", 1}, {"name", "Atelier"}, {"code", "ATL"}, {"quantity", 3}},
                                                         Json{{"warehouse_id", 2}, {"name", "Dépôt principal"}, {"code", "DEP"},
                                                              {"is_default", true}, {"quantity", 4}}})},
                        {"batches", Json::array({Json{{"id", 501}, {"lot_number", "L-1"}, {"quantity", 8}, {"status", "active"}},
                                                 Json{{"id", 502}, {"serial_number", "SN-2"}, {"quantity", 1},
                                                      {"location", "Rayon A"}, {"status", "expired"}}})},
                        {"variants", Json::array({Json{{"id", 601}, {"name", "Porte hêtre"}, {"sale_price", 120}, {"is_active", true},
                                                       {"options", Json::array({Json{{"option_type_id", 1}, {"option_value_id", 2},
                                                                                     {"type", "Essence"}, {"value", "Hêtre"},
                                                                                     {"color_hex", "#FF0000"}}})}}})}})
            ["id"]
            .get<qint64>();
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
        auto *page = new ProductFormPage(repos.get(), id, [this](const QString &to) { moves << to; });
        layout->addWidget(page);
        EXPECT_TRUE(waitUntil([&] { return !page->controller().state().loading; }));
        page->setFullMode(true);
        settle();
        return page;
    }

    template<typename T>
    T *waitFor()
    {
        waitUntil([&] { return !_window->findChildren<T *>().isEmpty(); });
        const auto found = _window->findChildren<T *>();
        return found.isEmpty() ? nullptr : found.back();
    }

    void press(const QString &objectName)
    {
        settle();
        QWidget *button = _window->findChild<QWidget *>(objectName);
        ASSERT_NE(button, nullptr) << objectName.toStdString();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        settle();
    }

    // Waits until `form` has gone (its dialog closed).
    template<typename T>
    bool closed(QPointer<T> form)
    {
        return waitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return form.isNull();
        });
    }

    QStringList toastTexts() const
    {
        QStringList out;
        for (const PvToastPtr &t : PvToast::list())
            out << t->message;
        return out;
    }

    bool showsText(const QString &text) const
    {
        for (const PvLabel *label : _window->findChildren<PvLabel *>())
            if (label->text() == text)
                return true;
        return false;
    }

    void shoot(const QString &name)
    {
        settle();
        QTest::qWait(60);
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_catalog");
        QDir().mkpath(folder);
        const QImage image = _window->grab().toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    }

    std::unique_ptr<QWidget> _window;
    QStringList moves;
};

TEST_F(ProductDialogsTest, AdjustmentPostsTheLevelAndTheFormFollowsTheAnswer)
{
    struct Row
    {
        const char *typed;
        const char *reason;
        const char *body; // empty: refused on the spot
        const char *total;
    };
    const Row rows[] = {{"5", " Inventaire ", R"({"warehouse_id":1,"quantity":5,"reason":"Inventaire"})", "9"},
                        {"12,5", "", R"({"warehouse_id":1,"quantity":12.5})", "16,5"},
                        {"", "", R"({"warehouse_id":1,"quantity":0})", "4"},
                        {"1,2,3", "", "", "7"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.typed);
        server.clearJournal();
        const qint64 id = seedDoor();
        ProductFormPage *page = openForm(id);
        press(QStringLiteral("warehouseAdjust-1"));
        QPointer<WarehouseAdjustForm> form = waitFor<WarehouseAdjustForm>();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->quantityField()->text(), QStringLiteral("3"));
        EXPECT_EQ(form->quantityField()->messageText(), QStringLiteral("Actuellement : 3"));
        form->quantityField()->setText(QString::fromUtf8(row.typed));
        form->reasonField()->setText(QString::fromUtf8(row.reason));
        test::runTask(form->submit());
        const auto sent = bodies("POST", QStringLiteral("/products/{id}/warehouse-stock"));
        const ProductFormState &s = page->controller().state();
        if (std::string(row.body).empty()) {
            EXPECT_TRUE(sent.empty());
            ASSERT_FALSE(form.isNull());
            EXPECT_EQ(form->quantityField()->messageText(), QStringLiteral("Nombre invalide."));
            PvOverlayEntry::popFrom(form, std::nullopt);
            ASSERT_TRUE(closed(form));
            EXPECT_EQ(s.text(PF::stockQty), QStringLiteral("7"));
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].dump(), row.body);
        ASSERT_TRUE(closed(form));
        settle();
        EXPECT_EQ(s.text(PF::stockQty), QString::fromUtf8(row.total));
        EXPECT_EQ(s.whQty.at(1), qtyEditText(sent[0]["quantity"].get<double>()));
        EXPECT_TRUE(showsText(QStringLiteral("Total : ") + QString::fromUtf8(row.total)));
        // The form's own save does not post the adjusted warehouse again.
        test::runTask(page->save());
        const auto saved = bodies("PUT", QStringLiteral("/products/{id}/full"));
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_FALSE(saved[0].contains("warehouse_stock")) << saved[0].dump();
    }
}

TEST_F(ProductDialogsTest, AdjustmentFailureKeepsTheDialogOpenAndTheFormUnchanged)
{
    const qint64 id = seedDoor();
    ProductFormPage *page = openForm(id);
    server.addFault("POST", QStringLiteral("/products/{id}/warehouse-stock"),
                    StandinFault::answer(422, Json{{"message", "Entrepôt verrouillé"}}));
    press(QStringLiteral("warehouseAdjust-2"));
    QPointer<WarehouseAdjustForm> form = waitFor<WarehouseAdjustForm>();
    ASSERT_NE(form, nullptr);
    form->quantityField()->setText(QStringLiteral("11"));
    test::runTask(form->submit());
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form->quantityField()->text(), QStringLiteral("11"));
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Entrepôt verrouillé")));
    EXPECT_EQ(page->controller().state().whQty.at(2), QStringLiteral("4"));
    // A second try once the server accepts goes through.
    server.clearFaults();
    test::runTask(form->submit());
    ASSERT_TRUE(closed(form));
    EXPECT_EQ(page->controller().state().text(PF::stockQty), QStringLiteral("14"));
}

TEST_F(ProductDialogsTest, LotsAreCreatedFirstEditedInPlaceAndDeletedAfterConfirm)
{
    const qint64 id = seedDoor();
    ProductFormPage *page = openForm(id);
    const ProductFormState &s = page->controller().state();
    ASSERT_EQ(s.batches.size(), 2);

    press(QStringLiteral("lotsAdd"));
    QPointer<BatchForm> created = waitFor<BatchForm>();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->field(BatchFormState::qty)->text(), QStringLiteral("1"));
    created->field(BatchFormState::qty)->setText(QStringLiteral("-"));
    test::runTask(created->submit());
    EXPECT_EQ(requests("POST", QStringLiteral("/products/{id}/batches")), 0u);
    EXPECT_EQ(created->field(BatchFormState::qty)->messageText(), QStringLiteral("Nombre invalide."));
    created->field(BatchFormState::lot)->setText(QStringLiteral(" LOT-9 "));
    created->field(BatchFormState::qty)->setText(QStringLiteral("-3"));
    created->field(BatchFormState::price)->setText(QStringLiteral("12,50"));
    created->state().made = QDate(2026, 3, 7);
    test::runTask(created->submit());
    ASSERT_TRUE(closed(created));
    auto sent = bodies("POST", QStringLiteral("/products/{id}/batches"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].dump(),
              R"({"batch_number":null,"lot_number":"LOT-9","serial_number":null,"manufacture_date":"2026-03-07","expiry_date":null,"quantity":-3,"location":null,"supplier_reference":null,"purchase_price":12.5,"notes":null,"status":"active"})");
    settle();
    ASSERT_EQ(s.batches.size(), 3);
    EXPECT_EQ(s.batches.front().lotNumber, QStringLiteral("LOT-9"));
    EXPECT_TRUE(showsText(QStringLiteral("Fabriqué : 07-03-2026")));

    press(QStringLiteral("lotEdit-502"));
    QPointer<BatchForm> edited = waitFor<BatchForm>();
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->field(BatchFormState::serial)->text(), QStringLiteral("SN-2"));
    for (auto f : {BatchFormState::serial, BatchFormState::location})
        edited->field(f)->setText(QString());
    test::runTask(edited->submit());
    ASSERT_TRUE(closed(edited));
    sent = bodies("PUT", QStringLiteral("/products/{id}/batches/{sub}"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0]["serial_number"].is_null());
    EXPECT_TRUE(sent[0]["location"].is_null());
    EXPECT_EQ(sent[0]["status"], "expired");
    settle();
    ASSERT_EQ(s.batches.size(), 3);
    EXPECT_EQ(s.batches[2].id, 502); // kept its place
    EXPECT_TRUE(showsText(QStringLiteral("Lot #502")));

    struct Delete
    {
        const char *name;
        std::optional<StandinFault> fault;
        const char *confirm;
        int left;
        const char *toast;
    };
    const Delete deletes[] = {
        {"cancelled", std::nullopt, "pvConfirmCancel", 3, nullptr},
        {"refused with success false", StandinFault::answer(200, Json{{"success", false}, {"message", "Lot déjà vendu"}}),
         "pvConfirmOk", 3, "Lot déjà vendu"},
        {"server error", StandinFault::answer(500, Json{{"message", "Panne"}}), "pvConfirmOk", 3, "Panne"},
        {"accepted", std::nullopt, "pvConfirmOk", 2, nullptr},
    };
    for (const Delete &row : deletes) {
        SCOPED_TRACE(row.name);
        server.clearFaults();
        PvToast::discardAll();
        if (row.fault)
            server.addFault("DELETE", QStringLiteral("/products/{id}/batches/{sub}"), *row.fault);
        press(QStringLiteral("lotDelete-501"));
        press(QString::fromLatin1(row.confirm));
        ASSERT_TRUE(waitUntil([&] { return s.batches.size() == row.left && (!row.toast || !toastTexts().isEmpty()); }));
        if (row.toast) {
            EXPECT_TRUE(toastTexts().contains(QString::fromUtf8(row.toast)));
        }
    }
    EXPECT_EQ(requests("DELETE", QStringLiteral("/products/{id}/batches/{sub}")), 3u);
    for (const ProductBatch &b : s.batches)
        EXPECT_NE(b.id, 501);
}

TEST_F(ProductDialogsTest, VariantDialogCreatesTypesAndValuesThenTheVariant)
{
    const qint64 id = seedDoor();
    ProductFormPage *page = openForm(id);
    const ProductFormState &s = page->controller().state();
    press(QStringLiteral("variantsAdd"));
    QPointer<VariantForm> form = waitFor<VariantForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->field(VariantFormState::price)->text(), QStringLiteral("100,00"));
    test::runTask(form->submit());
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Choisissez au moins une option ou saisissez un nom.")));
    EXPECT_EQ(requests("POST", QStringLiteral("/products/{id}/variants")), 0u);

    // A new option type with its first values, typed loosely.
    bool typeDone = false;
    QCoro::connect(form->addType(), form.data(), [&] { typeDone = true; });
    QPointer<OptionTypeForm> typeForm = waitFor<OptionTypeForm>();
    ASSERT_NE(typeForm, nullptr);
    test::runTask(typeForm->submit());
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Le nom est obligatoire.")));
    typeForm->nameField()->setText(QStringLiteral(" Taille "));
    typeForm->valuesField()->setText(QStringLiteral(" S , M,, L "));
    test::runTask(typeForm->submit());
    ASSERT_TRUE(waitUntil([&] { return typeDone; }));
    auto sent = bodies("POST", QStringLiteral("/product-option-types"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].dump(), R"({"name":"Taille","values":[{"value":"S"},{"value":"M"},{"value":"L"}],"shop_id":1})");
    ASSERT_EQ(form->state().types.size(), 2);
    const ProductOptionType size = form->state().types.back();
    EXPECT_EQ(size.values.size(), 3);
    ASSERT_EQ(s.meta->optionTypes.size(), 2); // the page has them even if the variant is never saved

    // One more value for the size: chosen at once.
    bool valueDone = false;
    QCoro::connect(form->addValue(size), form.data(), [&] { valueDone = true; });
    settle();
    auto *valueField = _window->findChild<PvTextField *>(QStringLiteral("optionValueField"));
    ASSERT_NE(valueField, nullptr);
    valueField->setText(QStringLiteral(" XL "));
    QTest::keyClick(valueField->input(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return valueDone; }));
    sent = bodies("POST", QStringLiteral("/product-option-types/{id}/values"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].dump(), R"({"value":"XL","shop_id":1})");
    const qint64 xl = form->state().types.back().values.back().id;
    EXPECT_EQ(form->state().selectedValue(size.id), xl);
    EXPECT_EQ(s.meta->optionTypes.back().values.size(), 4);

    form->state().select(1, 1); // Essence: Chêne, after the size
    form->field(VariantFormState::price)->setText(QString());
    form->field(VariantFormState::reference)->setText(QStringLiteral("P-XL"));
    test::runTask(form->submit());
    ASSERT_TRUE(closed(form));
    sent = bodies("POST", QStringLiteral("/products/{id}/variants"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].dump(),
              QStringLiteral(R"({"reference":"P-XL","barcode":null,"ean":null,"buy_price":null,"is_active":true,"is_stockable":true,"options":[{"option_type_id":%1,"option_value_id":%2},{"option_type_id":1,"option_value_id":1}]})")
                  .arg(size.id)
                  .arg(xl)
                  .toStdString());
    ASSERT_TRUE(waitUntil([&] { return s.variants.size() == 2; }));
    EXPECT_EQ(s.variants.front().id, 601);
    EXPECT_EQ(s.variants.back().optionList.size(), 2);
    EXPECT_EQ(s.variants.back().optionList.front().value, QStringLiteral("XL"));
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Variante créée.")));

    // Editing keeps the place; deleting after confirm removes it.
    press(QStringLiteral("variantEdit-601"));
    QPointer<VariantForm> edit = waitFor<VariantForm>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->state().selectedValue(1), 2);
    edit->field(VariantFormState::name)->setText(QStringLiteral("Porte hêtre massif"));
    test::runTask(edit->submit());
    ASSERT_TRUE(closed(edit));
    ASSERT_TRUE(waitUntil([&] { return s.variants.front().name == QStringLiteral("Porte hêtre massif"); }));
    press(QStringLiteral("variantDelete-601"));
    press(QStringLiteral("pvConfirmOk"));
    ASSERT_TRUE(waitUntil([&] { return s.variants.size() == 1; }));
    EXPECT_NE(s.variants.front().id, 601);
}

TEST_F(ProductDialogsTest, DialogsRenderInBothThemesAndWidths)
{
    const qint64 id = seedDoor();
    const std::vector<std::pair<QString, QSize>> sizes = {{QStringLiteral("wide"), QSize(1280, 800)},
                                                          {QStringLiteral("narrow"), QSize(390, 844)}};
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        const QString theme = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        for (const auto &[sizeName, size] : sizes) {
            SCOPED_TRACE((sizeName + theme).toStdString());
            const QString suffix = sizeName + theme;
            ProductFormPage *page = openForm(id, size);
            // Scrolled to the stock section: warehouse rows and lots.
            auto *scroll = page->findChild<QScrollArea *>();
            QWidget *row = _window->findChild<QWidget *>(QStringLiteral("warehouseAdjust-1"));
            ASSERT_TRUE(scroll && row);
            scroll->verticalScrollBar()->setValue(row->mapTo(scroll->widget(), QPoint()).y() - 140);
            shoot(QStringLiteral("product_form_stock_") + suffix);
            const auto formOf = [this](int which) -> QWidget * {
                QList<QWidget *> found;
                if (which == 0)
                    for (auto *f : _window->findChildren<WarehouseAdjustForm *>())
                        found << f;
                else if (which == 1)
                    for (auto *f : _window->findChildren<BatchForm *>())
                        found << f;
                else
                    for (auto *f : _window->findChildren<VariantForm *>())
                        found << f;
                return found.isEmpty() ? nullptr : found.back();
            };
            const std::pair<const char *, const char *> dialogs[] = {
                {"warehouseAdjust-1", "stock_adjust_"}, {"lotEdit-501", "lot_dialog_"}, {"variantEdit-601", "variant_dialog_"}};
            for (int which = 0; which < 3; ++which) {
                SCOPED_TRACE(dialogs[which].second);
                press(QString::fromLatin1(dialogs[which].first));
                ASSERT_TRUE(waitUntil([&] { return formOf(which) != nullptr; }));
                shoot(QString::fromLatin1(dialogs[which].second) + suffix);
                QPointer<QWidget> form(formOf(which));
                PvOverlayEntry::popFrom(form, std::nullopt);
                ASSERT_TRUE(closed(form));
            }
            bool done = false;
            QCoro::connect(showOptionTypeDialog(page, repos.get(), 1), page, [&](auto) { done = true; });
            QPointer<OptionTypeForm> typeForm = waitFor<OptionTypeForm>();
            ASSERT_NE(typeForm, nullptr);
            shoot(QStringLiteral("option_type_dialog_") + suffix);
            PvOverlayEntry::popFrom(typeForm, std::nullopt);
            ASSERT_TRUE(waitUntil([&] { return done; }));
            _window.reset();
            settle();
        }
    }
}

} // namespace
} // namespace pv::catalog
