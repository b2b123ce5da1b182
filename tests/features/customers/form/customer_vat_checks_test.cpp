#include "customer_form_fixture.h"

#include "features/common/party/party_form/party_form_demo_handle.h"
#include "standin_fault.h"

using namespace pv;
using namespace pv::customers;
using namespace pv::party;
using namespace std::chrono_literals;
using pv::test::CustomerFormFixture;
using pv::test::runTask;

namespace customer_vat_checks_test {

const QStringList kCheckPaths = {QStringLiteral("/vies/check-vat"), QStringLiteral("/parties/peppol-lookup"),
                                 QStringLiteral("/parties/registry-lookup"), QStringLiteral("/enterprise-check")};

class CustomerVatChecks : public CustomerFormFixture
{
protected:
    int checkRequests() const
    {
        int n = 0;
        for (const auto &entry : server.journal())
            n += kCheckPaths.contains(QString::fromUtf8(entry.path)) ? 1 : 0;
        return n;
    }
};

TEST_F(CustomerVatChecks, CompanyNumberRunsViesThenPeppolRegisterAndVerdictAfterTheSettleTime)
{
    CustomerFormController &c = open();
    server.clearJournal();
    c._vatCtrl.setText(QStringLiteral("be 0411.111.140"));
    clock.advance(799ms);
    pv::test::processEvents();
    EXPECT_EQ(indexOf("POST", QStringLiteral("/vies/check-vat")), -1) << "nothing before 800 ms";
    clock.advance(1ms);
    ASSERT_TRUE(waitUntil([&] { return indexOf("POST", QStringLiteral("/enterprise-check")) >= 0 && !c._verdictLoading
                                       && !c._peppolSearching && c._registryProposal; }));

    const long vies = indexOf("POST", QStringLiteral("/vies/check-vat"));
    ASSERT_GE(vies, 0);
    const Json asked = Json::parse(server.journal()[size_t(vies)].body.toStdString());
    EXPECT_EQ(asked.value("vat_number", std::string()), "BE0411111140");
    EXPECT_EQ(asked.value("vat", std::string()), "BE0411111140");
    for (const QString &path : {QStringLiteral("/parties/peppol-lookup"), QStringLiteral("/parties/registry-lookup")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_GT(indexOf("GET", path), vies) << "asked only after the VIES answer";
        EXPECT_EQ(server.journalFor("GET", path).front().query.front().second, QStringLiteral("BE0411111140"));
    }
    EXPECT_GT(indexOf("POST", QStringLiteral("/enterprise-check")), vies);
    EXPECT_EQ(server.journalFor("POST", QStringLiteral("/vies/check-vat")).size(), 1u);

    // The answers filled the form.
    EXPECT_EQ(c._viesStatus, QStringLiteral("valid"));
    EXPECT_EQ(c._companyCtrl.text(), QStringLiteral("Atelier Vandamme SRL"));
    EXPECT_EQ(c._cityCtrl.text(), QStringLiteral("Namur"));
    EXPECT_EQ(c._postalCodeCtrl.text(), QStringLiteral("5000"));
    EXPECT_FALSE(c._isIntracom) << "a Belgian company of a Belgian shop";
    EXPECT_EQ(c._peppolIdentityCtrl.text(), QStringLiteral("0208:0411111140")) << "automatic search fills a blank identity";
    ASSERT_TRUE(c._verdict);
    EXPECT_EQ(c._verdict->viesValid, true);
}

TEST_F(CustomerVatChecks, ShortNumbersAndIndividualsSendNoCheck)
{
    struct Row
    {
        const char *name;
        const char *vat;
        bool individual;
    };
    const Row rows[] = {
        {"eight significant characters", "BE 0123 45", false},
        {"an individual with a full number", "BE0411111140", true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CustomerFormController &c = open();
        c.setIndividual(row.individual);
        server.clearJournal();
        c._vatCtrl.setText(QString::fromUtf8(row.vat));
        clock.advance(3000ms);
        // The duplicate check still runs after its own 500 ms.
        EXPECT_TRUE(waitUntil([&] { return !server.journalFor("GET", QStringLiteral("/customers")).empty() && !c.dup().checking(); }));
        QTest::qWait(100);
        EXPECT_EQ(checkRequests(), 0);
        EXPECT_EQ(c._viesStatus, QStringLiteral("idle"));
    }
}

TEST_F(CustomerVatChecks, OneMoreCharacterStartsTheTimerAndAShorterNumberGoesBackToIdle)
{
    CustomerFormController &c = open();
    c._vatCtrl.setText(QStringLiteral("BE 0411 11"));
    clock.advance(1000ms);
    QTest::qWait(50);
    EXPECT_EQ(indexOf("POST", QStringLiteral("/vies/check-vat")), -1);
    c._vatCtrl.setText(QStringLiteral("BE 0411 111"));
    clock.advance(800ms);
    ASSERT_TRUE(waitUntil([&] { return c._viesStatus == QStringLiteral("invalid"); }))
        << "a nine-character number is checked (and unknown to VIES)";
    c._vatCtrl.setText(QStringLiteral("BE04"));
    EXPECT_EQ(c._viesStatus, QStringLiteral("idle"));
}

TEST_F(CustomerVatChecks, ViesAnswerArrivingAfterAnEditFillsNothing)
{
    CustomerFormController &c = open();
    server.addFault("POST", QStringLiteral("/vies/check-vat"), StandinFault::delayed(400ms).times(1));
    c._vatCtrl.setText(QStringLiteral("BE0411111140"));
    clock.advance(800ms);
    ASSERT_TRUE(waitUntil([&] { return indexOf("POST", QStringLiteral("/vies/check-vat")) >= 0; }));
    // The user goes on typing while the answer is on its way.
    c._vatCtrl.setText(QStringLiteral("BE0422222291"));
    QTest::qWait(900);
    EXPECT_TRUE(c._companyCtrl.text().isEmpty()) << "the answer for the old number is dropped";
    EXPECT_TRUE(c._cityCtrl.text().isEmpty());
    EXPECT_NE(c._viesStatus, QStringLiteral("valid"));
    EXPECT_EQ(server.journalFor("GET", QStringLiteral("/parties/peppol-lookup")).size(), 0u);

    // The new number's own chain fills the form with its company.
    clock.advance(800ms);
    ASSERT_TRUE(waitUntil([&] { return c._viesStatus == QStringLiteral("valid"); }));
    EXPECT_EQ(c._companyCtrl.text(), QStringLiteral("Brasserie du Sablon SA"));
}

TEST_F(CustomerVatChecks, ValidAnswerKeepsTypedFieldsAndSetsIntracomForAnotherEuCountry)
{
    struct Row
    {
        const char *vat;
        const char *typedCompany;
        const char *company;
        bool intracom;
    };
    const Row rows[] = {
        {"FR40123456824", "", "Menuiseries Lefèvre SAS", true},
        {"BE0411111140", "Déjà nommée", "Déjà nommée", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.vat);
        CustomerFormController &c = open();
        c._companyCtrl.setText(QString::fromUtf8(row.typedCompany));
        c._isIndividual = true;
        c._vatCtrl.setText(QString::fromUtf8(row.vat));
        runTask(c.checkVies());
        EXPECT_EQ(c._viesStatus, QStringLiteral("valid"));
        EXPECT_EQ(c._companyCtrl.text(), QString::fromUtf8(row.company));
        EXPECT_EQ(c._isIntracom, row.intracom);
        EXPECT_FALSE(c._isIndividual) << "a valid VIES answer makes it a company";
    }
}

TEST_F(CustomerVatChecks, EditingRefreshesTheVerdictByIdEvenWithoutNumber)
{
    const Json stored = server.collection(QStringLiteral("customers"))
                            .create(Json{{"first_name", "Sophie"}, {"last_name", "Lambert"}, {"is_individual", true}});
    const qint64 id = stored["id"].get<qint64>();
    CustomerFormController &c = open(id);
    server.clearJournal();
    runTask(c.refreshVerdict(true));
    EXPECT_EQ(server.journalFor("POST", QStringLiteral("/customers/%1/verify-status").arg(id)).size(), 1u);
    EXPECT_EQ(lastBody("POST", QStringLiteral("/customers/%1/verify-status").arg(id)).value("refresh", false), true);
    EXPECT_EQ(server.journalFor("GET", QStringLiteral("/customers/%1/verification-logs").arg(id)).size(), 1u);
    EXPECT_EQ(c._verificationLogs.size(), 1);
    EXPECT_FALSE(c._verdictLoading);
}

TEST_F(CustomerVatChecks, ManualPeppolSearchWarnsAndNeverFillsTheIdentity)
{
    struct Row
    {
        const char *vat;
        const char *toast; // none: no toast
        int ids;
    };
    const Row rows[] = {
        {"BE12", "Saisissez un numéro de TVA valide pour chercher dans l'annuaire Peppol.", 0},
        {"BE0433333345", "Aucun identifiant Peppol trouvé.", 0},
        {"BE0422222291", nullptr, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.vat);
        CustomerFormController &c = open();
        c._vatCtrl.setText(QString::fromUtf8(row.vat));
        toasts.clear();
        runTask(c.searchPeppol(false));
        EXPECT_EQ(c._peppolIds.size(), row.ids);
        EXPECT_TRUE(c._peppolIdentityCtrl.text().isEmpty());
        if (row.toast) {
            ASSERT_EQ(toasts.size(), 1);
            EXPECT_EQ(toasts.front().message, QString::fromUtf8(row.toast));
        } else {
            EXPECT_TRUE(toasts.isEmpty());
        }
    }
}

TEST_F(CustomerVatChecks, ClosingTheFormWhileACheckRunsLeavesNoToastBehind)
{
    CustomerFormController &c = open();
    server.addFault("GET", QStringLiteral("/parties/peppol-lookup"), StandinFault::answer(500).after(200ms).times(1));
    c._vatCtrl.setText(QStringLiteral("BE0422222291"));
    auto search = c.searchPeppol(false);
    form.reset();
    QTest::qWait(500);
    EXPECT_TRUE(toasts.isEmpty());
    (void)search;
}

TEST_F(CustomerVatChecks, RegisterProposalFillsTheFormAndStaysDismissedUntilANewLookup)
{
    CustomerFormController &c = open();
    c._companyCtrl.setText(QStringLiteral("Tapé à la main"));
    c._vatCtrl.setText(QStringLiteral("BE0444444496"));
    runTask(c.lookupRegistry());
    ASSERT_TRUE(c._registryProposal);
    c.dismissRegistry();
    EXPECT_TRUE(c._registryDismissed);
    runTask(c.lookupRegistry());
    EXPECT_FALSE(c._registryDismissed) << "a new answer is offered again";
    c.applyRegistry();
    EXPECT_EQ(c._companyCtrl.text(), QStringLiteral("Transports Gillet SRL")) << "a present value replaces the typed one";
    EXPECT_EQ(c._cityCtrl.text(), QStringLiteral("Liège"));
    EXPECT_EQ(c._peppolIdentityCtrl.text(), QStringLiteral("0208:0444444496"));
    EXPECT_TRUE(c._registryDismissed);

    c._vatCtrl.setText(QStringLiteral("BE0000000097"));
    runTask(c.lookupRegistry());
    EXPECT_FALSE(c._registryProposal) << "not found gives no proposal";
}

TEST_F(CustomerVatChecks, DemoHandleRunsViesWithoutTheRestOfTheChain)
{
    CustomerFormController &c = open();
    c.setIndividual(true);
    PartyFormDemoHandle &handle = c.demoHandle();
    handle.setVat(QStringLiteral("BE0411111140"));
    server.clearJournal();
    runTask(handle.checkVies());
    EXPECT_EQ(handle.viesStatus(), QStringLiteral("valid"));
    EXPECT_EQ(handle.readCompany(), QStringLiteral("Atelier Vandamme SRL"));
    QTest::qWait(100);
    EXPECT_EQ(server.journalFor("GET", QStringLiteral("/parties/peppol-lookup")).size(), 0u);
    EXPECT_EQ(server.journalFor("POST", QStringLiteral("/enterprise-check")).size(), 0u);
}

} // namespace customer_vat_checks_test
