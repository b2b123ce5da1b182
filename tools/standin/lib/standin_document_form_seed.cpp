// The seeded reference data of the document editor.
#include "standin_document_form_routes.h"

namespace pv {

namespace {

Json seedCustomers()
{
    return Json::array({
        Json{{"id", 11}, {"display_name", "Brasserie Lambiek"}, {"company", "Brasserie Lambiek SRL"},
             {"default_email", "factures@lambiek.be"}, {"company_identification", "BE0123456749"},
             {"city", "Bruxelles"}, {"peppol_identifier", "0208:0123456749"}, {"vat_regime", "normal"}},
        Json{{"id", 12}, {"display_name", "Atelier Verhaegen"}, {"email", "info@verhaegen.be"},
             {"vat_number", "BE0987654312"}, {"city", "Gent"}, {"vat_regime", "franchise"},
             {"vat_reason_id", 3}},
        Json{{"id", 13}, {"display_name", ""}, {"first_name", "Marie"}, {"last_name", "Dubois"},
             {"city", "Namur"}, {"vat_regime", "unknown"}},
    });
}

Json seedSuppliers()
{
    return Json::array({
        Json{{"id", 21}, {"display_name", "Garage Peeters"}, {"company", "Garage Peeters BV"},
             {"email", "boekhouding@peeters.be"}, {"vat_number", "BE0456789123"},
             {"default_purchase_category_id", 51}},
        Json{{"id", 22}, {"company", "US Cloud Inc."}, {"email", "billing@uscloud.example"}},
    });
}

} // namespace

QString StandinDocumentForm::numberFor(qint64 typeId) const
{
    static const std::map<qint64, const char *> prefixes{{2, "F"}, {7, "A"}, {6, "D"}, {5, "NC"},
                                                         {1, "R"}, {4, "BC"}, {12, "BL"}};
    const auto prefix = prefixes.count(typeId) ? prefixes.at(typeId) : "DOC";
    const auto it = nextNumber.find(typeId);
    const qint64 sequence = it == nextNumber.end() ? 1 : it->second;
    return QStringLiteral("%1-2026-%2").arg(QString::fromLatin1(prefix)).arg(sequence, 4, 10, QLatin1Char('0'));
}

std::shared_ptr<StandinDocumentForm> makeDocumentFormSeed()
{
    auto s = std::make_shared<StandinDocumentForm>();
    s->taxes = Json::array({Json{{"id", 1}, {"name", "TVA 21 %"}, {"rate", 21}},
                            Json{{"id", 2}, {"name", "TVA 6 %"}, {"rate", 6}},
                            Json{{"id", 3}, {"name", "TVA 0 %"}, {"rate", 0}},
                            Json{{"id", 4}, {"name", "TVA 12 %"}, {"rate", 12}}});
    s->vatReasons = Json::array({
        Json{{"id", 1}, {"code", "vat_applicable"}, {"label", "TVA applicable"}, {"tax_included", true}},
        Json{{"id", 2}, {"code", "contracting_vat"}, {"label", "Autoliquidation"}, {"tax_included", false}},
        Json{{"id", 3}, {"code", "intra_community_vat"}, {"label", "Intracommunautaire"}, {"tax_included", false}},
        Json{{"id", 4}, {"code", "export"}, {"label", "Exportation"}, {"tax_included", false}},
    });
    s->exemptionArticles = Json::array({
        Json{{"id", 9}, {"code", "art39"}, {"article", "Art. 39"}, {"label", "Exportation"},
             {"mention", "Exemption de TVA, art. 39 du Code TVA"}, {"regime", "export"}},
        Json{{"id", 12}, {"code", "art21"}, {"article", "Art. 21"}, {"label", "Autoliquidation"},
             {"mention", "Autoliquidation, art. 51 du Code TVA"}, {"regime", "contracting_vat"}},
    });
    s->lineAttributes = Json::array({Json{{"id", 31}, {"name", "pièce"}}, Json{{"id", 32}, {"name", "heure"}}});
    s->templates = Json::array({Json{{"id", 3}, {"name", "Classique"}}, Json{{"id", 4}, {"name", "Moderne"}}});
    s->selectedTemplateId = 3;
    s->documentSettings = Json::array({
        Json{{"id", 1}, {"document_type_id", 2}, {"document_type_name", "Factures"},
             {"footer_content", "<ul><li>Paiement à 30 jours.</li></ul>"}},
        Json{{"id", 2}, {"document_type_id", 6}, {"document_type_name", "Devis"}, {"footer_content", "<p> </p>"}},
    });
    s->bankAccounts = Json::array({
        Json{{"id", 5}, {"bank_name", "Belfius"}, {"iban", "BE68539007547034"}, {"is_default", true}},
        Json{{"id", 6}, {"bank_name", "KBC"}, {"iban", "BE71096123456769"}, {"is_active", false}},
        Json{{"id", 7}, {"bank_name", "ING"}, {"iban", "BE43068999999501"}},
    });
    s->languages = Json::array({Json{{"id", 1}, {"name", "English"}, {"code", "en"}},
                                Json{{"id", 2}, {"name", "Français"}, {"code", "fr"}},
                                Json{{"id", 4}, {"name", "Nederlands"}, {"code", "nl"}}});
    s->countries = Json::array({Json{{"id", 21}, {"name", "Belgique"}, {"code", "BE"}}});
    s->paymentTypes = Json::array({Json{{"id", 1}, {"name", "Virement"}}, Json{{"id", 2}, {"name", "Carte"}}});
    s->purchaseCategories = Json::array({
        Json{{"id", 50}, {"code", "61"}, {"name", "Voitures et véhicules"}, {"parent_id", nullptr},
             {"children", Json::array({Json{{"id", 51}, {"name", "Carburant"}}})}},
        Json{{"id", 51}, {"name", "Carburant"}, {"parent_id", 50}},
        Json{{"id", 60}, {"code", "60"}, {"name", "Fournitures"}, {"parent_id", nullptr}},
    });
    s->products = Json::array();
    for (int i = 1; i <= 3; ++i)
        s->products.push_back(Json{{"id", 100 + i}, {"name", "Produit " + std::to_string(i)},
                                   {"sale_price", 10.0 * i}, {"tax_rate", 21}});
    s->customers = seedCustomers();
    s->suppliers = seedSuppliers();
    s->documentTypes = Json::array({Json{{"id", 2}, {"name", "Factures"}, {"slug", "invoices"}},
                                    Json{{"id", 7}, {"name", "Achats"}, {"slug", "purchases"}},
                                    Json{{"id", 5}, {"name", "Notes de crédit"}, {"slug", "credit-notes"}}});
    s->vehicles = Json::array({Json{{"id", 71}, {"name", "Camionnette"}, {"plate", "1-ABC-123"}}});
    s->invoices = Json::array({
        Json{{"id", 401}, {"document_type_id", 2}, {"document_number", "F-2025-0100"}, {"customer_id", 11},
             {"amount_ttc", 121.0}},
        Json{{"id", 402}, {"document_type_id", 2}, {"document_number", "F-2025-0101"}, {"customer_id", 12},
             {"amount_ttc", 60.5}},
        Json{{"id", 403}, {"document_type_id", 6}, {"document_number", "D-2025-0007"}, {"customer_id", 11}},
    });
    s->accountingCodes = Json::array({
        Json{{"id", 1}, {"code", "604000"}, {"libelle", "Achats de marchandises"}},
        Json{{"id", 2}, {"code", "612000"}, {"libelle", "Loyers et charges locatives"}},
        Json{{"id", 3}, {"code", "613000"}, {"libelle", "Honoraires"}},
        Json{{"id", 4}, {"code", "615000"}, {"libelle", "Frais de véhicules"}},
        Json{{"id", 5}, {"code", "700000"}, {"libelle", "Ventes de marchandises"}},
    });
    s->nextNumber = {{2, 1}, {7, 1}, {6, 1}, {5, 1}, {1, 1}, {4, 1}};
    const Json languagesBlock = Json::array({Json{{"id", 1}, {"code", "en"}, {"name", "English"}},
                                             Json{{"id", 2}, {"code", "fr"}, {"name", "Français"},
                                              {"is_default", true}},
                                             Json{{"id", 4}, {"code", "nl"}, {"name", "Nederlands"}}});
    const Json banksBlock = Json::array({Json{{"id", 5}, {"bank_name", "Belfius"}, {"iban_masked", "BE68 **** 7034"},
                                              {"is_default", true}},
                                         Json{{"id", 7}, {"bank_name", "ING"}, {"iban_masked", "BE43 **** 9501"}}});
    const auto options = [&](Json defaults, Json emails) {
        return Json{{"defaults", std::move(defaults)},
                    {"delivery_options",
                     Json{{"languages", languagesBlock}, {"bank_accounts", banksBlock}, {"emails", std::move(emails)}}}};
    };
    s->shopDelivery = options(Json{{"language_id", 2}, {"bank_account_id", 5}}, Json::array());
    s->deliveryByCustomer[11] =
        options(Json{{"language_id", 4}, {"bank_account_id", 7}, {"recipient_email", "factures@lambiek.be"},
                     {"recipient_email_source", "customer"}},
                Json::array({Json{{"email", "info@lambiek.be"}, {"is_default", true}},
                             Json{{"email", "factures@lambiek.be"}, {"is_billing", true}}}));
    s->deliveryByCustomer[12] =
        options(Json{{"recipient_email", "info@verhaegen.be"}},
                Json::array({Json{{"email", "info@verhaegen.be"}, {"is_default", true}}}));
    s->deliveryBySupplier[21] = options(Json{{"language_id", 4}}, Json::array());
    s->designOptions = Json{{"designs", Json::array({Json{{"id", 81}, {"name", "Maison"}, {"is_type_default", true}},
                                                     Json{{"id", 82}, {"name", "Sobre"}, {"kind", ""}}})},
                            {"default_design_id", 81}};
    s->defaultDueTerm = Json{{"days", 30}, {"eom", false}};
    s->dueTermByCustomer[11] = Json{{"days", 14}, {"eom", false}};
    s->dueTermByCustomer[12] = Json{{"days", 30}, {"eom", true}};
    return s;
}

} // namespace pv
