#include "standin_client.h"

namespace pv::test {
namespace {

class StandinPartyRoutesTest : public StandinFixture
{
};

// Creates and updates answer an acknowledgement carrying the record's id;
// a party without a name is refused with a message; VAT reasons are served.
TEST_F(StandinPartyRoutesTest, PartyWritesAnswerAnAckWithTheId)
{
    const struct
    {
        const char *method;
        const char *path;
        Json body;
        int status;
        const char *message;
    } rows[] = {
        {"POST", "/customers", Json{{"company", "Atelier Renard"}}, 201, "Client créé."},
        {"POST", "/customers", Json{{"first_name", "Anne"}}, 201, "Client créé."},
        {"POST", "/customers", Json{{"email", "x@y.be"}}, 422, "Le nom ou l'entreprise du client est obligatoire."},
        {"POST", "/suppliers", Json{{"company", "Bois Dupont"}}, 201, "Fournisseur créé."},
        {"POST", "/suppliers", Json{{"contact_personne", "Luc"}}, 422, "Le nom de l'entreprise est obligatoire."},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.method) + " " + row.path + " " + row.body.dump());
        const HttpResult result = sendJson(row.method, row.path, row.body, token);
        EXPECT_EQ(result.status, row.status);
        const Json answer = result.json();
        EXPECT_EQ(answer.value("message", std::string()), row.message);
        if (row.status == 201) {
            EXPECT_EQ(answer.value("success", false), true);
            const qint64 id = answer.value("id", qint64(0));
            EXPECT_GT(id, 0);
            EXPECT_EQ(answer["data"].value("id", qint64(0)), id);
        }
    }

    const qint64 id = server.collection(QStringLiteral("customers")).records().front().value("id", qint64(0));
    const HttpResult updated = sendJson("PUT", QStringLiteral("/customers/") + QString::number(id), Json{{"city", "Namur"}}, token);
    EXPECT_EQ(updated.status, 200);
    EXPECT_EQ(updated.json().value("id", qint64(0)), id);
    EXPECT_EQ(server.collection(QStringLiteral("customers")).find(id)->value("city", std::string()), "Namur");
    EXPECT_EQ(sendJson("PUT", "/suppliers/999", Json{{"city", "Namur"}}, token).status, 404);

    const Json reasons = sendJson("GET", "/vat-reasons", nullptr, token).json();
    ASSERT_TRUE(reasons["data"].is_array());
    EXPECT_EQ(reasons["data"].size(), 4u);
    EXPECT_EQ(reasons["data"][0].value("code", std::string()), "vat_applicable");
}

// A fault scripted for one body value touches only the requests that carry it.
TEST_F(StandinPartyRoutesTest, BodyMatchedFaultsHitOnlyTheirRow)
{
    server.addFault("POST", QStringLiteral("/customers"),
                    StandinFault::answer(200, Json{{"success", false}, {"message", "Quota atteint"}}).whenBody("company", "Échoue"));
    server.addFault("POST", QStringLiteral("/customers"),
                    StandinFault::answer(422, Json{{"message", "TVA invalide"}}).whenBody("company", "Refusée"));
    const struct
    {
        const char *company;
        int status;
        bool success;
        const char *message;
    } rows[] = {
        {"Échoue", 200, false, "Quota atteint"},
        {"Refusée", 422, false, "TVA invalide"},
        {"Acceptée", 201, true, "Client créé."},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.company);
        const HttpResult result = sendJson("POST", "/customers", Json{{"company", row.company}}, token);
        EXPECT_EQ(result.status, row.status);
        EXPECT_EQ(result.json().value("success", false), row.success);
        EXPECT_EQ(result.json().value("message", std::string()), row.message);
    }
    EXPECT_EQ(server.collection(QStringLiteral("customers")).size(), 1);
}

} // namespace
} // namespace pv::test
