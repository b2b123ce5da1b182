#include "standin_vcard_routes.h"

#include "standin_server.h"

namespace pv {

StandinVcardControl &standinVcardControl(StandinServer &server)
{
    // Found by name: the class has no meta-object of its own to cast by.
    const QString name = QStringLiteral("standin-vcard-control");
    if (QObject *found = server.findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return *static_cast<StandinVcardControl *>(found);
    auto *control = new StandinVcardControl(&server);
    control->setObjectName(name);
    return *control;
}

void installVcardRoutes(StandinServer &server)
{
    StandinVcardControl *control = &standinVcardControl(server);
    server.addRoute("GET", QStringLiteral("/vcard"), [control](const StandinRequest &) {
        Json answer{{"token", "k3x9"},
                    {"card_url", "https://app.pelvaro.test/c/k3x9"},
                    {"vcf_url", "https://app.pelvaro.test/c/k3x9.vcf"},
                    {"vcf_filename", control->vcfFilename.toStdString()},
                    {"user", Json{{"full_name", "Claire Dubois"}, {"initials", "CD"}, {"headline", "Gérante"}}},
                    {"settings", Json{{"primary", "#3A0F65"}, {"secondary", "#6366F1"}}}};
        if (control->withQrData)
            answer["qr_data"] = "https://app.pelvaro.test/c/k3x9?src=qr";
        if (control->withWallet)
            answer["wallet_url"] = "https://app.pelvaro.test/c/k3x9/wallet";
        if (control->withShop)
            answer["shop"] = Json{{"id", 1}, {"name", "Pelvaro Démo SRL"}, {"address_full", "Rue de la Loi 16, 1000 Bruxelles"},
                                  {"website", "https://demo.pelvaro.test"}, {"vat_number", "BE0477472701"}};
        if (control->withShop && !control->shopLogoUrl.isEmpty())
            answer["shop"]["logo_url"] = control->shopLogoUrl.toStdString();
        return StandinResponse::json(200, answer);
    });
    server.addRoute("GET", QStringLiteral("/vcard/vcf"), [](const StandinRequest &) {
        return StandinResponse::bytes(200, "text/vcard",
                                      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Claire Dubois\r\nORG:Pelvaro Démo SRL\r\n"
                                      "URL:https://app.pelvaro.test/c/k3x9\r\nEND:VCARD\r\n");
    });
    server.addRoute("GET", QStringLiteral("/vcard/logo.svg"), [](const StandinRequest &) {
        return StandinResponse::bytes(200, "image/svg+xml",
                                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
                                      "<rect x=\"4\" y=\"4\" width=\"56\" height=\"56\" rx=\"12\" fill=\"#3A0F65\"/>"
                                      "<circle cx=\"32\" cy=\"32\" r=\"14\" fill=\"#F59E0B\"/></svg>");
    }, StandinAccess::Public);
    server.addRoute("GET", QStringLiteral("/vcard/wallet"), [](const StandinRequest &) {
        return StandinResponse::bytes(200, "application/vnd.apple.pkpass", QByteArray("PK\x03\x04pass", 8));
    });
}

} // namespace pv
