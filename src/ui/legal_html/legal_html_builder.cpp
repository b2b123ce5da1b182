#include "ui/legal_html/legal_html_builder.h"

#include "theme/pv_fixed_colors.h"
#include "ui/legal_html/legal_html_node.h"

#include <QRegularExpression>
#include <cmath>

namespace pv {

namespace {

using namespace legal_css;

bool isTablePart(const QString &tag)
{
    return tag == QLatin1String("tr") || tag == QLatin1String("td") || tag == QLatin1String("th")
        || tag == QLatin1String("tbody") || tag == QLatin1String("thead") || tag == QLatin1String("tfoot");
}

QString displayOf(const CssDeclarations &css) { return css.get("display").value_or(QString()).trimmed().toLower(); }

bool isBlank(const QString &text) { return text.trimmed().isEmpty(); }

QString firstWord(const std::optional<QString> &value)
{
    if (!value)
        return {};
    return value->trimmed().section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
}

QString listTypeOf(const CssDeclarations &css)
{
    QString type = firstWord(css.get("list-style-type"));
    if (type.isEmpty())
        type = firstWord(css.get("list-style"));
    return type;
}

void collectRows(const LegalHtmlNode &node, std::vector<const LegalHtmlNode *> &rows)
{
    for (const auto &child : node.children) {
        if (child->isText())
            continue;
        if (child->tag == QLatin1String("tr"))
            rows.push_back(child.get());
        else if (child->tag == QLatin1String("tbody") || child->tag == QLatin1String("thead")
                 || child->tag == QLatin1String("tfoot"))
            collectRows(*child, rows);
    }
}

} // namespace

QString legalTransform(const QString &text, const LegalCtx &ctx)
{
    if (!ctx.textTransform)
        return text;
    const QString &t = *ctx.textTransform;
    if (t == QLatin1String("uppercase"))
        return text.toUpper();
    if (t == QLatin1String("lowercase"))
        return text.toLower();
    if (t == QLatin1String("capitalize")) {
        QString out = text;
        bool atStart = true;
        for (qsizetype i = 0; i < out.size(); ++i) {
            if (out[i].isSpace()) {
                atStart = true;
            } else if (atStart) {
                out[i] = out[i].toUpper();
                atStart = false;
            }
        }
        return out;
    }
    return text;
}

LegalHtmlBuilder::LegalHtmlBuilder(const LegalHtmlRenderOptions *options)
    : m_options(options)
{
}

bool LegalHtmlBuilder::isBlockElement(const LegalHtmlNode &node)
{
    if (node.isText())
        return false;
    const auto style = node.attribute(QStringLiteral("style"));
    if (!style.isEmpty()) {
        if (const auto display = parseCssDeclarations(style).get("display")) {
            const QString d = display->trimmed();
            return !(d.startsWith(QLatin1String("inline")) || d == QLatin1String("none") || d == QLatin1String("contents"));
        }
    }
    return legalIsBlockTag(node.tag) || isTablePart(node.tag);
}

bool LegalHtmlBuilder::isAtomicInline(const LegalHtmlNode &node, const CssDeclarations &css) const
{
    if (displayOf(css).startsWith(QLatin1String("inline-")) || node.tag == QLatin1String("img"))
        return true;
    for (const char *p : {"padding", "border-radius", "width", "height", "border"})
        if (css.has(QLatin1String(p)))
            return true;
    return css.get("background").value_or(QString()).contains(QLatin1String("gradient"));
}

QString LegalHtmlBuilder::roman(int number)
{
    static const std::pair<int, const char *> table[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                                                         {90, "XC"},  {50, "L"},   {40, "XL"},  {10, "X"},   {9, "IX"},
                                                         {5, "V"},    {4, "IV"},   {1, "I"}};
    QString out;
    for (const auto &[value, numeral] : table)
        while (number >= value) {
            out += QLatin1String(numeral);
            number -= value;
        }
    return out;
}

QString LegalHtmlBuilder::marker(const QString &type, int n)
{
    const auto letter = [n](char base) {
        const int index = ((n - 1) % 26 + 26) % 26;
        return QString(QChar(base + index)) + QLatin1Char('.');
    };
    if (type == QLatin1String("disc"))
        return QString(QChar(0x2022));
    if (type == QLatin1String("circle"))
        return QString(QChar(0x25E6));
    if (type == QLatin1String("square"))
        return QString(QChar(0x25AA));
    if (type == QLatin1String("decimal"))
        return QString::number(n) + QLatin1Char('.');
    if (type == QLatin1String("decimal-leading-zero"))
        return QString::number(n).rightJustified(2, QLatin1Char('0')) + QLatin1Char('.');
    if (type == QLatin1String("lower-alpha") || type == QLatin1String("lower-latin"))
        return letter('a');
    if (type == QLatin1String("upper-alpha") || type == QLatin1String("upper-latin"))
        return letter('A');
    if (type == QLatin1String("lower-roman"))
        return roman(n).toLower() + QLatin1Char('.');
    if (type == QLatin1String("upper-roman"))
        return roman(n) + QLatin1Char('.');
    return {};
}

std::vector<LegalBlock> LegalHtmlBuilder::blocks(const LegalHtmlNode &node, const LegalCtx &ctx, int listStart,
                                                 const std::optional<QString> &listType)
{
    std::vector<LegalBlock> out;
    Run run;
    m_skipLeadingSpace = true;
    int n = listStart;
    for (const auto &childPtr : node.children) {
        const LegalHtmlNode &child = *childPtr;
        if (isBlockElement(child)) {
            flush(run, ctx, out);
            const CssDeclarations css = legalCssOf(child, m_options);
            if (displayOf(css) == QLatin1String("none"))
                continue;
            if (child.tag == QLatin1String("li") && listType) {
                out.push_back(listItem(child, css, ctx, *listType, n));
                ++n;
            } else {
                const LegalCtx own = legalApplyCss(ctx, css);
                const EdgeInsets margins = edgeInsets(css, QStringLiteral("margin"), own.style.size());
                LegalItemPtr item = box(child, css, ctx);
                if (m_options && m_options->keyFor)
                    item->key = m_options->keyFor(child);
                out.push_back({std::move(item), margins.top, margins.bottom});
            }
            m_skipLeadingSpace = true;
        } else if (!child.isText() && child.tag == QLatin1String("br")
                   && std::all_of(run.begin(), run.end(), [](const auto &piece) {
                          const auto *span = std::get_if<LegalTextSpan>(&piece);
                          return span && isBlank(span->text);
                      })) {
            // A line break before any visible content adds no line.
            run.clear();
            m_skipLeadingSpace = true;
        } else {
            inlineContent(child, ctx, run);
        }
    }
    flush(run, ctx, out);
    return out;
}

void LegalHtmlBuilder::flush(Run &run, const LegalCtx &ctx, std::vector<LegalBlock> &out)
{
    bool visible = false;
    for (const auto &piece : run) {
        const auto *span = std::get_if<LegalTextSpan>(&piece);
        if (!span || !isBlank(span->text) || span->text == QLatin1String("\n")) {
            visible = true;
            break;
        }
    }
    if (visible) {
        while (run.size() > 1) {
            const auto *span = std::get_if<LegalTextSpan>(&run.back());
            if (!span || span->text != QLatin1String("\n"))
                break;
            run.pop_back();
        }
        out.push_back({std::make_unique<LegalParagraphItem>(std::move(run), ctx.style, ctx.textAlign), 0, 0});
    }
    run.clear();
    m_skipLeadingSpace = true;
}

LegalItemPtr LegalHtmlBuilder::stackBlocks(std::vector<LegalBlock> blocks)
{
    if (blocks.empty())
        return std::make_unique<LegalEmptyItem>();
    if (blocks.size() == 1)
        return std::move(blocks.front().item);
    auto column = std::make_unique<LegalColumnItem>();
    qreal previousBottom = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const qreal gap = i == 0 ? 0 : std::max<qreal>(0, std::max(previousBottom, blocks[i].marginTop));
        previousBottom = blocks[i].marginBottom;
        column->add(std::move(blocks[i].item), gap);
    }
    return column;
}

LegalItemPtr LegalHtmlBuilder::box(const LegalHtmlNode &node, const CssDeclarations &css, const LegalCtx &parent,
                                   bool ignoreMargins, bool inlineBox)
{
    const LegalCtx ctx = legalApplyCss(parent, css);
    const qreal em = ctx.style.size();
    const QString display = displayOf(css);
    const bool isRule = node.tag == QLatin1String("hr");

    LegalItemPtr content;
    if (isRule) {
        content = nullptr;
    } else if (node.tag == QLatin1String("table")) {
        content = table(node, css, ctx);
    } else if (display.endsWith(QLatin1String("flex"))) {
        content = flex(node, css, ctx);
    } else if (node.tag == QLatin1String("ul") || node.tag == QLatin1String("ol")) {
        QString type = listTypeOf(css);
        if (type.isEmpty())
            type = QStringLiteral("none");
        bool ok = false;
        int start = node.attribute(QStringLiteral("start")).trimmed().toInt(&ok);
        if (!ok)
            start = 1;
        content = stackBlocks(LegalHtmlBuilder(m_options).blocks(node, ctx, start, type));
    } else {
        std::vector<LegalBlock> inner = LegalHtmlBuilder(m_options).blocks(node, ctx);
        if (inlineBox && inner.size() > 1) {
            auto column = std::make_unique<LegalColumnItem>();
            column->shrinkToContent = true;
            for (auto &b : inner)
                column->add(std::move(b.item));
            content = std::move(column);
        } else {
            content = stackBlocks(std::move(inner));
        }
    }

    const auto borderOf = [&](const QString &side) -> std::optional<BorderSide> {
        const QColor fallback = ctx.style.color.value_or(QColor(Qt::black));
        if (auto own = borderSide(css.get(QStringLiteral("border-") + side), fallback, em))
            return own;
        return borderSide(css.get(QStringLiteral("border")), fallback, em);
    };
    std::optional<BorderSide> sides[4] = {borderOf("top"), borderOf("right"), borderOf("bottom"), borderOf("left")};
    const auto borderWidth = cssLength(css.get("border-width"), em);
    const auto borderColor = cssColor(css.get("border-color"));
    if (borderWidth || borderColor) {
        const auto style = css.get("border-style");
        const bool styled = style && style->trimmed().toLower() != QLatin1String("none");
        for (auto &side : sides) {
            if (!side || !side->drawn()) {
                if (styled)
                    side = BorderSide{borderColor.value_or(ctx.style.color.value_or(QColor(Qt::black))), borderWidth.value_or(3)};
            } else {
                if (borderColor)
                    side->color = *borderColor;
                if (borderWidth)
                    side->width = *borderWidth;
            }
        }
    }

    std::unique_ptr<LegalBoxItem> boxItem;
    if (isRule) {
        const BorderSide top = sides[0].value_or(BorderSide{});
        const qreal thickness = std::max<qreal>(1, top.width);
        QColor color = top.drawn() ? top.color
                                   : (m_options && m_options->ruleColor ? *m_options->ruleColor : QColor::fromRgba(PvFixed::gray200));
        boxItem = std::make_unique<LegalBoxItem>(std::make_unique<LegalRuleItem>(thickness, color));
    } else {
        boxItem = std::make_unique<LegalBoxItem>(std::move(content));
        boxItem->padding = edgeInsets(css, QStringLiteral("padding"), em);
        auto backgroundValue = css.get("background");
        if (!backgroundValue)
            backgroundValue = css.get("background-image");
        if (backgroundValue)
            boxItem->gradient = cssGradient(*backgroundValue);
        boxItem->background = cssColor(css.get("background-color"));
        if (!boxItem->background && backgroundValue && !boxItem->gradient)
            boxItem->background = colorInShorthand(*backgroundValue);
        for (int i = 0; i < 4; ++i)
            boxItem->borders[i] = sides[i].value_or(BorderSide{});
        if (const auto radiusValue = css.get("border-radius")) {
            const QString trimmed = radiusValue->trimmed();
            const QString firstPart = trimmed.section(QLatin1Char('/'), 0, 0);
            const QStringList words = splitWords(firstPart);
            qreal r = 0;
            if (!words.isEmpty())
                r = cssLength(words.first(), em, 100).value_or(0);
            if (trimmed.endsWith(QLatin1Char('%')) && r >= 50)
                r = 9999;
            if (r > 0)
                boxItem->radius = std::min<qreal>(r, 9999);
        }
        if (const auto shadows = boxShadows(css.get("box-shadow"), em))
            boxItem->shadows = *shadows;
        boxItem->height = cssLength(css.get("height"), em);
        boxItem->minHeight = cssLength(css.get("min-height"), em);
        const bool sized = cssLength(css.get("width"), em) || boxItem->height;
        const auto is = [&](const char *property, const char *value) {
            return css.get(QLatin1String(property)).value_or(QString()).trimmed() == QLatin1String(value);
        };
        boxItem->centreContent = (display == QLatin1String("inline-flex") || display == QLatin1String("flex")
                                  || display == QLatin1String("inline-block"))
            && sized
            && (is("align-items", "center") || is("justify-content", "center") || is("text-align", "center")
                || css.has("line-height"));
    }
    boxItem->width = cssLength(css.get("width"), em);
    boxItem->maxWidth = cssLength(css.get("max-width"), em);
    boxItem->minWidth = cssLength(css.get("min-width"), em);
    boxItem->shrinkWrap = inlineBox;
    if (!inlineBox && !ignoreMargins) {
        QSet<QString> autoSides;
        const EdgeInsets margins = edgeInsets(css, QStringLiteral("margin"), em, &autoSides);
        const bool limited = boxItem->width || boxItem->maxWidth;
        const bool autoLeft = autoSides.contains(QStringLiteral("left"));
        const bool autoRight = autoSides.contains(QStringLiteral("right"));
        if (autoLeft && autoRight && limited)
            boxItem->placement = LegalBoxItem::Placement::Center;
        else if (autoLeft && limited)
            boxItem->placement = LegalBoxItem::Placement::Right;
        else if (limited)
            boxItem->placement = LegalBoxItem::Placement::Left;
        boxItem->marginLeft = margins.left;
        boxItem->marginRight = margins.right;
    }
    return boxItem;
}

LegalItemPtr LegalHtmlBuilder::flex(const LegalHtmlNode &node, const CssDeclarations &css, const LegalCtx &ctx)
{
    const qreal em = ctx.style.size();
    auto item = std::make_unique<LegalFlexItem>();
    item->column = css.get("flex-direction").value_or(QString()).trimmed().startsWith(QLatin1String("column"));
    const QStringList gapWords = splitWords(css.get("gap").value_or(QString()));
    if (!gapWords.isEmpty()) {
        item->rowGap = cssLength(gapWords.first(), em).value_or(0);
        item->columnGap = cssLength(gapWords.last(), em).value_or(0);
    }
    const QString alignItems = css.get("align-items").value_or(QString()).trimmed();
    if (alignItems == QLatin1String("center"))
        item->cross = LegalFlexItem::Cross::Center;
    else if (alignItems == QLatin1String("flex-end") || alignItems == QLatin1String("end"))
        item->cross = LegalFlexItem::Cross::End;
    else if (alignItems == QLatin1String("flex-start") || alignItems == QLatin1String("start") || alignItems == QLatin1String("baseline"))
        item->cross = LegalFlexItem::Cross::Start;
    else
        item->cross = item->column ? LegalFlexItem::Cross::Stretch : LegalFlexItem::Cross::Start;
    const QString justify = css.get("justify-content").value_or(QString()).trimmed();
    if (justify == QLatin1String("center"))
        item->main = LegalFlexItem::Main::Center;
    else if (justify == QLatin1String("flex-end") || justify == QLatin1String("end"))
        item->main = LegalFlexItem::Main::End;
    else if (justify == QLatin1String("space-between"))
        item->main = LegalFlexItem::Main::SpaceBetween;
    else if (justify == QLatin1String("space-around"))
        item->main = LegalFlexItem::Main::SpaceAround;
    else if (justify == QLatin1String("space-evenly"))
        item->main = LegalFlexItem::Main::SpaceEvenly;

    for (const auto &childPtr : node.children) {
        const LegalHtmlNode &child = *childPtr;
        if (child.isText()) {
            const QString text = child.text.trimmed();
            if (text.isEmpty())
                continue;
            LegalHtmlBuilder fresh(m_options);
            Run run;
            fresh.addText(text, ctx, run);
            auto paragraph = std::make_unique<LegalParagraphItem>(std::move(run), ctx.style, ctx.textAlign);
            item->add(std::move(paragraph), item->column ? LegalFlexItem::Fit::Natural : LegalFlexItem::Fit::Flexible);
            continue;
        }
        const CssDeclarations childCss = legalCssOf(child, m_options);
        if (displayOf(childCss) == QLatin1String("none"))
            continue;
        LegalItemPtr childItem = LegalHtmlBuilder(m_options).box(child, childCss, ctx, false, !isBlockElement(child));
        if (item->column) {
            item->add(std::move(childItem));
            continue;
        }
        auto flexValue = childCss.get("flex");
        if (!flexValue)
            flexValue = childCss.get("flex-grow");
        bool expanded = false;
        if (flexValue) {
            const QString f = flexValue->trimmed();
            bool ok = false;
            const qreal number = f.toDouble(&ok);
            expanded = f == QLatin1String("1") || f.startsWith(QLatin1String("1 ")) || f == QLatin1String("auto") || (ok && number > 0);
        }
        const auto fixed = cssLength(childCss.get("width"), childCss.has("font-size") ? legalApplyCss(ctx, childCss).style.size() : em);
        if (expanded)
            item->add(std::move(childItem), LegalFlexItem::Fit::Expanded);
        else if (fixed)
            item->add(std::move(childItem), LegalFlexItem::Fit::Fixed, *fixed);
        else if (childCss.get("flex-shrink").value_or(QString()).trimmed() == QLatin1String("0")
                 || childCss.get("flex").value_or(QString()).trimmed() == QLatin1String("none"))
            item->add(std::move(childItem), LegalFlexItem::Fit::Natural);
        else if (child.textContent().trimmed().size() > 14)
            item->add(std::move(childItem), LegalFlexItem::Fit::Flexible);
        else
            item->add(std::move(childItem), LegalFlexItem::Fit::Natural);
    }
    return item;
}

LegalItemPtr LegalHtmlBuilder::table(const LegalHtmlNode &node, const CssDeclarations &css, const LegalCtx &ctx)
{
    std::vector<const LegalHtmlNode *> rows;
    collectRows(node, rows);
    const auto cellsOf = [](const LegalHtmlNode &row) {
        std::vector<const LegalHtmlNode *> cells;
        for (const auto &c : row.children)
            if (!c->isText() && (c->tag == QLatin1String("td") || c->tag == QLatin1String("th")))
                cells.push_back(c.get());
        return cells;
    };
    int columns = 0;
    for (const LegalHtmlNode *row : rows)
        columns = std::max(columns, int(cellsOf(*row).size()));
    if (rows.empty() || columns == 0)
        return std::make_unique<LegalEmptyItem>();
    auto item = std::make_unique<LegalTableItem>();
    item->columns = columns;
    bool ok = false;
    const int grid = node.attribute(QStringLiteral("border")).trimmed().toInt(&ok);
    if (ok && grid >= 1) {
        item->gridWidth = grid;
        item->gridColor = m_options && m_options->ruleColor ? *m_options->ruleColor : QColor::fromRgba(PvFixed::gray400);
    }
    const int cellPadding = node.attribute(QStringLiteral("cellpadding")).trimmed().toInt(&ok);
    const bool hasCellPadding = ok;
    const bool collapse = css.get("border-collapse").value_or(QString()).contains(QLatin1String("collapse"));
    const QColor rowRule = m_options && m_options->ruleColor ? *m_options->ruleColor : QColor::fromRgba(PvFixed::gray200);
    for (const LegalHtmlNode *rowNode : rows) {
        LegalTableItem::Row row;
        const CssDeclarations rowCss = legalCssOf(*rowNode, m_options);
        row.background = cssColor(rowCss.get("background-color"));
        if (!row.background && rowCss.has("background"))
            row.background = colorInShorthand(*rowCss.get("background"));
        row.bottom = borderSide(rowCss.get("border-bottom"), rowRule, ctx.style.size()).value_or(BorderSide{});
        const auto cells = cellsOf(*rowNode);
        for (int c = 0; c < columns; ++c) {
            if (c >= int(cells.size())) {
                row.cells.push_back(std::make_unique<LegalEmptyItem>());
                continue;
            }
            CssDeclarations cellCss = legalCssOf(*cells[size_t(c)], m_options);
            if (hasCellPadding && !cellCss.has("padding"))
                cellCss.set(QStringLiteral("padding"), QString::number(cellPadding) + QStringLiteral("px"));
            if (collapse && !cellCss.has("padding"))
                cellCss.set(QStringLiteral("padding"), QStringLiteral("0"));
            row.cells.push_back(LegalHtmlBuilder(m_options).box(*cells[size_t(c)], cellCss, ctx, true));
        }
        item->rows.push_back(std::move(row));
    }
    return item;
}

LegalBlock LegalHtmlBuilder::listItem(const LegalHtmlNode &node, const CssDeclarations &css, const LegalCtx &parent,
                                      const QString &listType, int number)
{
    const LegalCtx own = legalApplyCss(parent, css);
    const qreal em = own.style.size();
    const EdgeInsets margins = edgeInsets(css, QStringLiteral("margin"), em);
    QString type = listTypeOf(css);
    if (type.isEmpty())
        type = listType;
    const QString text = marker(type, number);
    LegalItemPtr body = LegalHtmlBuilder(m_options).box(node, css, parent, true);
    if (m_options && m_options->keyFor)
        body->key = m_options->keyFor(node);
    if (text.isEmpty())
        return {std::move(body), margins.top, margins.bottom};
    const qreal slot = em * own.style.lineHeight.value_or(1.2);
    return {std::make_unique<LegalListItem>(text, own.style, slot, 0.45 * em, std::move(body)), margins.top, margins.bottom};
}

void LegalHtmlBuilder::inlineContent(const LegalHtmlNode &node, const LegalCtx &ctx, Run &run)
{
    if (node.isText()) {
        addText(node.text, ctx, run);
        return;
    }
    if (node.tag == QLatin1String("br")) {
        run.push_back(LegalTextSpan{QStringLiteral("\n"), ctx.style, m_link.value_or(QString())});
        m_skipLeadingSpace = true;
        return;
    }
    const CssDeclarations css = legalCssOf(node, m_options);
    if (displayOf(css) == QLatin1String("none"))
        return;
    const QString href = node.attribute(QStringLiteral("href")).trimmed();
    if (node.tag == QLatin1String("a") && !href.isEmpty() && m_options && m_options->onLink && !m_link) {
        const LegalCtx linkCtx = legalApplyCss(ctx, css, true);
        m_link = href;
        for (const auto &child : node.children)
            inlineContent(*child, linkCtx, run);
        m_link.reset();
        return;
    }
    if (node.tag == QLatin1String("img")) {
        // Remote and inline images are never fetched or decoded: a legal text
        // must not make the application contact a third party. Such an image
        // shows what a failed load shows: nothing, taking no room.
        return;
    }
    if (!isAtomicInline(node, css)) {
        const LegalCtx own = legalApplyCss(ctx, css, true);
        for (const auto &childPtr : node.children) {
            const LegalHtmlNode &child = *childPtr;
            if (isBlockElement(child)) {
                if (!run.empty() && !m_skipLeadingSpace)
                    run.push_back(LegalTextSpan{QStringLiteral("\n"), own.style, m_link.value_or(QString())});
                m_skipLeadingSpace = true;
                inlineContent(child, own, run);
                run.push_back(LegalTextSpan{QStringLiteral("\n"), own.style, m_link.value_or(QString())});
                m_skipLeadingSpace = true;
            } else {
                inlineContent(child, own, run);
            }
        }
        return;
    }
    run.push_back(LegalHtmlBuilder(m_options).box(node, css, ctx, false, true));
    m_skipLeadingSpace = false;
}

void LegalHtmlBuilder::addText(const QString &text, const LegalCtx &ctx, Run &run)
{
    QString t;
    if (ctx.preserveWhitespace) {
        t = text;
        m_skipLeadingSpace = t.endsWith(QLatin1Char('\n'));
    } else {
        // Runs of space, tab, line feed, carriage return and form feed become
        // one space (no-break spaces stay).
        t.reserve(text.size());
        bool inRun = false;
        for (QChar c : text) {
            const char16_t u = c.unicode();
            if (u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\f') {
                if (!inRun && !(t.isEmpty() && m_skipLeadingSpace))
                    t += QLatin1Char(' ');
                inRun = true;
            } else {
                t += c;
                inRun = false;
            }
        }
        if (t.isEmpty())
            return;
        m_skipLeadingSpace = t.endsWith(QLatin1Char(' '));
    }
    if (t.isEmpty())
        return;
    run.push_back(LegalTextSpan{legalTransform(t, ctx), ctx.style, m_link.value_or(QString())});
}

} // namespace pv
