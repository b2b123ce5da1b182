#pragma once

// The user's business card as the server describes it ("/vcard").

#include "core/json.h"

#include <QColor>
#include <QString>
#include <optional>

namespace pv::vcard {

struct VcardShop
{
    std::optional<qint64> id;
    QString name;
    std::optional<QString> logoUrl;
    std::optional<QString> iconUrl;
    std::optional<QString> addressFull;
    std::optional<QString> website;
    std::optional<QString> vatNumber;

    static VcardShop fromJson(const Json &json);
};

struct UserVcard
{
    QString token;
    // What the QR code encodes: "qr_data", else the card's address.
    QString qrData;
    QString cardUrl;
    QString vcfUrl;
    QString vcfFilename = QStringLiteral("contact.vcf");
    std::optional<QString> walletUrl;
    QString fullName;
    QString initials = QStringLiteral("?");
    QString headline;
    std::optional<QString> photoUrl;
    std::optional<VcardShop> shop;
    QString primary = QStringLiteral("#3A0F65");
    QString secondary = QStringLiteral("#6366F1");

    bool hasWallet() const { return walletUrl && !walletUrl->isEmpty(); }
    static UserVcard fromJson(const Json &json);
};

// "#12ab34" or "12AB34" as an opaque colour; anything else the fallback.
QColor vcardHex(const QString &text, QColor fallback);
// The address without a leading "http://" or "https://".
QString withoutScheme(const QString &address);
// A plain file name from allowed characters only, ending in `extension`
// (".vcf"); `fallback` when nothing is left.
QString plainFileName(const QString &name, const QString &extension, const QString &fallback);

} // namespace pv::vcard
