#include "quiz_fixture.h"

#include "core/session/app_session.h"
#include "features/questionnaire/vat_formats.h"

namespace pv::test {
namespace {

using questionnaire::FiduciaryMode;
using questionnaire::QuizData;
using questionnaire::VatStatus;

class QuizControllerTest : public QuizFixture
{
};

TEST_F(QuizControllerTest, SkipRulesAndCounterFollowTheAnswers)
{
    loadReference();
    struct Row
    {
        const char *name;
        std::function<void(QuizData &)> change;
        const char *step;
        const char *counter;
        bool addressShown;
        bool subsectorShown;
        bool vatregimeShown;
        bool counterShown;
        bool peppolShown;
    };
    const Row rows[] = {
        {"fresh Belgian account", [](QuizData &) {}, "welcome", "", true, true, false, true, false},
        {"on the recap", [](QuizData &) {}, "recap", "", true, true, false, true, false},
        {"legal form chosen", [](QuizData &d) { d.legalFormId = 1; }, "personal", "1 / 17", true, true, true, true, false},
        {"checked VAT number", [](QuizData &d) { d.hasVatNumber = true; d.vatNumber = QStringLiteral("BE0123456789"); },
         "vat", "5 / 17", true, true, false, true, true},
        {"checked number but switch off", [](QuizData &d) { d.vatNumber = QStringLiteral("BE0123456789"); },
         "vat", "5 / 16", true, true, false, true, false},
        {"address given by the check",
         [](QuizData &d) {
             d.prefilledFromVies = true;
             d.address = QStringLiteral("Rue de la Loi 16");
             d.city = QStringLiteral("Bruxelles");
         },
         "company", "6 / 15", false, true, false, true, false},
        {"sector without specialities", [](QuizData &d) { d.parentCategory = 30; }, "sector", "9 / 15", true, false, false, true, false},
        {"sector with specialities", [](QuizData &d) { d.parentCategory = 20; }, "sector", "9 / 16", true, true, false, true, false},
        {"French account", [](QuizData &d) { d.appCountryCode = QStringLiteral("FR"); d.legalFormId = 5; }, "bank",
         "13 / 15", true, true, false, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        controller = std::make_unique<questionnaire::QuizController>(*repos, std::nullopt, session.get());
        loadReference();
        setData(row.change);
        // Walk to the row's step through the navigation itself.
        const QString target = QString::fromLatin1(row.step);
        for (int guard = 0; controller->currentStep() != target && guard < 30; ++guard) {
            setData([](QuizData &d) { d.vatDuplicate = false; });
            controller->goNext();
        }
        EXPECT_EQ(controller->currentStep(), target);
        EXPECT_EQ(controller->counterText().toStdString(), row.counter);
        const QStringList visible = controller->visibleSteps();
        EXPECT_EQ(visible.contains(QStringLiteral("address")), row.addressShown);
        EXPECT_EQ(visible.contains(QStringLiteral("subsector")), row.subsectorShown);
        EXPECT_EQ(visible.contains(QStringLiteral("vatregime")), row.vatregimeShown);
        EXPECT_EQ(visible.contains(QStringLiteral("counter")), row.counterShown);
        EXPECT_EQ(visible.contains(QStringLiteral("peppol")), row.peppolShown);
        EXPECT_FALSE(visible.contains(QStringLiteral("tags")));
        EXPECT_EQ(controller->progress() == 0.0, target == QLatin1String("welcome"));
        EXPECT_EQ(controller->progress() == 1.0, target == QLatin1String("recap"));
    }
}

TEST_F(QuizControllerTest, FailedListsFallBackToBelgiumAlone)
{
    for (const char *path : {"/countries/app", "/countries", "/legal-forms", "/shop-categories", "/enterprise-counters", "/languages"})
        server.addFault("GET", QString::fromLatin1(path), StandinFault::answer(500));
    loadReference();
    ASSERT_EQ(controller->appCountries().size(), 1);
    EXPECT_EQ(controller->appCountries().first().id, 22);
    EXPECT_TRUE(controller->onlyBelgium());
    EXPECT_EQ(controller->data().appCountryId, 22);
    EXPECT_EQ(controller->data().countryId, 22);
    EXPECT_TRUE(controller->referenceLoaded());
}

TEST_F(QuizControllerTest, VatCheckFillsTheCompanyAndMapsEveryOutcome)
{
    loadReference();
    struct Row
    {
        const char *typed;
        VatStatus status;
        const char *vatNumber;
        const char *companyName;
        const char *address;
        const char *postal;
        const char *city;
        bool prefilled;
    };
    const Row rows[] = {
        {"be0123.456.789", VatStatus::valid, "BE0123456789", "Menuiserie Lambert SRL", "Rue de la Loi 16", "1000", "Bruxelles", true},
        {"0987654321", VatStatus::valid, "BE0987654321", "Atelier Verbeke", "Kerkstraat 5", "9000", "Gent", true},
        {"0555555555", VatStatus::valid, "BE0555555555", "Studio Noël", "Place Verte 3", "4000", "Liège", true},
        {"0999999999", VatStatus::invalid, "BE0999999999", "", "", "", "", false},
        {"0422422422", VatStatus::invalid, "", "", "", "", "", false},
        {"0503503503", VatStatus::error, "", "", "", "", "", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.typed);
        controller = std::make_unique<questionnaire::QuizController>(*repos, std::nullopt, session.get());
        loadReference();
        setData([](QuizData &d) { d.hasVatNumber = true; });
        server.clearJournal();
        controller->onVatInput(QString::fromUtf8(row.typed));
        elapse(std::chrono::milliseconds(599));
        EXPECT_EQ(requests("POST", "/vies/check-vat-in-shops"), 0u);
        elapse(std::chrono::milliseconds(1));
        ASSERT_TRUE(waitFor([this] {
            const VatStatus s = controller->data().vatStatus;
            return s != VatStatus::idle && s != VatStatus::checking;
        }));
        EXPECT_EQ(controller->data().vatStatus, row.status);
        EXPECT_EQ(controller->data().vatNumber.toStdString(), row.vatNumber);
        EXPECT_EQ(controller->data().companyName.toStdString(), row.companyName);
        EXPECT_EQ(controller->data().address.toStdString(), row.address);
        EXPECT_EQ(controller->data().postalCode.toStdString(), row.postal);
        EXPECT_EQ(controller->data().city.toStdString(), row.city);
        EXPECT_EQ(controller->data().prefilledFromVies, row.prefilled);
        const auto sent = server.journalFor("POST", "/vies/check-vat-in-shops");
        ASSERT_EQ(sent.size(), 1u);
        const Json body = Json::parse(sent.front().body.toStdString());
        EXPECT_EQ(body["vat_number"], body["vat"]);
        EXPECT_EQ(QString::fromStdString(body["vat"].get<std::string>()),
                  QStringLiteral("BE") + questionnaire::normaliseVatInput(QStringLiteral("BE"), QString::fromUtf8(row.typed)));
    }
}

TEST_F(QuizControllerTest, AnAnswerForAnOlderNumberChangesNothing)
{
    loadReference();
    setData([](QuizData &d) { d.hasVatNumber = true; });
    // The older number answers late, after the newer one.
    server.accounts().signup.delayMs.insert(QStringLiteral("BE0123456789"), 400);
    controller->onVatInput(QStringLiteral("0123456789"));
    elapse(questionnaire::QuizController::kVatDelay);
    ASSERT_TRUE(waitFor([this] { return requests("POST", "/vies/check-vat-in-shops") == 1; }));
    controller->onVatInput(QStringLiteral("0999999999"));
    elapse(questionnaire::QuizController::kVatDelay);
    ASSERT_TRUE(waitFor([this] { return controller->data().vatStatus == VatStatus::invalid; }));
    QTest::qWait(700);
    EXPECT_EQ(controller->data().vatStatus, VatStatus::invalid);
    EXPECT_EQ(controller->data().vatNumber, QStringLiteral("BE0999999999"));
    EXPECT_TRUE(controller->data().companyName.isEmpty());
    EXPECT_FALSE(controller->data().prefilledFromVies);
}

TEST_F(QuizControllerTest, EditingACheckedNumberForgetsItAndADuplicateEmptiesTheField)
{
    loadReference();
    setData([](QuizData &d) { d.hasVatNumber = true; });
    controller->onVatInput(QStringLiteral("0123456789"));
    elapse(questionnaire::QuizController::kVatDelay);
    ASSERT_TRUE(waitFor([this] { return controller->data().vatStatus == VatStatus::valid; }));
    controller->onVatInput(QStringLiteral("012345678"));
    EXPECT_TRUE(controller->data().vatNumber.isEmpty());
    EXPECT_FALSE(controller->data().prefilledFromVies);
    EXPECT_EQ(controller->data().companyName, QStringLiteral("Menuiserie Lambert SRL")); // copied values stay

    controller->onVatInput(QStringLiteral("0111111111"));
    elapse(questionnaire::QuizController::kVatDelay);
    ASSERT_TRUE(waitFor([this] { return controller->data().vatStatus == VatStatus::duplicate; }));
    EXPECT_EQ(controller->data().duplicateCompanyName, QStringLiteral("Boulangerie Dupont"));
    const int serial = controller->stepSerial();
    for (int i = 0; i < 5; ++i)
        controller->goNext();
    ASSERT_EQ(controller->currentStep(), QStringLiteral("vat"));
    controller->goNext();
    EXPECT_EQ(controller->currentStep(), QStringLiteral("vat"));
    EXPECT_EQ(controller->stepSerial(), serial + 5);
    elapse(std::chrono::seconds(1));
    EXPECT_TRUE(controller->data().vatInput.isEmpty());
    EXPECT_TRUE(controller->data().vatDuplicate);
    controller->onVatInput(QStringLiteral("0"));
    EXPECT_FALSE(controller->data().vatDuplicate);
}

TEST_F(QuizControllerTest, ShopBodyKeepsItsKeyOrderAndCounterRules)
{
    loadReference();
    struct Row
    {
        const char *name;
        std::function<void(QuizData &)> change;
        const char *expected;
    };
    const auto base = [](QuizData &d) {
        d.companyName = QStringLiteral(" Lambert ");
        d.legalFormId = 1;
        d.companyEmail = QStringLiteral("Info@Lambert.be ");
        d.companyPhone = QStringLiteral("0470 12 34 56");
        d.address = QStringLiteral("Rue 1");
        d.city = QStringLiteral("Bruxelles");
    };
    const Row rows[] = {
        {"listed counter", [](QuizData &d) { d.enterpriseCounterId = QStringLiteral("2"); },
         R"({"name":"Lambert","company-name":"Lambert","legal_form_id":1,"email":"info@lambert.be","phone":"+32470123456","address":"Rue 1","postal_code":"","city":"Bruxelles","country_id":22,"enterprise_counter_id":2,"peppol_requested":"0","fiduciary_mode":"none","has_website":"","sales_invoices_per_month":0,"purchase_invoices_per_month":0,"language_id":2,"structure_type":1,"devise_id":1,"timezone_id":319})"},
        {"other counter, VAT switch on",
         [](QuizData &d) {
             d.enterpriseCounterId = QStringLiteral("other");
             d.pendingEnterpriseCounter = QStringLiteral("Guichet local");
             d.hasVatNumber = true;
             d.vatNumber = QStringLiteral("BE0123456789");
             d.hasWebsite = false;
             d.fiduciaryMode = FiduciaryMode::newOne;
             d.newFiduciaryName = QStringLiteral("Cabinet");
         },
         R"({"name":"Lambert","company-name":"Lambert","legal_form_id":1,"email":"info@lambert.be","phone":"+32470123456","address":"Rue 1","postal_code":"","city":"Bruxelles","country_id":22,"pending_enterprise_counter":"Guichet local","peppol_requested":"0","fiduciary_mode":"new","new_fiduciary_name":"Cabinet","vat-number":"BE0123456789","company_identification":"BE0123456789","has_website":"0","sales_invoices_per_month":0,"purchase_invoices_per_month":0,"language_id":2,"structure_type":1,"devise_id":1,"timezone_id":319})"},
        {"checked number with the switch off",
         [](QuizData &d) { d.vatNumber = QStringLiteral("BE0123456789"); d.hasWebsite = true; d.websiteUrl = QStringLiteral("lambert.be"); },
         R"({"name":"Lambert","company-name":"Lambert","legal_form_id":1,"email":"info@lambert.be","phone":"+32470123456","address":"Rue 1","postal_code":"","city":"Bruxelles","country_id":22,"peppol_requested":"0","fiduciary_mode":"none","has_website":"1","website_url":"lambert.be","website":"lambert.be","sales_invoices_per_month":0,"purchase_invoices_per_month":0,"language_id":2,"structure_type":1,"devise_id":1,"timezone_id":319})"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        controller = std::make_unique<questionnaire::QuizController>(*repos, std::nullopt, session.get());
        loadReference();
        setData([](QuizData &d) { d.languageCode = QStringLiteral("fr"); d.languageId = 2; });
        setData(base);
        setData(row.change);
        EXPECT_EQ(controller->shopPayload().dump(), row.expected);
    }
}

} // namespace
} // namespace pv::test
