#include "data/repositories/repositories.h"
#include "features/common/party/duplicate_party_guard.h"
#include "features/common/party/form/duplicate_check_controller.h"
#include "features/common/party/form/duplicate_notice.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QVBoxLayout>
#include "standin_fault.h"
#include "support/fake_clock.h"
#include "support/standin_fixture.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::party;
using pv::test::runTask;

namespace duplicate_guard_test {

TEST(DuplicateNormalisation, NamesFoldAccentsAndDropLegalFormsAtBothEnds)
{
    struct Row
    {
        const char *in;
        const char *out;
    };
    const Row rows[] = {
        {"Zuriru SPRL", "zuriru"},
        {"SPRL Zuriru", "zuriru"},
        {"Zuriru S.P.R.L.", "zuriru s p r l"},
        {"Électricité Gérard", "electricite gerard"},
        {"Cœur & Bœuf", "cour bouf"}, // œ folds to one letter
        {"ÆON ñandú", "aon nandu"},
        // A letter with a combining accent is one character that the table
        // does not hold: it stays, and the accent breaks the word.
        {"Cafe\u0301 Noir", "cafe noir"},
        {"Cafe\u0301", "cafe"},
        {"SRL", "srl"},
        {"SA NV", "sa"},
        {"NV Bouw BV", "bouw"},
        {"gmbh Müller gmbh", "muller"},
        {"  --  ", ""},
        {"", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.in);
        EXPECT_EQ(DuplicatePartyGuard::normalizeName(QString::fromUtf8(row.in)), QString::fromUtf8(row.out));
    }
    EXPECT_EQ(DuplicatePartyGuard::normalizeName(std::nullopt), QString());
}

TEST(DuplicateNormalisation, VatAndEmail)
{
    struct Row
    {
        const char *in;
        const char *vat;
        const char *email;
    };
    const Row rows[] = {
        {" be 0123.456-789 ", "BE0123456789", "be 0123.456-789"},
        {"BE_0123/456\t789", "BE0123456789", "be_0123/456\t789"},
        {" Jean.Dupont@Example.BE ", "JEANDUPONT@EXAMPLEBE", "jean.dupont@example.be"},
        {"", "", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.in);
        EXPECT_EQ(DuplicatePartyGuard::normalizeVat(QString::fromUtf8(row.in)), QString::fromUtf8(row.vat));
        EXPECT_EQ(DuplicatePartyGuard::normalizeEmail(QString::fromUtf8(row.in)), QString::fromUtf8(row.email));
    }
}

// Customers and suppliers on the stand-in, a guard over them, a fake clock.
class DuplicateGuardTest : public ::testing::Test, protected pv::test::StandinFixture
{
protected:
    void SetUp() override
    {
        startStandin();
        Json user = Json::object();
        user["email"] = "guard@example.be";
        signIn(user);
        repos = std::make_unique<Repositories>(*client);
        customerId = addParty("customers", {{"display_name", "Zuriru SPRL"}, {"company", "Zuriru SPRL"},
                                            {"vat_number", "BE0123.456.789"}, {"email", "info@zuriru.be"},
                                            {"customer_code", "C001"}});
        personId = addParty("customers", {{"display_name", "Jeanne Martin"}, {"first_name", "Jeanne"},
                                          {"last_name", "Martin"}, {"email", "jeanne@martin.be"}});
        supplierId = addParty("suppliers", {{"display_name", "Bois Nord"}, {"company", "Bois Nord"},
                                            {"vat_number", "BE0999888777"}, {"supplier_code", "F12"}});
        guard = std::make_unique<DuplicatePartyGuard>(*repos);
    }
    qint64 addParty(const char *collection, Json record)
    {
        return server.collection(QString::fromLatin1(collection)).insert(record).value("id", qint64(0));
    }
    DuplicateCheck check(PartyKind kind, const char *name, const char *vat, DuplicateCheckOptions o = {})
    {
        return runTask(guard->check(kind, QString::fromUtf8(name), QString::fromUtf8(vat), o));
    }
    size_t listLoads() const { return count("GET", QStringLiteral("/customers")) + count("GET", QStringLiteral("/suppliers")); }

    pv::test::FakeClock clock;
    std::unique_ptr<Repositories> repos;
    std::unique_ptr<DuplicatePartyGuard> guard;
    qint64 customerId = 0, personId = 0, supplierId = 0;
};

TEST_F(DuplicateGuardTest, FindsEachPartyOnceByItsStrongestReason)
{
    struct Row
    {
        const char *name;
        PartyKind kind;
        const char *party;
        const char *vat;
        std::optional<QString> email;
        std::optional<qint64> exclude;
        // (reason, severity) of each match in order
        std::vector<std::pair<DuplicateReason, DuplicateSeverity>> matches;
        bool blocks;
    };
    const std::vector<Row> rows = {
        {"same VAT, same kind", PartyKind::customer, "Autre nom", "be 0123 456 789", std::nullopt, std::nullopt,
         {{DuplicateReason::vat, DuplicateSeverity::hard}}, true},
        {"VAT wins over e-mail and name", PartyKind::customer, "Zuriru", "BE0123456789", QStringLiteral("info@zuriru.be"),
         std::nullopt, {{DuplicateReason::vat, DuplicateSeverity::hard}}, true},
        {"supplier with a customer's VAT", PartyKind::supplier, "Neuf", "BE0123456789", std::nullopt, std::nullopt,
         {{DuplicateReason::otherKind, DuplicateSeverity::soft}}, false},
        {"another supplier's VAT blocks", PartyKind::supplier, "Bois Nord", "BE0999888777", std::nullopt, std::nullopt,
         {{DuplicateReason::vat, DuplicateSeverity::hard}}, true},
        {"editing that supplier", PartyKind::supplier, "Bois Nord", "BE0999888777", std::nullopt, supplierId, {}, false},
        {"e-mail", PartyKind::customer, "Nouveau", "", QStringLiteral(" INFO@zuriru.be "), std::nullopt,
         {{DuplicateReason::email, DuplicateSeverity::soft}}, false},
        {"name with legal form first", PartyKind::customer, "SPRL Zuriru", "", std::nullopt, std::nullopt,
         {{DuplicateReason::name, DuplicateSeverity::soft}}, false},
        {"dotted legal form is no match", PartyKind::customer, "Zuriru S.P.R.L.", "", std::nullopt, std::nullopt, {}, false},
        {"person's first and last name", PartyKind::customer, "jeanne  martin", "", std::nullopt, std::nullopt,
         {{DuplicateReason::name, DuplicateSeverity::soft}}, false},
        {"seven VAT characters are not compared", PartyKind::customer, "xy", "BE01234", std::nullopt, std::nullopt, {},
         false},
        {"the party being edited", PartyKind::customer, "Zuriru", "BE0123456789", std::nullopt, customerId, {}, false},
        {"registered user company", PartyKind::customer, "Dupont", "BE0111111111", std::nullopt, std::nullopt,
         {{DuplicateReason::shop, DuplicateSeverity::info}}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        DuplicateCheckOptions o;
        o.email = row.email;
        o.excludeId = row.exclude;
        const DuplicateCheck c = check(row.kind, row.party, row.vat, o);
        ASSERT_EQ(c.matches().size(), qsizetype(row.matches.size()));
        for (size_t i = 0; i < row.matches.size(); ++i) {
            EXPECT_EQ(c.matches()[i].reason, row.matches[i].first);
            EXPECT_EQ(c.matches()[i].severity, row.matches[i].second);
        }
        EXPECT_EQ(c.blocks(), row.blocks);
    }
}

TEST_F(DuplicateGuardTest, MessagesAndPaths)
{
    const DuplicateCheck other = check(PartyKind::supplier, "Neuf", "BE0123456789");
    ASSERT_TRUE(other.primary());
    EXPECT_EQ(other.primary()->message(), QStringLiteral("Ce numéro de TVA existe déjà comme client : Zuriru SPRL (code C001)"));
    EXPECT_EQ(other.primary()->path(), QStringLiteral("/customers/%1").arg(customerId));
    const DuplicateCheck hard = check(PartyKind::supplier, "x", "BE0999888777");
    EXPECT_EQ(hard.primary()->message(), QStringLiteral("Un fournisseur avec ce numéro de TVA existe déjà : Bois Nord (code F12)"));
    EXPECT_EQ(hard.primary()->path(), QStringLiteral("/suppliers/%1").arg(supplierId));
    const DuplicateCheck shop = check(PartyKind::customer, "x", "BE0111111111");
    EXPECT_EQ(shop.primary()->message(), QStringLiteral("Cette entreprise est enregistrée sur Pelvaro : Boulangerie Dupont"));
    EXPECT_EQ(shop.primary()->path(), std::nullopt);
}

TEST_F(DuplicateGuardTest, UserCompanyNameFallsBackInOrder)
{
    struct Row
    {
        const char *name;
        Json answer;
        const char *shown;
    };
    const std::vector<Row> rows = {
        {"enterprise", Json{{"exists", 1}, {"enterprise", {{"name", "Ent SA"}}}, {"shop", {{"name", "Shop"}}}}, "Ent SA"},
        {"shop", Json{{"exists", "true"}, {"shop", {{"name", "Boutique"}}}}, "Boutique"},
        {"nothing", Json{{"exists", true}}, "BE0555666777"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearFaults();
        StandinFault fault = StandinFault::answer(200, row.answer);
        server.addFault("POST", QStringLiteral("/vies/check-vat-in-shops"), fault);
        const DuplicateCheck c = check(PartyKind::customer, "x", "BE 0555.666.777");
        ASSERT_EQ(c.info().size(), 1);
        EXPECT_EQ(c.info().first().name, QString::fromUtf8(row.shown));
        EXPECT_EQ(c.info().first().vat, QStringLiteral("BE0555666777"));
    }
    // A failing question leaves the list matches.
    server.clearFaults();
    server.addFault("POST", QStringLiteral("/vies/check-vat-in-shops"), StandinFault::answer(500));
    EXPECT_EQ(check(PartyKind::customer, "x", "BE0123456789").matches().size(), 1);
}

TEST_F(DuplicateGuardTest, ListsAreLoadedOncePerMinute)
{
    // Nothing usable: nothing loaded, nothing asked.
    EXPECT_TRUE(check(PartyKind::customer, "ab", "BE1234").matches().isEmpty());
    EXPECT_EQ(journalSize(), 0u);

    check(PartyKind::customer, "Zuriru", "");
    EXPECT_EQ(count("GET", QStringLiteral("/customers")), 1u);
    EXPECT_EQ(count("GET", QStringLiteral("/suppliers")), 0u); // no usable VAT: the other kind is not needed
    check(PartyKind::customer, "Zuriru", "BE0123456789");
    EXPECT_EQ(count("GET", QStringLiteral("/customers")), 1u);
    EXPECT_EQ(count("GET", QStringLiteral("/suppliers")), 1u);
    clock.advance(std::chrono::milliseconds(59'000));
    check(PartyKind::customer, "Zuriru", "BE0123456789");
    EXPECT_EQ(listLoads(), 2u);
    clock.advance(std::chrono::milliseconds(2'000));
    check(PartyKind::customer, "Zuriru", "BE0123456789");
    EXPECT_EQ(count("GET", QStringLiteral("/customers")), 2u);
    EXPECT_EQ(count("GET", QStringLiteral("/suppliers")), 2u);

    // A failed load counts as empty and keeps the cache as it was.
    clock.advance(std::chrono::milliseconds(61'000));
    server.addFault("GET", QStringLiteral("/customers"), StandinFault::answer(500));
    EXPECT_TRUE(check(PartyKind::customer, "Zuriru", "").matches().isEmpty());
    server.clearFaults();
    EXPECT_EQ(check(PartyKind::customer, "Zuriru", "").matches().size(), 1);

    // Primed lists are used as they are, without a request.
    DuplicatePartyGuard primed(*repos);
    primed.primeCustomers({Customer::named(7, QStringLiteral("Atelier Lune"))});
    const size_t before = listLoads();
    const DuplicateCheck c = runTask(primed.check(PartyKind::customer, QStringLiteral("atelier lune"), QString()));
    EXPECT_EQ(listLoads(), before);
    ASSERT_EQ(c.matches().size(), 1);
    EXPECT_EQ(c.matches().first().id, 7);
}

TEST_F(DuplicateGuardTest, ControllerDebouncesAndKeepsTheNewestAnswer)
{
    DuplicateCheckController controller(*guard, PartyKind::customer);
    int notified = 0;
    QObject::connect(&controller, &DuplicateCheckController::changed, [&] { ++notified; });
    // Typing: one check 500 ms after the last keystroke.
    for (const char *typed : {"B", "BE01", "BE0123", "BE0123456789"}) {
        controller.schedule(std::nullopt, QStringLiteral("Zuriru"), QString::fromLatin1(typed));
        clock.advance(std::chrono::milliseconds(200));
        pv::test::FakeClock::settle();
    }
    EXPECT_EQ(count("GET", QStringLiteral("/customers")), 0u);
    clock.advance(std::chrono::milliseconds(300));
    pv::test::FakeClock::settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.checking() && !controller.result().matches().isEmpty(); }, 5000));
    EXPECT_EQ(count("GET", QStringLiteral("/customers")), 1u);
    EXPECT_EQ(count("POST", QStringLiteral("/vies/check-vat-in-shops")), 1u);
    EXPECT_TRUE(controller.blocks());

    // An older, slow check never overwrites a newer result.
    clock.advance(std::chrono::milliseconds(61'000)); // lists reload for both checks
    StandinFault slow;
    slow.delay = std::chrono::milliseconds(500);
    slow.remaining = 1;
    server.addFault("GET", QStringLiteral("/customers"), slow);
    controller.schedule(std::nullopt, QStringLiteral("Zuriru"), QStringLiteral("BE0123456789X"));
    auto older = controller.checkNow();
    controller.schedule(QStringLiteral("jeanne@martin.be"), QStringLiteral("Nouveau"), QString());
    const DuplicateCheck newer = runTask(controller.checkNow());
    ASSERT_EQ(newer.matches().size(), 1);
    EXPECT_EQ(newer.matches().first().reason, DuplicateReason::email);
    const DuplicateCheck olderAnswer = runTask(std::move(older));
    EXPECT_EQ(olderAnswer.matches().first().reason, DuplicateReason::email); // the current result
    EXPECT_EQ(controller.result().matches().first().reason, DuplicateReason::email);

    // A confirmation holds until an input changes.
    EXPECT_TRUE(controller.needsConfirmation());
    controller.confirm();
    EXPECT_FALSE(controller.needsConfirmation());
    controller.schedule(QStringLiteral("jeanne@martin.be"), QStringLiteral("Nouveau!"), QString());
    EXPECT_FALSE(controller.confirmed());

    // After dispose nothing more is told.
    controller.dispose();
    const int before = notified;
    runTask(controller.checkNow());
    EXPECT_EQ(notified, before);
    EXPECT_FALSE(controller.debouncePending());
}

} // namespace duplicate_guard_test

namespace duplicate_guard_test {

// The notice: what it says and offers for each kind of result, and how it
// looks (PNG files beside the test executable, gallery_partykit/).
TEST_F(DuplicateGuardTest, NoticeSaysWhatMatchedAndOffersTheWaysOut)
{
    PvMotion::setReduced(true);
    PvFonts::loadBundled();
    struct Row
    {
        const char *name;
        PartyKind kind;
        const char *party;
        const char *vat;
        std::optional<QString> email;
        bool confirm;
        QStringList lines;
        QStringList buttons;
    };
    const std::vector<Row> rows = {
        {"hard", PartyKind::customer, "Neuf", "BE0123456789", std::nullopt, false,
         {QStringLiteral("Un client avec ce numéro de TVA existe déjà : Zuriru SPRL (code C001)"),
          QStringLiteral("Impossible de créer un doublon : ouvrez la fiche existante ou modifiez le numéro de TVA.")},
         {QStringLiteral("Ouvrir la fiche"), QStringLiteral("Utiliser ce client")}},
        {"soft", PartyKind::customer, "Nouveau", "", QStringLiteral("info@zuriru.be"), false,
         {QStringLiteral("Un client avec cette adresse e-mail existe déjà : Zuriru SPRL (code C001)")},
         {QStringLiteral("Ouvrir la fiche"), QStringLiteral("Utiliser ce client"), QStringLiteral("Créer quand même")}},
        {"soft, confirmed", PartyKind::customer, "Nouveau", "", QStringLiteral("info@zuriru.be"), true,
         {QStringLiteral("Un client avec cette adresse e-mail existe déjà : Zuriru SPRL (code C001)"),
          QStringLiteral("Création confirmée malgré la similitude.")},
         {QStringLiteral("Ouvrir la fiche"), QStringLiteral("Utiliser ce client")}},
        {"info", PartyKind::customer, "Dupont", "BE0111111111", std::nullopt, false,
         {QStringLiteral("Cette entreprise est enregistrée sur Pelvaro : Boulangerie Dupont")}, {}},
        {"supplier's VAT on a customer", PartyKind::supplier, "Zuriru", "BE0123456789", std::nullopt, false,
         {QStringLiteral("Ce numéro de TVA existe déjà comme client : Zuriru SPRL (code C001)")},
         {QStringLiteral("Ouvrir la fiche"), QStringLiteral("Utiliser ce client"), QStringLiteral("Créer quand même")}},
    };
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_partykit");
    QDir().mkpath(folder);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        DuplicateCheckController controller(*guard, row.kind);
        QString opened;
        DuplicateNotice notice(&controller, [](const DuplicateMatch &) {}, QStringLiteral("Créer quand même"),
                               [&](const QString &path) { opened = path; });
        EXPECT_TRUE(notice.isHidden());
        controller.schedule(row.email, QString::fromUtf8(row.party), QString::fromUtf8(row.vat));
        runTask(controller.checkNow());
        if (row.confirm)
            controller.confirm();
        EXPECT_EQ(notice.lines(), row.lines);
        EXPECT_EQ(notice.buttons(), row.buttons);
        for (const bool dark : {false, true}) {
            PvThemeHost::instance().apply(dark);
            QWidget page;
            page.setAutoFillBackground(true);
            QPalette pal = page.palette();
            pal.setColor(QPalette::Window, PvTheme::forDark(dark).surface);
            page.setPalette(pal);
            auto *col = new QVBoxLayout(&page);
            auto *shown = new DuplicateNotice(&controller, [](const DuplicateMatch &) {}, QStringLiteral("Créer quand même"));
            col->addWidget(shown);
            col->addStretch(1);
            for (const auto &[size, width] : std::vector<std::pair<QString, int>>{{QStringLiteral("wide"), 640},
                                                                                 {QStringLiteral("narrow"), 390}}) {
                page.resize(width, 200);
                page.show();
                QCoreApplication::processEvents();
                const QString file = QStringLiteral("duplicate_notice_%1_%2_%3.png")
                                         .arg(QString::fromUtf8(row.name).replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("_")),
                                              size, dark ? QStringLiteral("dark") : QStringLiteral("light"));
                EXPECT_TRUE(page.grab().save(QDir(folder).filePath(file)));
            }
        }
        PvThemeHost::instance().apply(false);
    }
}

} // namespace duplicate_guard_test
