#include "app/navigation/plus_menu_editor.h"
#include "app/navigation/plus_menu_order.h"
#include "support/run_task.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pv {
namespace {

QStringList slugs(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *item : items)
        out << QString::fromLatin1(item);
    return out;
}

// An editor over real preferences for user 7 of company 42, showing a small
// menu whose dock holds three favourites.
class PlusMenuEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        prefs = std::make_unique<QSettings>(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
        store = std::make_unique<PlusMenuOrderStore>(prefs.get());
        test::runTask(store->load(7, 42));
        test::runTask(store->load(7, 43));
        editor = std::make_unique<PlusMenuEditor>(*store);
        editor->announce = [this](const QString &text) { said << text; };
        editor->shake = [this] { ++shakes; };
        editor->setAccount({7, 42});
        editor->setShown(order, order, slugs({"documents", "customers", "agenda"}), visible());
    }
    QSet<QString> visible() const
    {
        QSet<QString> out{QStringLiteral("dashboard")};
        for (const QString &slug : order)
            out.insert(slug);
        return out;
    }
    // What a fresh store over the same preferences reads.
    std::pair<std::optional<QStringList>, std::optional<QStringList>> saved(qint64 shop)
    {
        test::processEvents();
        PlusMenuOrderStore fresh(prefs.get());
        const std::optional<QStringList> read = test::runTask(fresh.load(7, shop));
        return {read, fresh.cachedDock(7, shop)};
    }

    QTemporaryDir dir;
    std::unique_ptr<QSettings> prefs;
    std::unique_ptr<PlusMenuOrderStore> store;
    std::unique_ptr<PlusMenuEditor> editor;
    QStringList order = slugs({"documents", "customers", "agenda", "catalogue", "suppliers"});
    QStringList said;
    int shakes = 0;
};

// Moves made while editing are saved on "OK" and read back by a fresh store;
// nothing is written before.
TEST_F(PlusMenuEdit, MovesSavedOnFinish)
{
    editor->startEdit();
    ASSERT_TRUE(editor->editing());
    editor->move(QStringLiteral("suppliers"), QStringLiteral("customers"));
    editor->moveBy(QStringLiteral("documents"), slugs({"dashboard", "documents", "suppliers"}), -1); // the dashboard stays first
    editor->moveBy(QStringLiteral("documents"), slugs({"dashboard", "documents", "suppliers"}), 1);
    EXPECT_EQ(editor->order(), slugs({"suppliers", "documents", "customers", "agenda", "catalogue"}));
    EXPECT_EQ(saved(42).first, std::nullopt) << "nothing is saved while editing";
    editor->finish();
    EXPECT_FALSE(editor->editing());
    EXPECT_EQ(saved(42).first, slugs({"suppliers", "documents", "customers", "agenda", "catalogue"}));
}

// The dock takes four favourites; a fifth is refused with a shake and an
// announcement; favourites leave and move; the dock is saved on "OK".
TEST_F(PlusMenuEdit, DockAddRefuseRemoveMove)
{
    editor->startEdit();
    struct Step
    {
        const char *name;
        std::function<bool()> act;
        bool result;
        QStringList dock;
        const char *announced;
        int shakes;
    };
    const Step steps[] = {
        {"add at slot 0", [&] { return editor->dockAdd(QStringLiteral("catalogue"), 0); }, true,
         slugs({"catalogue", "documents", "customers", "agenda"}), "Ajouté au dock", 0},
        {"a fifth is refused", [&] { return editor->dockAdd(QStringLiteral("suppliers")); }, false,
         slugs({"catalogue", "documents", "customers", "agenda"}), "Le dock est plein (4 apps maximum)", 1},
        {"already there", [&] { return editor->dockAdd(QStringLiteral("agenda")); }, true,
         slugs({"catalogue", "documents", "customers", "agenda"}), "Le dock est plein (4 apps maximum)", 1},
        {"remove", [&] { editor->dockRemove(QStringLiteral("documents")); return true; }, true,
         slugs({"catalogue", "customers", "agenda"}), "Retiré du dock", 1},
        {"not shown in the menu", [&] { return editor->dockAdd(QStringLiteral("ghost")); }, false,
         slugs({"catalogue", "customers", "agenda"}), "Retiré du dock", 1},
        {"move last", [&] { editor->dockMove(QStringLiteral("catalogue"), 2); return true; }, true,
         slugs({"customers", "agenda", "catalogue"}), "Retiré du dock", 1},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(step.act(), step.result);
        EXPECT_EQ(editor->dock(), step.dock);
        EXPECT_EQ(said.last(), QString::fromUtf8(step.announced));
        EXPECT_EQ(shakes, step.shakes);
    }
    EXPECT_EQ(saved(42).second, std::nullopt);
    editor->finish();
    EXPECT_EQ(saved(42).second, slugs({"customers", "agenda", "catalogue"}));
}

// Outside edit mode a dock change is saved at once.
TEST_F(PlusMenuEdit, DockChangeOutsideEditSavedAtOnce)
{
    EXPECT_TRUE(editor->dockAdd(QStringLiteral("suppliers")));
    EXPECT_FALSE(editor->editing());
    EXPECT_EQ(saved(42).second, slugs({"documents", "customers", "agenda", "suppliers"}));
    EXPECT_EQ(said, QStringList({QStringLiteral("Ajouté au dock")}));
}

// A change of account while editing saves the edits under the previous
// company's keys; the new company starts outside edit mode, untouched.
TEST_F(PlusMenuEdit, AccountChangeCommitsUnderTheOldKeys)
{
    editor->startEdit();
    editor->move(QStringLiteral("agenda"), QStringLiteral("documents"));
    editor->dockRemove(QStringLiteral("customers"));
    editor->setAccount({7, 43});
    EXPECT_FALSE(editor->editing());
    EXPECT_EQ(saved(42), std::make_pair(std::optional<QStringList>(slugs({"agenda", "documents", "customers", "catalogue", "suppliers"})),
                                        std::optional<QStringList>(slugs({"documents", "agenda"}))));
    EXPECT_EQ(saved(43), std::make_pair(std::optional<QStringList>(), std::optional<QStringList>()));
}

// "Réinitialiser l'ordre" then "OK" without a move removes the saved order;
// with moves after it the new order replaces the old one.
TEST_F(PlusMenuEdit, ResetThenFinish)
{
    test::runTask(store->save(7, 42, slugs({"suppliers", "agenda"})));
    const QStringList stored = slugs({"suppliers", "agenda", "documents", "customers", "catalogue"});
    editor->setShown(stored, order, slugs({"documents"}), visible());
    editor->startEdit();
    editor->resetOrder();
    EXPECT_EQ(editor->order(), order);
    editor->finish();
    EXPECT_EQ(saved(42).first, std::nullopt);

    test::runTask(store->save(7, 42, slugs({"suppliers", "agenda"})));
    editor->setShown(stored, order, slugs({"documents"}), visible());
    editor->startEdit();
    editor->resetOrder();
    editor->move(QStringLiteral("catalogue"), QStringLiteral("documents"));
    editor->finish();
    EXPECT_EQ(saved(42).first, slugs({"catalogue", "documents", "customers", "agenda", "suppliers"}));
}

TEST(PlusMenuEditDock, SlotUnderTheFinger)
{
    struct Row
    {
        qreal x, width;
        int length, slot;
    };
    const Row rows[] = {{10, 400, 3, 0}, {99, 400, 3, 0}, {101, 400, 3, 1}, {390, 400, 3, 3}, {500, 400, 3, 3},
                        {-20, 400, 3, 0}, {200, 0, 3, 3}, {200, 400, 0, 0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.x);
        EXPECT_EQ(PlusMenuEditor::dockIndexAt(row.x, row.width, row.length), row.slot);
    }
}

} // namespace
} // namespace pv
