#include "features/legal_pages/legal_page_info.h"

#include "core/links/web_addresses.h"

namespace pv::legal_pages {

const QList<LegalPageInfo> &legalPages()
{
    static const QList<LegalPageInfo> pages = {
        {QStringLiteral("terms_of_service"), QStringLiteral("Conditions générales"), 0xF56C,
         {{"fr", "conditions-generales"}, {"en", "terms-and-conditions"}, {"nl", "algemene-voorwaarden"}}},
        {QStringLiteral("terms_of_sale"), QStringLiteral("Conditions générales de vente"), 0xF573,
         {{"fr", "conditions-generales-vente"}, {"en", "terms-of-sale"}, {"nl", "algemene-verkoopvoorwaarden"}}},
        {QStringLiteral("legal_mentions"), QStringLiteral("Mentions légales"), 0xF24E,
         {{"fr", "mentions-legales"}, {"en", "legal-notice"}, {"nl", "wettelijke-vermeldingen"}}},
        {QStringLiteral("cookie_policy"), QStringLiteral("Politique de confidentialité"), 0xF564,
         {{"fr", "politique-confidentialite"}, {"en", "privacy-policy"}, {"nl", "privacybeleid"}}},
    };
    return pages;
}

const LegalPageInfo &legalPageInfo(const QString &slug)
{
    for (const LegalPageInfo &page : legalPages())
        if (page.slug == slug)
            return page;
    return legalPages().first();
}

QUrl LegalPageInfo::publicUrl(const QString &language) const
{
    const QString lang = publicSlugs.contains(language) ? language : QStringLiteral("fr");
    return WebAddresses::join(WebAddresses::publicSiteBase(), QLatin1Char('/') + lang + QLatin1Char('/') + publicSlugs.value(lang));
}

} // namespace pv::legal_pages
