#pragma once

#include <QObject>

namespace pv {

class StandinServer;

// Switches of the business card routes for the tests: the answer's QR text,
// wallet address and shop can be left out, and the contact file's name set.
class StandinVcardControl : public QObject
{
public:
    using QObject::QObject;
    bool withQrData = true;
    bool withWallet = true;
    bool withShop = true;
    QString vcfFilename = QStringLiteral("claire-dubois.vcf");
    // The shop's "logo_url" (left out when empty); "/vcard/logo.svg" serves a logo.
    QString shopLogoUrl;
};

StandinVcardControl &standinVcardControl(StandinServer &server);

// GET "/vcard" (the signed-in user's card), "/vcard/vcf" (its contact file)
// "/vcard/wallet" (a pass archive's bytes) and "/vcard/logo.svg" (a shop logo).
void installVcardRoutes(StandinServer &server);

} // namespace pv
