#include "ui/legal_html/legal_html_node.h"

#include "core/text/ecma_regex.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace pv {

namespace {

const QRegularExpression &legalTokenRe()
{
    static const QRegularExpression re = ecmaRegex(QStringLiteral(
        R"re(<!--[\s\S]*?-->|<!\[CDATA\[[\s\S]*?\]\]>|<![^>]*>|<\?[^>]*>|<\/\s*([a-zA-Z][a-zA-Z0-9:-]*)\s*>|<([a-zA-Z][a-zA-Z0-9:-]*)((?:\s+[^\s"'>\/=]+(?:\s*=\s*(?:"[^"]*"|'[^']*'|[^\s>]+))?)*)\s*(\/?)>)re"));
    return re;
}

const QRegularExpression &legalAttrRe()
{
    static const QRegularExpression re =
        ecmaRegex(QStringLiteral(R"re(([^\s"'>\/=]+)(?:\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))?)re"));
    return re;
}

const QRegularExpression &legalEntityRe()
{
    static const QRegularExpression re(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|[a-zA-Z][a-zA-Z0-9]*);"));
    return re;
}

const QHash<QString, char32_t> &legalEntityNames()
{
    static const QHash<QString, char32_t> names = {
        {"nbsp", 0xA0},    {"amp", '&'},      {"lt", '<'},       {"gt", '>'},       {"quot", '"'},
        {"apos", '\''},    {"euro", 0x20AC},  {"copy", 0xA9},    {"reg", 0xAE},     {"trade", 0x2122},
        {"laquo", 0xAB},   {"raquo", 0xBB},   {"hellip", 0x2026}, {"shy", 0xAD},    {"thinsp", 0x2009},
        {"ensp", 0x2002},  {"emsp", 0x2003},  {"ndash", '-'},    {"mdash", '-'},    {"rsquo", 0x2019},
        {"lsquo", 0x2018}, {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"bull", 0x2022},  {"middot", 0xB7},
        {"deg", 0xB0},     {"sect", 0xA7},    {"times", 0xD7},   {"rarr", 0x2192},  {"larr", 0x2190},
        {"check", 0x2713}, {"oelig", 0x153},  {"OElig", 0x152},  {"eacute", 0xE9},  {"egrave", 0xE8},
        {"ecirc", 0xEA},   {"euml", 0xEB},    {"agrave", 0xE0},  {"acirc", 0xE2},   {"ccedil", 0xE7},
        {"ocirc", 0xF4},   {"ucirc", 0xFB},   {"ugrave", 0xF9},  {"icirc", 0xEE},   {"iuml", 0xEF},
        {"Eacute", 0xC9},  {"Egrave", 0xC8},  {"Agrave", 0xC0},  {"Ccedil", 0xC7},
    };
    return names;
}

bool isRawTextElement(const QString &tag)
{
    static const QSet<QString> set = {"script", "style", "head", "title", "iframe", "object",
                                      "embed", "noscript", "template", "svg", "math"};
    return set.contains(tag);
}

bool isVoidElement(const QString &tag)
{
    static const QSet<QString> set = {"br", "hr", "img", "meta", "link", "input", "col", "wbr", "area", "base", "source"};
    return set.contains(tag);
}

LegalHtmlAttributes parseLegalAttributes(const QString &source)
{
    LegalHtmlAttributes out;
    if (source.isEmpty())
        return out;
    auto it = legalAttrRe().globalMatch(source);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString name = m.captured(1).toLower();
        QString value;
        if (m.capturedStart(2) >= 0)
            value = m.captured(2);
        else if (m.capturedStart(3) >= 0)
            value = m.captured(3);
        else if (m.capturedStart(4) >= 0)
            value = m.captured(4);
        else
            value = QLatin1String("");
        if (value.contains(QLatin1Char('&')))
            value = decodeHtmlEntities(value);
        auto found = std::find_if(out.begin(), out.end(), [&](const auto &p) { return p.first == name; });
        if (found != out.end())
            found->second = value;
        else
            out.emplace_back(name, value);
    }
    return out;
}

// Pops up to and including the nearest open `name`, unless an element of the
// stop set comes first; the root is never popped.
void closeTo(std::vector<LegalHtmlNode *> &stack, const QString &name, std::initializer_list<const char *> stopAt = {})
{
    for (qsizetype i = qsizetype(stack.size()) - 1; i > 0; --i) {
        const QString &tag = stack[size_t(i)]->tag;
        for (const char *stop : stopAt)
            if (tag == QLatin1String(stop))
                return;
        if (tag == name) {
            stack.resize(size_t(i));
            return;
        }
    }
}

void appendText(LegalHtmlNode *parent, const QString &raw)
{
    if (raw.isEmpty())
        return;
    parent->children.push_back(LegalHtmlNode::textNode(decodeHtmlEntities(raw)));
}

} // namespace

bool legalIsBlockTag(const QString &tag)
{
    static const QSet<QString> set = {
        "address", "article", "aside",  "blockquote", "center", "dd",     "details", "dialog", "div",    "dl",
        "dt",      "fieldset", "figcaption", "figure", "footer", "form",  "h1",      "h2",     "h3",     "h4",
        "h5",      "h6",      "header", "hr",         "li",     "main",   "nav",     "ol",     "p",      "pre",
        "section", "summary", "table",  "ul",         "body",   "html",   "caption"};
    return set.contains(tag);
}

std::unique_ptr<LegalHtmlNode> LegalHtmlNode::element(QString tag, LegalHtmlAttributes attributes)
{
    auto node = std::make_unique<LegalHtmlNode>();
    node->tag = std::move(tag);
    node->attributes = std::move(attributes);
    return node;
}

std::unique_ptr<LegalHtmlNode> LegalHtmlNode::root()
{
    auto node = std::make_unique<LegalHtmlNode>();
    node->tag = QStringLiteral("#root");
    return node;
}

std::unique_ptr<LegalHtmlNode> LegalHtmlNode::textNode(QString text)
{
    auto node = std::make_unique<LegalHtmlNode>();
    node->tag = QStringLiteral("#text");
    node->text = std::move(text);
    node->m_isText = true;
    return node;
}

QString LegalHtmlNode::attribute(QLatin1StringView name) const
{
    for (const auto &[key, value] : attributes)
        if (key == name)
            return value;
    return {};
}

bool LegalHtmlNode::hasAttribute(QLatin1StringView name) const
{
    return std::any_of(attributes.begin(), attributes.end(), [&](const auto &p) { return p.first == name; });
}

QString LegalHtmlNode::attribute(const QString &name) const
{
    for (const auto &[key, value] : attributes)
        if (key == name)
            return value;
    return {};
}

bool LegalHtmlNode::hasAttribute(const QString &name) const
{
    return std::any_of(attributes.begin(), attributes.end(), [&](const auto &p) { return p.first == name; });
}

QString LegalHtmlNode::textContent() const
{
    if (m_isText)
        return text;
    QString out;
    appendTextTo(out);
    return out;
}

void LegalHtmlNode::appendTextTo(QString &out) const
{
    if (m_isText) {
        out += text;
        return;
    }
    for (const auto &child : children)
        child->appendTextTo(out);
}

std::unique_ptr<LegalHtmlNode> parseLegalHtml(const QString &html)
{
    auto root = LegalHtmlNode::root();
    std::vector<LegalHtmlNode *> stack{root.get()};
    QString skipping;
    qsizetype last = 0;
    auto it = legalTokenRe().globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        if (last < m.capturedStart(0) && skipping.isEmpty())
            appendText(stack.back(), html.mid(last, m.capturedStart(0) - last));
        last = m.capturedEnd(0);
        const bool isEnd = m.capturedStart(1) >= 0;
        const bool isStart = m.capturedStart(2) >= 0;
        if (!skipping.isEmpty()) {
            if (isEnd && m.captured(1).toLower() == skipping)
                skipping.clear();
            continue;
        }
        if (isStart) {
            const QString name = m.captured(2).toLower();
            const bool selfClosing = !m.captured(4).isEmpty();
            if (isRawTextElement(name)) {
                if (!selfClosing)
                    skipping = name;
                continue;
            }
            if (name == QLatin1String("li")) {
                closeTo(stack, name, {"ul", "ol"});
            } else if (name == QLatin1String("tr")) {
                closeTo(stack, name, {"table", "tbody", "thead", "tfoot"});
            } else if (name == QLatin1String("td") || name == QLatin1String("th")) {
                closeTo(stack, QStringLiteral("td"), {"tr", "table"});
                closeTo(stack, QStringLiteral("th"), {"tr", "table"});
            }
            if (legalIsBlockTag(name) && stack.size() > 1 && stack.back()->tag == QLatin1String("p"))
                stack.pop_back();
            auto node = LegalHtmlNode::element(name, parseLegalAttributes(m.captured(3)));
            LegalHtmlNode *raw = node.get();
            stack.back()->children.push_back(std::move(node));
            if (!isVoidElement(name) && !selfClosing)
                stack.push_back(raw);
        } else if (isEnd) {
            closeTo(stack, m.captured(1).toLower());
        }
        // Comments, CDATA, declarations and processing instructions are dropped.
    }
    if (skipping.isEmpty() && last < html.size())
        appendText(stack.back(), html.mid(last));
    return root;
}

QString decodeHtmlEntities(const QString &text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype last = 0;
    auto it = legalEntityRe().globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += QStringView(text).mid(last, m.capturedStart(0) - last);
        last = m.capturedEnd(0);
        const QString body = m.captured(1);
        char32_t code = 0;
        bool ok = false;
        if (body.startsWith(QLatin1Char('#'))) {
            const bool hex = body.size() > 1 && (body[1] == QLatin1Char('x') || body[1] == QLatin1Char('X'));
            const qulonglong n = QStringView(body).mid(hex ? 2 : 1).toULongLong(&ok, hex ? 16 : 10);
            ok = ok && n >= 1 && n <= 0x10FFFF;
            code = char32_t(n);
        } else {
            const auto found = legalEntityNames().constFind(body);
            ok = found != legalEntityNames().cend();
            if (ok)
                code = found.value();
        }
        if (ok)
            out += QString::fromUcs4(&code, 1);
        else
            out += m.captured(0);
    }
    out += QStringView(text).mid(last);
    return out;
}

bool legalHtmlIsEmpty(const QString &html)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    static const QRegularExpression media(QStringLiteral("<(img|hr)\\b"), QRegularExpression::CaseInsensitiveOption);
    QString text = html;
    text.remove(tags);
    text = decodeHtmlEntities(text).replace(QChar(0xA0), QLatin1Char(' '));
    // Unicode white space and the byte-order mark at both ends.
    qsizetype from = 0;
    qsizetype to = text.size();
    const auto blank = [](QChar c) { return c.isSpace() || c == QChar(0xFEFF); };
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    if (to > from)
        return false;
    return !media.match(html).hasMatch();
}

} // namespace pv
