#include "core/api/api_exception.h"
#include "data/repositories/documents_repository.h"
#include "document_form_fixture.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <set>

using namespace pv;
using namespace pv::documents;
using namespace std::chrono_literals;

namespace {

class DocumentFormLoad : public test::DocumentFormFixture
{
protected:
    std::set<QString> referenceGets() const
    {
        std::set<QString> paths;
        for (const StandinJournalEntry &e : server.journal())
            if (e.method == "GET")
                paths.insert(QString::fromUtf8(e.path));
        return paths;
    }
};

const QStringList kCommonReferences{
    "/taxes", "/vat-reasons", "/vat-exemption-articles", "/document-line-attributes", "/document-templates",
    "/document-settings", "/shop/bank-accounts", "/languages", "/countries", "/purchase-categories/dropdown",
    "/products", "/customers", "/document-types"};

} // namespace

TEST_F(DocumentFormLoad, ACreditNoteAsksEveryReferenceInOneWave)
{
    // Every answer is held back 500 ms. The client keeps at most six
    // connections to one host, so the batch needs three rounds when the
    // requests all start at once, and one round per request when each waits
    // for the previous answer.
    const QStringList routes = kCommonReferences + QStringList{"/documents", "/documents/next-number/{type}"};
    for (const QString &route : routes)
        server.addFault("GET", route, StandinFault::delayed(500ms));
    QElapsedTimer clockOfTest;
    clockOfTest.start();
    std::vector<qint64> arrivals;
    QObject scope; // ends the connection with the test
    QObject::connect(&server, &StandinServer::requestRecorded, &scope,
                     [&](const StandinJournalEntry &) { arrivals.push_back(clockOfTest.elapsed()); });
    server.clearJournal();
    auto &c = open(DocumentTypeMeta::creditNotes());
    test::runTask(c.load(repos.get()));
    const qint64 elapsed = clockOfTest.elapsed();
    ASSERT_GE(arrivals.size(), size_t(routes.size()));
    EXPECT_LT(arrivals[5], 400) << "the first six requests did not leave together";
    EXPECT_LT(elapsed, 4 * 500) << "the references were asked one after another";
    for (const QString &path : kCommonReferences) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(requests("GET", path), 1u);
    }
    const auto invoices = server.journalFor("GET", "/documents");
    ASSERT_EQ(invoices.size(), 1u);
    EXPECT_EQ(invoices[0].query.size(), 2);
    EXPECT_EQ(requests("GET", "/payment-types"), 0u);
    EXPECT_EQ(requests("GET", "/vehicles"), 0u);
    EXPECT_EQ(c.refs.invoices.size(), 2); // invoices only, not the estimate
    EXPECT_EQ(c.documentTypeId, 5);
}

TEST_F(DocumentFormLoad, WhichTypeAsksForWhat)
{
    struct Row { const DocumentTypeMeta *type; size_t invoices, paymentTypes, vehicles, customers, suppliers; };
    const Row rows[] = {
        {&DocumentTypeMeta::invoices(), 0, 0, 0, 1, 0},
        {&DocumentTypeMeta::purchases(), 0, 1, 1, 0, 1},
        {&DocumentTypeMeta::creditNotes(), 1, 0, 0, 1, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.type->slug().toStdString());
        server.clearJournal();
        auto &c = loaded(*row.type);
        EXPECT_EQ(requests("GET", "/documents"), row.invoices);
        EXPECT_EQ(requests("GET", "/payment-types"), row.paymentTypes);
        EXPECT_EQ(requests("GET", "/vehicles"), row.vehicles);
        EXPECT_EQ(requests("GET", "/customers"), row.customers);
        EXPECT_EQ(requests("GET", "/suppliers"), row.suppliers);
        const auto parties = server.journalFor("GET", row.suppliers ? "/suppliers" : "/customers");
        ASSERT_EQ(parties.size(), 1u);
        EXPECT_EQ(parties[0].query.value(0).second, QStringLiteral("500"));
        EXPECT_FALSE(c.loading);
        EXPECT_EQ(c.lines.size(), 1);
    }
}

TEST_F(DocumentFormLoad, ANewInvoiceTakesItsDefaults)
{
    auto &c = loaded(DocumentTypeMeta::invoices());
    EXPECT_EQ(c.number.text(), QStringLiteral("F-2026-0001"));
    EXPECT_EQ(c.dueDate->date(), c.date.date().addDays(30));
    EXPECT_EQ(c.paymentTermDays, 30);
    EXPECT_EQ(c.bankAccountId, 5);
    EXPECT_EQ(c.vatReasonId, 1);
    EXPECT_EQ(c.templateId, 3);
    EXPECT_EQ(c.conditions.text(), QStringLiteral("Paiement à 30 jours."));
    EXPECT_EQ(c.refs.taxes.size(), 4);
    EXPECT_EQ(c.refs.taxes.first().rate, 0);
    EXPECT_EQ(c.refs.bankAccounts.size(), 2); // the inactive account is left out
    EXPECT_TRUE(c.refs.stockEnabled);
    EXPECT_EQ(c.refs.defaultTaxRate(), 21);
    EXPECT_EQ(c.refs.vehicleCategoryIds(), (QSet<qint64>{50, 51}));
    ASSERT_TRUE(c.activeDesign());
    EXPECT_EQ(c.activeDesign()->id, 81);
    EXPECT_EQ(c.lines.size(), 1);
    EXPECT_EQ(c.lines[0]->attributeId, 31);
    EXPECT_FALSE(c.dirty);
    EXPECT_FALSE(c.loading);

    // Saving a document advances the stand-in's number for that type only.
    test::runTask(repos->documents->create(c.payload()));
    auto &next = loaded(DocumentTypeMeta::invoices());
    EXPECT_EQ(next.number.text(), QStringLiteral("F-2026-0002"));
    auto &estimate = loaded(DocumentTypeMeta::estimates());
    EXPECT_EQ(estimate.number.text(), QStringLiteral("D-2026-0001"));
    EXPECT_EQ(estimate.conditions.text(), QString()); // a footer of blanks and tags only
}

TEST_F(DocumentFormLoad, OneFailingReferenceStillOpensTheForm)
{
    struct Row { const char *route; std::function<bool(const DocumentFormController &)> fellBack; };
    const Row rows[] = {
        {"/customers", [](const DocumentFormController &c) { return c.refs.parties.isEmpty(); }},
        {"/products", [](const DocumentFormController &c) { return c.refs.products.isEmpty() && !c.refs.stockEnabled; }},
        {"/taxes", [](const DocumentFormController &c) { return c.refs.taxes.isEmpty() && c.lines[0]->taxRate == 21; }},
        {"/documents/next-number/{type}", [](const DocumentFormController &c) { return c.number.text().isEmpty(); }},
        {"/documents/delivery-options", [](const DocumentFormController &c) { return !c.delivery; }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.route);
        server.clearFaults();
        server.addFault("GET", QString::fromLatin1(row.route), StandinFault::answer(500, Json{{"message", "boom"}}));
        freshRepositories(); // reference lists are kept per registry
        auto &c = loaded(DocumentTypeMeta::invoices());
        EXPECT_FALSE(c.loading);
        EXPECT_FALSE(c.loadError);
        EXPECT_TRUE(row.fellBack(c));
        EXPECT_EQ(c.lines.size(), 1);
        EXPECT_EQ(c.refs.languages.size(), 3);
    }
}

TEST_F(DocumentFormLoad, AFailingEditDataFailsTheLoadWithItsMessage)
{
    server.addFault("GET", "/documents/{id}/edit", StandinFault::answer(500, Json{{"message", "Serveur indisponible"}}));
    auto &c = open(DocumentTypeMeta::invoices(), 501);
    QSignalSpy changed(&c, &DocumentFormController::changed);
    EXPECT_THROW(test::runTask(c.load(repos.get())), ApiException);
    EXPECT_FALSE(c.loading);
    ASSERT_TRUE(c.loadError);
    EXPECT_FALSE(c.loadError->isEmpty());
    EXPECT_GE(changed.count(), 2);
}

TEST_F(DocumentFormLoad, EditDataDecidesReadOnlyAndCopies)
{
    struct Row { qint64 id; bool readOnly; const char *reason; };
    const Row rows[] = {
        {501, false, "Ce document a été envoyé/validé : il ne peut plus être modifié."},
        {503, true, "Ce document a été payé : il ne peut plus être modifié."},
        {504, true, "Ce document a été envoyé via Peppol : il ne peut plus être modifié."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.id);
        auto &c = loaded(DocumentTypeMeta::invoices(), row.id);
        EXPECT_EQ(c.readOnly, row.readOnly);
        EXPECT_EQ(c.readOnlyReason, QString::fromUtf8(row.reason));
    }
    auto &edit = loaded(DocumentTypeMeta::invoices(), 501);
    EXPECT_EQ(edit.languageId, 4);
    EXPECT_EQ(edit.bankAccountId, 7);
    EXPECT_EQ(edit.extraRecipients, QStringList{QStringLiteral("compta@lambiek.be")});
    EXPECT_EQ(edit.paymentTermDays, 30);
    EXPECT_EQ(edit.lines.size(), 3);
    EXPECT_EQ(edit.lines[1]->kind, LineKind::section);
    EXPECT_TRUE(edit.advancedMode);
    EXPECT_EQ(DocumentFormController::deliveryOptionsAvailable, true);

    auto &bare = loaded(DocumentTypeMeta::invoices(), 502);
    EXPECT_EQ(DocumentFormController::deliveryOptionsAvailable, false);
    EXPECT_FALSE(bare.showsRecipientTags());
    EXPECT_EQ(bare.paymentTermDays, 0);

    server.clearJournal();
    auto &copy = open(DocumentTypeMeta::invoices(), std::nullopt, 501);
    test::runTask(copy.load(repos.get()));
    ASSERT_TRUE(waitUntil([&] { return !copy.number.text().isEmpty(); }));
    EXPECT_EQ(copy.number.text(), QStringLiteral("F-2026-0001"));
    EXPECT_EQ(copy.date.date(), QDate(2026, 1, 15));
    EXPECT_FALSE(copy.lines[0]->lineId);
    EXPECT_FALSE(copy.readOnly);
    EXPECT_EQ(requests("GET", "/documents/501/edit"), 1u);
}

TEST_F(DocumentFormLoad, LateDueTermAndDeliveryAnswersAreDropped)
{
    auto &c = loaded(DocumentTypeMeta::invoices());
    ASSERT_TRUE(waitUntil([&] { return requests("GET", "/due-terms/resolve") == 1; }));
    ASSERT_TRUE(waitUntil([&] { return c._dueTermSeq == 1 && c.paymentTermDays == 30; }));

    // The first party's answers come late; the second party's arrive first.
    server.addFault("GET", "/due-terms/resolve", StandinFault::delayed(400ms).times(1));
    server.addFault("GET", "/documents/delivery-options", StandinFault::delayed(400ms).times(1));
    c.setParty(11);
    ASSERT_TRUE(waitUntil([&] { return requests("GET", "/due-terms/resolve") == 2; }));
    c.setParty(12);
    ASSERT_TRUE(waitUntil([&] { return c.paymentTermEom && c._deliveryPartyId == 12; }));
    QTest::qWait(600); // the held answers of party 11 arrive now
    EXPECT_TRUE(c.paymentTermEom);
    EXPECT_EQ(c.paymentTermDays, 30);
    EXPECT_EQ(c.dueDate->date(), QDate(2026, 2, 28));
    EXPECT_EQ(c._deliveryPartyId, 12);
    EXPECT_EQ(c.billingEmail(), QStringLiteral("info@verhaegen.be"));
    EXPECT_EQ(c.recipientEmail.text(), QStringLiteral("info@verhaegen.be"));

    // The user's own choice wins over an answer still on its way.
    server.addFault("GET", "/due-terms/resolve", StandinFault::delayed(300ms).times(1));
    c.setParty(11);
    c.setPaymentTerm(45);
    QTest::qWait(500);
    EXPECT_EQ(c.paymentTermDays, 45);
    EXPECT_EQ(c.dueDate->date(), QDate(2026, 3, 1));
}

TEST_F(DocumentFormLoad, DisposedMidLoadWritesNothing)
{
    struct Row { const char *held; std::optional<qint64> id; };
    const Row rows[] = {{"/taxes", std::nullopt}, {"/documents/{id}/edit", 501}, {"/documents/delivery-options", std::nullopt}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.held);
        server.clearFaults();
        server.addFault("GET", QString::fromLatin1(row.held), StandinFault::delayed(300ms));
        auto &c = open(DocumentTypeMeta::invoices(), row.id);
        auto pending = c.load(repos.get());
        ASSERT_TRUE(waitUntil([&] { return !server.journalFor("GET", QString::fromLatin1(row.held)).empty(); }));
        c.dispose();
        test::runTask(std::move(pending));
        QTest::qWait(50);
        EXPECT_TRUE(c.number.text().isEmpty() || row.held == std::string("/documents/delivery-options"));
        EXPECT_TRUE(c.partyId == std::nullopt);
        EXPECT_FALSE(c.delivery);
        EXPECT_TRUE(c.lines.isEmpty() || row.held == std::string("/documents/delivery-options"));
        EXPECT_EQ(c.languageId, std::nullopt);
        EXPECT_TRUE(c.loading) << "a disposed form does not finish its load";
        EXPECT_FALSE(c.snapshot) << "a closed form does not finish its load";
    }
}

TEST_F(DocumentFormLoad, AutosaveOnlyWhileDirty)
{
    auto &c = loaded(DocumentTypeMeta::invoices());
    ASSERT_TRUE(waitUntil([&] { return c._dueTermSeq == 1 && requests("GET", "/due-terms/resolve") == 1; }));
    QTest::qWait(50);
    clock.advance(10s);
    EXPECT_FALSE(DocumentDraftStore::loadDraft(QStringLiteral("invoices"))) << "nothing changed yet";
    c.lines[0]->title.setText(QStringLiteral("Conseil"));
    c.touch();
    EXPECT_TRUE(c.dirty);
    clock.advance(9s);
    EXPECT_FALSE(DocumentDraftStore::loadDraft(QStringLiteral("invoices")));
    clock.advance(1s);
    const auto draft = DocumentDraftStore::loadDraft(QStringLiteral("invoices"));
    ASSERT_TRUE(draft);
    EXPECT_EQ((*draft)["lines"][0]["title"], "Conseil");
    EXPECT_FALSE(c.dirty);
    DocumentDraftStore::clearDraft(QStringLiteral("invoices"));
    clock.advance(30s);
    EXPECT_FALSE(DocumentDraftStore::loadDraft(QStringLiteral("invoices"))) << "saved again without a change";

    test::runTask(c.afterSaved());
    c.touch();
    clock.advance(20s);
    EXPECT_FALSE(DocumentDraftStore::loadDraft(QStringLiteral("invoices"))) << "no autosave after the save";
}
