#include "standin_commercial_seed.h"

#include "standin_commercial_routes.h"
#include "standin_document_action_routes.h"
#include "standin_payment_routes.h"
#include "standin_server.h"

namespace pv {
namespace {

void fill(StandinServer &server, const char *name, const std::vector<Json> &records)
{
    StandinCollection &items = server.collection(QString::fromLatin1(name));
    items.clear();
    for (const Json &record : records)
        items.insert(record);
}

} // namespace

void standinSeedCommercialDemo(StandinServer &server)
{
    fill(server, "suppliers",
         {Json{{"id", 1}, {"name", "Bois & Panneaux SA"}, {"company", "Bois & Panneaux SA"}, {"vat_number", "BE0401234567"},
               {"email", "commandes@bois-panneaux.be"}, {"city", "Liège"}, {"country_id", 21}, {"archived", 0},
               {"supplier_code", "F-001"}, {"phone", "+32 4 223 45 67"}, {"iban", "BE68539007547034"},
               {"bic", "GKCCBEBB"}, {"created_at", "2024-02-12T09:30:00Z"}, {"default_payment_type_id", 2},
               {"default_purchase_category_id", 999}},
          Json{{"id", 2}, {"name", "Quincaillerie Dubois"}, {"company", "Quincaillerie Dubois SRL"},
               {"vat_number", "BE0712345678"}, {"email", "info@dubois.be"}, {"city", "Namur"}, {"country_id", 21},
               {"archived", 0}, {"supplier_code", "F-002"}, {"phone", "+32 81 22 33 44"},
               {"iban", "BE71096123456769"}, {"created_at", "2024-06-03T14:00:00Z"}},
          Json{{"id", 3}, {"name", "Électricité Maes"}, {"company", "Électricité Maes BV"},
               {"vat_number", "BE0823456789"}, {"email", "verkoop@maes-elektro.be"}, {"city", "Gent"},
               {"country_id", 21}, {"archived", 0}, {"supplier_code", "F-003"}, {"phone", "+32 9 224 11 22"},
               {"contact_person", "Pieter Maes"}, {"iban", "BE62510007547061"}, {"created_at", "2025-01-20T08:00:00Z"}},
          Json{{"id", 4}, {"name", "Ancienne Scierie Lambert"}, {"company", "Scierie Lambert SRL"},
               {"vat_number", "BE0534567890"}, {"email", "contact@scierie-lambert.be"}, {"city", "Bastogne"},
               {"country_id", 21}, {"archived", 1}, {"is_archived", true}, {"supplier_code", "F-004"},
               {"iban", "BE43068999999501"}, {"created_at", "2022-09-15T10:00:00Z"}}});
    fill(server, "customer-groups",
         {Json{{"id", 1}, {"name", "Architectes"}, {"color", "#2563EB"}, {"token", "grp-architectes"},
               {"icon", "fa-solid fa-building-columns"}, {"description", "Bureaux d'architecture partenaires"},
               {"is_active", true}, {"member_ids", Json::array({1, 2})}},
          Json{{"id", 2}, {"name", "Particuliers"}, {"color", "#16A34A"}, {"token", "grp-particuliers"},
               {"icon", "fa-solid fa-house"}, {"is_active", true}, {"member_ids", Json::array({3})}},
          Json{{"id", 3}, {"name", "Revendeurs"}, {"color", "#f97316"}, {"token", "grp-revendeurs"},
               {"icon", "fa-solid fa-store"}, {"description", "Remise revendeur de 15 % sur le catalogue"},
               {"is_active", true}, {"member_ids", Json::array()}},
          Json{{"id", 4}, {"name", "Anciens grossistes"}, {"color", "#6b7280"}, {"token", "grp-grossistes"},
               {"icon", "fa-solid fa-warehouse"}, {"is_active", false}, {"member_ids", Json::array()}}});
    fill(server, "tags",
         {Json{{"id", 1}, {"name", "Urgent"}, {"color", "#DC2626"}, {"description", nullptr}, {"counts", Json::object()}},
          Json{{"id", 2}, {"name", "Chantier Namur"}, {"color", "#2563EB"}, {"description", "Rénovation 2025"},
               {"counts", Json::object()}}});
    fill(server, "product-categories",
         {Json{{"id", 1}, {"name", "Menuiserie intérieure"}, {"color", "#92400E"}},
          Json{{"id", 2}, {"name", "Quincaillerie"}, {"color", "#374151"}}});
    fill(server, "countries",
         {Json{{"id", 21}, {"name", "Belgique"}, {"code", "BE"}}, Json{{"id", 75}, {"name", "France"}, {"code", "FR"}},
          Json{{"id", 150}, {"name", "Pays-Bas"}, {"code", "NL"}}});
    fill(server, "languages", {Json{{"id", 1}, {"name", "Français"}, {"code", "fr"}},
                               Json{{"id", 2}, {"name", "Nederlands"}, {"code", "nl"}}});
    fill(server, "payment-types", {Json{{"id", 1}, {"name", "Virement"}, {"slug", "transfer"}},
                                   Json{{"id", 2}, {"name", "Espèces"}, {"slug", "cash"}},
                                   Json{{"id", 3}, {"name", "Carte"}, {"slug", "card"}}});
    fill(server, "shop/bank-accounts",
         {Json{{"id", 1}, {"name", "Compte courant"}, {"iban", "BE21001234567803"}, {"bic", "GEBABEBB"},
               {"is_default", true}, {"is_active", true}}});
    fill(server, "shop/bank-cards", {Json{{"id", 1}, {"name", "Visa Business"}, {"last_four", "4242"},
                                          {"is_default", true}, {"is_active", true}}});
    fill(server, "vehicles", {Json{{"id", 1}, {"name", "Camionnette"}, {"plate", "1-ABC-123"}, {"is_default", true}}});
    fill(server, "todo-tasks", {Json{{"id", 1}, {"title", "Relancer le devis Martin"}, {"completed", false},
                                     {"due_date", "2026-01-20"}},
                                Json{{"id", 2}, {"title", "Commander des charnières"}, {"completed", true}}});
    fill(server, "store-locations", {Json{{"id", 1}, {"name", "Atelier de Namur"}, {"city", "Namur"}, {"is_active", true}}});
    fill(server, "warehouses", {Json{{"id", 1}, {"name", "Dépôt principal"}, {"code", "DEP"}, {"is_default", true}}});
    standinInstallCommercialRoutes(server);
    standinInstallDocumentActionRoutes(server);
    standinInstallPaymentRoutes(server);
}

} // namespace pv
