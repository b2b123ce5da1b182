#include "standin_editor_routes.h"
#include "standin_demo_seed.h"
#include "standin_docreview_routes.h"

#include "standin_catalog_routes.h"
#include "standin_doclist_routes.h"
#include "standin_docshow_routes.h"
#include "standin_customer_page_routes.h"
#include "standin_customer_form_routes.h"
#include "standin_notification_seed.h"

#include "standin_commercial_seed.h"
#include "standin_finance_seed.h"
#include "standin_server.h"

#include <QCryptographicHash>
#include <QDate>
#include <cmath>

namespace pv {
namespace {

constexpr int kBelgium = 21;
constexpr qint64 kShopId = 1;

double cents(double value)
{
    return std::round(value * 100.0) / 100.0;
}

std::string text(const QString &value)
{
    return value.toStdString();
}

std::string isoDate(const QDate &date)
{
    return text(date.toString(Qt::ISODate));
}

// Stable tokens, so that links into the demonstration data survive a restart.
std::string demoToken(const char *kind, qint64 id)
{
    const QByteArray seed = QByteArray("pelvaro-demo-") + kind + '-' + QByteArray::number(id);
    return QCryptographicHash::hash(seed, QCryptographicHash::Sha1).toHex().left(32).toStdString();
}

Json country()
{
    return Json{{"id", kBelgium}, {"name", "Belgique"}, {"code", "BE"}, {"iso_code", "BE"}};
}

Json shopJoinery()
{
    Json shop = Json::object();
    shop["id"] = kShopId;
    shop["name"] = "Menuiserie Lemaire";
    shop["token"] = demoToken("shop", 1);
    shop["enterprise_id"] = 1;
    shop["company"] = "Menuiserie Lemaire SRL";
    shop["company_identification"] = "BE0456.789.133";
    shop["email"] = "info@menuiserie-lemaire.be";
    shop["phone"] = "+32 81 22 33 44";
    shop["mobile"] = "+32 470 12 34 56";
    shop["address"] = "Rue de Fer 12";
    shop["city"] = "Namur";
    shop["postcode"] = "5000";
    shop["country_id"] = kBelgium;
    shop["legal_form_id"] = 3;
    shop["vat_regime_id"] = 1;
    shop["is_vat_exempt"] = false;
    shop["logo_url"] = nullptr;
    shop["slug"] = "menuiserie-lemaire";
    shop["website_enabled"] = false;
    shop["bank_name"] = "BNP Paribas Fortis";
    shop["bank_iban"] = "BE21001234567803";
    shop["bank_bic"] = "GEBABEBB";
    shop["peppol_scheme"] = "0208";
    shop["peppol_identifier"] = "0456789133";
    shop["auto_import_peppol"] = false;
    shop["peppol_pending_count"] = 0;
    return shop;
}

Json shopConsulting()
{
    Json shop = Json::object();
    shop["id"] = 2;
    shop["name"] = "Lemaire Conseil";
    shop["token"] = demoToken("shop", 2);
    shop["enterprise_id"] = 2;
    shop["company"] = "Lemaire Conseil SComm";
    shop["company_identification"] = "BE0567.812.363";
    shop["email"] = "contact@lemaire-conseil.be";
    shop["phone"] = "+32 81 55 66 77";
    shop["address"] = "Avenue Cardinal Mercier 5";
    shop["city"] = "Namur";
    shop["postcode"] = "5000";
    shop["country_id"] = kBelgium;
    shop["is_vat_exempt"] = false;
    shop["bank_name"] = "Belfius";
    shop["bank_iban"] = "BE14063123456783";
    shop["bank_bic"] = "GKCCBEBB";
    shop["peppol_scheme"] = "0208";
    shop["peppol_identifier"] = "0567812363";
    shop["auto_import_peppol"] = false;
    shop["peppol_pending_count"] = 0;
    return shop;
}

struct CustomerSeed
{
    const char *company;  // empty for a private person
    const char *firstName;
    const char *lastName;
    const char *vat;
    const char *email;
    const char *phone;
    const char *address;
    const char *postalCode;
    const char *city;
    bool peppol;
};

const CustomerSeed kCustomers[] = {
    {"Boulangerie Dubois SRL", "Julie", "Dubois", "BE0712.345.630", "info@boulangerie-dubois.be", "+32 2 511 22 33", "Rue Haute 45", "1000", "Bruxelles", true},
    {"Garage Peeters BV", "Tom", "Peeters", "BE0812.345.603", "tom@garagepeeters.be", "+32 3 225 44 10", "Kerkstraat 12", "2000", "Antwerpen", true},
    {"", "Sophie", "Lambert", "", "sophie.lambert@example.be", "+32 475 20 30 40", "Avenue Louise 210", "1050", "Ixelles", false},
    {"Café Le Central SRL", "Luc", "Fontaine", "BE0523.456.738", "central@cafelecentral.be", "+32 4 222 18 18", "Place du Marché 3", "4000", "Liège", false},
    {"Bureau d'architecture Jacobs SComm", "Anne", "Jacobs", "BE0634.567.862", "anne@jacobs-architecture.be", "+32 71 30 40 50", "Chaussée de Charleroi 88", "6000", "Charleroi", true},
    {"", "Marc", "Dupont", "", "marc.dupont@example.be", "+32 496 11 22 33", "Rue des Prés 7", "5100", "Jambes", false},
    {"Immo Verhoeven NV", "Els", "Verhoeven", "BE0412.398.765", "els@immoverhoeven.be", "+32 9 233 45 67", "Grote Markt 21", "9000", "Gent", true},
    {"Fleurs & Jardins SRL", "Nadia", "Benali", "BE0876.543.270", "bonjour@fleurs-jardins.be", "+32 10 24 35 46", "Rue de Namur 54", "1300", "Wavre", false},
    {"Hôtel des Ardennes SA", "Pierre", "Collard", "BE0654.321.913", "reception@hotel-ardennes.be", "+32 63 21 43 65", "Route de Bastogne 140", "6700", "Arlon", true},
    {"Cabinet médical Renard SRL", "Claire", "Renard", "BE0734.561.204", "secretariat@cabinet-renard.be", "+32 71 32 54 76", "Boulevard Tirou 19", "6000", "Charleroi", false},
};

Json customerRecord(qint64 id, const CustomerSeed &seed)
{
    const bool individual = QByteArray(seed.company).isEmpty();
    const QString person = QStringLiteral("%1 %2").arg(QString::fromUtf8(seed.firstName), QString::fromUtf8(seed.lastName));
    Json c = Json::object();
    c["id"] = id;
    c["first_name"] = seed.firstName;
    c["last_name"] = seed.lastName;
    c["company"] = individual ? Json() : Json(seed.company);
    c["company_identification"] = individual ? Json() : Json(seed.vat);
    c["display_name"] = individual ? text(person) : std::string(seed.company);
    c["email"] = seed.email;
    c["phone"] = seed.phone;
    c["address"] = seed.address;
    c["postal_code"] = seed.postalCode;
    c["city"] = seed.city;
    c["country_id"] = kBelgium;
    c["country"] = country();
    c["language_id"] = 1;
    c["customer_code"] = text(QStringLiteral("C%1").arg(id, 4, 10, QLatin1Char('0')));
    c["token"] = demoToken("customer", id);
    c["shop_id"] = kShopId;
    c["is_individual"] = individual;
    c["is_intracom"] = false;
    c["is_archived"] = false;
    c["is_protected"] = false;
    c["vat_regime"] = individual ? "non_assujetti" : "normal";
    c["peppol_enabled"] = seed.peppol;
    if (seed.peppol) {
        const QString digits = QString::fromLatin1(seed.vat).remove(u'.').mid(2);
        c["peppol_scheme"] = "0208";
        c["peppol_identifier"] = text(digits);
    } else {
        c["peppol_scheme"] = nullptr;
        c["peppol_identifier"] = nullptr;
    }
    c["payment_due_days"] = 30;
    c["created_at"] = "2025-02-10T09:00:00.000000Z";
    return c;
}

struct ProductSeed
{
    const char *name;
    const char *reference;
    double price;
    double buyPrice; // 0: none
    int taxId;
    bool stockable;
    double stock;
    const char *unit;
    bool service;
    int categoryId;
};

const ProductSeed kProducts[] = {
    {"Porte intérieure chêne 83 cm", "POR-CH-83", 329.00, 188.00, 1, true, 12, "pc", false, 1},
    {"Pose de porte intérieure", "SRV-POSE-PORTE", 185.00, 0, 1, false, 0, "pc", true, 2},
    {"Plinthe chêne 2,4 m", "PLI-CH-240", 24.50, 11.20, 1, true, 140, "pc", false, 1},
    {"Main-d'œuvre menuisier", "SRV-MO-H", 52.00, 0, 1, false, 0, "h", true, 2},
    {"Escalier sur mesure en hêtre", "ESC-HE-SM", 3850.00, 2100.00, 1, false, 0, "pc", false, 1},
    {"Châssis PVC double vitrage 120 × 140", "CHA-PVC-120", 612.00, 355.00, 1, true, 6, "pc", false, 1},
    {"Parquet chêne massif", "PAR-CH-M2", 68.90, 39.00, 1, true, 85, "m²", false, 1},
    {"Vernis incolore 2,5 L", "VER-INC-25", 39.95, 21.50, 1, true, 24, "pc", false, 3},
    {"Déplacement", "SRV-DEPL", 35.00, 0, 1, false, 0, "pc", true, 2},
    {"Rénovation de châssis (habitation de plus de 10 ans)", "SRV-RENO-CHA", 420.00, 0, 2, false, 0, "pc", true, 2},
};

Json taxRecord(int id)
{
    Json t = Json::object();
    t["id"] = id;
    t["name"] = id == 2 ? "TVA 6 %" : "TVA 21 %";
    t["rate"] = id == 2 ? 6 : 21;
    t["is_default"] = id == 1;
    t["shop_id"] = kShopId;
    t["country_id"] = kBelgium;
    return t;
}

const char *categoryName(int id)
{
    switch (id) {
    case 1: return "Menuiserie";
    case 2: return "Services";
    default: return "Finitions";
    }
}

Json productRecord(qint64 id, const ProductSeed &seed)
{
    Json p = Json::object();
    p["id"] = id;
    p["name"] = seed.name;
    p["reference"] = seed.reference;
    p["product_code"] = text(QStringLiteral("P%1").arg(id, 4, 10, QLatin1Char('0')));
    p["description"] = nullptr;
    p["sale_price"] = seed.price;
    p["buy_price"] = seed.buyPrice > 0 ? Json(seed.buyPrice) : Json();
    p["is_active"] = true;
    p["is_stockable"] = seed.stockable;
    p["current_stock"] = seed.stockable ? Json(seed.stock) : Json();
    p["alert_quantity"] = seed.stockable ? Json(5) : Json();
    p["unit"] = seed.unit;
    p["visible"] = true;
    p["shop_id"] = kShopId;
    p["tax_id"] = seed.taxId;
    p["tax"] = taxRecord(seed.taxId);
    p["product_category_id"] = seed.categoryId;
    p["category"] = Json{{"id", seed.categoryId}, {"name", categoryName(seed.categoryId)}};
    p["product_type_id"] = seed.service ? 2 : 1;
    p["is_service"] = seed.service;
    p["created_at"] = "2025-03-01T08:30:00.000000Z";
    return p;
}

struct LineSeed
{
    int product; // 1-based index into kProducts
    double quantity;
};

struct InvoiceSeed
{
    int customer; // 1-based index into kCustomers
    QDate date;
    const char *status;
    double paidShare; // part of the total already paid
    std::vector<LineSeed> lines;
    bool emailed;
};

std::vector<InvoiceSeed> invoiceSeeds()
{
    return {
        {1, QDate(2026, 9, 3), "paid", 1.0, {{1, 2}, {2, 2}, {9, 1}}, true},
        {7, QDate(2026, 9, 15), "paid", 1.0, {{6, 4}, {4, 10}}, true},
        {3, QDate(2026, 9, 29), "paid", 1.0, {{7, 32}, {4, 14}, {8, 2}}, true},
        {2, QDate(2026, 10, 8), "overdue", 0.0, {{3, 36}, {4, 6}}, true},
        {5, QDate(2026, 10, 20), "partial_paid", 0.5, {{5, 1}, {4, 16}}, true},
        {9, QDate(2026, 11, 4), "overdue", 0.0, {{1, 6}, {2, 6}, {9, 2}}, true},
        {6, QDate(2026, 11, 18), "sent", 0.0, {{10, 3}, {9, 1}}, true},
        {4, QDate(2026, 11, 27), "sent", 0.0, {{4, 8}, {8, 3}, {9, 1}}, true},
        {10, QDate(2026, 12, 7), "sent", 0.0, {{6, 2}, {4, 5}}, false},
        {8, QDate(2026, 12, 15), "created", 0.0, {{7, 18}, {3, 12}, {4, 9}}, false},
    };
}

Json invoiceRecord(qint64 id, const InvoiceSeed &seed, const std::vector<Json> &customers,
                   const std::vector<Json> &products)
{
    const Json &customer = customers.at(size_t(seed.customer - 1));
    Json lines = Json::array();
    double totalHt = 0;
    double totalTax = 0;
    qint64 lineId = id * 100;
    for (const LineSeed &line : seed.lines) {
        const Json &product = products.at(size_t(line.product - 1));
        const double price = product["sale_price"].get<double>();
        const double rate = product["tax"]["rate"].get<double>();
        const double subtotal = cents(price * line.quantity);
        totalHt += subtotal;
        totalTax += cents(subtotal * rate / 100.0);
        Json l = Json::object();
        l["id"] = ++lineId;
        l["product_id"] = product["id"];
        l["product_name"] = product["name"];
        l["description"] = nullptr;
        l["quantity"] = line.quantity;
        l["sale_price"] = price;
        l["discount"] = 0;
        l["tax_rate"] = rate;
        l["tax_id"] = product["tax_id"];
        l["subtotal"] = subtotal;
        lines.push_back(std::move(l));
    }
    totalHt = cents(totalHt);
    totalTax = cents(totalTax);
    const double total = cents(totalHt + totalTax);
    const double paid = cents(total * seed.paidShare);

    const QString number = QStringLiteral("F2026-%1").arg(id, 4, 10, QLatin1Char('0'));
    Json d = Json::object();
    d["id"] = id;
    d["document_number"] = text(number);
    d["document_type_id"] = 2;
    d["type_id"] = 2;
    d["type_slug"] = "invoices";
    d["type_name"] = "Facture";
    d["customer_id"] = customer["id"];
    d["shop_id"] = kShopId;
    d["token"] = demoToken("document", id);
    d["date"] = isoDate(seed.date);
    d["due_date"] = isoDate(seed.date.addDays(30));
    d["status"] = seed.status;
    d["total_ht"] = totalHt;
    d["total_tax"] = totalTax;
    d["total"] = total;
    d["total_paid"] = paid;
    d["remaining"] = cents(total - paid);
    d["customer_name"] = customer["display_name"];
    d["company"] = customer["company"];
    d["company_identification"] = customer["company_identification"];
    d["party_kind"] = "customer";
    d["party_peppol"] = customer["peppol_enabled"];
    d["can_edit"] = std::string(seed.status) == "created";
    d["can_delete"] = std::string(seed.status) == "created";
    d["is_non_invoice"] = false;
    d["submitted_to_fiduciary"] = false;
    d["notes"] = nullptr;
    Json party = Json::object();
    party["id"] = customer["id"];
    party["name"] = customer["display_name"];
    party["company"] = customer["company"];
    party["email"] = customer["email"];
    party["phone"] = customer["phone"];
    party["address"] = customer["address"];
    party["city"] = customer["city"];
    party["zip"] = customer["postal_code"];
    party["country"] = "Belgique";
    party["company_identification"] = customer["company_identification"];
    party["peppol_identifier"] = customer["peppol_identifier"];
    d["customer"] = std::move(party);
    d["lines"] = std::move(lines);
    Json activity = Json::object();
    activity["email_sent"] = seed.emailed;
    activity["email_opened"] = seed.emailed && paid > 0;
    activity["email_count"] = seed.emailed ? 1 : 0;
    activity["peppol_sent"] = false;
    activity["reminder_count"] = std::string(seed.status) == "overdue" ? 1 : 0;
    activity["last_email_sent_at"] = seed.emailed ? Json(isoDate(seed.date) + "T10:15:00Z") : Json();
    d["activity"] = std::move(activity);
    d["created_at"] = isoDate(seed.date) + "T09:00:00.000000Z";
    return d;
}

} // namespace

qint64 standinSeedDemo(StandinServer &server, const QString &password)
{
    const Json joinery = shopJoinery();

    Json user = Json::object();
    user["id"] = 1;
    user["email"] = text(StandinDemo::email());
    user["first_name"] = "Camille";
    user["last_name"] = "Lemaire";
    user["name"] = "Camille Lemaire";
    user["username"] = "camille.lemaire";
    user["phone"] = "+32 470 12 34 56";
    user["country_id"] = kBelgium;
    user["language_id"] = 1;
    user["language"] = "fr";
    user["language_code"] = "fr";
    user["timezone_id"] = 1;
    user["default_shop_id"] = kShopId;
    user["role_id"] = 2;
    user["shop_name"] = joinery["name"];
    user["profile_photo_url"] = nullptr;
    user["has_known_password"] = true;
    user["simplified_mode"] = false;
    user["is_admin"] = false;
    user["two_factor_security"] = false;
    user["two_factor_method"] = nullptr;
    user["address"] = "Rue de Fer 12";
    user["city"] = "Namur";
    user["postcode"] = "5000";
    user["email_verified_at"] = "2025-02-03T08:12:00.000000Z";
    user["created_at"] = "2025-02-03T08:00:00.000000Z";
    user["shops"] = Json::array({joinery, shopConsulting()});
    const qint64 userId = server.addUser(user, password);
    // The same person under a second address that asks for a second factor,
    // so that the two-factor sign-in can be tried by hand.
    Json secured = user;
    secured.erase("id");
    secured["email"] = text(StandinDemo::twoFactorEmail());
    secured["two_factor_security"] = true;
    secured["two_factor_method"] = "app";
    server.requireTwoFactor(server.addUser(secured, password), StandinDemo::twoFactorCode(),
                            StandinDemo::recoveryCodes());

    StandinCollection &taxes = server.collection(QStringLiteral("taxes"));
    taxes.clear();
    taxes.insert(taxRecord(1));
    taxes.insert(taxRecord(2));

    StandinCollection &customers = server.collection(QStringLiteral("customers"));
    customers.clear();
    std::vector<Json> customerRows;
    qint64 id = 0;
    for (const CustomerSeed &seed : kCustomers)
        customerRows.push_back(customers.insert(customerRecord(++id, seed)));

    StandinCollection &products = server.collection(QStringLiteral("products"));
    products.clear();
    std::vector<Json> productRows;
    id = 0;
    for (const ProductSeed &seed : kProducts)
        productRows.push_back(products.insert(productRecord(++id, seed)));

    StandinCollection &documents = server.collection(QStringLiteral("documents"));
    documents.clear();
    // Newest first, as the server lists documents.
    const std::vector<InvoiceSeed> invoices = invoiceSeeds();
    for (qint64 i = qint64(invoices.size()); i >= 1; --i)
        documents.insert(invoiceRecord(i, invoices[size_t(i - 1)], customerRows, productRows));

    standinSeedCommercialDemo(server);
    installEditorDemoRoutes(server);
    installCustomerFormRoutes(server);
    standinSeedFinance(server);
    standinSeedNotifications(server);
    standinSeedDocumentListDemo(server);
    standinInstallDocShowRoutes(server);
    standinSeedDocShow(server);
    installDocReviewRoutes(server);
    standinSeedCatalog(server, *installCatalogRoutes(server));
    standinSeedCustomerPages(server);
    // What an interrupted tour left behind (the demo reset deletes it), and a
    // customer whose name only looks like it (the reset must spare it).
    for (const auto &[rowId, name] : {std::pair<qint64, const char *>{9001, "Atelier Test (démo)"},
                                      std::pair<qint64, const char *>{9002, "Maison Dupuis (Démo)"}}) {
        Json row = customerRows.front();
        row["id"] = rowId;
        row["company"] = name;
        row["display_name"] = name;
        row["company_identification"] = nullptr;
        customers.insert(row);
    }
    return userId;
}

} // namespace pv
