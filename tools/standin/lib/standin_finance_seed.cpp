#include "standin_finance_seed.h"

#include "standin_finance_routes.h"
#include "standin_server.h"

#include <cmath>

namespace pv {
namespace {

StandinCollection &fresh(StandinServer &server, const char *name)
{
    StandinCollection &items = server.collection(QString::fromLatin1(name));
    items.clear();
    return items;
}

void seedBank(StandinServer &server)
{
    StandinCollection &banks = fresh(server, "banks");
    banks.insert(Json{{"id", 1}, {"name", "BNP Paribas Fortis"}, {"bic", "GEBABEBB"}, {"bg_color", "#00965E"},
                      {"country", "BE"}, {"codes", Json::array({"001", "002", "210"})}});
    banks.insert(Json{{"id", 2}, {"name", "KBC"}, {"bic", "KREDBEBB"}, {"bg_color", "#00AEEF"},
                      {"country", "BE"}, {"codes", Json::array({"730", "731", "734"})}});
    banks.insert(Json{{"id", 3}, {"name", "Belfius"}, {"bic", "GKCCBEBB"}, {"bg_color", "#C30045"},
                      {"country", "BE"}, {"codes", Json::array({"063", "068"})}});
    banks.insert(Json{{"id", 4}, {"name", "ING Belgique"}, {"bic", "BBRUBEBB"}, {"bg_color", "#FF6200"},
                      {"country", "BE"}, {"codes", Json::array({"310", "363"})}});

    StandinCollection &accounts = fresh(server, "bank-accounts");
    accounts.insert(Json{{"id", 1}, {"token", "acc-bnp-1"}, {"name", "Compte courant"}, {"iban", "BE21001234567803"},
                         {"bic", "GEBABEBB"}, {"balance", 18432.57}, {"currency", "EUR"}, {"bank_name", "BNP Paribas Fortis"}});
    accounts.insert(Json{{"id", 2}, {"token", "acc-bel-2"}, {"name", "Compte épargne"}, {"iban", "BE14063123456783"},
                         {"bic", "GKCCBEBB"}, {"balance", 25000.0}, {"currency", "EUR"}, {"bank_name", "Belfius"}});

    struct Line
    {
        const char *date;
        double amount;
        const char *counterpart;
        const char *communication;
        const char *justification;
        bool read;
    };
    const Line lines[] = {
        {"2026-12-15", 1815.00, "Boulangerie Dubois SRL", "+++090/1234/56789+++", nullptr, false},
        {"2026-12-14", -64.35, "Proximus", "Facture 1234567", "Télécom", true},
        {"2026-12-12", -1250.00, "Lemaire Jean", "Compte courant décembre", "Compte courant gérant", true},
        {"2026-12-10", 968.00, "Garage Peeters BV", "F2026-0141", nullptr, false},
        {"2026-12-08", -412.80, "Brico Namur", "Ticket 8842", nullptr, true},
        {"2026-12-05", -2150.00, "SPF Finances", "TVA 3e trimestre", nullptr, true},
        {"2026-12-03", 2420.00, "Bureau d'architecture Jacobs", "F2026-0138", "Facture F2026-0138", true},
        {"2026-12-01", -950.00, "Immo Meuse", "Loyer atelier décembre", "Loyer", true},
        {"2026-11-28", -89.99, "Total Energies", "Carburant", nullptr, true},
        {"2026-11-25", 605.00, "Café Le Central SRL", "F2026-0135", nullptr, true},
    };
    StandinCollection &bankLines = fresh(server, "bank-transactions");
    qint64 id = 0;
    for (const Line &line : lines) {
        bankLines.insert(Json{{"id", ++id},
                              {"date", line.date},
                              {"amount", line.amount},
                              {"counterpart", line.counterpart},
                              {"communication", line.communication},
                              {"bank_name", "BNP Paribas Fortis"},
                              {"account_token", "acc-bnp-1"},
                              {"justification", line.justification ? Json(line.justification) : Json()},
                              {"remaining", line.justification ? 0.0 : std::abs(line.amount)},
                              {"is_read", line.read}});
    }

    StandinCollection &statements = fresh(server, "card-statements");
    statements.insert(Json{{"id", 1}, {"bank_card_id", 1}, {"file_name", "visa-novembre-2026.pdf"},
                           {"period", "2026-11"}, {"status", "parsed"}, {"lines_count", 6}, {"total", 734.12}});
}

void seedLedgerAndCommitments(StandinServer &server)
{
    StandinCollection &ledger = fresh(server, "transactions");
    ledger.insert(Json{{"id", 1}, {"date", "2026-12-15"}, {"amount_paid", 1815.0}, {"cash_direction", "in"},
                       {"payment_type_id", 2}, {"reason", "Facture F2026-0142"}, {"status", "reconciled"}});
    ledger.insert(Json{{"id", 2}, {"date", "2026-12-08"}, {"amount_paid", 412.8}, {"cash_direction", "out"},
                       {"payment_type_id", 1}, {"reason", "Brico Namur"}, {"status", "open"}});
    ledger.insert(Json{{"id", 3}, {"date", "2026-12-03"}, {"amount_paid", 2420.0}, {"cash_direction", "in"},
                       {"payment_type_id", 2}, {"reason", "Facture F2026-0138"}, {"status", "reconciled"}});

    StandinCollection &supporting = fresh(server, "supporting-documents");
    supporting.insert(Json{{"id", 1}, {"label", "Ticket carburant"}, {"category", "vehicle"}, {"amount", "89.99"},
                           {"doc_date", "2026-11-28"}, {"status", "linked"}, {"file_name", "ticket-total.jpg"}});
    supporting.insert(Json{{"id", 2}, {"label", "Loyer atelier décembre"}, {"category", "rent"}, {"amount", "950.00"},
                           {"doc_date", "2026-12-01"}, {"status", "pending"}, {"file_name", "loyer-12.pdf"}});

    StandinCollection &credits = fresh(server, "credits");
    credits.insert(Json{{"id", 1}, {"credit_type", "investment"}, {"lender_name", "BNP Paribas Fortis"},
                        {"borrowed_amount", 35000.0}, {"interest_rate", 3.2}, {"installments_count", 60},
                        {"frequency", "monthly"}, {"start_date", "2025-03-01"}, {"status", "active"},
                        {"direction", "borrowed"}, {"remaining_amount", 24310.5}});

    StandinCollection &plans = fresh(server, "payment-plans");
    plans.insert(Json{{"id", 1}, {"type", "customer"}, {"customer_id", 4}, {"customer", "Café Le Central SRL"},
                      {"total_amount", 2400.0}, {"installments_count", 4}, {"frequency", "monthly"},
                      {"start_date", "2026-10-01"}, {"status", "active"}});

    StandinCollection &charges = fresh(server, "fixed-charges");
    charges.insert(Json{{"id", 1}, {"name", "Loyer atelier"}, {"amount", 950.0}, {"frequency", "monthly"},
                        {"day_of_month", 1}, {"category", "rent"}, {"status", "active"}});
    charges.insert(Json{{"id", 2}, {"name", "Proximus"}, {"amount", 64.35}, {"frequency", "monthly"},
                        {"day_of_month", 14}, {"category", "telecom"}, {"status", "active"}});
    charges.insert(Json{{"id", 3}, {"name", "Assurance RC"}, {"amount", 780.0}, {"frequency", "yearly"},
                        {"day_of_month", 15}, {"category", "insurance"}, {"status", "active"}});

    StandinCollection &assets = fresh(server, "depreciations");
    assets.insert(Json{{"id", 1}, {"name", "Scie à format"}, {"category", "machinery"},
                       {"depreciation_method", "linear"}, {"acquisition_cost", 12400.0}, {"residual_value", 0.0},
                       {"acquisition_date", "2024-04-10"}, {"useful_life_years", 5}, {"status", "active"}});
    assets.insert(Json{{"id", 2}, {"name", "Camionnette"}, {"category", "vehicle"},
                       {"depreciation_method", "linear"}, {"acquisition_cost", 28900.0}, {"residual_value", 4000.0},
                       {"acquisition_date", "2025-01-15"}, {"useful_life_years", 5}, {"status", "active"}});

    StandinCollection &contributions = fresh(server, "social-contributions");
    contributions.insert(Json{{"id", 1}, {"reference", "CS-2026-Q4"}, {"year", 2026}, {"quarter", 4},
                              {"contribution_type", "provisional"}, {"status", "active"}, {"total_amount", 1236.48},
                              {"installments_count", 1},
                              {"installments", Json::array({Json{{"id", 11}, {"number", 1}, {"due_date", "2026-12-31"},
                                                                 {"amount", 1236.48}, {"status", "pending"}}})}});

    StandinCollection &estimations = fresh(server, "tax-estimations");
    estimations.insert(Json{{"id", 1}, {"year", 2026}, {"status", "active"}, {"total_taxable_income", 48200.0},
                            {"estimated_tax", 14120.0}, {"remaining_tax", 6120.0}});

    StandinCollection &vat = fresh(server, "vat-declarations");
    vat.insert(Json{{"id", 1}, {"token", "vd-2026-q3-7f3a"}, {"period", "2026-Q3"}, {"amount", 2150.0},
                    {"paid", true}, {"paid_at", "2026-12-05"}});
    vat.insert(Json{{"id", 2}, {"token", "vd-2026-q4-91bc"}, {"period", "2026-Q4"}, {"amount", 1874.4},
                    {"paid", false}, {"paid_at", nullptr}});
}

void seedHr(StandinServer &server)
{
    StandinCollection &staff = fresh(server, "hr/employees");
    staff.insert(Json{{"id", 1}, {"first_name", "Julien"}, {"last_name", "Marchal"}, {"job_title", "Menuisier"},
                      {"email", "julien.marchal@example.be"}, {"contract_type", "cdi"}, {"has_time_entries", true}});
    staff.insert(Json{{"id", 2}, {"first_name", "Nadia"}, {"last_name", "Benali"}, {"job_title", "Poseuse"},
                      {"email", "nadia.benali@example.be"}, {"contract_type", "cdi"}, {"has_time_entries", false}});
    staff.insert(Json{{"id", 3}, {"first_name", "Thomas"}, {"last_name", "Claes"}, {"job_title", "Apprenti"},
                      {"email", nullptr}, {"contract_type", "apprentice"}, {"has_time_entries", false}});

    StandinCollection &documents = fresh(server, "hr/documents");
    documents.insert(Json{{"id", 1}, {"employee_id", 1}, {"type", "contract"}, {"title", "Contrat de travail"},
                          {"file_name", "contrat-marchal.pdf"}, {"mime", "application/pdf"}});

    StandinCollection &leaves = fresh(server, "hr/leaves");
    leaves.insert(Json{{"id", 1}, {"employee_id", 2}, {"leave_type_id", 1}, {"start_date", "2026-12-24"},
                       {"end_date", "2026-12-31"}, {"days", 5}, {"status", "pending"}});
    leaves.insert(Json{{"id", 2}, {"employee_id", 1}, {"leave_type_id", 1}, {"start_date", "2026-08-03"},
                       {"end_date", "2026-08-14"}, {"days", 10}, {"status", "approved"}});
}

void seedCollaboration(StandinServer &server)
{
    StandinCollection &events = fresh(server, "agenda/events");
    events.insert(Json{{"id", 1}, {"title", "Métré cuisine Dubois"}, {"start_at", "2026-12-18T08:30:00Z"},
                       {"end_at", "2026-12-18T10:00:00Z"}, {"all_day", false}, {"location", "Rue Haute 45, Bruxelles"}});
    events.insert(Json{{"id", 2}, {"title", "Livraison châssis Peeters"}, {"start_at", "2026-12-21T13:00:00Z"},
                       {"end_at", "2026-12-21T15:00:00Z"}, {"all_day", false}});
    events.insert(Json{{"id", 3}, {"title", "Fermeture annuelle"}, {"start_date", "2026-12-24"},
                       {"end_date", "2026-12-31"}, {"all_day", true}});

    StandinCollection &conversations = fresh(server, "messenger/conversations");
    conversations.insert(Json{{"id", 1}, {"type", "fiduciary"}, {"name", "Fiduciaire Meuse"}, {"unread_count", 1},
                              {"last_message", "Pouvez-vous m'envoyer le relevé de novembre ?"}});
    conversations.insert(Json{{"id", 2}, {"type", "direct"}, {"name", "Nadia Benali"}, {"unread_count", 0},
                              {"last_message", "Je serai sur le chantier à 8 h."}});
    StandinCollection &messages = fresh(server, "messenger/messages");
    messages.insert(Json{{"id", 1}, {"conversation_id", 1}, {"message", "Pouvez-vous m'envoyer le relevé de novembre ?"},
                         {"is_mine", false}, {"created_at", "2026-12-16T09:12:00Z"}});
    messages.insert(Json{{"id", 2}, {"conversation_id", 2}, {"message", "Je serai sur le chantier à 8 h."},
                         {"is_mine", false}, {"created_at", "2026-12-16T17:40:00Z"}});

    StandinCollection &notifications = fresh(server, "notifications");
    notifications.insert(Json{{"id", 1}, {"type", "payment_received"}, {"title", "Paiement reçu"},
                              {"body", "Boulangerie Dubois a payé F2026-0142."}, {"read_at", nullptr}});
    notifications.insert(Json{{"id", 2}, {"type", "peppol_received"}, {"title", "Facture Peppol reçue"},
                              {"body", "Brico Namur vous a envoyé une facture."}, {"read_at", nullptr}});
    notifications.insert(Json{{"id", 3}, {"type", "leave_request"}, {"title", "Demande de congé"},
                              {"body", "Nadia Benali demande 5 jours."}, {"read_at", "2026-12-16T10:00:00Z"}});

    StandinCollection &alerts = fresh(server, "hero-alerts");
    alerts.insert(Json{{"id", 1}, {"key", "vat-q4-due"}, {"title", "Déclaration TVA du 4e trimestre"},
                       {"message", "À payer avant le 20 janvier."}, {"cta_label", "Voir"}, {"cta_route", "/vat"}});

    StandinCollection &logs = fresh(server, "activity-logs");
    const char *entries[][3] = {{"document", "Facture F2026-0142 créée", "2026-12-15T10:02:00Z"},
                                {"payment", "Paiement de 1 815,00 € enregistré", "2026-12-15T10:05:00Z"},
                                {"bank", "Synchronisation bancaire", "2026-12-16T06:00:00Z"},
                                {"hr", "Congé demandé par Nadia Benali", "2026-12-16T08:20:00Z"},
                                {"settings", "Logo modifié", "2026-12-16T11:45:00Z"}};
    for (const auto &entry : entries)
        logs.create(Json{{"type", entry[0]}, {"description", entry[1]}, {"created_at", entry[2]}, {"user", "Jean Lemaire"}});

    StandinCollection &connectors = fresh(server, "accounting-integrations");
    connectors.insert(Json{{"id", 1}, {"provider", "accounting-suite"}, {"name", "Logiciel comptable"},
                           {"status", "disconnected"}, {"is_default", true}});
    StandinCollection &integrations = fresh(server, "integrations");
    integrations.insert(Json{{"id", 1}, {"slug", "mollie"}, {"name", "Mollie"}, {"installed", true}, {"active", true}});
    integrations.insert(Json{{"id", 2}, {"slug", "woocommerce"}, {"name", "Boutique en ligne"}, {"installed", false},
                             {"active", false}});
    StandinCollection &keys = fresh(server, "api-keys");
    keys.insert(Json{{"id", 1}, {"name", "Site web"}, {"prefix", "pv_live_7777"}, {"is_active", true},
                     {"permissions", Json{{"customers", Json::array({"GET"})}, {"products", Json::array({"GET"})}}}});

    StandinCollection &peppol = fresh(server, "peppol-settings");
    peppol.insert(Json{{"id", 1}, {"registered", true}, {"identifier", "0208:0456789133"},
                       {"auto_import", Json{{"enabled", false}, {"notify_email", false}}}});
    StandinCollection &inbox = fresh(server, "peppol/inbox");
    inbox.insert(Json{{"id", 1}, {"number", "BN-2026-8842"}, {"sender", "Brico Namur"}, {"total", 412.8},
                      {"status", "received"}, {"received_at", "2026-12-09T07:30:00Z"}});
    inbox.insert(Json{{"id", 2}, {"number", "PX-1234567"}, {"sender", "Proximus"}, {"total", 64.35},
                      {"status", "imported"}, {"received_at", "2026-12-02T07:30:00Z"}});

    // The dashboard and the community read static answers.
    server.addRoute("GET", QStringLiteral("/dashboard"), [](const StandinRequest &) {
        return StandinResponse::json(200, Json{{"revenue", 14820.5}, {"expenses", 6230.2}, {"unpaid_total", 3140.0},
                                               {"unpaid_count", 3}, {"period", "month"}});
    });
    server.addRoute("GET", QStringLiteral("/community/status"), [](const StandinRequest &) {
        return StandinResponse::json(200, Json{{"community_enabled", true}, {"is_member", false}, {"member", nullptr}});
    });
    server.addRoute("GET", QStringLiteral("/community/feed"), [](const StandinRequest &) {
        return StandinResponse::json(
            200, Json{{"posts", Json::array({Json{{"id", 1}, {"body", "Bienvenue dans la communauté !"},
                                                  {"likes_count", 3}, {"comments_count", 1}}})},
                      {"current_page", 1},
                      {"last_page", 1}});
    });
}

} // namespace

void standinSeedFinance(StandinServer &server)
{
    seedBank(server);
    seedLedgerAndCommitments(server);
    seedHr(server);
    seedCollaboration(server);
    installFinanceRoutes(server);
    // The demonstration company has no account at the second payment provider.
    standinFinanceModuleMissing(server, QStringLiteral("/vudivu-rarudor"), 404);
}

} // namespace pv
