#include "core/async/detach.h"
#include "data/repositories/repositories.h"
#include "features/customers/listing/customer_listing_controller.h"
#include "standin_fault.h"
#include "support/signed_in_session.h"
#include "ui/components/toast.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::customers;
using pv::test::runTask;

namespace customer_listing_test {

Json listingOf(int year, std::vector<const char *> names)
{
    Json items = Json::array();
    qint64 id = 0;
    for (const char *name : names)
        items.push_back(Json{{"customer_id", ++id}, {"customer_name", name}, {"total_ht", 1000.0 * double(id)},
                             {"total_tva", 210.0 * double(id)}, {"doc_count", 1}});
    const Json section{{"items", items}, {"total_ht", 0.0}, {"total_tva", 0.0}, {"count", qint64(items.size())}};
    return Json{{"id", year}, {"year", year}, {"national", section}, {"intracom", Json{{"items", Json::array()}}}};
}

TEST(CustomerListingRows, SearchAmountsAndCounts)
{
    const CustomerListingRow row = CustomerListingRow::fromJson(
        Json{{"customer_id", 4}, {"customer_code", "C0004"}, {"customer_name", "Café Le Central SRL"}, {"country", "BE"},
             {"country_name", "Belgique"}, {"vat_number", "BE0523456738"}, {"peppol", "0208:0523456738"}});
    struct Match
    {
        const char *query;
        bool kept;
    };
    for (const Match &m : std::vector<Match>{{"", true}, {"c0004", true}, {"café", true}, {"belgique", true}, {"be0523", true},
                                             {"0208:", true}, {"central srl", true}, {"pays-bas", false}}) {
        SCOPED_TRACE(m.query);
        EXPECT_EQ(listingRowMatches(row, QString::fromUtf8(m.query)), m.kept);
    }
    struct Amount
    {
        const char *name;
        Json value;
        double expected;
    };
    for (const Amount &a : std::vector<Amount>{{"number", Json(12.5), 12.5},
                                               {"decimal comma", Json("12,50"), 12.5},
                                               {"trimmed", Json(" 7.25 "), 7.25},
                                               {"group spaces", Json("1 210,00"), 0},
                                               {"letters", Json("douze"), 0},
                                               {"null", Json(), 0}}) {
        SCOPED_TRACE(a.name);
        EXPECT_DOUBLE_EQ(listingDocumentAmount(a.value), a.expected);
    }
    EXPECT_EQ(listingCountText(0, 2025), QStringLiteral("0 client · 2025"));
    EXPECT_EQ(listingCountText(1, 2025), QStringLiteral("1 client · 2025"));
    EXPECT_EQ(listingCountText(2, 2025), QStringLiteral("2 clients · 2025"));
}

class CustomerListingTest : public pv::test::SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        signIn();
        session->provideTo(&view);
        server.collection(QStringLiteral("customer-listings")).insert(listingOf(2026, {"Boulangerie Dubois SRL", "Garage Peeters BV"}));
        server.collection(QStringLiteral("customer-listings")).insert(listingOf(2025, {"Hôtel des Ardennes SA"}));
        repos = std::make_unique<Repositories>(*client);
    }
    void TearDown() override
    {
        PvToast::discardAll();
        controller.reset();
        repos.reset();
        SignedInFixture::TearDown();
    }

    QWidget view;
    std::unique_ptr<Repositories> repos;
    std::unique_ptr<CustomerListingController> controller;
};

TEST_F(CustomerListingTest, AYearSwitchedMidLoadKeepsTheNewYear)
{
    // The first (2026) answer is held back until after the 2025 one.
    server.addFault("GET", QStringLiteral("/customers/listing"), StandinFault::delayed(std::chrono::milliseconds(600)).times(1));
    controller = std::make_unique<CustomerListingController>(&view, *repos, false, 2026);
    detach(controller->load(), QStringLiteral("test"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.journalFor("GET", QStringLiteral("/customers/listing")).size() == 1; }, 3000));
    controller->toggle(1);
    controller->setYear(2025);
    EXPECT_TRUE(controller->expanded().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->loading(); }, 5000));
    ASSERT_TRUE(controller->listing());
    EXPECT_EQ(controller->listing()->year, 2025);
    // The late 2026 answer arrives and changes nothing.
    QTest::qWait(900);
    EXPECT_EQ(controller->year(), 2025);
    ASSERT_TRUE(controller->listing());
    EXPECT_EQ(controller->listing()->year, 2025);
    ASSERT_EQ(controller->rows().size(), 1);
    EXPECT_EQ(controller->rows()[0].customerName, QStringLiteral("Hôtel des Ardennes SA"));
    EXPECT_FALSE(controller->loading());
    const auto gets = server.journalFor("GET", QStringLiteral("/customers/listing"));
    ASSERT_EQ(gets.size(), 2u);
    EXPECT_EQ(gets[1].query, (StandinQueryItems{{QStringLiteral("year"), QStringLiteral("2025")}}));
    // The same year again sends nothing.
    controller->setYear(2025);
    QCoreApplication::processEvents();
    EXPECT_EQ(server.journalFor("GET", QStringLiteral("/customers/listing")).size(), 2u);
}

TEST_F(CustomerListingTest, LoadFailureSearchAndEmail)
{
    server.addFault("GET", QStringLiteral("/customers/listing"), StandinFault::answer(500).times(1));
    controller = std::make_unique<CustomerListingController>(&view, *repos, false, 2026);
    runTask(controller->load());
    EXPECT_EQ(controller->error().value_or(QString()), QStringLiteral("Impossible de charger le listing."));
    runTask(controller->load());
    EXPECT_FALSE(controller->error());
    EXPECT_EQ(controller->section().items.size(), 2);
    controller->setQuery(QStringLiteral("  GARAGE "));
    ASSERT_EQ(controller->rows().size(), 1);
    EXPECT_EQ(controller->section().items.size(), 2) << "the search narrows only the lines";

    struct Row
    {
        const char *name;
        std::optional<StandinFault> fault;
        QString toast;
    };
    const std::vector<Row> rows{
        {"sent", std::nullopt, QStringLiteral("Listing CSV envoyé à an@example.be.")},
        {"refused", StandinFault::answer(200, Json{{"success", false}, {"message", "Aucune adresse de comptable."}}),
         QStringLiteral("Aucune adresse de comptable.")},
        {"refused without text", StandinFault::answer(200, Json{{"success", false}}), QString()},
        {"server error", StandinFault::answer(500, Json{{"message", "Service mail indisponible."}}), QStringLiteral("Service mail indisponible.")},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        server.clearFaults();
        PvToast::discardAll();
        if (r.fault)
            server.addFault("POST", QStringLiteral("/customers/listing/export-email"), *r.fault);
        runTask(controller->sendByEmail());
        EXPECT_FALSE(controller->busy());
        ASSERT_FALSE(PvToast::list().empty());
        EXPECT_EQ(PvToast::list().back()->options.type, r.fault ? PvToastType::error : PvToastType::success);
        if (!r.toast.isEmpty()) {
            EXPECT_EQ(PvToast::list().back()->message, r.toast);
        }
    }
    const auto posts = server.journalFor("POST", QStringLiteral("/customers/listing/export-email"));
    ASSERT_FALSE(posts.empty());
    EXPECT_EQ(Json::parse(posts[0].body.toStdString()), (Json{{"year", 2026}, {"type", "national"}}));
}

} // namespace customer_listing_test
