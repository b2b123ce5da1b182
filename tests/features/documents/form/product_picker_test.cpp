#include "editor_fixture.h"
#include "features/documents/form/lines_card.h"
#include "features/documents/form/product_picker.h"
#include "ui/components/text_field.h"

#include <QLineEdit>
#include <QShortcut>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::documents;
using namespace std::chrono_literals;

namespace {

class ProductPickerTest : public test::EditorFixture
{
protected:
    ProductPicker &make(ProductPickerOptions options)
    {
        window = std::make_unique<QWidget>();
        repos->provideTo(window.get());
        auto *box = new QVBoxLayout(window.get());
        field = new PvTextField({}, window.get());
        box->addWidget(field);
        box->addStretch(1);
        window->resize(800, 600);
        window->show();
        window->activateWindow();
        field->input()->setFocus();
        options.onProduct = [this](const Product &p) { picked << p.name; };
        options.onFreeText = [this](const QString &t) { freeTexts << t; };
        picker = new ProductPicker(field, std::move(options));
        return *picker;
    }
    void type(const QString &text)
    {
        QTest::keyClicks(field->input(), text);
        clock.advance(ProductPicker::kTypingDelay);
        test::FakeClock::settle();
    }
    static QStringList names(const QList<Product> &list)
    {
        QStringList out;
        for (const Product &p : list)
            out << p.name;
        return out;
    }
    PvTextField *field = nullptr;
    ProductPicker *picker = nullptr;
    QStringList picked, freeTexts;
};

// The answer of an older search arriving after a newer one is never shown.
TEST_F(ProductPickerTest, LateOlderAnswerIsDropped)
{
    auto &p = make({});
    const Json stale{{"data", Json::array({Json{{"id", 777}, {"name", "Ancienne réponse"}, {"sale_price", 1}}})},
                     {"current_page", 1}, {"last_page", 1}, {"total", 1}};
    server.addFault("GET", "/products", StandinFault::answer(200, stale).after(400ms).times(1));
    type(QStringLiteral("pr"));
    ASSERT_TRUE(p.isOpen());
    EXPECT_TRUE(p.loading());
    type(QStringLiteral("o"));
    ASSERT_TRUE(waitUntil([&] { return !p.loading(); }));
    const QStringList fresh = names(p.results());
    EXPECT_FALSE(fresh.isEmpty());
    // Let the delayed answer of the first search arrive.
    QTest::qWait(600);
    EXPECT_EQ(names(p.results()), fresh);
    EXPECT_FALSE(names(p.results()).contains(QStringLiteral("Ancienne réponse")));
    EXPECT_EQ(server.journalFor("GET", QStringLiteral("/products")).size(), 2u);
}

// While the panel is open the field takes Escape and Enter before the
// window's shortcuts; closed, they reach the window again.
TEST_F(ProductPickerTest, KeysGoToTheFieldWhileThePanelIsOpen)
{
    ProductPickerOptions options;
    Product chair;
    chair.id = 1;
    chair.name = QStringLiteral("Chaise pliante");
    Product table;
    table.id = 2;
    table.name = QStringLiteral("Table de jardin");
    options.products = {chair, table};
    auto &p = make(options);
    int windowEscapes = 0;
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), window.get());
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, [&] { ++windowEscapes; });

    type(QStringLiteral("cha"));
    ASSERT_TRUE(p.isOpen());
    EXPECT_EQ(p.panel()->parentWidget(), window.get()) << "the panel is a child of the window, not a popup";
    EXPECT_FALSE(p.panel()->isWindow());
    QTest::keyClick(field->input(), Qt::Key_Escape);
    EXPECT_FALSE(p.isOpen());
    EXPECT_EQ(windowEscapes, 0);
    QTest::keyClick(field->input(), Qt::Key_Escape);
    EXPECT_EQ(windowEscapes, 1);

    struct Row
    {
        const char *name;
        int downs;
        QStringList products;
        QStringList texts;
    };
    const Row rows[] = {{"first row is the free text", 0, {}, {QStringLiteral("cha")}},
                        {"arrow down to the product", 1, {QStringLiteral("Chaise pliante")}, {}},
                        {"highlight stops at the last row", 5, {QStringLiteral("Chaise pliante")}, {}}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        picked.clear();
        freeTexts.clear();
        QTest::keyClick(field->input(), Qt::Key_Down);
        ASSERT_TRUE(p.isOpen());
        for (int i = 0; i < row.downs; ++i)
            QTest::keyClick(field->input(), Qt::Key_Down);
        QTest::keyClick(field->input(), Qt::Key_Return);
        EXPECT_FALSE(p.isOpen());
        EXPECT_EQ(picked, row.products);
        EXPECT_EQ(freeTexts, row.texts);
    }
}

} // namespace

namespace {

// The picker's panel over an editor page, in both themes and both sizes.
TEST_F(ProductPickerTest, PanelShots)
{
    struct Shot
    {
        const char *name;
        bool dark;
        int width, height;
    };
    const Shot shots[] = {{"picker_light_wide", false, 1280, 800}, {"picker_dark_wide", true, 1280, 800},
                          {"picker_light_narrow", false, 390, 844}, {"picker_dark_narrow", true, 390, 844}};
    for (const Shot &shot : shots) {
        SCOPED_TRACE(shot.name);
        PvThemeHost::instance().apply(shot.dark);
        auto &p = openPage(std::nullopt, shot.width, shot.height);
        window->activateWindow();
        auto *row = p.linesCard()->rows().first();
        QLineEdit *input = row->titleField()->input();
        input->setFocus();
        QTest::keyClicks(input, QStringLiteral("Pro"));
        clock.advance(ProductPicker::kTypingDelay);
        test::FakeClock::settle();
        auto *picker = row->titleField()->findChild<ProductPicker *>();
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(waitUntil([&] { return !picker->loading(); }));
        ASSERT_TRUE(picker->isOpen());
        EXPECT_GE(picker->rows().size(), 2);
        shoot(window.get(), QString::fromLatin1(shot.name));
    }
}

} // namespace
