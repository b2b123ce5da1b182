#pragma once

#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace pv {

// Attribute names (lower case) to decoded values, in order of first appearance.
using LegalHtmlAttributes = std::vector<std::pair<QString, QString>>;

// One node of a parsed legal text: the root ("#root"), an element, or a text
// node ("#text", with `text` set). Consumers test `isText()`, never the tag.
// Children stay movable so that a caller may restructure the tree; screen
// elements built for a node are keyed by its address.
class LegalHtmlNode
{
public:
    static std::unique_ptr<LegalHtmlNode> element(QString tag, LegalHtmlAttributes attributes = {});
    static std::unique_ptr<LegalHtmlNode> root();
    static std::unique_ptr<LegalHtmlNode> textNode(QString text);

    QString tag;
    LegalHtmlAttributes attributes;
    std::vector<std::unique_ptr<LegalHtmlNode>> children;
    QString text;

    bool isText() const { return m_isText; }
    // The value of an attribute, or a null string when absent.
    QString attribute(QLatin1StringView name) const;
    QString attribute(const QString &name) const;
    QString attribute(const char *name) const { return attribute(QLatin1StringView(name)); }
    bool hasAttribute(QLatin1StringView name) const;
    bool hasAttribute(const char *name) const { return hasAttribute(QLatin1StringView(name)); }
    bool hasAttribute(const QString &name) const;
    // The text of the node and of all its descendants, concatenated as is.
    QString textContent() const;

private:
    void appendTextTo(QString &out) const;
    bool m_isText = false;
};

// Tolerant parser: never fails; drops scripts, styles, comments and
// declarations; closes paragraphs, items, rows and cells implicitly.
std::unique_ptr<LegalHtmlNode> parseLegalHtml(const QString &html);

// Replaces character references (which need their closing ";").
QString decodeHtmlEntities(const QString &text);

// Whether a tag is one of the block elements (paragraph breaks, boxes).
bool legalIsBlockTag(const QString &tag);

// True when the HTML shows neither text, an image nor a horizontal rule.
bool legalHtmlIsEmpty(const QString &html);

} // namespace pv
