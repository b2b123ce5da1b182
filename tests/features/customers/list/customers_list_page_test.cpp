#include "data/repositories/repositories.h"
#include "features/customers/list_page/customers_list_controller.h"
#include "features/customers/list_page/customers_list_page.h"
#include "features/customers/list_page/customers_columns.h"
#include "features/customers/list_page/customers_list_rules.h"
#include "features/customers/listing/customer_listing_view.h"
#include "features/common/party/list/list_selection.h"
#include "data/repositories/tags_repository.h"
#include "features/common/tags/tag_controls.h"
#include "standin_commercial_routes.h"
#include "ui/components/button.h"
#include "ui/views/bars/toolbar_button.h"
#include "support/signed_in_session.h"
#include "ui/components/motion.h"
#include "ui/components/toast.h"
#include "ui/views/table/data_table.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::customers;

namespace customers_list_page_test {

// The texts of the labels under `root`.
QStringList labelTexts(const QWidget *root)
{
    QStringList out;
    if (!root)
        return out;
    for (const QLabel *label : root->findChildren<QLabel *>())
        out << label->text();
    return out;
}

class CustomersListPageTest : public pv::test::SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        signIn();
        repos = std::make_unique<Repositories>(*client);
        PvMotion::setReduced(true);
    }
    void TearDown() override
    {
        PvToast::discardAll();
        page.reset();
        repos.reset();
        SignedInFixture::TearDown();
    }
    CustomersListPage &shown()
    {
        page = std::make_unique<CustomersListPage>(*repos, ContactsNav([this](const QString &p) { moves << p; }));
        session->provideTo(page.get());
        page->resize(1280, 800);
        page->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !page->controller()->list().loading(); }, 5000));
        QCoreApplication::processEvents();
        return *page;
    }

    std::unique_ptr<Repositories> repos;
    std::unique_ptr<CustomersListPage> page;
    QStringList moves;
};

TEST_F(CustomersListPageTest, EmptyShopThenASearchChangeTheEmptyMessage)
{
    CustomersListPage &p = shown();
    ASSERT_NE(p.table(), nullptr);
    EXPECT_TRUE(labelTexts(p.table()->emptyWidget()).contains(pv::tr(QStringLiteral("Créez votre premier client pour commencer à facturer."))));
    p.controller()->list().onSearch(QStringLiteral("dupont"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p.controller()->list().loading(); }, 5000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(labelTexts(p.table()->emptyWidget()).contains(pv::tr(QStringLiteral("Aucun client ne correspond à votre recherche."))));
}

TEST_F(CustomersListPageTest, RowsOpenTheirPageAndTheViewsSwapTheTable)
{
    server.collection(QStringLiteral("customers")).insert(Json{{"id", 12}, {"display_name", "Zuriru SRL"}});
    CustomersListPage &p = shown();
    ASSERT_EQ(p.controller()->list().pageRows().size(), 1);
    EXPECT_EQ(p.table()->cellText(0, 0), QStringLiteral("Zuriru SRL"));
    p.table()->clickRow(0, Qt::NoModifier);
    EXPECT_EQ(moves, QStringList{QStringLiteral("/customers/12")});

    p.controller()->setView(kCustomersViewIntracom);
    ASSERT_NE(p.listingView(), nullptr);
    EXPECT_EQ(p.listingView()->objectName(), QStringLiteral("pv-customer-listing-intracom"));
    const QPointer<CustomerListingView> first = p.listingView();
    p.controller()->setView(kCustomersViewVat);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(p.listingView()->objectName(), QStringLiteral("pv-customer-listing-national")) << "a fresh view per listing";
    EXPECT_TRUE(first.isNull());
    p.controller()->setView(kCustomersViewVat);
    EXPECT_EQ(p.controller()->view(), kCustomersViewAll);
    EXPECT_TRUE(p.table()->isVisibleTo(&p));
}

// The selection button opens the quick-selection panel: each tile selects its
// rows, "Dupliquer" shows the web-only notice, "Supprimer" deletes the selection.
TEST_F(CustomersListPageTest, SelectionPanelSelectsAndOffersItsActions)
{
    auto &customers = server.collection(QStringLiteral("customers"));
    customers.insert(Json{{"id", 21}, {"display_name", "Actif Un"}, {"is_archived", false}});
    customers.insert(Json{{"id", 22}, {"display_name", "Actif Deux"}, {"is_archived", false}});
    customers.insert(Json{{"id", 23}, {"display_name", "Ancien"}, {"is_archived", true}});
    CustomersListPage &p = shown();
    ASSERT_EQ(p.controller()->list().pageRows().size(), 3);
    auto openPanel = [&p]() -> party::MultiSelectPanel * {
        for (ToolbarButton *b : p.findChildren<ToolbarButton *>())
            if (b->options().label == QStringLiteral("Sélection multiple"))
                b->click();
        QCoreApplication::processEvents();
        return p.window()->findChild<party::MultiSelectPanel *>();
    };
    auto tile = [](QWidget *root, const QString &label) -> QAbstractButton * {
        for (auto *t : root->findChildren<party::QuickSelectTile *>())
            if (t->label() == label)
                return t;
        return nullptr;
    };
    struct Row
    {
        const char *tile;
        QSet<qint64> selected;
    };
    for (const Row &row : {Row{"Sélectionner archivés", {23}}, Row{"Sélectionner actifs", {21, 22}}}) {
        SCOPED_TRACE(row.tile);
        p.controller()->list().clearSelection();
        auto *panel = openPanel();
        ASSERT_NE(panel, nullptr);
        QAbstractButton *t = tile(panel, QString::fromUtf8(row.tile));
        ASSERT_NE(t, nullptr);
        t->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(p.controller()->list().selection(), row.selected);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(p.window()->findChild<party::MultiSelectPanel *>(), nullptr) << "the panel closes after a tile";
    }

    auto *panel = openPanel();
    ASSERT_NE(panel, nullptr);
    for (auto *b : panel->findChildren<party::BulkActionButton *>())
        if (b->label() == QLatin1String("Dupliquer"))
            b->click();
    QCoreApplication::processEvents();
    bool notice = false;
    for (PvButton *b : p.window()->findChildren<PvButton *>())
        notice = notice || b->label() == QLatin1String("Ouvrir sur le web");
    EXPECT_TRUE(notice);
    EXPECT_EQ(customers.records().size(), 3u) << "nothing is duplicated here";
}

// The tags column shows each row's tags once the page has asked for them.
TEST_F(CustomersListPageTest, TagsColumnShowsTheRowsTags)
{
    standinInstallCommercialRoutes(server);
    auto &customers = server.collection(QStringLiteral("customers"));
    customers.insert(Json{{"id", 31}, {"display_name", "Avec tags"}});
    customers.insert(Json{{"id", 32}, {"display_name", "Sans tag"}});
    // The tags are written through another registry, so the page's own has nothing cached.
    Repositories writer(*client);
    pv::test::runTask(writer.tags->probe());
    const Tag vip = pv::test::runTask(writer.tags->create(QStringLiteral("VIP"), QStringLiteral("#A855F7")));
    const Tag late = pv::test::runTask(writer.tags->create(QStringLiteral("Retard"), QStringLiteral("#EF4444")));
    pv::test::runTask(writer.tags->attach(TaggableType::customer, 31, {vip.id, late.id}));
    CustomersListPage &p = shown();
    ASSERT_EQ(p.controller()->list().pageRows().size(), 2);
    std::optional<PvColumn> column;
    for (const PvColumn &col : customerColumns(repos->customers.get(), repos->tags.get()))
        if (col.id == QLatin1String("tags"))
            column = col;
    ASSERT_TRUE(column.has_value());
    EXPECT_FALSE(column->visibleByDefault);
    auto rowOf = [&p](qint64 id) {
        for (const Customer &c : p.controller()->list().rows())
            if (c.id == id)
                return QVariant::fromValue(c);
        return QVariant();
    };
    struct Row
    {
        qint64 id;
        QString text;
    };
    // The page asked for the tags of its rows; the column reads what arrived.
    for (const Row &r : {Row{31, QStringLiteral("VIP, Retard")}, Row{32, QStringLiteral("-")}}) {
        SCOPED_TRACE(r.id);
        EXPECT_TRUE(QTest::qWaitFor([&] { return column->text(rowOf(r.id)) == r.text; }, 5000))
            << column->text(rowOf(r.id)).toStdString();
    }
    EXPECT_FALSE(server.journalFor("GET", QStringLiteral("/tags/map")).empty());

    // Filtering by a tag keeps the tagged customer only, and the button shows the choice.
    party::FilterValues filters = p.controller()->list().filters();
    filters.set(QStringLiteral("tags")) = {QString::number(vip.id)};
    p.controller()->list().applyFilters(filters);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        QCoreApplication::processEvents();
        const auto rows = p.controller()->list().filtered();
        return rows.size() == 1 && rows[0].id == 31;
    }, 5000));
    auto *button = p.findChild<tags::TagFilterButton *>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->selected(), QSet<qint64>{vip.id});
}

} // namespace customers_list_page_test
