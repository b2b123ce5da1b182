#include "core/codecs/xlsx_writer.h"
#include "data/repositories/repositories.h"
#include "features/common/party/import/party_import_run.h"
#include "support/signed_in_session.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

using namespace pv;
using namespace pv::party;

namespace party_import_wizard_test {

class PartyImportWizard : public pv::test::SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        signIn();
        repositories = std::make_unique<Repositories>(*client);
        // The stand-in's own party writes, with one refused row and one
        // whose answer says it failed.
        server.addFault("POST", QStringLiteral("/customers"),
                        StandinFault::answer(422, Json{{"message", "Nom refusé par le serveur"}}).whenBody("company", "Refusée"));
        server.addFault("POST", QStringLiteral("/customers"),
                        StandinFault::answer(200, Json{{"success", false}, {"message", "Quota atteint"}}).whenBody("company", "Échoue"));
        existing = server.collection(QStringLiteral("customers")).create(Json{{"company", "Garage Martin"}, {"company_identification", "BE0111222333"}});
    }
    void TearDown() override
    {
        repositories.reset();
        SignedInFixture::TearDown();
    }

    QString writeFixture(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    QList<Customer> known() const
    {
        Customer c;
        c.id = existing.value("id", qint64(0));
        c.company = QStringLiteral("Garage Martin");
        c.displayName = *c.company;
        c.vatNumber = QStringLiteral("BE0111222333");
        return {c};
    }

    std::unique_ptr<Repositories> repositories;
    Json existing;
};

QByteArray partiesWorkbook()
{
    codecs::XlsxSheet sheet;
    sheet.headers = {QStringLiteral("Entreprise"), QStringLiteral("N° TVA"), QStringLiteral("E-mail"), QStringLiteral("Statut")};
    const char *rows[][4] = {
        {"Nouveau A", "", "a@x.be", "Actif"},
        {"Garage Martin", "BE0111222333", "martin@garage.be", "Actif"},
        {"Archivée SRL", "", "b@x.be", "Archivé"},
        {"Refusée", "", "c@x.be", ""},
        {"", "", "d@x.be", ""},
        {"Échoue", "", "e@x.be", ""},
        {"Dernier", "", "f@x.be", ""},
    };
    for (const auto &r : rows) {
        std::vector<codecs::XlsxCell> cells;
        for (const char *v : r)
            cells.emplace_back(QString::fromUtf8(v));
        sheet.rows.push_back(std::move(cells));
    }
    return codecs::buildXlsx(sheet);
}

} // namespace party_import_wizard_test

using namespace party_import_wizard_test;
using pv::test::runTask;

TEST_F(PartyImportWizard, WritesOneRowAtATimeInFileOrderAndReportsFailures)
{
    PartyImportRun wizard(PartyKind::customer, *repositories, known(), {});
    ASSERT_TRUE(wizard.takeFile(writeFixture(QStringLiteral("clients.XLSX"), partiesWorkbook())));
    runTask(wizard.analyze());
    ASSERT_EQ(wizard.step(), PartyImportRun::Step::preview) << wizard.error().value_or(QString()).toStdString();
    EXPECT_EQ(wizard.plan()->count(ImportAction::create), 5);
    EXPECT_EQ(wizard.plan()->count(ImportAction::update), 1);
    wizard.setUpdateExisting(false);
    EXPECT_EQ(wizard.plan()->count(ImportAction::update), 0);
    EXPECT_EQ(wizard.plan()->count(ImportAction::skip), 1);
    wizard.setUpdateExisting(true);

    server.clearJournal();
    auto running = wizard.run();
    EXPECT_EQ(wizard.step(), PartyImportRun::Step::running);
    EXPECT_FALSE(wizard.canClose());
    runTask(std::move(running));
    EXPECT_EQ(wizard.step(), PartyImportRun::Step::done);
    EXPECT_TRUE(wizard.canClose());

    // The writes, one after another in file order; the archive is a second PUT.
    std::vector<std::string> writes;
    for (const auto &entry : server.journal()) {
        if (entry.method == "GET")
            continue;
        const Json body = Json::parse(entry.body.toStdString(), nullptr, false);
        writes.push_back(entry.method.toStdString() + " " + entry.segments.join(QLatin1Char('/')).section(QLatin1Char('/'), 0, 0).toStdString() +
                         (entry.method == "PUT" ? "/id" : "") + " " + body.value("company", std::string()) +
                         (body.value("is_archived", false) ? " archived" : ""));
    }
    const std::vector<std::string> expected = {
        "POST customers Nouveau A",
        "PUT customers/id Garage Martin",
        "POST customers Archivée SRL",
        "PUT customers/id Archivée SRL archived",
        "POST customers Refusée",
        "POST customers Échoue",
        "POST customers Dernier",
    };
    EXPECT_EQ(writes, expected);
    const auto puts = server.journalFor("PUT", QStringLiteral("/customers/{id}"));
    ASSERT_EQ(puts.size(), 2u);
    EXPECT_EQ(puts[0].segments.last(), QString::number(existing.value("id", qint64(0))));

    const struct
    {
        int line;
        const char *result;
        const char *detail;
    } report[] = {
        {2, "Créé", ""},
        {3, "Mise à jour", "Garage Martin"},
        {4, "Créé", ""},
        {5, "Erreur", "Nom refusé par le serveur"},
        {6, "Erreur", "Nom ou entreprise manquant"},
        {7, "Erreur", "Quota atteint"},
        {8, "Créé", ""},
    };
    ASSERT_EQ(wizard.report().size(), std::size(report));
    for (std::size_t i = 0; i < std::size(report); ++i) {
        SCOPED_TRACE(report[i].line);
        EXPECT_EQ(wizard.report()[i].line, report[i].line);
        EXPECT_EQ(wizard.report()[i].result, QString::fromUtf8(report[i].result));
        EXPECT_EQ(wizard.report()[i].detail, QString::fromUtf8(report[i].detail));
    }
    EXPECT_EQ(wizard.created(), 3);
    EXPECT_EQ(wizard.updated(), 1);
    EXPECT_EQ(wizard.done(), wizard.total());
    EXPECT_TRUE(wizard.changedParties());
    EXPECT_TRUE(wizard.reportCsv().startsWith(QString(QChar(0xFEFF)) + QStringLiteral("Ligne;Nom;Résultat;Détail\r\n2;Nouveau A;Créé;\r\n")));
}

TEST_F(PartyImportWizard, ChecksFilesBeforeReadingThem)
{
    PartyImportRun wizard(PartyKind::supplier, *repositories, {}, {});
    const struct
    {
        const char *name;
        qint64 size;
        bool taken;
        const char *error;
    } rows[] = {
        {"liste.pdf", 10, false, "Formats acceptés : .xlsx, .csv"},
        {"exact.csv", PartyImportRun::kMaxFileBytes, true, ""},
        {"trop.csv", PartyImportRun::kMaxFileBytes + 1, false, "Fichier trop volumineux (10 Mo maximum)."},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        const QString path = writeFixture(QString::fromUtf8(r.name), QByteArray(r.size, 'a'));
        EXPECT_EQ(wizard.takeFile(path), r.taken);
        EXPECT_EQ(wizard.error().value_or(QString()), QString::fromUtf8(r.error));
        // A refused file leaves the earlier choice in place.
        if (!r.taken && wizard.fileName()) {
            EXPECT_EQ(*wizard.fileName(), QStringLiteral("exact.csv"));
        }
    }

    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *error;
    } analyses[] = {
        {"vieux.xls", "a;b\n", "Le format Excel 97-2003 (.xls) n'est pas pris en charge : enregistrez le fichier en .xlsx ou .csv."},
        {"vide.csv", "company\n", "Le fichier ne contient aucune ligne à importer."},
        {"sans.csv", "email\na@b.be\n", "Colonne introuvable : le fichier doit contenir la colonne company (voir le modèle)."},
    };
    for (const auto &a : analyses) {
        SCOPED_TRACE(a.name);
        ASSERT_TRUE(wizard.takeFile(writeFixture(QString::fromUtf8(a.name), a.bytes)));
        runTask(wizard.analyze());
        EXPECT_EQ(wizard.step(), PartyImportRun::Step::select);
        EXPECT_EQ(wizard.error().value_or(QString()), QString::fromUtf8(a.error));
    }
}

// A list page may hand over only the parties it shows: the wizard then reads
// the whole list of the kind (every page, archived suppliers too) so that no
// existing party is created a second time.
TEST_F(PartyImportWizard, PlansAgainstTheWholeListWhenTheCallersListMayBeFiltered)
{
    auto &customers = server.collection(QStringLiteral("customers"));
    for (int i = 0; i < 140; ++i)
        customers.create(Json{{"company", "Client " + std::to_string(i)}});
    customers.create(Json{{"company", "Menuiserie Lenoir"}, {"company_identification", "BE0444555666"}});
    auto &suppliers = server.collection(QStringLiteral("suppliers"));
    suppliers.create(Json{{"company", "Scierie Active"}, {"archived", false}, {"is_archived", false}});
    suppliers.create(Json{{"company", "Bois Dupont"}, {"archived", true}, {"is_archived", true}});

    const QString customerFile = writeFixture(QStringLiteral("clients.csv"), "company;tva\nMenuiserie Lenoir;BE 0444.555.666\nNouvelle SRL;\n");
    const QString supplierFile = writeFixture(QStringLiteral("fournisseurs.csv"), "company;ville\nBois Dupont;Namur\nScierie Neuve;Liège\n");
    const struct
    {
        const char *name;
        PartyKind kind;
        QString file;
        bool mayBeFiltered;
        int creates;
        int matched; // update or unchanged
    } rows[] = {
        {"customers, whole list loaded", PartyKind::customer, customerFile, true, 1, 1},
        {"customers, the caller's list trusted", PartyKind::customer, customerFile, false, 2, 0},
        {"suppliers, archived ones included", PartyKind::supplier, supplierFile, true, 1, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearJournal();
        PartyImportRun wizard(row.kind, *repositories, {}, {});
        wizard.setListMayBeFiltered(row.mayBeFiltered);
        ASSERT_TRUE(wizard.takeFile(row.file));
        runTask(wizard.analyze());
        ASSERT_EQ(wizard.step(), PartyImportRun::Step::preview) << wizard.error().value_or(QString()).toStdString();
        EXPECT_EQ(wizard.plan()->count(ImportAction::create), row.creates);
        EXPECT_EQ(wizard.plan()->count(ImportAction::update) + wizard.plan()->count(ImportAction::unchanged), row.matched);
        const bool customersKind = row.kind == PartyKind::customer;
        const auto lists = server.journalFor("GET", customersKind ? QStringLiteral("/customers") : QStringLiteral("/suppliers"));
        if (!row.mayBeFiltered) {
            EXPECT_TRUE(lists.empty());
            continue;
        }
        QStringList asked;
        for (const auto &entry : lists)
            asked << QString::fromUtf8(entry.rawQuery);
        const QStringList expected = customersKind ? QStringList{QStringLiteral("per_page=100&page=1"), QStringLiteral("per_page=100&page=2")}
                                                   : QStringList{QStringLiteral("per_page=100&page=1&archived=0"),
                                                                 QStringLiteral("per_page=100&page=1&archived=1")};
        EXPECT_EQ(asked, expected);
    }

    // A list that cannot be read whole stops the analysis: planning against
    // part of it could create parties twice.
    server.addFault("GET", QStringLiteral("/customers"), StandinFault::answer(500, Json{{"message", "Panne"}}));
    PartyImportRun wizard(PartyKind::customer, *repositories, {}, {});
    wizard.setListMayBeFiltered(true);
    ASSERT_TRUE(wizard.takeFile(customerFile));
    runTask(wizard.analyze());
    EXPECT_EQ(wizard.step(), PartyImportRun::Step::select);
    EXPECT_EQ(wizard.error().value_or(QString()), QStringLiteral("Impossible de charger les fiches existantes : réessayez."));
    EXPECT_FALSE(wizard.busy());
}

// A wizard removed while a row is on its way stops before the next row; what
// was written stays written and nothing touches the gone wizard.
TEST_F(PartyImportWizard, RemovedDuringTheRunStopsBeforeTheNextRow)
{
    server.addFault("POST", QStringLiteral("/customers"),
                    StandinFault::delayed(std::chrono::milliseconds(300)).whenBody("company", "Premier"));
    auto wizard = std::make_unique<PartyImportRun>(PartyKind::customer, *repositories, known(), QList<Supplier>{});
    ASSERT_TRUE(wizard->takeFile(writeFixture(QStringLiteral("deux.csv"), "company\nPremier\nSecond\n")));
    runTask(wizard->analyze());
    ASSERT_EQ(wizard->step(), PartyImportRun::Step::preview);
    server.clearJournal();
    auto running = wizard->run();
    wizard.reset();
    runTask(std::move(running));
    QTest::qWait(400);
    const auto posts = server.journalFor("POST", QStringLiteral("/customers"));
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_TRUE(posts[0].body.contains("Premier"));
}
