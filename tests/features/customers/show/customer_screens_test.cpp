#include "data/repositories/repositories.h"
#include "features/customers/list_page/customers_list_controller.h"
#include "features/customers/list_page/customers_list_page.h"
#include "features/customers/list_page/customers_list_rules.h"
#include "features/customers/listing/customer_listing_controller.h"
#include "features/customers/listing/customer_listing_view.h"
#include "features/customers/show/customer_show_controller.h"
#include "features/customers/show/customer_show_page.h"
#include "features/common/party/list/mobile_party_list.h"
#include "features/common/party/page/customer_notes_card.h"
#include "features/common/tags/tag_controls.h"
#include <QScrollArea>
#include <QScrollBar>
#include "standin_demo_seed.h"
#include "support/signed_in_session.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"
#include "ui/components/toast.h"
#include "ui/views/table/data_table.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::customers;
using namespace pv::party;

namespace customer_screens_test {

// The customer pages on the demonstration data, as PNG files beside the test
// executable (gallery_customers/): the three list views and every page tab,
// light and dark, 1280×800 and 390×844.
class CustomerScreensTest : public pv::test::SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        standinSeedDemo(server);
        signIn();
        repos = std::make_unique<Repositories>(*client);
        PvMotion::setReduced(true);
        PvFonts::loadBundled();
        folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_customers");
        QDir().mkpath(folder);
    }
    void TearDown() override
    {
        PvToast::discardAll();
        PvThemeHost::instance().apply(false);
        repos.reset();
        SignedInFixture::TearDown();
    }

    // A window in the theme's background holding `page`.
    std::unique_ptr<QWidget> host(QWidget *page, bool dark, QSize size)
    {
        auto window = std::make_unique<QWidget>();
        window->setAutoFillBackground(true);
        QPalette pal = window->palette();
        pal.setColor(QPalette::Window, PvTheme::forDark(dark).background);
        window->setPalette(pal);
        auto *col = new QVBoxLayout(window.get());
        col->setContentsMargins(0, 0, 0, 0);
        col->addWidget(page);
        session->provideTo(window.get());
        window->resize(size);
        window->show();
        QCoreApplication::processEvents();
        return window;
    }
    void save(QWidget *window, const QString &name, bool dark, const QSize &size)
    {
        QTest::qWait(50);
        QCoreApplication::processEvents();
        const QString suffix = (size.width() > 800 ? QStringLiteral("_wide") : QStringLiteral("_narrow"))
                               + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"));
        const QString path = QDir(folder).filePath(name + suffix + QStringLiteral(".png"));
        EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
    }

    std::unique_ptr<Repositories> repos;
    QString folder;
};

TEST_F(CustomerScreensTest, ListViewsAndPageTabs)
{
    const std::vector<QSize> sizes{QSize(1280, 800), QSize(390, 844)};
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (const QSize &size : sizes) {
            SCOPED_TRACE((dark ? "dark " : "light ") + std::to_string(size.width()));
            const bool phone = size.width() < 768;
            auto *list = new CustomersListPage(*repos, ContactsNav());
            auto window = host(list, dark, size);
            EXPECT_EQ(list->phoneLayout(), phone);
            if (phone) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return list->phoneList() && list->phoneList()->rowCount() > 0; }, 8000));
                save(window.get(), QStringLiteral("customers_list_phone"), dark, size);
            } else {
                ASSERT_TRUE(QTest::qWaitFor([&] { return !list->controller()->list().loading(); }, 8000));
                EXPECT_GE(list->controller()->list().rows().size(), 10);
                save(window.get(), QStringLiteral("customers_list_all"), dark, size);
                for (const QString &view : {kCustomersViewVat, kCustomersViewIntracom}) {
                    list->controller()->setView(view);
                    ASSERT_TRUE(list->listingView());
                    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->listingView()->controller()->loading(); }, 8000));
                    EXPECT_FALSE(list->listingView()->controller()->error());
                    EXPECT_FALSE(list->listingView()->shownLines().isEmpty());
                    save(window.get(), QStringLiteral("customers_list_") + view, dark, size);
                }
            }
            window.reset();

            auto *page = new CustomerShowPage(*repos, 1, ContactsNav());
            auto shown = host(page, dark, size);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !page->controller()->loading(); }, 8000));
            if (phone) {
                EXPECT_EQ(page->shownState(), QStringLiteral("phone"));
                save(shown.get(), QStringLiteral("customer_page_phone"), dark, size);
                continue;
            }
            EXPECT_EQ(page->shownState(), QStringLiteral("page"));
            const char *names[] = {"info", "documents", "transactions", "statistics"};
            for (int tab = 0; tab < 4; ++tab) {
                page->controller()->setTab(tab);
                if (tab == CustomerShowController::transactionsTab) {
                    ASSERT_TRUE(QTest::qWaitFor([&] { return page->controller()->transactions().has_value(); }, 8000));
                }
                save(shown.get(), QStringLiteral("customer_page_") + QString::fromLatin1(names[tab]), dark, size);
            }
            EXPECT_FALSE(page->controller()->transactions()->isEmpty()) << "the demo customer has payments";
        }
    }
}

TEST_F(CustomerScreensTest, MissingCustomerShowsItsText)
{
    auto *page = new CustomerShowPage(*repos, 424242, ContactsNav());
    auto window = host(page, false, QSize(1280, 800));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->controller()->loading(); }, 8000));
    EXPECT_EQ(page->shownState(), QStringLiteral("error"));
    EXPECT_EQ(page->controller()->error().value_or(QString()), QStringLiteral("Ce client n'existe plus."));
    save(window.get(), QStringLiteral("customer_page_missing"), false, QSize(1280, 800));
}

// The information tab carries the tags and the notes; the phone page the notes.
TEST_F(CustomerScreensTest, PageHostsTheNotesAndTagsCards)
{
    server.collection(QStringLiteral("customer-notes"))
        .insert(Json{{"customer_id", 1}, {"body", "Livrer avant 10 h"}, {"source", "siri"}, {"author", "Anne"}});
    struct Row
    {
        const char *name;
        QSize size;
        bool tags;
    };
    for (const Row &r : {Row{"desktop", QSize(1280, 800), true}, Row{"phone", QSize(390, 844), false}}) {
        SCOPED_TRACE(r.name);
        for (const bool dark : {false, true}) {
            PvThemeHost::instance().apply(dark);
            auto *page = new CustomerShowPage(*repos, 1, ContactsNav());
            auto window = host(page, dark, r.size);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !page->controller()->loading(); }, 8000));
            QCoreApplication::processEvents();
            auto *notes = page->findChild<CustomerNotesCard *>();
            ASSERT_NE(notes, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([&] { return notes->notes().has_value(); }, 5000));
            QStringList bodies;
            for (const CustomerNote &n : *notes->notes())
                bodies << n.body;
            EXPECT_TRUE(bodies.contains(QStringLiteral("Livrer avant 10 h")));
            EXPECT_EQ(page->findChild<tags::EntityTagsCard *>() != nullptr, r.tags);
            // Scrolled to the end, where the cards sit.
            for (QScrollArea *area : page->findChildren<QScrollArea *>())
                area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            save(window.get(), QStringLiteral("customer_page_notes"), dark, r.size);
        }
    }
}

} // namespace customer_screens_test
