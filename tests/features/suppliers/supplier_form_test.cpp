#include "data/repositories/repositories.h"
#include "features/common/party/form/duplicate_check_controller.h"
#include "features/suppliers/form/supplier_form_controller.h"
#include "features/suppliers/form/supplier_form_options.h"
#include "standin_demo_seed.h"
#include "standin_fault.h"
#include "support/fake_clock.h"
#include "support/run_task.h"
#include "support/standin_fixture.h"

#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace pv::suppliers {

namespace {

Json supplierFormBodyOf(const StandinJournalEntry &entry) { return Json::parse(entry.body.toStdString()); }

} // namespace

// The stand-in on loopback with the demo company, a fake clock for the
// form's timers, and helpers to open a form and read what it sent.
class SupplierForm : public ::testing::Test, public pv::test::StandinFixture
{
protected:
    void SetUp() override
    {
        startStandin();
        client->setToken(server.issueToken(standinSeedDemo(server)));
        repos = std::make_unique<Repositories>(*client);
    }
    void TearDown() override
    {
        form.reset();
        repos.reset();
        pv::test::processEvents();
    }
    static bool waitUntil(const std::function<bool()> &condition, int ms = 8000) { return QTest::qWaitFor(condition, ms); }

    SupplierFormController &open(std::optional<qint64> id = std::nullopt)
    {
        form = std::make_unique<SupplierFormController>(*repos, id);
        form->go = [this](const QString &location) { went.append(location); };
        QObject::connect(form.get(), &SupplierFormController::toast, form.get(),
                         [this](const QString &message, PvToastType type, int ms) { toasts.append({message, type, ms}); });
        form->start();
        EXPECT_TRUE(waitUntil([this] { return !form->_loading || form->_error; }));
        return *form;
    }
    QStringList ibansAsked() const
    {
        QStringList asked;
        for (const auto &entry : server.journalFor("GET", QStringLiteral("/iban/lookup")))
            asked << QUrlQuery(QString::fromUtf8(entry.rawQuery)).queryItemValue(QStringLiteral("iban"));
        return asked;
    }

    struct Toast
    {
        QString message;
        PvToastType type;
        int ms;
    };

    pv::test::FakeClock clock;
    std::unique_ptr<Repositories> repos;
    std::unique_ptr<SupplierFormController> form;
    QStringList went;
    QList<Toast> toasts;
};

TEST_F(SupplierForm, IbanIsLookedUpAfterTheLastPauseAndFillsOnlyABlankBic)
{
    const struct
    {
        const char *name;
        QString typed;
        QString bicBefore;
        QString asked; // empty: no lookup
        QString bicAfter;
        std::optional<QString> bank;
    } rows[] = {
        {"lower case with blanks", QStringLiteral("be68 5390 0754 7034"), QString(), QStringLiteral("BE68539007547034"),
         QStringLiteral("GKCCBEBB"), QStringLiteral("Belfius")},
        {"typed BIC kept", QStringLiteral("BE71 0961 2345 6769"), QStringLiteral("ABCDBEBB"), QStringLiteral("BE71096123456769"),
         QStringLiteral("ABCDBEBB"), QStringLiteral("KBC")},
        {"too short", QStringLiteral("BE68 5390 0754"), QString(), QString(), QString(), std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearJournal();
        SupplierFormController &c = open();
        c._bicCtrl.setText(row.bicBefore);
        // Typed key by key: only the last pause counts.
        for (int i = 1; i <= row.typed.size(); ++i) {
            c._ibanCtrl.setText(row.typed.left(i));
            clock.advance(100ms);
        }
        clock.advance(599ms);
        QTest::qWait(50);
        EXPECT_TRUE(ibansAsked().isEmpty()) << "nothing before 700 ms of quiet";
        clock.advance(1ms);
        if (row.asked.isEmpty()) {
            QTest::qWait(100);
            EXPECT_TRUE(ibansAsked().isEmpty());
            continue;
        }
        ASSERT_TRUE(waitUntil([&] { return c._bankName.has_value(); }));
        EXPECT_EQ(ibansAsked(), QStringList{row.asked});
        EXPECT_EQ(c._bicCtrl.text(), row.bicAfter);
        EXPECT_EQ(c._bankName, row.bank);
        // Shortening the IBAN clears the bank at once, the BIC stays.
        c._ibanCtrl.setText(QStringLiteral("BE68"));
        EXPECT_FALSE(c._bankName.has_value());
        EXPECT_EQ(c._bicCtrl.text(), row.bicAfter);
    }
}

TEST_F(SupplierForm, LateAnswerForAnOlderIbanIsIgnored)
{
    SupplierFormController &c = open();
    server.addFault("GET", QStringLiteral("/iban/lookup"), StandinFault::delayed(500ms).times(1));
    c._ibanCtrl.setText(QStringLiteral("BE71096123456769"));
    clock.advance(700ms);
    ASSERT_TRUE(waitUntil([&] { return ibansAsked().size() == 1; }));
    c._ibanCtrl.setText(QStringLiteral("BE68539007547034"));
    clock.advance(700ms);
    ASSERT_TRUE(waitUntil([&] { return c._bankName.has_value(); }));
    EXPECT_EQ(c._bankName, std::optional<QString>(QStringLiteral("Belfius")));
    QTest::qWait(700); // the older answer arrives now
    EXPECT_EQ(ibansAsked(), (QStringList{QStringLiteral("BE71096123456769"), QStringLiteral("BE68539007547034")}));
    EXPECT_EQ(c._bankName, std::optional<QString>(QStringLiteral("Belfius")));
    EXPECT_EQ(c._bicCtrl.text(), QStringLiteral("GKCCBEBB"));
}

TEST_F(SupplierForm, EditingLoadsTheRecordAndItsDefaults)
{
    SupplierFormController &c = open(3);
    ASSERT_FALSE(c._error);
    const struct
    {
        const char *name;
        QString actual;
        QString expected;
    } rows[] = {
        {"company", c._companyCtrl.text(), QStringLiteral("Électricité Maes BV")},
        {"contact from contact_person", c._contactPersonCtrl.text(), QStringLiteral("Pieter Maes")},
        {"vat", c._vatCtrl.text(), QStringLiteral("BE0823456789")},
        {"iban", c._ibanCtrl.text(), QStringLiteral("BE62510007547061")},
        {"phone", c._phoneCtrl.text(), QStringLiteral("+32 9 224 11 22")},
        {"phone country", c._phoneCountry, QStringLiteral("be")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.actual, row.expected);
    }
    EXPECT_EQ(c._countryId, std::optional<qint64>(21));
    EXPECT_EQ(server.journalFor("GET", QStringLiteral("/parties/form-meta")).size(), 1u);
    EXPECT_FALSE(c._meta.accountingCodes.isEmpty()) << "the supplier meta carries the automation lists";

    // A default accounting code known only from the raw record is shown.
    server.collection(QStringLiteral("suppliers")).update(2, Json{{"default_accounting_code_id", 2}});
    SupplierFormController &d = open(2);
    EXPECT_EQ(d._defaultAccountingCodeId, std::optional<qint64>(2));
    EXPECT_EQ(d._isArchived, false);
}

TEST_F(SupplierForm, FullBodyFollowsTheFormRules)
{
    const struct
    {
        const char *name;
        std::function<void(SupplierFormController &)> set;
        std::vector<std::pair<const char *, Json>> expected;
    } rows[] = {
        {"phone with plus loses separators",
         [](SupplierFormController &c) { c._phoneCtrl.setText(QStringLiteral(" +32 470.12/34-56 ")); },
         {{"phone", "+32470123456"}}},
        {"phone without plus gets the country code",
         [](SupplierFormController &c) {
             c._phoneCountry = QStringLiteral("fr");
             c._phoneCtrl.setText(QStringLiteral("06 12 34 56 78"));
         },
         {{"phone", "+33612345678"}}},
        {"empty phone", [](SupplierFormController &c) { c._phoneCtrl.setText(QStringLiteral("  ")); }, {{"phone", ""}}},
        {"iban compact upper, bic trimmed upper",
         [](SupplierFormController &c) {
             c._ibanCtrl.setText(QStringLiteral("be68 5390 0754 7034"));
             c._bicCtrl.setText(QStringLiteral(" gkccbebb "));
         },
         {{"iban", "BE68539007547034"}, {"bic", "GKCCBEBB"}}},
        {"vat normalised", [](SupplierFormController &c) { c._vatCtrl.setText(QStringLiteral("be 0411.111-140")); },
         {{"vat_number", "BE0411111140"}}},
        {"website kept as typed, no scheme added",
         [](SupplierFormController &c) { c._websiteCtrl.setText(QStringLiteral(" www.bois.be ")); },
         {{"website", "www.bois.be"}}},
        {"defaults and archive",
         [](SupplierFormController &c) {
             c._defaultPaymentTypeId = 2;
             c._defaultAccountingCodeId = 1;
             c._isArchived = true;
         },
         {{"default_payment_type_id", 2}, {"default_accounting_code_id", 1}, {"default_bank_card_id", nullptr},
          {"is_archived", true}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SupplierFormController &c = open();
        c._companyCtrl.setText(QStringLiteral("  Bois Test SRL "));
        row.set(c);
        const Json body = c.payload();
        EXPECT_EQ(body.value("company", std::string()), "Bois Test SRL");
        for (const auto &[key, value] : row.expected)
            EXPECT_EQ(body.value(key, Json("<absent>")), value) << key;
    }
    std::vector<std::string> keys;
    const Json last = form->payload();
    for (auto it = last.begin(); it != last.end(); ++it)
        keys.push_back(it.key());
    const std::vector<std::string> order{"company", "vat_number", "contact_personne", "email", "phone", "website", "address",
                                         "postal_code", "city", "country_id", "iban", "bic", "category_id", "peppol_identity",
                                         "default_payment_type_id", "default_bank_account_id", "default_bank_card_id",
                                         "default_purchase_category_id", "default_accounting_code_id", "is_archived"};
    EXPECT_EQ(keys, order);
}

TEST_F(SupplierForm, FlatBodyAddsTheOldNamesAndDropsEmptyValues)
{
    SupplierFormController &c = open();
    c._companyCtrl.setText(QStringLiteral("Bois Test SRL"));
    c._vatCtrl.setText(QStringLiteral("be 0411.111.140"));
    c._contactPersonCtrl.setText(QStringLiteral("Anne Peeters"));
    c._countryId.reset();
    const Json flat = c.legacyPayload();
    const struct
    {
        const char *key;
        Json value; // null: absent
    } rows[] = {
        {"company_identification", "BE0411111140"}, {"vat_number", "BE0411111140"}, {"contact_person", "Anne Peeters"},
        {"contact_personne", "Anne Peeters"},       {"website", nullptr},           {"country_id", nullptr},
        {"category_id", nullptr},                   {"is_archived", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.key);
        if (row.value.is_null())
            EXPECT_FALSE(flat.contains(row.key));
        else
            EXPECT_EQ(flat.value(row.key, Json()), row.value);
    }
    const auto last = std::prev(flat.end());
    EXPECT_EQ(last.key(), "contact_person") << "the old names come last";
}

TEST_F(SupplierForm, SaveRoadsAndTheirMessages)
{
    const struct
    {
        const char *name;
        QString company;
        std::optional<StandinFault> fault;
        size_t fullPosts;
        size_t flatPosts;
        PvToastType toastType;
        QString toast; // empty: not checked
        bool leaves;
    } rows[] = {
        {"created", QStringLiteral("Bois Nouveau SRL"), std::nullopt, 1, 0, PvToastType::success,
         QStringLiteral("Fournisseur créé avec succès."), true},
        {"blank company", QStringLiteral("   "), std::nullopt, 0, 0, PvToastType::warning,
         QStringLiteral("Le nom de l'entreprise est obligatoire."), false},
        // The client tries a dropped exchange twice before it reports the network.
        {"dropped full write falls back to the flat one", QStringLiteral("Bois Hors Ligne SRL"), StandinFault::dropped(), 2, 1,
         PvToastType::info, QString(), true},
        {"refused with field errors", QStringLiteral("Bois Refusé SRL"),
         StandinFault::answer(422, Json{{"message", "Invalide"}, {"errors", Json{{"company", Json::array({"Nom déjà pris.", "x"})}}}}), 1, 0,
         PvToastType::error, QStringLiteral("Nom déjà pris."), false},
        {"refused without message", QStringLiteral("Bois Panne SRL"), StandinFault::answer(500, Json{{"message", ""}}), 1, 0,
         PvToastType::error, QStringLiteral("Erreur serveur (500)."), false},
    };
    int index = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A number of its own per row: the rows saved before would otherwise be duplicates.
        const QString vat = QStringLiteral("BE099999999%1").arg(index++);
        server.clearJournal();
        server.clearFaults();
        went.clear();
        toasts.clear();
        if (row.fault)
            server.addFault("POST", QStringLiteral("/suppliers/full"), *row.fault);
        SupplierFormController &c = open();
        c._companyCtrl.setText(row.company);
        c._vatCtrl.setText(vat.toLower().insert(6, QLatin1Char('.')));
        const std::optional<qint64> id = pv::test::runTask(c.save());
        EXPECT_EQ(server.journalFor("POST", QStringLiteral("/suppliers/full")).size(), row.fullPosts);
        const auto flat = server.journalFor("POST", QStringLiteral("/suppliers"));
        ASSERT_EQ(flat.size(), row.flatPosts);
        ASSERT_FALSE(toasts.isEmpty());
        EXPECT_EQ(toasts.back().type, row.toastType);
        if (!row.toast.isEmpty()) {
            EXPECT_EQ(toasts.back().message, row.toast);
        }
        EXPECT_EQ(id.has_value(), row.leaves);
        if (row.leaves) {
            ASSERT_TRUE(id);
            EXPECT_EQ(went, QStringList{QStringLiteral("/suppliers/%1").arg(*id)});
            const Json *stored = server.collection(QStringLiteral("suppliers")).find(*id);
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->value("company", std::string()), row.company.toStdString());
        } else {
            EXPECT_TRUE(went.isEmpty());
            EXPECT_FALSE(c._saving);
        }
        if (row.flatPosts) {
            const Json sent = supplierFormBodyOf(flat.back());
            EXPECT_EQ(sent.value("company_identification", std::string()), vat.toStdString());
            EXPECT_EQ(toasts.back().ms, SupplierFormController::kOfflineToastMs);
        }
        if (row.toast == QStringLiteral("Nom déjà pris.")) {
            EXPECT_EQ(c.err(QStringLiteral("company")), QStringLiteral("Nom déjà pris."));
        }
    }
}

TEST_F(SupplierForm, TwoPressesSendOneWrite)
{
    SupplierFormController &c = open();
    c._companyCtrl.setText(QStringLiteral("Bois Double SRL"));
    server.addFault("POST", QStringLiteral("/suppliers/full"), StandinFault::delayed(300ms).times(1));
    auto first = c.save();
    auto second = c.save();
    EXPECT_EQ(pv::test::runTask(std::move(second)), std::nullopt) << "the second press sends nothing";
    const std::optional<qint64> id = pv::test::runTask(std::move(first));
    EXPECT_TRUE(id);
    EXPECT_EQ(server.journalFor("POST", QStringLiteral("/suppliers/full")).size(), 1u);
}

TEST(SupplierFormOptions, TreeAndCodeTextsAndSearch)
{
    const QList<FormOption> tree{FormOption::fromJson(Json{{"id", 1}, {"name", "Matériaux"}}),
                                 FormOption::fromJson(Json{{"id", 2}, {"name", "Bois"}, {"parent_id", 1}})};
    const QList<FormOption> codes{FormOption::fromJson(Json{{"id", 1}, {"code", "604000"}, {"label", "Achats"}}, "label", "code"),
                                  FormOption::fromJson(Json{{"id", 3}, {"label", "Divers"}}, "label", "code")};
    const QList<FormOption> cards{FormOption::fromJson(Json{{"id", 1}, {"label", "Visa"}, {"last_four", "4242"}}, "label", "last_four"),
                                  FormOption::fromJson(Json{{"id", 2}, {"label", "Carburant"}}, "label", "last_four")};
    const auto treeItems = supplierTreeOptions(tree);
    const auto codeItems = supplierAccountingCodeOptions(codes);
    const auto cardItems = supplierBankCardOptions(cards);
    const struct
    {
        const char *name;
        QString shown;
        QString expectedShown;
        QString searched;
        QString expectedSearch;
    } rows[] = {
        {"top level", treeItems[0].name, QStringLiteral("Matériaux"), treeItems[0].searchText, QStringLiteral("Matériaux")},
        {"child", treeItems[1].name, QStringLiteral("  \u21B3 Bois"), treeItems[1].searchText, QStringLiteral("Bois")},
        {"code and name", codeItems[0].name, QStringLiteral("604000 Achats"), codeItems[0].searchText, QStringLiteral("604000 Achats")},
        {"name without code", codeItems[1].name, QStringLiteral("Divers"), codeItems[1].searchText, QStringLiteral(" Divers")},
        {"card with digits", cardItems[0].subtitle, QStringLiteral("\u2022\u2022\u2022\u2022 4242"), cardItems[0].name,
         QStringLiteral("Visa")},
        {"card without digits", cardItems[1].subtitle, QString(), cardItems[1].name, QStringLiteral("Carburant")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.shown, row.expectedShown);
        EXPECT_EQ(row.searched, row.expectedSearch);
    }
}

} // namespace pv::suppliers
