#include "features/common/party/form/enterprise_verdicts.h"
#include "support/brussels_time.h"

#include <gtest/gtest.h>

using namespace pv;
using namespace pv::party;

namespace enterprise_verdicts_test {

TEST(EnterpriseVerdicts, WhichPartiesGetVerdicts)
{
    struct Row
    {
        const char *vat;
        bool individual;
        bool supplier;
        bool shown;
    };
    for (const Row &r : {Row{"be 0123.456.789", false, false, true}, Row{"be 0123.456.789", false, true, true},
                         Row{"be 0123.456.789", true, false, false}, Row{"be 0123.456.789", true, true, true},
                         Row{"BE_0123456789", false, true, false}, Row{"BE123", false, true, false},
                         Row{"BE1234", false, true, true}, Row{"FR-12/345", false, true, true}, Row{"", false, true, false},
                         Row{"0123456789", false, true, false}}) {
        SCOPED_TRACE(std::string(r.vat) + (r.individual ? " individual" : "") + (r.supplier ? " supplier" : ""));
        EXPECT_EQ(showEnterpriseVerdict(QString::fromUtf8(r.vat), r.individual, r.supplier), r.shown);
    }
    EXPECT_FALSE(showEnterpriseVerdict(std::nullopt));
}

TEST(EnterpriseVerdicts, TextsOfEachVerdict)
{
    EnterpriseStatus active;
    active.activityStatus = QStringLiteral("active");
    active.registryStatusLabel = QStringLiteral(" Actif ");
    EXPECT_EQ(EnterpriseVerdictTexts::activity(active), QStringLiteral("Entreprise active au registre"));
    active.registryStatusLabel = QStringLiteral("Actif (situation normale)");
    EXPECT_EQ(EnterpriseVerdictTexts::activity(active),
              QStringLiteral("Entreprise active au registre · Actif (situation normale)"));
    EnterpriseStatus ceased;
    ceased.activityStatus = QStringLiteral("inactive");
    ceased.inactiveSince = QDateTime(QDate(2024, 6, 30), QTime(12, 0));
    ceased.registryStatusLabel = QStringLiteral("Faillite");
    EXPECT_EQ(EnterpriseVerdictTexts::activity(ceased),
              QStringLiteral("Entreprise cessée au registre depuis le 30-06-2024 · Faillite"));
    EXPECT_EQ(EnterpriseVerdictTexts::activity(std::nullopt), QStringLiteral("Activité non vérifiée"));

    EnterpriseStatus vies;
    EXPECT_EQ(EnterpriseVerdictTexts::vies(vies), QStringLiteral("TVA intracommunautaire (VIES) : non vérifiée"));
    vies.viesValid = false;
    EXPECT_EQ(EnterpriseVerdictTexts::vies(vies),
              QStringLiteral("Pas encore dans VIES : franchise, exemption ou activation TVA en cours (à vérifier)"));
    vies.peppolRegistered = true;
    EXPECT_EQ(EnterpriseVerdictTexts::peppol(vies), QStringLiteral("Enregistré sur Peppol"));

    struct Row
    {
        std::optional<QString> status;
        std::optional<qint64> social;
        QString text;
    };
    for (const Row &r : std::vector<Row>{
             {QStringLiteral("obligation"), 35,
              QStringLiteral("Obligation de retenue (art. 30bis) : retenue sociale 35 % · fiscale 0 % à opérer sur les factures "
                             "de ce fournisseur, à vérifier avant chaque paiement")},
             {QStringLiteral("noObligation"), std::nullopt, QStringLiteral("Pas d'obligation de retenue (art. 30bis)")},
             {QStringLiteral("notInDomain"), std::nullopt,
              QStringLiteral("Pas d'obligation de retenue signalée (art. 30bis) · hors champ")},
             {std::nullopt, std::nullopt, QStringLiteral("Pas d'obligation de retenue signalée (art. 30bis) · non vérifié")}}) {
        SCOPED_TRACE(r.status.value_or(QStringLiteral("none")).toStdString());
        EnterpriseStatus s;
        if (r.status) {
            RetainmentDetail d;
            d.status = r.status;
            d.socialPct = r.social;
            s.retainment = d;
        }
        EXPECT_EQ(EnterpriseVerdictTexts::retainment(s), r.text);
    }
}

TEST(EnterpriseVerdicts, DatesAreLocal)
{
    pv::test::BrusselsTime brussels;
    EXPECT_EQ(formatDateTimeBe(QDateTime(QDate(2025, 4, 5), QTime(9, 7))), QStringLiteral("05/04/2025 09:07"));
    EXPECT_EQ(formatDateTimeBe(QDateTime(QDate(2025, 7, 1), QTime(22, 30), Qt::UTC)), QStringLiteral("02/07/2025 00:30"));
    EXPECT_EQ(formatDateTimeBe(std::nullopt), QString());
    EXPECT_EQ(EnterpriseVerdictTexts::checkedLabel(std::nullopt), QStringLiteral("Jamais vérifié"));
}

TEST(ViesResult, ReadsTheAnswer)
{
    struct Row
    {
        const char *name;
        Json answer;
        bool valid;
        std::optional<QString> street, postal, city;
    };
    const std::vector<Row> rows = {
        {"one line", Json{{"valid", true}, {"address", "Rue de la Loi 16, 1000 Bruxelles"}}, true,
         QStringLiteral("Rue de la Loi 16"), QStringLiteral("1000"), QStringLiteral("Bruxelles")},
        {"two lines", Json{{"valid", 1}, {"address", "Hauptstrasse 1\n10115 Berlin"}}, true, QStringLiteral("Hauptstrasse 1"),
         QStringLiteral("10115"), QStringLiteral("Berlin")},
        {"street postcode city on one line", Json{{"valid", true}, {"address", "Place Verte 3 4000 Liège"}}, true,
         QStringLiteral("Place Verte 3"), QStringLiteral("4000"), QStringLiteral("Liège")},
        {"already split", Json{{"valid", true}, {"address_parsed", Json{{"street", "Rue de la Loi 16"}, {"postal_code", "1000"}, {"city", "Bruxelles"}}}},
         true, QStringLiteral("Rue de la Loi 16"), QStringLiteral("1000"), QStringLiteral("Bruxelles")},
        {"split in camel case, the text ignored", Json{{"valid", true}, {"address", "Autre 1\n2000 Anvers"},
                                                       {"addressParsed", Json{{"street", "Meir 1"}, {"postalCode", "2000"}, {"city", "Antwerpen"}}}},
         true, QStringLiteral("Meir 1"), QStringLiteral("2000"), QStringLiteral("Antwerpen")},
        {"city alone", Json{{"valid", "true"}, {"address", "1000 Bruxelles"}}, true, QStringLiteral("1000 Bruxelles"),
         std::nullopt, std::nullopt},
        {"text 1", Json{{"valid", "1"}}, false, std::nullopt, std::nullopt, std::nullopt},
        {"number 0", Json{{"valid", 0}, {"address", " , \n "}}, false, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        const ViesResult v = ViesResult::fromJson(r.answer);
        EXPECT_EQ(v.valid, r.valid);
        EXPECT_EQ(v.street, r.street);
        EXPECT_EQ(v.postalCode, r.postal);
        EXPECT_EQ(v.city, r.city);
    }
    EXPECT_EQ(ViesResult::fromJson(Json{{"name", "   "}, {"country_code", "BE"}}).name, std::nullopt);
    EXPECT_EQ(ViesResult::fromJson(Json{{"country_code", "BE"}}).countryCode, QStringLiteral("BE"));
}

} // namespace enterprise_verdicts_test
