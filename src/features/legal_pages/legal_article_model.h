#pragma once

#include "ui/legal_html/legal_html_node.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>

namespace pv::legal_pages {

struct LegalTocEntry
{
    QString label;
    QString number; // "1", "2" for sections; "1.1" for sub-sections
    int level = 2;
    QString key; // "legal-" and the entry's index
};

// A legal text ready to read: its parsed tree (headings un-nested, the first
// section without its top rule), a numbered table of contents and its length.
class LegalArticleModel
{
public:
    static std::shared_ptr<const LegalArticleModel> parse(const QString &html);

    QString html;
    std::unique_ptr<LegalHtmlNode> root;
    QList<LegalTocEntry> toc;
    QHash<const LegalHtmlNode *, QString> headingKeys;
    int wordCount = 0;

    int readingMinutes() const;
    // The scroll key of a heading with an entry, else an empty text.
    QString keyFor(const LegalHtmlNode &node) const { return headingKeys.value(&node); }
};

} // namespace pv::legal_pages
