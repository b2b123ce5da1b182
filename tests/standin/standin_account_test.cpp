#include "standin_client.h"
#include "standin_demo_seed.h"

#include <QRegularExpression>

namespace pv::test {
namespace {

class StandinAccountTest : public StandinFixture
{
};

TEST_F(StandinAccountTest, LoginGivesATokenThatOpensMeAndLogoutRevokesIt)
{
    const HttpResult login = sendJson("POST", "/login", Json{{"email", "ANN@example.be "}, {"password", "secret-pw"}});
    ASSERT_EQ(login.status, 200) << login.body.constData();
    const Json answer = login.json();
    ASSERT_TRUE(answer["token"].is_string());
    EXPECT_EQ(answer["user"]["email"], "ann@example.be");
    const QString fresh = QString::fromStdString(answer["token"].get<std::string>());

    const HttpResult me = sendJson("GET", "/me", nullptr, fresh);
    ASSERT_EQ(me.status, 200);
    EXPECT_EQ(me.json()["user"]["first_name"], "Ann");

    EXPECT_EQ(sendJson("POST", "/logout", nullptr, fresh).status, 200);
    const HttpResult after = sendJson("GET", "/me", nullptr, fresh);
    EXPECT_EQ(after.status, 401);
    EXPECT_EQ(after.json(), (Json{{"message", "Unauthenticated."}}));
    // Other sessions of the same user stay open.
    EXPECT_EQ(sendJson("GET", "/me", nullptr, token).status, 200);
}

TEST_F(StandinAccountTest, RefusedCredentialsAndMissingTokens)
{
    struct Case
    {
        const char *name;
        Json body;
    };
    const Case refused[] = {
        {"wrong password", Json{{"email", "ann@example.be"}, {"password", "nope"}}},
        {"unknown e-mail", Json{{"email", "bob@example.be"}, {"password", "secret-pw"}}},
        {"missing password", Json{{"email", "ann@example.be"}}},
        {"password not a text", Json{{"email", "ann@example.be"}, {"password", 1234}}},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.name);
        const HttpResult result = sendJson("POST", "/login", c.body);
        EXPECT_EQ(result.status, 422);
        EXPECT_EQ(result.json()["message"], "Identifiants invalides.");
        EXPECT_FALSE(result.json().contains("token"));
    }

    EXPECT_EQ(sendJson("GET", "/me").status, 401);
    EXPECT_EQ(sendJson("GET", "/me", nullptr, QStringLiteral("1|not-a-token")).status, 401);
    EXPECT_EQ(send("GET", "/me", {}, {{"Authorization", "Basic " + token.toUtf8()}}).status, 401);
    // The public service check needs no token.
    const HttpResult status = sendJson("GET", "/app-status");
    EXPECT_EQ(status.status, 200);
    EXPECT_EQ(status.json()["status"], "ok");
}

// Belgian enterprise numbers: the last two digits are 97 minus the first
// eight modulo 97.
bool validBelgianVat(const QString &vat)
{
    static const QRegularExpression shape(QStringLiteral("^BE0\\d{3}\\.\\d{3}\\.\\d{3}$"));
    if (!shape.match(vat).hasMatch())
        return false;
    const QString digits = QString(vat).remove(u'.').mid(2);
    return 97 - digits.left(8).toLongLong() % 97 == digits.right(2).toLongLong();
}

// IBAN check: the country and check digits moved to the end, letters as
// numbers, modulo 97 gives 1.
bool validIban(const QString &iban)
{
    const QString moved = iban.mid(4) + iban.left(4);
    int remainder = 0;
    for (const QChar c : moved) {
        const QString part = c.isLetter() ? QString::number(c.toUpper().unicode() - 'A' + 10) : QString(c);
        for (const QChar d : part)
            remainder = (remainder * 10 + d.digitValue()) % 97;
    }
    return remainder == 1;
}

TEST_F(StandinAccountTest, DemoSeedSignsInAndServesABelgianCompany)
{
    standinSeedDemo(server);
    const HttpResult login = sendJson("POST", "/login",
                                      Json{{"email", StandinDemo::email().toStdString()},
                                           {"password", StandinDemo::defaultPassword().toStdString()}});
    ASSERT_EQ(login.status, 200);
    const QString demoToken = QString::fromStdString(login.json()["token"].get<std::string>());

    const Json user = sendJson("GET", "/me", nullptr, demoToken).json()["user"];
    ASSERT_TRUE(user["shops"].is_array());
    ASSERT_FALSE(user["shops"].empty());
    const Json &shop = user["shops"][0];
    EXPECT_EQ(user["default_shop_id"], shop["id"]);
    EXPECT_TRUE(validBelgianVat(QString::fromStdString(shop["company_identification"].get<std::string>())));
    EXPECT_TRUE(validIban(QString::fromStdString(shop["bank_iban"].get<std::string>())));

    const Json customers = sendJson("GET", "/customers?per_page=50", nullptr, demoToken).json();
    EXPECT_GE(customers["data"].size(), 10u);
    for (const Json &customer : customers["data"]) {
        if (!customer["company_identification"].is_string())
            continue;
        const QString vat = QString::fromStdString(customer["company_identification"].get<std::string>());
        // Belgian numbers pass the check digits; the intra-community customer's
        // number starts with its own country's code.
        const std::string country = customer.value("country", Json::object()).value("iso_code", std::string("BE"));
        if (country == "BE") {
            EXPECT_TRUE(validBelgianVat(vat)) << customer["company_identification"];
        } else {
            EXPECT_TRUE(vat.startsWith(QString::fromStdString(country))) << customer["company_identification"];
        }
    }

    const Json invoices = sendJson("GET", "/documents?document_type_id=2&per_page=50", nullptr, demoToken).json();
    ASSERT_GE(invoices["data"].size(), 10u);
    for (const Json &invoice : invoices["data"]) {
        // Totals add up, and what remains is the total less what was paid.
        EXPECT_NEAR(invoice["total"].get<double>(),
                    invoice["total_ht"].get<double>() + invoice["total_tax"].get<double>(), 0.005);
        EXPECT_NEAR(invoice["remaining"].get<double>(),
                    invoice["total"].get<double>() - invoice["total_paid"].get<double>(), 0.005);
        EXPECT_EQ(invoice["type_slug"], "invoices");
    }
    EXPECT_EQ(sendJson("GET", "/products", nullptr, demoToken).json()["meta"]["total"], 10);

    // The password is the one given to the seed, not a fixed one.
    StandinServer other;
    standinSeedDemo(other, QStringLiteral("another-one"));
    EXPECT_EQ(other.checkCredentials(StandinDemo::email(), StandinDemo::defaultPassword()), 0);
    EXPECT_NE(other.checkCredentials(StandinDemo::email(), QStringLiteral("another-one")), 0);
}

} // namespace
} // namespace pv::test
