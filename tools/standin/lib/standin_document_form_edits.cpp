// Edit data of the seeded documents: an invoice with and without its
// delivery block, locked documents and a purchase credit note.
#include "standin_document_form_routes.h"

namespace pv {

namespace {

Json productLine(qint64 id, const char *name, double quantity, double price, double rate, Json extra = Json::object())
{
    Json line{{"id", id},          {"type", "product"},  {"product_name", name}, {"quantity", quantity},
              {"unit_price", price}, {"tax_rate", rate}, {"discount", 0}};
    for (auto &[key, value] : extra.items())
        line[key] = value;
    return line;
}

Json editAnswer(Json document, Json lines, Json extra = Json::object())
{
    Json dataBlock{{"document", std::move(document)}, {"lines", std::move(lines)}};
    for (auto &[key, value] : extra.items())
        dataBlock[key] = value;
    return Json{{"success", true}, {"data", std::move(dataBlock)}};
}

Json deliveryBlock()
{
    return Json{{"languages", Json::array({Json{{"id", 2}, {"code", "fr"}, {"name", "Français"}, {"is_default", true}},
                                          Json{{"id", 4}, {"code", "nl"}, {"name", "Nederlands"}}})},
                {"bank_accounts", Json::array({Json{{"id", 5}, {"bank_name", "Belfius"}, {"is_default", true}},
                                               Json{{"id", 7}, {"bank_name", "ING"}}})},
                {"emails", Json::array({Json{{"email", "factures@lambiek.be"}, {"is_billing", true}}})}};
}

} // namespace

void seedDocumentFormEdits(StandinDocumentForm &s)
{
    // An open invoice whose sending options are kept with it.
    s.editAnswers[501] = editAnswer(
        Json{{"id", 501}, {"document_type_id", 2}, {"customer_id", 11}, {"document_number", "F-2025-0042"},
             {"date", "2026-01-05"}, {"due_date", "2026-02-04"}, {"status_id", 1}, {"object", "Fûts de mars"},
             {"notes", "Merci pour votre confiance."}, {"internal_note", ""}, {"conditions", "<p>Paiement à 30 jours.</p>"},
             {"language_id", 4}, {"bank_account_id", 7}, {"vat_reason_id", 1}, {"document_template_id", 4},
             {"customer_order_reference", "PO-7788"}, {"invoice_period_start", "2026-01-01"},
             {"invoice_period_end", "2026-01-31"}, {"invoice_period_code", "M"}},
        Json::array({productLine(7001, "Fût de 20 l", 3, 89.5, 21, Json{{"accounting_code", "700000"}}),
                     Json{{"id", 7002}, {"type", "text"}, {"text", "<p><strong>Livraison</strong></p>"}},
                     productLine(7003, "Transport", 1, 25, 21)}),
        Json{{"delivery_options", deliveryBlock()}, {"language_id", 4}, {"bank_account_id", 7},
             {"recipient_email", "factures@lambiek.be"}, {"recipient_email_source", "customer"},
             {"additional_recipients", Json::array({"compta@lambiek.be"})}});
    // The same invoice from a server that keeps no sending options.
    s.editAnswers[502] = editAnswer(
        Json{{"id", 502}, {"document_type_id", 2}, {"customer_id", 12}, {"document_number", "F-2025-0043"},
             {"date", "2026-01-06"}, {"due_date", "2026-01-06"}, {"status_id", 1}, {"object", ""}},
        Json::array({productLine(7101, "Conseil", 2, 75, 21)}));
    // Locked documents: paid, and sent through Peppol.
    s.editAnswers[503] = editAnswer(
        Json{{"id", 503}, {"document_type_id", 2}, {"customer_id", 11}, {"document_number", "F-2025-0030"},
             {"date", "2025-12-01"}, {"status_id", 3}},
        Json::array({productLine(7201, "Fût de 20 l", 1, 89.5, 21)}));
    s.editAnswers[504] = editAnswer(
        Json{{"id", 504}, {"document_type_id", 2}, {"customer_id", 11}, {"document_number", "F-2025-0031"},
             {"date", "2025-12-02"}, {"status_id", 1}, {"peppol_invoice_id", "pp-77"}},
        Json::array({productLine(7301, "Fût de 20 l", 1, 89.5, 21)}));
    // A purchase credit note: stored with negative prices.
    s.editAnswers[505] = editAnswer(
        Json{{"id", 505}, {"document_type_id", 7}, {"supplier_id", 21}, {"document_number", "A-2026-0003"},
             {"date", "2026-01-10"}, {"due_date", "2026-01-10"}, {"status_id", 1}, {"amount_ttc", -50.0},
             {"original_currency", "EUR"}, {"communication", "+++123/4567/89002+++"}, {"purchase_category_id", 60}},
        Json::array({productLine(7401, "Retour pneus", 1, -12.5, 21), productLine(7402, "Remise", 2, -14.45, 21)}));
    s.fxRates[505] = 1.0;
    // An invoice to a small business under the franchise regime that still
    // carries the intra-community reason: the form must refuse to save it.
    s.editAnswers[506] = editAnswer(
        Json{{"id", 506}, {"document_type_id", 2}, {"customer_id", 12}, {"document_number", "F-2025-0050"},
             {"date", "2026-01-12"}, {"status_id", 1}, {"vat_reason_id", 3}},
        Json::array({productLine(7501, "Conseil", 1, 100, 0)}));

    // An imported purchase in dollars waiting for review: no supplier chosen
    // yet, accounting suggestions per line and the currency found in it.
    s.editAnswers[507] = editAnswer(
        Json{{"id", 507}, {"document_type_id", 7}, {"supplier_id", nullptr}, {"document_number", "INV-2026-118"},
             {"date", "2026-01-08"}, {"status_id", 1}, {"original_currency", "USD"}, {"exchange_rate", 1.0825},
             {"object", "Hébergement janvier"}},
        Json::array({productLine(7601, "Cloud hosting", 1, 120, 21),
                     productLine(7602, "Support plan", 1, 30, 21, Json{{"accounting_code", "613000"}}),
                     productLine(7603, "Backup storage", 2, 5, 21)}));
    s.reviewAnswers[507] = Json{
        {"success", true},
        {"suggestions", Json{{"matches", Json::array({Json{{"id", 22}, {"company", "US Cloud Inc."}, {"score", 92.5},
                                                          {"city", "Seattle"}, {"why", "IBAN"}},
                                                     Json{{"id", 23}, {"company", "Cloud Europe BV"}, {"score", 41}}})}}},
        {"lines", Json::array({Json{{"id", 7601}, {"description", "Cloud hosting"},
                                    {"accounting_code", Json{{"id", 3}, {"code", "613000"}, {"libelle", "Honoraires"}}}},
                               Json{{"id", 9999}, {"description", "Support plan"},
                                    {"accounting_suggestion", Json{{"id", 1}, {"code", "604000"}}}},
                               Json{{"id", 7603}, {"description", "Backup storage"}, {"accounting_code", "61"}}})},
        {"supplier_default_code", Json{{"id", 4}, {"code", "615000"}, {"libelle", "Frais de véhicules"}}},
        {"fx", Json{{"currency", "usd"}, {"rate", 1.0825}, {"rate_date", "2026-01-08"},
                    {"currencies", Json{{"EUR", "€"}, {"USD", "$"}, {"GBP", "£"}}},
                    {"detected", Json{{"code", "gbp"}, {"hits", 3}}}, {"original_total", 1234.5}}}};
    s.fxDayRates = {{"USD", 1.0825}, {"GBP", 0.8312}};
}

} // namespace pv
