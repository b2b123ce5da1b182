#include "data/repositories/repositories.h"
#include "features/customers/list_page/customers_list_controller.h"
#include "features/customers/list_page/customers_list_page.h"
#include "features/customers/list_page/customers_list_rules.h"
#include "features/customers/listing/customer_listing_view.h"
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

} // namespace customers_list_page_test
