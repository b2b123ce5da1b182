#include "core/codecs/xlsx_writer.h"
#include "data/repositories/repositories.h"
#include "features/customers/shared/party_import_run.h"
#include "support/signed_in_session.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace pv;
using namespace pv::customers;

namespace party_import_wizard_test {

class PartyImportWizard : public pv::test::SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        signIn();
        repositories = std::make_unique<Repositories>(*client);
        route("GET", QStringLiteral("/vat-reasons"), Json{{"data", Json::array({Json{{"id", 1}, {"code", "vat_applicable"}, {"label", "Assujetti"}}})}});
        // Writes of customers: an ack with the new id, a refusal with a
        // message, or an answer that says it failed.
        server.addRoute("POST", QStringLiteral("/customers"), [this](const StandinRequest &request) {
            const std::string company = request.json ? request.json->value("company", std::string()) : std::string();
            if (company == "Refusée")
                return StandinResponse::failure(422, QStringLiteral("Nom refusé par le serveur"));
            if (company == "Échoue")
                return StandinResponse::json(200, Json{{"success", false}, {"message", "Quota atteint"}});
            Json answer = Json::object();
            answer["success"] = true;
            answer["data"] = server.collection(QStringLiteral("customers")).create(*request.json);
            return StandinResponse::json(201, answer);
        });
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
