#include "customer_form_fixture.h"

#include "features/common/party/party_form/party_avatar_header.h"
#include "features/common/party/party_form/party_blocks.h"
#include "features/common/party/party_form/party_compliance.h"

using namespace pv;
using namespace pv::customers;
using namespace pv::party;
using pv::test::CustomerFormFixture;
using pv::test::runTask;

namespace party_form_views_test {

EnterpriseStatus status(const Json &json) { return EnterpriseStatus::fromJson(json); }

TEST(PartyAvatarHeaderRules, PictureAndMenuFollowTheInputs)
{
    struct Row
    {
        const char *name;
        PartyAvatarHeaderInputs in;
        PartyAvatarPicture picture;
        // enabled: photo, logo, initials, remove; checked: logo, initials
        std::array<bool, 4> enabled;
        std::array<bool, 2> checked;
    };
    const auto cb = [](PartyAvatarHeaderInputs in, bool photo, bool mode, bool remove) {
        if (photo)
            in.onPhoto = [](PvPickedImage) {};
        if (mode)
            in.onMode = [](PartyAvatarMode) {};
        if (remove)
            in.onRemove = [] {};
        return in;
    };
    PartyAvatarHeaderInputs bytesAndUrl;
    bytesAndUrl.photoBytes = QByteArray("x");
    bytesAndUrl.photoUrl = QStringLiteral("/a.png");
    bytesAndUrl.logoUrl = QStringLiteral("/logo.png");
    PartyAvatarHeaderInputs logoNoUrl;
    logoNoUrl.mode = PartyAvatarMode::logo;
    PartyAvatarHeaderInputs logoMode;
    logoMode.mode = PartyAvatarMode::logo;
    logoMode.logoUrl = QStringLiteral("/logo.png");
    PartyAvatarHeaderInputs busy = logoMode;
    busy.busy = true;
    const std::vector<Row> rows = {
        {"bytes win over the stored photo", cb(bytesAndUrl, true, true, true), PartyAvatarPicture::bytes,
         {true, true, true, true}, {false, false}},
        // Still "checked" as the chosen mode, though the logo entry is off.
        {"logo mode without logo shows initials", cb(logoNoUrl, true, true, true), PartyAvatarPicture::initials,
         {true, false, true, false}, {true, false}},
        {"logo mode with logo", cb(logoMode, true, true, true), PartyAvatarPicture::logo, {true, true, true, false}, {true, false}},
        {"busy disables everything", cb(busy, true, true, true), PartyAvatarPicture::logo, {false, false, false, false}, {true, false}},
        {"product form: photo and removal only", cb(bytesAndUrl, true, false, true), PartyAvatarPicture::bytes,
         {true, false, false, true}, {false, false}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(partyAvatarPicture(row.in), row.picture);
        const PvMenuEntries menu = partyAvatarMenu(row.in, [] {});
        ASSERT_EQ(menu.size(), 5u);
        const auto item = [&menu](size_t i) { return std::get<PvMenuItem>(menu[i]); };
        EXPECT_EQ(item(0).enabled, row.enabled[0]);
        EXPECT_EQ(item(1).enabled, row.enabled[1]);
        EXPECT_EQ(item(2).enabled, row.enabled[2]);
        EXPECT_EQ(item(4).enabled, row.enabled[3]);
        EXPECT_EQ(item(1).selected, row.checked[0]);
        EXPECT_EQ(item(2).selected, row.checked[1]);
        EXPECT_EQ(item(1).hint, row.in.logoUrl ? QStringLiteral("Logo de l'entreprise liée")
                                               : QStringLiteral("Aucune entreprise liée avec logo"));
    }
    EXPECT_FALSE(PartyAvatarHeaderInputs().editable());
    EXPECT_EQ(partyAvatarTitle(QStringLiteral("  ")), QStringLiteral("Nouvelle fiche"));
}

TEST(PartyCompliance, RowsTellWhereThePartyStands)
{
    const EnterpriseStatus inactive = status(Json{{"activity_status", "inactive"},
                                                  {"registry_status_label", "Radiée"},
                                                  {"inactive_since", "2024-03-05T10:00:00Z"},
                                                  {"official_name", "Vieille SA"},
                                                  {"vies_valid", false},
                                                  {"peppol_registered", false},
                                                  {"retainment_applicable", true},
                                                  {"retainment", Json{{"status", "obligation"}}}});
    const QList<ComplianceRow> rows = complianceRows(inactive, QStringLiteral("fr"), {QStringLiteral("BE"), QStringLiteral("FR")});
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0], (ComplianceRow{QStringLiteral("Intracommunautaire (UE)"), QStringLiteral("ok"), QStringLiteral("FR")}));
    EXPECT_EQ(rows[1].state, QStringLiteral("ko"));
    EXPECT_EQ(rows[2], (ComplianceRow{QStringLiteral("Inactive au registre"), QStringLiteral("ko"),
                                      QStringLiteral("Radiée · depuis le 05/03/2024 · Vieille SA")}));
    EXPECT_EQ(rows[3].state, QStringLiteral("warn"));
    EXPECT_EQ(rows[4], (ComplianceRow{QStringLiteral("Retenue art. 30bis : obligation"), QStringLiteral("ko"),
                                      QStringLiteral("SPF 0 % · ONSS 0 %")}));

    const QList<ComplianceRow> none = complianceRows(std::nullopt, QString(), {QStringLiteral("BE")});
    QStringList states;
    for (const ComplianceRow &row : none)
        states << row.state;
    EXPECT_EQ(states, QStringList(5, QStringLiteral("muted")));
    EXPECT_EQ(none[0].label, QStringLiteral("Hors UE"));
    EXPECT_FALSE(none[0].detail);
}

TEST(PartyCompliance, ChipsSumTheStatusUp)
{
    struct Row
    {
        const char *name;
        PartyChipsInputs in;
        QStringList labels;
    };
    PartyChipsInputs privateBe;
    privateBe.isIndividual = true;
    privateBe.countryCode = QStringLiteral("BE");
    privateBe.euCountries = {QStringLiteral("BE")};
    PartyChipsInputs typedPeppol;
    typedPeppol.peppolIdentity = QStringLiteral("0208:0411111140");
    typedPeppol.countryCode = QStringLiteral("CH");
    PartyChipsInputs verified;
    verified.verifiable = true;
    verified.archived = true;
    verified.status = status(Json{{"vies_valid", true}, {"peppol_registered", true}, {"retainment_applicable", true},
                                  {"retainment", Json{{"status", "noObligation"}}}});
    PartyChipsInputs unknownVies = verified;
    unknownVies.archived = false;
    unknownVies.status = status(Json{{"activity_status", "unknown"}});
    PartyChipsInputs supplier = privateBe;
    supplier.forCustomer = false;
    supplier.isIntracom = true;
    const std::vector<Row> rows = {
        {"private customer", privateBe, {QStringLiteral("Particulier")}},
        {"typed identity while unknown", typedPeppol, {QStringLiteral("Hors UE"), QStringLiteral("Peppol")}},
        {"verified company", verified,
         {QStringLiteral("Inscrit sur Peppol"), QStringLiteral("TVA valide (VIES)"), QStringLiteral("Retenue art. 30bis : aucune"),
          QStringLiteral("Archivé")}},
        {"unknown VIES shows no VIES chip", unknownVies, {}},
        {"supplier form", supplier, {QStringLiteral("Intracommunautaire (UE)")}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QStringList labels;
        for (const PartyChip &chip : partyStatusChips(row.in))
            labels << chip.label;
        EXPECT_EQ(labels, row.labels);
    }
    PartyChipsInputs absent = typedPeppol;
    absent.status = status(Json{{"peppol_registered", false}});
    EXPECT_EQ(partyStatusChips(absent).last().tone, QStringLiteral("warning"));
}

TEST(PartyBlocks, RegisterLinesRegimesAndDates)
{
    RegistryCompany cityOnly;
    cityOnly.city = QStringLiteral("Namur");
    EXPECT_EQ(registryProposalLines(cityOnly), QStringList{QStringLiteral("Namur")});
    RegistryCompany full;
    full.name = QStringLiteral("Atelier SRL");
    full.address = QStringLiteral("Rue 1");
    full.postalCode = QStringLiteral("5000");
    full.legalForm = QStringLiteral("SRL");
    full.startDate = QStringLiteral("12/03/2011");
    EXPECT_EQ(registryProposalLines(full), (QStringList{QStringLiteral("Atelier SRL"), QStringLiteral("Rue 1, 5000"),
                                                        QStringLiteral("SRL · depuis le 12/03/2011")}));
    EXPECT_TRUE(registryProposalLines(RegistryCompany()).isEmpty());

    EXPECT_EQ(vatRegimeInfo(QStringLiteral("normal")).label, QStringLiteral("Assujetti normal"));
    EXPECT_EQ(vatRegimeInfo(std::nullopt).tone, QStringLiteral("neutral"));
    EXPECT_EQ(vatRegimeInfo(QStringLiteral("autre")).label, QStringLiteral("Non renseigné"));

    EXPECT_EQ(pickIsoDateStart(QStringLiteral("pas une date")), QDate(1990, 1, 1));
    EXPECT_EQ(pickIsoDateStart(QStringLiteral("2001-07-05")), QDate(2001, 7, 5));
    std::optional<QDate> shownOn;
    setPartyDatePicker([&shownOn](QWidget *, QDate initial, QDate, QDate) -> QCoro::Task<std::optional<QDate>> {
        shownOn = initial;
        co_return QDate(2001, 7, 5);
    });
    EXPECT_EQ(runTask(pickIsoDate(nullptr, QString())), QStringLiteral("2001-07-05"));
    EXPECT_EQ(shownOn, QDate(1990, 1, 1));
    setPartyDatePicker(nullptr);
}

class CustomerFormRules : public CustomerFormFixture
{
};

TEST_F(CustomerFormRules, IntracomRegimeAndExemptionKeepTheirLinks)
{
    CustomerFormController &c = open();
    EXPECT_EQ(c._vatRegime, QStringLiteral("normal"));
    EXPECT_EQ(c._vatReasonId, 1) << "the applicable reason by default";
    EXPECT_EQ(c.countryCode(), QStringLiteral("BE"));

    c.setIntracom(true);
    EXPECT_EQ(c._vatReasonId, 3);
    EXPECT_EQ(c._customerStatusId, 3) << "the status whose slug is intra-community";
    c.setIntracom(false);
    EXPECT_EQ(c._vatReasonId, 1);
    EXPECT_EQ(c._customerStatusId, 3) << "the status is left alone";
    c._vatReasonId = 4;
    c.setIntracom(false);
    EXPECT_EQ(c._vatReasonId, 4) << "another reason stays";

    c._vatReasonId = 2;
    c._isIntracom = true;
    c.setVatRegime(QStringLiteral("franchise"));
    EXPECT_EQ(c._vatReasonId, 1);
    EXPECT_FALSE(c._isIntracom);
    c._vatReasonId = 2;
    EXPECT_TRUE(c.vatRegimeConflict());
    c.setVatRegime(QStringLiteral("normal"));
    EXPECT_EQ(c._vatReasonId, 2) << "normal changes nothing else";
    EXPECT_FALSE(c.vatRegimeConflict());

    struct Blocked
    {
        std::optional<qint64> id;
        bool blocked;
    };
    for (const Blocked &row : {Blocked{std::nullopt, false}, Blocked{2, true}, Blocked{3, true}, Blocked{4, false}}) {
        SCOPED_TRACE(row.id ? *row.id : -1);
        EXPECT_EQ(c.isBlockedReason(row.id), row.blocked);
    }
    c._meta.vatReasons.clear();
    EXPECT_TRUE(c.isBlockedReason(2)) << "unknown to the meta: 2 and 3 count as blocked";
    EXPECT_FALSE(c.isBlockedReason(5));

    c._exemptionMentionCtrl.setText(QStringLiteral("tapé"));
    c.setExemptionArticle(99);
    EXPECT_EQ(c._exemptionMentionCtrl.text(), QStringLiteral("tapé"));
    c.setExemptionArticle(1);
    EXPECT_EQ(c._exemptionMentionCtrl.text(), QStringLiteral("Exonération de TVA – article 39 du Code de la TVA"));

    c.setCountry(c._meta.countryIdOf(QStringLiteral("FR")));
    c._isIntracom = true;
    c.setCountry(c._meta.countryIdOf(QStringLiteral("CH")));
    EXPECT_FALSE(c._isIntracom) << "outside the EU";
}

TEST_F(CustomerFormRules, NotificationFlagsFollowTheContactRows)
{
    CustomerFormController &c = open();
    c._phones = {PartyContactEntry::make(QString(), true, true)};
    c.phonesEdited();
    EXPECT_FALSE(c._notifySms) << "a ticked row without number";
    c._phones.first().text = QStringLiteral("0470 11 22 33");
    c.phonesEdited();
    EXPECT_TRUE(c._notifySms);
    c._emails = {PartyContactEntry::make(QStringLiteral("a@x.be"), true, true)};
    c.emailsEdited();
    EXPECT_TRUE(c._notifyEmail);
    PartyContacts::remove(c._emails, 0);
    c.emailsEdited();
    EXPECT_FALSE(c._notifyEmail);
}

} // namespace party_form_views_test
