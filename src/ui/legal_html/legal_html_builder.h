#pragma once

#include "ui/legal_html/legal_layout_items.h"

#include <optional>
#include <vector>

namespace pv {

class LegalHtmlNode;

// A block of a legal text with the vertical margins that collapse with its
// neighbours when blocks are stacked.
struct LegalBlock
{
    LegalItemPtr item;
    qreal marginTop = 0;
    qreal marginBottom = 0;
};

// Turns a parsed legal text into laid-out items. One builder serves one
// block's content; every box is laid out by a fresh builder, so the leading
// space flag and the current link never reach into a box.
class LegalHtmlBuilder
{
public:
    explicit LegalHtmlBuilder(const LegalHtmlRenderOptions *options);

    std::vector<LegalBlock> blocks(const LegalHtmlNode &node, const LegalCtx &ctx, int listStart = 1,
                                   const std::optional<QString> &listType = std::nullopt);
    static LegalItemPtr stackBlocks(std::vector<LegalBlock> blocks);

    static QString marker(const QString &type, int number);
    static QString roman(int number);
    static bool isBlockElement(const LegalHtmlNode &node);

private:
    using Run = std::vector<LegalParagraphItem::Piece>;

    LegalItemPtr box(const LegalHtmlNode &node, const CssDeclarations &css, const LegalCtx &parent,
                     bool ignoreMargins = false, bool inlineBox = false);
    LegalItemPtr flex(const LegalHtmlNode &node, const CssDeclarations &css, const LegalCtx &ctx);
    LegalItemPtr table(const LegalHtmlNode &node, const CssDeclarations &css, const LegalCtx &ctx);
    LegalBlock listItem(const LegalHtmlNode &node, const CssDeclarations &css, const LegalCtx &parent,
                        const QString &listType, int number);
    void inlineContent(const LegalHtmlNode &node, const LegalCtx &ctx, Run &run);
    void addText(const QString &text, const LegalCtx &ctx, Run &run);
    void flush(Run &run, const LegalCtx &ctx, std::vector<LegalBlock> &out);
    bool isAtomicInline(const LegalHtmlNode &node, const CssDeclarations &css) const;

    const LegalHtmlRenderOptions *m_options;
    bool m_skipLeadingSpace = true;
    std::optional<QString> m_link;
};

QString legalTransform(const QString &text, const LegalCtx &ctx);

} // namespace pv
