#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>

namespace pv::legal_pages {

// One of the product's four legal documents.
struct LegalPageInfo
{
    QString slug;
    QString title; // French source text
    char32_t icon = 0;
    QHash<QString, QString> publicSlugs; // language to the public page's slug

    bool isTerms() const { return slug == QLatin1String("terms_of_service") || slug == QLatin1String("terms_of_sale"); }
    QString path() const { return QStringLiteral("/app/legal/") + slug; }
    // The page on the public web site; a language without its own page uses French.
    QUrl publicUrl(const QString &language) const;
};

const QList<LegalPageInfo> &legalPages();
// The row of `slug`; an unknown slug gives the terms of service.
const LegalPageInfo &legalPageInfo(const QString &slug);

} // namespace pv::legal_pages
