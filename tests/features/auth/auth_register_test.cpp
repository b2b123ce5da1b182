#include "features/auth/auth_fixture.h"
#include "features/auth/auth_register_controller.h"
#include "features/auth/phone_numbers.h"

#include <QTimeZone>

namespace pv::test {
namespace {

using auth::AuthRegisterController;
using AuthRegister = AuthFixture;

void fill(AuthRegisterController &controller, const QString &email)
{
    auth::RegisterForm &form = controller.form();
    form.firstName = QStringLiteral("Jean ");
    form.lastName = QStringLiteral(" Zuriru");
    form.phone = QStringLiteral("0470 12 34 56");
    form.email = email;
    form.password = QStringLiteral("seven7 ");
    form.password += QStringLiteral(" ");
    form.confirmation = form.password;
    controller.setAccepted(true);
}

// The server's form reader is order-sensitive: the body goes in this order
// with names sent twice, the e-mail trimmed and lower-cased, the phone in
// E.164 form and the password as typed.
TEST_F(AuthRegister, BodyKeepsItsKeyOrder)
{
    AuthRegisterController controller(deps());
    fill(controller, QStringLiteral("  Jean.Zuriru@Example.BE "));
    controller.setStartedAt(QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7, 120)));
    ASSERT_TRUE(controller.validate());
    EXPECT_EQ(controller.body().dump(),
              R"({"firstname":"Jean","lastname":"Zuriru","first_name":"Jean","last_name":"Zuriru","country_id":22,)"
              R"("phone":"+32470123456","email":"jean.zuriru@example.be","password":"seven7  ",)"
              R"("password_confirmation":"seven7  ","accept_cgv":1,"language_id":2,"timezone_id":319,)"
              R"("form_started_at":"2026-03-04T09:05:07.120","human_check":"pv"})");
}

// What each answer of "/register" leads to.
TEST_F(AuthRegister, AnswersOfTheServer)
{
    struct Row
    {
        const char *name;
        QString email;
        bool accepted;
        bool serverGivesToken;
        size_t registers;
        size_t extraLogins;
        bool signsIn;
        QString error;
    };
    const std::vector<Row> rows = {
        {"terms not ticked", QStringLiteral("new1@example.be"), false, true, 0, 0, false,
         QStringLiteral("Merci de vérifier les champs du formulaire.")},
        {"token in the answer", QStringLiteral("new2@example.be"), true, true, 1, 0, true, {}},
        {"success only: one sign-in more", QStringLiteral("New3@Example.be"), true, false, 1, 1, true, {}},
        {"address already used", QStringLiteral("an@example.be"), true, true, 1, 0, false,
         QStringLiteral("Cette adresse e-mail est déjà utilisée.")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (session->state() == SessionState::signedIn)
            signOut();
        server.accounts().registerGivesToken = row.serverGivesToken;
        AuthRegisterController controller(deps());
        fill(controller, row.email);
        controller.setAccepted(row.accepted);
        bool registered = false;
        QObject::connect(&controller, &AuthRegisterController::registered, [&] { registered = true; });
        const size_t registers = requests("POST", "/register");
        const size_t logins = requests("POST", "/login");
        runTask(controller.submit());
        EXPECT_EQ(requests("POST", "/register") - registers, row.registers);
        EXPECT_EQ(requests("POST", "/login") - logins, row.extraLogins);
        EXPECT_EQ(registered, row.signsIn);
        EXPECT_EQ(session->state() == SessionState::signedIn, row.signsIn);
        EXPECT_EQ(controller.error(), row.error);
        EXPECT_EQ(controller.termsError(), !row.accepted);
        EXPECT_FALSE(controller.busy());
        if (row.extraLogins) {
            const auto sent = Json::parse(server.journalFor("POST", "/login").back().body.toStdString());
            EXPECT_EQ(sent.value("email", ""), row.email.trimmed().toLower().toStdString());
        }
    }
}

// Local checks name the fields in error, and nothing is sent.
TEST_F(AuthRegister, LocalChecks)
{
    AuthRegisterController controller(deps());
    fill(controller, QStringLiteral(" no-at-sign "));
    controller.form().firstName = QStringLiteral("  ");
    controller.form().confirmation = QStringLiteral("other");
    runTask(controller.submit());
    EXPECT_EQ(requests("POST", "/register"), 0u);
    const QMap<QString, QString> expected = {{QStringLiteral("firstname"), QStringLiteral("Requis")},
                                             {QStringLiteral("email"), QStringLiteral("Email invalide")},
                                             {QStringLiteral("password_confirmation"),
                                              QStringLiteral("Les mots de passe ne correspondent pas")}};
    EXPECT_EQ(controller.fieldErrors(), expected);
}

// Countries come from the server with Belgium chosen; a list without it
// chooses its first country; a failure leaves Belgium alone.
TEST_F(AuthRegister, Countries)
{
    struct Row
    {
        const char *name;
        std::optional<Json> answer; // none: the request fails
        qint64 selected;
        int offered;
    };
    const std::vector<Row> rows = {
        {"served list", std::nullopt, 22, 4},
        {"no Belgium", Json{{"countries", Json::array({Json{{"id", 75}, {"name", "France"}, {"code", "FR"}}})}}, 75, 1},
        {"failure", Json(), 22, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.answer && row.answer->is_null())
            server.addFault("GET", QStringLiteral("/countries/app"), StandinFault{.status = 500});
        else if (row.answer)
            route("GET", QStringLiteral("/countries/app"), *row.answer);
        referenceRepo = std::make_unique<ReferenceRepository>(*client);
        AuthRegisterController controller(deps());
        runTask(controller.loadCountries());
        EXPECT_EQ(controller.selected().id, row.selected);
        EXPECT_EQ(controller.countries().size(), row.offered);
        server.clearFaults();
    }
}

TEST(AuthPhone, ToE164)
{
    struct Row
    {
        const char *country;
        const char *typed;
        const char *expected;
    };
    const Row rows[] = {
        {"BE", "0470 12 34 56", "+32470123456"}, {"BE", "+33 6 12 34 56 78", "+33612345678"},
        {"FR", "06 12 34 56 78", "+33612345678"}, {"LU", "0032 470 12 34 56", "+32470123456"},
        {"BE", " - ", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.typed);
        EXPECT_EQ(auth::toE164(QString::fromLatin1(row.country), QString::fromUtf8(row.typed)),
                  QString::fromLatin1(row.expected));
    }
}

} // namespace
} // namespace pv::test
