#include "features/legal_pages/legal_article_model.h"

#include <QRegularExpression>
#include <cmath>

namespace pv::legal_pages {

namespace {

bool isHeading(const LegalHtmlNode &node)
{
    static const QRegularExpression re(QStringLiteral("^h[1-6]$"));
    return !node.isText() && re.match(node.tag).hasMatch();
}

// A heading left open around another heading gives way to the inner ones.
void unnestHeadings(LegalHtmlNode &node)
{
    auto &children = node.children;
    for (size_t i = 0; i < children.size();) {
        LegalHtmlNode &child = *children[i];
        if (child.isText()) {
            ++i;
            continue;
        }
        if (!isHeading(child)) {
            unnestHeadings(child);
            ++i;
            continue;
        }
        std::vector<std::unique_ptr<LegalHtmlNode>> inner;
        for (auto &grand : child.children)
            if (isHeading(*grand))
                inner.push_back(std::move(grand));
        if (inner.empty()) {
            unnestHeadings(child);
            ++i;
            continue;
        }
        children.erase(children.begin() + qsizetype(i));
        children.insert(children.begin() + qsizetype(i), std::make_move_iterator(inner.begin()),
                        std::make_move_iterator(inner.end()));
        // The inserted headings are examined in turn.
    }
}

void collectSections(LegalHtmlNode &node, std::vector<LegalHtmlNode *> &out)
{
    for (auto &child : node.children) {
        if (child->isText())
            continue;
        if (child->tag == QLatin1String("h2") || child->tag == QLatin1String("h3"))
            out.push_back(child.get());
        else
            collectSections(*child, out);
    }
}

bool isBadge(const LegalHtmlNode &node)
{
    return node.attribute(QStringLiteral("class")).split(QLatin1Char(' ')).contains(QStringLiteral("section-num"));
}

void labelText(const LegalHtmlNode &node, QString &out)
{
    for (const auto &child : node.children) {
        if (child->isText())
            out += child->text;
        else if (!isBadge(*child))
            labelText(*child, out);
    }
}

} // namespace

std::shared_ptr<const LegalArticleModel> LegalArticleModel::parse(const QString &html)
{
    auto model = std::make_shared<LegalArticleModel>();
    model->html = html;
    model->root = parseLegalHtml(html);
    unnestHeadings(*model->root);

    std::vector<LegalHtmlNode *> headings;
    collectSections(*model->root, headings);
    const bool anyH2 = std::any_of(headings.begin(), headings.end(), [](auto *h) { return h->tag == QLatin1String("h2"); });
    for (LegalHtmlNode *h : headings) {
        if (h->tag != QLatin1String("h2"))
            continue;
        const QString previous = h->attribute(QStringLiteral("style"));
        const QString style = QStringLiteral("margin-top:0;border-top:none;padding-top:0;") + previous;
        auto found = std::find_if(h->attributes.begin(), h->attributes.end(),
                                  [](const auto &p) { return p.first == QLatin1String("style"); });
        if (found != h->attributes.end())
            found->second = style;
        else
            h->attributes.emplace_back(QStringLiteral("style"), style);
        break;
    }
    int major = 0;
    int minor = 0;
    for (LegalHtmlNode *h : headings) {
        QString label;
        labelText(*h, label);
        label = label.simplified();
        if (label.isEmpty())
            continue;
        LegalTocEntry entry;
        entry.label = label;
        entry.key = QStringLiteral("legal-") + QString::number(model->toc.size());
        if (h->tag == QLatin1String("h2") || !anyH2) {
            ++major;
            minor = 0;
            entry.number = QString::number(major);
            entry.level = 2;
        } else {
            ++minor;
            entry.number = QString::number(major) + QLatin1Char('.') + QString::number(minor);
            entry.level = 3;
        }
        model->headingKeys.insert(h, entry.key);
        model->toc.append(entry);
    }
    model->wordCount = int(model->root->textContent().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
    return model;
}

int LegalArticleModel::readingMinutes() const
{
    const int minutes = int(std::lround(wordCount / 200.0));
    return std::clamp(minutes, 1, 999);
}

} // namespace pv::legal_pages
