#include "customer_form_fixture.h"

#include "features/customers/form/customer_form_page.h"
#include "features/common/party/party_form/party_contacts.h"
#include "standin_fault.h"
#include "ui/components/motion.h"
#include "ui/components/text_field.h"

using namespace pv;
using namespace pv::customers;
using namespace pv::party;
using namespace std::chrono_literals;
using pv::test::CustomerFormFixture;
using pv::test::runTask;

namespace customer_save_test {

class CustomerSave : public CustomerFormFixture
{
protected:
    // A company with one e-mail, ready to save.
    CustomerFormController &company(const QString &name = QStringLiteral("Menuiserie Test SRL"))
    {
        CustomerFormController &c = open();
        c._companyCtrl.setText(name);
        c._emails = {PartyContactEntry::make(QStringLiteral("compta@test.be"), true, true)};
        return c;
    }
    qint64 countryId(const char *code) const { return *form->_meta.countryIdOf(QString::fromLatin1(code)); }
};

TEST_F(CustomerSave, FullBodyFollowsTheFormRules)
{
    struct Row
    {
        const char *name;
        std::function<void(CustomerFormController &)> set;
        std::vector<std::pair<const char *, Json>> expected;
    };
    const std::vector<Row> rows = {
        {"individual sends no company nor number",
         [](CustomerFormController &c) {
             c.setIndividual(true);
             c._firstNameCtrl.setText(QStringLiteral(" Anne "));
             c._companyCtrl.setText(QStringLiteral("Société cachée"));
             c._vatCtrl.setText(QStringLiteral("be 0411.111.140"));
         },
         {{"is_individual", true}, {"first_name", "Anne"}, {"company", ""}, {"company_identification", ""}}},
        {"company number normalised",
         [](CustomerFormController &c) { c._vatCtrl.setText(QStringLiteral("be 0411.111-140")); },
         {{"company_identification", "BE0411111140"}, {"is_individual", false}}},
        {"term with end of month",
         [](CustomerFormController &c) {
             c._paymentDueDaysCtrl.setText(QStringLiteral(" 30 "));
             c._paymentDueEom = true;
         },
         {{"payment_due_days", "30"}, {"payment_due_eom", true}}},
        {"end of month without term is false",
         [](CustomerFormController &c) { c._paymentDueEom = true; },
         {{"payment_due_days", ""}, {"payment_due_eom", false}}},
        {"intracom refused in the shop's own country",
         [](CustomerFormController &c) {
             c._countryId = c._meta.countryIdOf(QStringLiteral("BE"));
             c._isIntracom = true;
         },
         {{"is_intracom", false}}},
        {"intracom kept for another EU country",
         [](CustomerFormController &c) {
             c._countryId = c._meta.countryIdOf(QStringLiteral("FR"));
             c._isIntracom = true;
         },
         {{"is_intracom", true}}},
        {"no regime is an empty text, groups are null",
         [](CustomerFormController &c) { c._vatRegime.reset(); },
         {{"vat_regime", ""}, {"customer_group_id", nullptr}, {"vat_exemption_article_id", nullptr}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CustomerFormController &c = company();
        row.set(c);
        const Json body = c.payload();
        EXPECT_EQ(body.size(), 26u);
        for (const auto &[key, value] : row.expected)
            EXPECT_EQ(body.value(key, Json()), value) << key;
    }
}

TEST_F(CustomerSave, FlatBodyCarriesTheDefaultContactsAndDropsEmptyValues)
{
    CustomerFormController &c = company();
    c._emails = {PartyContactEntry::make(QStringLiteral("a@test.be"), false, true),
                 PartyContactEntry::make(QStringLiteral("b@test.be"), true, true)};
    c._phones = {PartyContactEntry::make(QStringLiteral("0470 12 34 56"), false, false, QStringLiteral("be"))};
    c._customerGroupId.reset();
    const Json flat = c.legacyPayload();
    struct Row
    {
        const char *key;
        Json value; // null: absent
    };
    const Row rows[] = {
        {"default_email", "b@test.be"},
        {"default_phone", "+32470123456"},
        {"emails", nullptr},
        {"phones", nullptr},
        {"customer_group_id", nullptr},
        {"first_name", nullptr},
        {"payment_due_days", nullptr},
        {"company", "Menuiserie Test SRL"},
        {"is_individual", false},
        {"is_archived", false},
        {"notify_sms", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.key);
        if (row.value.is_null())
            EXPECT_FALSE(flat.contains(row.key));
        else
            EXPECT_EQ(flat.value(row.key, Json()), row.value);
    }
}

TEST_F(CustomerSave, DroppedFullSaveGoesThroughTheFlatCreateAndOpensTheNewCustomer)
{
    CustomerFormController &c = company();
    server.addFault("POST", QStringLiteral("/customers/full"), StandinFault::dropped());
    const std::optional<qint64> id = runTask(c.save());
    ASSERT_TRUE(id);
    ASSERT_EQ(server.journalFor("POST", QStringLiteral("/customers")).size(), 1u);
    const Json flat = lastBody("POST", QStringLiteral("/customers"));
    EXPECT_EQ(flat.value("default_email", std::string()), "compta@test.be");
    EXPECT_FALSE(flat.contains("emails"));
    const Json *stored = server.collection(QStringLiteral("customers")).find(*id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value("email", std::string()), "compta@test.be");
    EXPECT_EQ(went, QStringList{QStringLiteral("/customers/%1").arg(*id)});
    ASSERT_FALSE(toasts.isEmpty());
    EXPECT_EQ(toasts.back().type, PvToastType::info);
    EXPECT_EQ(toasts.back().ms, 5000);
    EXPECT_TRUE(c._saving) << "the page is being left";
}

TEST_F(CustomerSave, RefusedRowIsShownUnderItsRowUntilTheNextSave)
{
    PvMotion::setReduced(true);
    CustomerFormPage page(*repositories, std::nullopt, [this](const QString &l) { went.append(l); });
    page.resize(1280, 800);
    page.show();
    CustomerFormController &c = page.controller();
    ASSERT_TRUE(waitUntil([&] { return !c._loading; }));
    c._companyCtrl.setText(QStringLiteral("Refus SRL"));
    c._emails = {PartyContactEntry::make(QStringLiteral("ok@test.be"), true, true),
                 PartyContactEntry::make(QStringLiteral("pas-un-mail"), false, true)};
    c.touch();
    EXPECT_FALSE(runTask(c.save()));
    EXPECT_FALSE(c._saving);
    const QMap<int, QString> errors = contactRowErrors(c._fieldErrors, QStringLiteral("contacts_email"));
    EXPECT_EQ(errors, (QMap<int, QString>{{1, QStringLiteral("L'adresse e-mail n'est pas valide.")}}));
    pv::test::processEvents();
    QStringList shown;
    for (PvTextField *field : page.findChildren<PvTextField *>())
        if (field->isVisible() && (field->text() == QStringLiteral("pas-un-mail") || field->text() == QStringLiteral("ok@test.be")))
            shown << field->text() + QLatin1Char('=') + field->messageText();
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("ok@test.be="), QStringLiteral("pas-un-mail=L'adresse e-mail n'est pas valide.")}));
    EXPECT_TRUE(went.isEmpty());
}

TEST_F(CustomerSave, ServerRefusalsBecomeTheRightMessage)
{
    struct Row
    {
        const char *name;
        int status;
        Json body;
        const char *toast;
    };
    const Row rows[] = {
        {"first message of the first list", 422,
         Json{{"message", "Données invalides."}, {"errors", Json{{"company", "pas une liste"}, {"city", Json::array({"Ville inconnue.", "x"})}}}},
         "Ville inconnue."},
        {"server message", 409, Json{{"message", "Conflit."}}, "Conflit."},
        // The client words an empty refusal itself.
        {"status when no message", 500, Json::object(), "Erreur serveur (500)"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CustomerFormController &c = company();
        server.clearFaults();
        server.addFault("POST", QStringLiteral("/customers/full"), StandinFault::answer(row.status, row.body));
        toasts.clear();
        EXPECT_FALSE(runTask(c.save()));
        ASSERT_FALSE(toasts.isEmpty());
        EXPECT_EQ(toasts.back().message, QString::fromUtf8(row.toast));
        EXPECT_EQ(toasts.back().type, PvToastType::error);
        EXPECT_FALSE(c._saving);
    }
}

TEST_F(CustomerSave, TwoQuickPressesWriteOnce)
{
    CustomerFormController &c = company();
    auto first = c.save();
    auto second = c.save();
    EXPECT_FALSE(runTask(std::move(second)));
    EXPECT_TRUE(runTask(std::move(first)));
    EXPECT_EQ(server.journalFor("POST", QStringLiteral("/customers/full")).size(), 1u);
    EXPECT_EQ(went.size(), 1);
}

TEST_F(CustomerSave, PhotoPickedWhileCreatingIsUploadedAfterTheSave)
{
    CustomerFormController &c = company();
    server.clearJournal();
    runTask(c.onPhoto(PvPickedImage{QByteArray("\x89PNG fake picture", 17), QStringLiteral("logo.png")}));
    EXPECT_EQ(server.journal().size(), 0u) << "nothing is sent while creating";
    EXPECT_TRUE(c._photoBytes);
    const std::optional<qint64> id = runTask(c.save());
    ASSERT_TRUE(id);
    const QString avatar = QStringLiteral("/customers/%1/avatar").arg(*id);
    ASSERT_EQ(server.journalFor("POST", avatar).size(), 1u);
    EXPECT_GT(indexOf("POST", avatar), indexOf("POST", QStringLiteral("/customers/full")));
    const auto uploads = server.journalFor("POST", avatar);
    const auto &parts = uploads.front().parts;
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts.front().name, QStringLiteral("profile_image"));
    EXPECT_EQ(parts.front().fileName, QStringLiteral("logo.png"));
    EXPECT_EQ(parts.front().body, QByteArray("\x89PNG fake picture", 17));
    ASSERT_FALSE(toasts.isEmpty());
    EXPECT_EQ(toasts.back().message, QStringLiteral("Client créé avec succès."));
}

TEST_F(CustomerSave, ChecksBeforeSendingRefuseWithTheirMessage)
{
    struct Row
    {
        const char *name;
        std::function<void(CustomerFormController &)> set;
        const char *toast;
    };
    const std::vector<Row> rows = {
        {"company without any name", [](CustomerFormController &c) { c._companyCtrl.setText(QString()); },
         "Indiquez le nom de la société ou du contact."},
        {"individual without name",
         [](CustomerFormController &c) {
             c.setIndividual(true);
             c._companyCtrl.setText(QString());
         },
         "Indiquez le prénom ou le nom du client."},
        {"blocked regime with reverse charge",
         [](CustomerFormController &c) {
             c._vatRegime = QStringLiteral("franchise");
             c._vatReasonId = 2;
         },
         "Client franchisé (petite entreprise) : l'autoliquidation et l'intracommunautaire ne sont pas applicables. "
         "Choisissez « TVA applicable »."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CustomerFormController &c = company();
        // No shared e-mail: each row's customer must not look like the previous one.
        c._emails = {PartyContactEntry::make(QString(), true, true)};
        row.set(c);
        server.clearJournal();
        toasts.clear();
        EXPECT_FALSE(runTask(c.save()));
        ASSERT_EQ(toasts.size(), 1);
        EXPECT_EQ(toasts.front().message, QString::fromUtf8(row.toast));
        EXPECT_EQ(server.journalFor("POST", QStringLiteral("/customers/full")).size(), 0u);
        // The refusal does not hold the next save back.
        c._companyCtrl.setText(QString::fromUtf8(row.name) + QStringLiteral(" SRL"));
        c._firstNameCtrl.setText(QStringLiteral("Anne"));
        c._vatRegime = QStringLiteral("normal");
        EXPECT_TRUE(runTask(c.save()));
    }
}

TEST_F(CustomerSave, CompanyWithOnlyAContactNameSaves)
{
    CustomerFormController &c = company(QString());
    c._firstNameCtrl.setText(QStringLiteral("Luc"));
    EXPECT_TRUE(runTask(c.save()));
}

TEST_F(CustomerSave, EditingUpdatesThroughTheFullRecordAndKeepsContacts)
{
    const Json stored = server.collection(QStringLiteral("customers"))
                            .create(Json{{"company", "Ancienne SRL"}, {"company_identification", "BE0433333345"},
                                         {"email", "old@test.be"}, {"phone", "+32 2 511 22 33"}, {"payment_due_days", 45}});
    const qint64 id = stored["id"].get<qint64>();
    CustomerFormController &c = open(id);
    EXPECT_EQ(c._companyCtrl.text(), QStringLiteral("Ancienne SRL"));
    EXPECT_EQ(c._paymentDueDaysCtrl.text(), QStringLiteral("45"));
    ASSERT_EQ(c._emails.size(), 1);
    EXPECT_EQ(c._emails.first().text, QStringLiteral("old@test.be"));
    EXPECT_EQ(c._phones.first().country, QStringLiteral("be"));
    c._companyCtrl.setText(QStringLiteral("Nouvelle SRL"));
    EXPECT_EQ(runTask(c.save()), id);
    const Json body = lastBody("PUT", QStringLiteral("/customers/%1/full").arg(id));
    EXPECT_EQ(body.value("company", std::string()), "Nouvelle SRL");
    EXPECT_EQ(body["phones"].front().value("phone", std::string()), "+3225112233");
    EXPECT_EQ(went, QStringList{QStringLiteral("/customers/%1").arg(id)});
    ASSERT_FALSE(toasts.isEmpty());
    EXPECT_EQ(toasts.back().message, QStringLiteral("Client mis à jour."));
}

TEST_F(CustomerSave, AvatarModeRemovesAnUploadedPhotoFirst)
{
    const Json stored = server.collection(QStringLiteral("customers")).create(Json{{"company", "Photo SRL"}});
    const qint64 id = stored["id"].get<qint64>();
    CustomerFormController &c = open(id);
    runTask(c.onPhoto(PvPickedImage{QByteArray("img"), QStringLiteral("a.webp")}));
    ASSERT_TRUE(c._avatarUrl);
    runTask(c.setAvatarMode(PartyAvatarMode::initials));
    EXPECT_EQ(server.journalFor("DELETE", QStringLiteral("/customers/%1/avatar").arg(id)).size(), 1u);
    EXPECT_FALSE(c._avatarUrl);
    EXPECT_EQ(c._avatarMode, PartyAvatarMode::initials);
    EXPECT_FALSE(c._photoBusy);
}

TEST_F(CustomerSave, PortalPasswordAsksFirstAndReportsTheAnswer)
{
    struct Row
    {
        const char *email;
        bool confirm;
        size_t requests;
        const char *toast; // none: no toast
        PvToastType type;
    };
    const Row rows[] = {
        {"portal@test.be", false, 0, nullptr, PvToastType::info},
        {"portal@test.be", true, 1, "Mot de passe envoyé.", PvToastType::success},
        {"", true, 1, "Aucun e-mail par défaut.", PvToastType::error},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.email) + (row.confirm ? " yes" : " no"));
        const Json stored = server.collection(QStringLiteral("customers")).create(Json{{"company", "Portail SRL"}, {"email", row.email}});
        const qint64 id = stored["id"].get<qint64>();
        CustomerFormController &c = open(id);
        toasts.clear();
        const bool answer = row.confirm;
        runTask(c.generatePassword([answer]() -> QCoro::Task<bool> { co_return answer; }));
        EXPECT_EQ(server.journalFor("POST", QStringLiteral("/customers/%1/generate-password").arg(id)).size(), row.requests);
        if (row.toast) {
            ASSERT_EQ(toasts.size(), 1);
            EXPECT_EQ(toasts.front().message, QString::fromUtf8(row.toast));
            EXPECT_EQ(toasts.front().type, row.type);
        } else {
            EXPECT_TRUE(toasts.isEmpty());
        }
        EXPECT_FALSE(c._passwordBusy);
    }
}

} // namespace customer_save_test
