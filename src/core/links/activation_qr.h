#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace pv {

// The activation codes printed on letters and carried by their QR codes.
class ActivationQr
{
public:
    // Upper case, only A-Z and 0-9 kept.
    static QString normalizeCode(const QString &text);
    // 7 or 5 characters once normalised.
    static bool isCodeFormat(const QString &text);
    // The token of a scanned or pasted text, upper case: a link on the
    // product's own domain (or a subdomain) with ".../activate/<token>", or
    // the bare token with spaces and dashes allowed; none otherwise.
    static std::optional<QString> tokenFrom(const QString &text);
    // The web application's page that continues an activation; the token is
    // one encoded path segment. Empty without a web base.
    static QUrl activationUrl(const QString &token);

    // The product's web domain accepted in scanned links (a setting).
    static void setProductDomain(const QString &domain);
    static QString productDomain();
};

} // namespace pv
