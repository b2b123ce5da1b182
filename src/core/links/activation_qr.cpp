#include "core/links/activation_qr.h"

#include "core/links/web_addresses.h"

#include <QRegularExpression>

namespace pv {

namespace activation_detail {
const QRegularExpression &codeFormat()
{
    static const QRegularExpression pattern(QStringLiteral("^(?:[A-Z0-9]{7}|[A-Z0-9]{5})$"));
    return pattern;
}
const QRegularExpression &tokenFormat()
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9]{5,64}$"));
    return pattern;
}
QString &domain()
{
    static QString value = QStringLiteral("pelvaro.be");
    return value;
}
} // namespace activation_detail

QString ActivationQr::normalizeCode(const QString &text)
{
    QString out;
    for (const QChar c : text.toUpper()) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            out += c;
    }
    return out;
}

bool ActivationQr::isCodeFormat(const QString &text)
{
    return activation_detail::codeFormat().match(normalizeCode(text)).hasMatch();
}

std::optional<QString> ActivationQr::tokenFrom(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QUrl url(trimmed, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http"))) {
        const QString host = url.host().toLower();
        const QString domain = productDomain();
        // Exact domain or a subdomain: "evilpelvaro.be" and "pelvaro.be.evil.com" are not ours.
        if (domain.isEmpty() || (host != domain && !host.endsWith(QLatin1Char('.') + domain)))
            return std::nullopt;
        const QStringList segments = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
        const qsizetype at = segments.indexOf(QStringLiteral("activate"));
        if (at < 0 || at + 1 >= segments.size())
            return std::nullopt;
        const QString token = segments.at(at + 1);
        if (!activation_detail::tokenFormat().match(token).hasMatch())
            return std::nullopt;
        return token.toUpper();
    }
    QString bare = trimmed;
    bare.remove(QRegularExpression(QStringLiteral("[\\s-]")));
    if (!activation_detail::tokenFormat().match(bare).hasMatch())
        return std::nullopt;
    return bare.toUpper();
}

QUrl ActivationQr::activationUrl(const QString &token)
{
    const QUrl base = WebAddresses::webBase();
    if (base.isEmpty())
        return {};
    QUrl url = base;
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(token));
    QString path = base.path();
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/activate/") + encoded, QUrl::StrictMode);
    return url;
}

void ActivationQr::setProductDomain(const QString &domain) { activation_detail::domain() = domain.trimmed().toLower(); }
QString ActivationQr::productDomain() { return activation_detail::domain(); }

} // namespace pv
