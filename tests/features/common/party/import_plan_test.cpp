#include "features/common/party/party_io.h"

#include <gtest/gtest.h>

using namespace pv;
using namespace pv::party;

namespace import_plan_test {

Customer customer(qint64 id, const char *company, const char *vat = nullptr, const char *email = nullptr,
                  const char *code = nullptr)
{
    Customer c;
    c.id = id;
    if (company)
        c.company = QString::fromUtf8(company);
    c.displayName = c.company.value_or(QStringLiteral("?"));
    if (vat)
        c.vatNumber = QString::fromUtf8(vat);
    if (email)
        c.email = QString::fromUtf8(email);
    if (code)
        c.customerCode = QString::fromUtf8(code);
    return c;
}

Supplier supplier(qint64 id, const char *company, const char *vat = nullptr, const char *phone = nullptr)
{
    Supplier s;
    s.id = id;
    s.company = QString::fromUtf8(company);
    s.displayName = s.company;
    if (vat)
        s.vatNumber = QString::fromUtf8(vat);
    if (phone)
        s.phone = QString::fromUtf8(phone);
    return s;
}

ImportLookups planLookups()
{
    ImportLookups l;
    Country be;
    be.id = 21;
    be.name = QStringLiteral("Belgium");
    be.code = QStringLiteral("BE");
    be.isoCode = QStringLiteral("BEL");
    be.raw = Json{{"translated_name", "Belgique"}};
    Country fr;
    fr.id = 73;
    fr.name = QStringLiteral("France");
    fr.code = QStringLiteral("FR");
    l.countries = {be, fr};
    VatReason normal;
    normal.id = 1;
    normal.code = QStringLiteral("vat_applicable");
    normal.label = QStringLiteral("Assujetti");
    l.vatReasons = {normal};
    return l;
}

QString actionName(ImportAction a)
{
    switch (a) {
    case ImportAction::create: return QStringLiteral("create");
    case ImportAction::update: return QStringLiteral("update");
    case ImportAction::unchanged: return QStringLiteral("unchanged");
    case ImportAction::skip: return QStringLiteral("skip");
    case ImportAction::error: return QStringLiteral("error");
    }
    return {};
}

} // namespace import_plan_test

using namespace import_plan_test;

TEST(PartyIo, HeadingsMapToFields)
{
    EXPECT_EQ(headingSlug(QStringLiteral(" N° TVA ")), QStringLiteral("n_tva"));
    EXPECT_EQ(headingSlug(QStringLiteral("Régime TVA")), QStringLiteral("regime_tva"));
    EXPECT_EQ(headingSlug(QStringLiteral("Œuvre")), QStringLiteral("uvre"));
    EXPECT_EQ(headingSlug(QStringLiteral("--")), QString());
    const struct
    {
        const char *what;
        PartyKind kind;
        QStringList headings;
        QStringList fields; // "" for none
    } rows[] = {
        {"first and last name", PartyKind::customer, {"Prénom", "Nom"}, {"first_name", "last_name"}},
        {"name alone is the company", PartyKind::customer, {"Nom", "E-mail"}, {"company", "email"}},
        {"supplier name", PartyKind::supplier, {"Nom", "Personne de contact"}, {"company", "contact_person"}},
        {"customer export headings", PartyKind::customer,
         {"Code client", "N° TVA", "Date de naissance", "Régime TVA", "Statut", "GSM", "Fax"},
         {"customer_code", "company_identification", "birthdate", "vat_reason", "is_active", "mobile", "fax"}},
        {"supplier export headings", PartyKind::supplier, {"Site web", "Catégorie", "IBAN", "SWIFT"}, {"website", "category", "iban", "bic"}},
        {"second column of a field feeds nothing", PartyKind::customer, {"Email", "Courriel", "Numéro de TVA", ""}, {"email", "", "", ""}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const auto fields = mapHeadings(row.kind, row.headings);
        ASSERT_EQ(fields.size(), std::size_t(row.fields.size()));
        for (std::size_t i = 0; i < fields.size(); ++i)
            EXPECT_EQ(fields[i].value_or(QString()), row.fields[qsizetype(i)]) << i;
    }
    const ImportPlan plan = buildImportPlan({}, PartyKind::customer, std::nullopt, {},
                                            {{"Email", "Courriel", "Numéro de TVA", "", "Fax", "Nom"}, {"a@b.be", "x", "y", "z", "f"}}, true);
    EXPECT_EQ(plan.unrecognisedHeadings, (QStringList{"Courriel", "Numéro de TVA"}));
    EXPECT_EQ(plan.unsupportedHeadings, (QStringList{"Fax"}));
    ASSERT_EQ(plan.rows.size(), 1u);
    EXPECT_EQ(plan.rows[0].line, 2);
    EXPECT_FALSE(plan.rows[0].values.contains(QStringLiteral("company")));
}

TEST(PartyIo, ValueRules)
{
    const struct
    {
        const char *in;
        const char *phone;
    } phones[] = {{"0470 12 34 56", "+32470123456"}, {"0032 2 123 45 67", "+3221234567"}, {"032/2.123", "+322123"},
                  {"+33 1 23", "+33123"}, {"32 470", "+32470"}, {"-", ""}};
    for (const auto &p : phones) {
        SCOPED_TRACE(p.in);
        EXPECT_EQ(formatPhoneBe(QString::fromUtf8(p.in)), QString::fromUtf8(p.phone));
    }
    for (const char *yes : {"", " Oui ", "1", "actif", "Y"})
        EXPECT_TRUE(parseActive(QString::fromUtf8(yes))) << yes;
    for (const char *no : {"0", "non", "Archivé", "inactive"})
        EXPECT_FALSE(parseActive(QString::fromUtf8(no))) << no;
    for (const char *ok : {"a@b.be", " jean.dupont+x@mail.example.com "})
        EXPECT_TRUE(isValidEmail(QString::fromUtf8(ok))) << ok;
    for (const char *bad : {"a@b", "a@-b.be", "a b@c.be", "@c.be", "a@b..be"})
        EXPECT_FALSE(isValidEmail(QString::fromUtf8(bad))) << bad;
    const struct
    {
        const char *a;
        const char *b;
    } names[] = {{"Dupont SPRL", "dupont"}, {"SA Éléonore & Fils", "eleonore fils"}, {"SRL", "srl"}, {"Bvba  NV", "bvba"}};
    for (const auto &n : names) {
        SCOPED_TRACE(n.a);
        EXPECT_EQ(DuplicatePartyGuard::normalizeName(QString::fromUtf8(n.a)), QString::fromUtf8(n.b));
    }
    const auto l = planLookups();
    for (const char *c : {"belgique", " BE ", "bel", "BELGIUM"})
        EXPECT_EQ(l.country(QString::fromUtf8(c)).value_or(Country()).id, 21) << c;
    EXPECT_FALSE(l.country(QStringLiteral("Belgie")).has_value());
}

TEST(ImportPlan, CustomerRowsMatchInOrderAndBuildTheirBodies)
{
    Customer full = customer(5, "Garage Martin", "BE0111.222.333", "martin@garage.be", "C5");
    full.phone = QStringLiteral("+3221111111");
    full.countryId = 21;
    Customer bare = customer(6, "Dupont SPRL");
    Customer protectedOne = customer(7, "Protégé", "BE0999999999");
    protectedOne.isProtected = true;
    Customer archived = customer(8, "Ancien", nullptr, "ancien@x.be");
    archived.isArchived = true;
    const QList<Customer> existing = {full, bare, protectedOne, archived};
    const codecs::TextTable table = {
        {"ID", "Code client", "Entreprise", "N° TVA", "E-mail", "Téléphone", "GSM", "Adresse", "Huisnummer", "Pays", "Régime TVA", "Statut"},
        /*2*/ {"", "", "Nouvelle SA", "BE0123.456.789", "nouvelle@sa.be", "0470 12 34 56", "0499 00", "Rue Haute", "5", "Belgique", "Assujetti", "Actif"},
        /*3*/ {"999", "", "Garage Martin Bis", "be 0111 222 333", "", "0470", "", "", "", "", "", ""},
        /*4*/ {"", "", "Dupont", "", "", "02 555 55 55", "", "", "", "France", "", ""},
        /*5*/ {"", "C5", "Autre nom", "", "", "", "", "", "", "", "", ""},
        /*6*/ {"", "", "Protégé", "BE0999999999", "", "", "", "", "", "", "", ""},
        /*7*/ {"", "", "Ancien", "", "ancien@x.be", "", "", "", "", "", "", "Archivé"},
        /*8*/ {"", "", "Fermée", "", "fermee@x.be", "", "", "", "", "Atlantide", "Spécial", "Archivé"},
        /*9*/ {"", "", "", "", "", "", "", "", "", "", "", ""},
        /*10*/ {"", "", "Dupont", "", "bad@", "", "", "", "", "", "", ""},
        /*11*/ {"", "", "Sans numéro", "", "", "0470 1234567890123456789012345", "", "", "", "", "", ""},
    };
    const ImportPlan plan = buildImportPlan(existing, PartyKind::customer, planLookups(), {}, table, true);
    const struct
    {
        int line;
        const char *action;
        std::optional<qint64> match;
        const char *reason;
        const char *payload;
        bool archive;
        const char *warnings;
    } rows[] = {
        {2, "create", std::nullopt, "",
         R"({"company":"Nouvelle SA","company_identification":"BE0123.456.789","default_email":"nouvelle@sa.be","emails":[{"email":"nouvelle@sa.be","is_default":true,"receives_email":true}],"default_phone":"+32470123456","phones":[{"phone":"+32470123456","is_default":true},{"phone":"0499 00","is_default":false}],"address":"Rue Haute 5","country_id":21,"vat_reason_id":1})",
         false, ""},
        // Unknown ID, then found by VAT number; brings nothing the customer lacks.
        {3, "unchanged", 5, "numéro de TVA", "{}", false, "ID 999 introuvable : un nouveau client sera créé"},
        // By name (no VAT, no e-mail); fills the phone, completes the body.
        {4, "update", 6, "nom",
         R"({"default_phone":"+3225555555","country_id":73,"company":"Dupont SPRL"})", false, ""},
        {5, "unchanged", 5, "code client", "{}", false, ""},
        {6, "skip", 7, "numéro de TVA", "{}", false, "Client protégé : non modifiable"},
        // Already archived: an import never un-archives nor archives again.
        {7, "unchanged", 8, "adresse e-mail", "{}", false, ""},
        {8, "create", std::nullopt, "", R"({"company":"Fermée","default_email":"fermee@x.be","emails":[{"email":"fermee@x.be","is_default":true,"receives_email":true}]})",
         true, "Pays inconnu « Atlantide » : Belgique par défaut|Régime TVA inconnu « Spécial » ignoré"},
        {9, "error", std::nullopt, "", "{}", false, ""},
        // The invalid e-mail is dropped from matching (found by name) but its
        // text is the row's in-file key, so line 4 does not make it a duplicate.
        {10, "unchanged", 6, "nom", "{}", false, "Adresse e-mail invalide ignorée : bad@"},
        {11, "error", std::nullopt, "", "{}", false, ""},
    };
    ASSERT_EQ(plan.rows.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto &expected = rows[i];
        const ImportRow &row = plan.rows[i];
        SCOPED_TRACE(expected.line);
        EXPECT_EQ(row.line, expected.line);
        EXPECT_EQ(actionName(row.action), QLatin1String(expected.action));
        EXPECT_EQ(row.matchId, expected.match);
        EXPECT_EQ(row.matchReason.value_or(QString()), QString::fromUtf8(expected.reason));
        EXPECT_EQ(row.payload.dump(), Json::parse(expected.payload).dump());
        EXPECT_EQ(row.archiveAfterCreate, expected.archive);
        EXPECT_EQ(row.warnings.join(QLatin1Char('|')), QString::fromUtf8(expected.warnings));
    }
    EXPECT_EQ(plan.rows[7].errors, (QStringList{"Nom ou entreprise manquant"}));
    EXPECT_EQ(plan.rows[9].errors, (QStringList{"Numéro de téléphone trop long (30 caractères maximum)"}));
    EXPECT_EQ(plan.count(ImportAction::create), 2);
    EXPECT_EQ(plan.count(ImportAction::skip), 1);

    // Two rows without VAT number and e-mail whose names normalise alike.
    const ImportPlan twins = buildImportPlan({}, PartyKind::customer, std::nullopt, {},
                                             {{"Entreprise"}, {"Dupont SPRL"}, {"dupont"}, {"Dupont SA"}}, true);
    EXPECT_EQ(actionName(twins.rows[1].action), QStringLiteral("skip"));
    EXPECT_EQ(twins.rows[2].warnings, (QStringList{"Doublon de la ligne 2 dans le fichier : ligne ignorée"}));

    // Without updates every match is skipped as a duplicate.
    const ImportPlan noUpdate = buildImportPlan(existing, PartyKind::customer, planLookups(), {}, table, false);
    EXPECT_EQ(actionName(noUpdate.rows[1].action), QStringLiteral("skip"));
    EXPECT_TRUE(noUpdate.rows[1].warnings.contains(QStringLiteral("Doublon (numéro de TVA) : Garage Martin")));
}

TEST(ImportPlan, SupplierRowsOverwriteWhatDiffersAndFollowTheStatus)
{
    Supplier acme = supplier(1, "ACME SA", "BE0444555666", "+32 2 000");
    acme.countryId = 21;
    Supplier closed = supplier(2, "Fermé SRL");
    closed.isArchived = true;
    const codecs::TextTable table = {
        {"Nom", "TVA", "Téléphone", "Pays", "Catégorie", "Statut", "Code postal"},
        {"Acme", "BE 0444.555.666", "+32 2 111", "BE", "", "Actif", ""},
        {"Fermé", "", "", "", "Outils", "Actif", ""},
        {"Nouveau", "1234567", "", "Mars", "", "Archivé", ""},
        {"Autre", "1234567", "", "", "", "", "123456789012345678901"},
        {"ACME sprl", "", "", "", "", "", ""},
        {"Neuf", "BE0888.777.666", "", "", "", "", ""},
        {"Neuf bis", "be0888777666", "", "", "", "", ""},
    };
    const ImportPlan plan = buildImportPlan({}, PartyKind::supplier, planLookups(), {acme, closed}, table, true);
    const struct
    {
        const char *action;
        const char *payload;
        bool archive;
        const char *warnings;
    } rows[] = {
        {"update", R"({"company":"Acme","vat_number":"BE 0444.555.666","phone":"+32 2 111"})", false, ""},
        {"update", R"({"company":"Fermé","is_archived":false})", false,
         "Catégorie « Outils » ignorée (non disponible dans l'application)"},
        // Seven characters never make two rows duplicates.
        {"create", R"({"company":"Nouveau","vat_number":"1234567"})", true, "Pays inconnu « Mars » ignoré"},
        {"error", "{}", false, ""},
        // Matches by name whatever else; brings a different company text.
        {"update", R"({"company":"ACME sprl"})", false, ""},
        {"create", R"({"company":"Neuf","vat_number":"BE0888.777.666"})", false, ""},
        {"skip", R"({"company":"Neuf bis","vat_number":"be0888777666"})", false,
         "Doublon de la ligne 7 dans le fichier : ligne ignorée"},
    };
    ASSERT_EQ(plan.rows.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i + 2);
        const ImportRow &row = plan.rows[i];
        EXPECT_EQ(actionName(row.action), QLatin1String(rows[i].action));
        EXPECT_EQ(row.payload.dump(), Json::parse(rows[i].payload).dump());
        EXPECT_EQ(row.archiveAfterCreate, rows[i].archive);
        EXPECT_EQ(row.warnings.join(QLatin1Char('|')), QString::fromUtf8(rows[i].warnings));
    }
    EXPECT_EQ(plan.rows[3].errors, (QStringList{"Code postal trop long (20 caractères maximum)"}));
}
