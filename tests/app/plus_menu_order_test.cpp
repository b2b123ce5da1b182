#include "app/navigation/plus_menu_order.h"
#include "app/navigation/plus_nav.h"
#include "support/run_task.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pv {
namespace {

QStringList L(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *item : items)
        out << QString::fromLatin1(item);
    return out;
}

// Order and dock saved by one store read back by a fresh one over the same
// preferences; the keys carry the user and the company.
TEST(PlusMenuOrder, SavedChoicesReadBackByAFreshStore)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings prefs(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
    {
        PlusMenuOrderStore store(&prefs);
        EXPECT_EQ(test::runTask(store.load(7, 42)), std::nullopt);
        EXPECT_TRUE(store.isLoaded(7, 42));
        test::runTask(store.save(7, 42, L({"customers", "dashboard", "agenda"})));
        test::runTask(store.saveDock(7, 42, L({"agenda", "documents"})));
        test::runTask(store.saveDock(7, 43, QStringList()));
    }
    PlusMenuOrderStore fresh(&prefs);
    EXPECT_FALSE(fresh.isLoaded(7, 42));
    EXPECT_EQ(test::runTask(fresh.load(7, 42)), L({"customers", "agenda"}));
    EXPECT_EQ(fresh.cachedDock(7, 42), L({"agenda", "documents"}));
    test::runTask(fresh.load(7, 43));
    // An emptied dock stays empty; a dock never touched shows the suggestion.
    const QSet<QString> visible{QStringLiteral("dashboard"), QStringLiteral("documents"), QStringLiteral("customers"),
                                QStringLiteral("agenda"), QStringLiteral("catalogue")};
    EXPECT_EQ(visiblePlusDock(fresh.cachedDock(7, 43), visible, plusDockSuggestionList()), QStringList());
    EXPECT_EQ(visiblePlusDock(fresh.cachedDock(8, 42), visible, plusDockSuggestionList()),
              L({"dashboard", "documents", "customers", "agenda"}));
    test::runTask(fresh.reset(7, 42));
    EXPECT_EQ(fresh.cached(7, 42), std::nullopt);
    EXPECT_EQ(fresh.cachedDock(7, 42), L({"agenda", "documents"}));
    EXPECT_FALSE(prefs.contains(PlusMenuOrderStore::keyFor(7, 42)));
    EXPECT_EQ(PlusMenuOrderStore::keyFor(std::nullopt, std::nullopt), QStringLiteral("pv_plus_order_u0_s0"));
    EXPECT_EQ(PlusMenuOrderStore::dockKeyFor(3, 9), QStringLiteral("pv_plus_dock_u3_s9"));

    // Stored shapes: a bare array skips what is not text; other shapes are nothing.
    struct Row
    {
        const char *stored;
        std::optional<QStringList> read;
    };
    const Row rows[] = {
        {R"(["customers", 3, "agenda"])", L({"customers", "agenda"})},
        {R"({"order": ["a"], "updated_at": "x"})", L({"a"})},
        {R"({"dock": ["a"]})", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.stored);
        prefs.setValue(PlusMenuOrderStore::keyFor(1, 1), QString::fromLatin1(row.stored));
        PlusMenuOrderStore store(&prefs);
        EXPECT_EQ(test::runTask(store.load(1, 1)), row.read);
    }
}

// The dock holds four: a fifth is refused, positions are clamped.
TEST(PlusMenuOrder, DockEditsAndOrderMoves)
{
    const QStringList full = L({"a", "b", "c", "d"});
    EXPECT_EQ(addToPlusDock(full, QStringLiteral("e")), full);
    EXPECT_EQ(addToPlusDock(full, QStringLiteral("e")).constData(), full.constData());
    struct Add
    {
        std::optional<int> position;
        QStringList dock;
    };
    const Add adds[] = {{9, L({"a", "b", "x"})}, {-3, L({"x", "a", "b"})}, {std::nullopt, L({"a", "b", "x"})}};
    for (const Add &row : adds) {
        SCOPED_TRACE(row.position.value_or(-100));
        EXPECT_EQ(addToPlusDock(L({"a", "b"}), QStringLiteral("x"), row.position), row.dock);
    }
    EXPECT_EQ(movePlusDockSlug(full, QStringLiteral("a"), 10), L({"b", "c", "d", "a"}));
    EXPECT_EQ(movePlusDockSlug(full, QStringLiteral("b"), 1).constData(), full.constData());
    EXPECT_EQ(removeFromPlusDock(full, QStringLiteral("c")), L({"a", "b", "d"}));
    EXPECT_EQ(movePlusSlug(full, QStringLiteral("a"), QStringLiteral("c")), L({"b", "c", "a", "d"}));
    EXPECT_EQ(movePlusSlug(full, QStringLiteral("d"), QStringLiteral("b")), L({"a", "d", "b", "c"}));
    EXPECT_EQ(mergePlusOrder(L({"a", "x", "b", "y", "z"}), L({"b", "a", "c"})), L({"b", "y", "z", "a", "x", "c"}));
    EXPECT_EQ(mergePlusOrder(L({"x", "a"}), L({"a"})), L({"x", "a"}));
    EXPECT_EQ(mergePlusOrder(std::nullopt, L({"b", "a", "b"})), L({"b", "a"}));
    EXPECT_EQ(mergePlusDock(L({"h", "a"}), L({"a", "b", "a"}), {QStringLiteral("a"), QStringLiteral("b")}),
              L({"a", "b", "h"}));
    const std::function<QString(const QString &)> self = [](const QString &s) { return s; };
    EXPECT_EQ(applyPlusOrder(L({"dashboard", "d", "e", "f", "pv-teams", "agenda"}), L({"f", "agenda", "d"}), self),
              L({"dashboard", "f", "pv-teams", "agenda", "d", "e"}));
    EXPECT_EQ(applyPlusOrder(L({"dashboard", "d", "e", "pv-teams"}), L({"d"}), self),
              L({"dashboard", "d", "e", "pv-teams"}));
}

// The page opened from the plus menu, whatever its query or trailing slash;
// never the dashboard.
TEST(PlusNav, MarkedPageMatchesItsPathOnly)
{
    PlusNav &nav = PlusNav::instance();
    EXPECT_EQ(nav.mark(QStringLiteral("/settings/shop/edit?section=signature")), QStringLiteral("/settings/shop/edit"));
    struct Row
    {
        const char *location;
        bool pushed;
    };
    const Row rows[] = {{"/settings/shop/edit/", true}, {"/settings/shop/edit?section=logo", true},
                        {"/settings", false}, {"/settings/shop", false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.location);
        EXPECT_EQ(nav.isPushed(QString::fromLatin1(row.location)), row.pushed);
    }
    nav.mark(QStringLiteral("/dashboard"));
    EXPECT_FALSE(nav.isPushed(QStringLiteral("/dashboard")));
    nav.clear();
    EXPECT_FALSE(nav.pushedPath().has_value());
}

} // namespace
} // namespace pv
