#include "features/legal_pages/legal_article_model.h"

#include <gtest/gtest.h>

namespace pv::legal_pages {
namespace {

QString entries(const LegalArticleModel &model)
{
    QStringList out;
    for (const LegalTocEntry &e : model.toc)
        out << QStringLiteral("%1 %2 (%3, %4)").arg(e.number, e.label).arg(e.level).arg(e.key);
    return out.join(QStringLiteral(" | "));
}

TEST(LegalArticleModel, TableOfContentsNumbering)
{
    const struct
    {
        const char *html;
        const char *toc;
    } cases[] = {
        {"<h2><span class='section-num'>3</span> Prix</h2>", "1 Prix (2, legal-0)"},
        {"<h3>A</h3><h3>B</h3><h3>C</h3>", "1 A (2, legal-0) | 2 B (2, legal-1) | 3 C (2, legal-2)"},
        {"<h3>A</h3><h2>B</h2><h3>C</h3>", "0.1 A (3, legal-0) | 1 B (2, legal-1) | 1.1 C (3, legal-2)"},
        {"<h2>  </h2><h2><span class='section-num'>1</span></h2><h2>Objet\n  du   contrat</h2>", "1 Objet du contrat (2, legal-0)"},
        {"<h2>Titre perdu<h3>Seul</h3></h2>", "1 Seul (2, legal-0)"},
        {"<div><section><h2>Profond</h2></section></div><h1>Hors sommaire</h1><h4>non</h4>", "1 Profond (2, legal-0)"},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.html);
        const auto model = LegalArticleModel::parse(QString::fromUtf8(c.html));
        EXPECT_EQ(entries(*model), QString::fromUtf8(c.toc));
    }
    // The outer heading's own words are gone; the first section has no top rule.
    const auto nested = LegalArticleModel::parse(QStringLiteral("<h2 style='color:red'>Titre perdu<h3>Seul</h3></h2><h2>Deux</h2>"));
    EXPECT_FALSE(nested->root->textContent().contains(QStringLiteral("perdu")));
    const auto first = LegalArticleModel::parse(QStringLiteral("<h2 style='color:red'>Un</h2><h2>Deux</h2>"));
    EXPECT_EQ(first->root->children[0]->attribute(QStringLiteral("style")),
              QStringLiteral("margin-top:0;border-top:none;padding-top:0;color:red"));
    EXPECT_FALSE(first->root->children[1]->hasAttribute(QStringLiteral("style")));
    EXPECT_EQ(first->keyFor(*first->root->children[1]), QStringLiteral("legal-1"));
}

TEST(LegalArticleModel, ReadingMinutes)
{
    const struct
    {
        int words;
        int minutes;
    } cases[] = {{0, 1}, {199, 1}, {300, 2}, {500, 3}, {1000000, 999}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.words);
        QString text;
        for (int i = 0; i < c.words; ++i)
            text += QStringLiteral("mot ");
        const auto model = LegalArticleModel::parse(QStringLiteral("<p>") + text + QStringLiteral("</p>"));
        EXPECT_EQ(model->wordCount, c.words);
        EXPECT_EQ(model->readingMinutes(), c.minutes);
    }
}

} // namespace
} // namespace pv::legal_pages
