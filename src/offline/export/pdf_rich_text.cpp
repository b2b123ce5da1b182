#include "offline/export/pdf_rich_text.h"

#include "offline/export/pdf_values.h"

#include <QHash>
#include <QRegularExpression>

namespace pv::localpdf {

namespace {

struct OpenStyle
{
    QString tag;
    bool bold = false;
    bool underline = false;
    std::optional<QColor> color;
};

const QHash<QString, QString> &entityTable()
{
    static const QHash<QString, QString> t{
        {"nbsp", QString(QChar(0xA0))}, {"amp", "&"},  {"lt", "<"},    {"gt", ">"},    {"quot", "\""},
        {"apos", "'"},   {"euro", "€"},  {"eacute", "é"}, {"egrave", "è"}, {"ecirc", "ê"},
        {"euml", "ë"},   {"agrave", "à"}, {"acirc", "â"},  {"auml", "ä"},   {"ccedil", "ç"},
        {"ocirc", "ô"},  {"ouml", "ö"},   {"ugrave", "ù"}, {"ucirc", "û"},  {"uuml", "ü"},
        {"icirc", "î"},  {"iuml", "ï"},   {"Eacute", "É"}, {"Egrave", "È"}, {"Agrave", "À"},
        {"Ccedil", "Ç"}, {"szlig", "ß"},  {"oelig", "œ"},  {"laquo", "«"},  {"raquo", "»"},
        {"rsquo", "’"},  {"lsquo", "‘"},  {"rdquo", "”"},  {"ldquo", "“"},  {"hellip", "…"},
        {"ndash", "-"},  {"mdash", "-"},  {"bull", "•"},   {"middot", "·"}, {"deg", "°"},
        {"copy", "©"},   {"reg", "®"},    {"trade", "™"},  {"times", "×"}};
    return t;
}

bool isBlockTag(const QString &n)
{
    static const QStringList blocks{"p",  "div", "h1",         "h2",      "h3",      "h4",     "h5",     "h6",   "li",
                                    "tr", "blockquote", "section", "article", "header", "footer", "table", "pre"};
    return blocks.contains(n);
}

bool alwaysOpensStyle(const QString &n)
{
    static const QStringList tags{"span", "font", "em", "i", "a", "small", "sup", "sub", "mark", "p", "div", "li"};
    return tags.contains(n);
}

std::optional<OpenStyle> styleOf(const QString &name, const QString &attrs)
{
    static const QRegularExpression boldRe(QStringLiteral("font-weight\\s*:\\s*(bold|[6-9]00)"));
    static const QRegularExpression underRe(QStringLiteral("text-decoration\\s*:\\s*underline"));
    static const QRegularExpression colourRe(QStringLiteral("(?:^|[\\s;\"])color\\s*:\\s*([^;\"]+)"));
    static const QRegularExpression colourAttrRe(QStringLiteral("color\\s*=\\s*[\"']?([#a-zA-Z0-9]+)"));
    OpenStyle s;
    s.tag = name;
    s.bold = name == QLatin1String("b") || name == QLatin1String("strong") || boldRe.match(attrs).hasMatch();
    s.underline = name == QLatin1String("u") || underRe.match(attrs).hasMatch();
    QString found;
    if (auto m = colourRe.match(attrs); m.hasMatch())
        found = m.captured(1);
    else if (auto m2 = colourAttrRe.match(attrs); m2.hasMatch())
        found = m2.captured(1);
    if (!found.isEmpty())
        s.color = cssColour(found.trimmed());
    if (!s.bold && !s.underline && !s.color && !alwaysOpensStyle(name))
        return std::nullopt;
    return s;
}

void popTo(std::vector<OpenStyle> &stack, const QString &name)
{
    for (int i = int(stack.size()) - 1; i >= 0; --i)
        if (stack[size_t(i)].tag == name) {
            stack.resize(size_t(i));
            return;
        }
}

void trimEnds(std::vector<RichParagraph> &paras, bool fromStart)
{
    while (!paras.empty() && paras.back().isEmpty())
        paras.pop_back();
    if (fromStart)
        while (!paras.empty() && paras.front().isEmpty())
            paras.erase(paras.begin());
}

} // namespace

bool RichParagraph::isEmpty() const
{
    if (!prefix.isEmpty())
        return false;
    for (const RichSpan &s : spans)
        if (!s.text.trimmed().isEmpty())
            return false;
    return true;
}

QString decodeEntities(const QString &text)
{
    static const QRegularExpression entity(QStringLiteral("&(#x[0-9a-fA-F]+|#\\d+|[a-zA-Z]+);"));
    QString out;
    int last = 0;
    auto it = entity.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        const QString body = m.captured(1);
        if (body.startsWith(QLatin1String("#x")) || body.startsWith(QLatin1Char('#'))) {
            const bool hex = body.startsWith(QLatin1String("#x"));
            bool ok = false;
            const qulonglong cp = body.mid(hex ? 2 : 1).toULongLong(&ok, hex ? 16 : 10);
            if (ok && cp > 0 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) {
                const char32_t c = char32_t(cp);
                out += QString::fromUcs4(&c, 1);
            } else {
                out += QLatin1Char('?');
            }
        } else if (const auto e = entityTable().constFind(body); e != entityTable().constEnd()) {
            out += *e;
        } else {
            out += m.captured(0);
        }
        last = m.capturedEnd();
    }
    out += text.mid(last);
    return out;
}

std::optional<QColor> cssColour(const QString &value)
{
    QString hex = value;
    if (const int i = hex.indexOf(QLatin1Char('#')); i >= 0)
        hex.remove(i, 1);
    if (hex.size() == 3 || hex.size() == 6)
        if (auto c = readHexColour(hex))
            return c;
    static const QRegularExpression fn(QStringLiteral("rgba?\\(\\s*(\\d+)\\s*,\\s*(\\d+)\\s*,\\s*(\\d+)"));
    if (const auto m = fn.match(value); m.hasMatch()) {
        const auto channel = [&](int i) { return int(qBound(0LL, m.captured(i).left(6).toLongLong(), 255LL)); };
        return QColor(channel(1), channel(2), channel(3));
    }
    static const QHash<QString, QColor> named{{"red", QColor(QRgb(0xFF0000))},   {"blue", QColor(QRgb(0x0000FF))},
                                              {"green", QColor(QRgb(0x008000))}, {"black", QColor(QRgb(0x000000))},
                                              {"gray", QColor(QRgb(0x808080))},  {"grey", QColor(QRgb(0x808080))},
                                              {"orange", QColor(QRgb(0xFFA500))}, {"purple", QColor(QRgb(0x800080))}};
    if (const auto it = named.constFind(value.toLower()); it != named.constEnd())
        return *it;
    return std::nullopt;
}

std::vector<RichParagraph> parseRichText(const QString &text)
{
    std::vector<RichParagraph> result;
    if (!text.contains(QLatin1Char('<'))) {
        for (const QString &piece : decodeEntities(text).split(QLatin1Char('\n'))) {
            RichParagraph p;
            if (const QString t = piece.trimmed(); !t.isEmpty())
                p.spans.push_back({t, false, false, std::nullopt});
            result.push_back(p);
        }
        trimEnds(result, false);
        return result;
    }

    static const QRegularExpression token(
        QStringLiteral("<!--[\\s\\S]*?-->|<(/?)([a-zA-Z][a-zA-Z0-9]*)([^>]*)>|([^<]+)"));
    static const QRegularExpression alignRe(QStringLiteral("text-align\\s*:\\s*(center|right|justify)"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    static const QRegularExpression leadingWs(QStringLiteral("^[\\s\\x{00A0}]+"));
    static const QRegularExpression trailingWs(QStringLiteral("[\\s\\x{00A0}]+$"));

    std::vector<OpenStyle> styles;
    std::vector<std::pair<QString, int>> lists;
    std::optional<RichAlign> blockAlign;
    RichParagraph current;

    const auto flush = [&](bool keepEmpty) {
        if (!current.isEmpty() || keepEmpty) {
            if (!current.spans.empty()) {
                current.spans.front().text.remove(leadingWs);
                current.spans.back().text.remove(trailingWs);
            }
            result.push_back(current);
        }
        RichParagraph next;
        next.scale = current.scale;
        next.heading = current.heading;
        next.level = int(lists.size());
        next.align = blockAlign.value_or(RichAlign::left);
        current = next;
    };

    auto it = token.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<!--")))
            continue;
        if (m.capturedStart(4) >= 0) {
            QString run = decodeEntities(m.captured(4).replace(spaces, QStringLiteral(" ")));
            if (current.spans.empty() || current.spans.back().text.endsWith(QLatin1Char(' ')))
                while (run.startsWith(QLatin1Char(' ')))
                    run.remove(0, 1);
            if (run.isEmpty())
                continue;
            RichSpan span{run, false, false, std::nullopt};
            for (const OpenStyle &s : styles) {
                span.bold = span.bold || s.bold;
                span.underline = span.underline || s.underline;
            }
            for (auto s = styles.rbegin(); s != styles.rend(); ++s)
                if (s->color) {
                    span.color = s->color;
                    break;
                }
            current.spans.push_back(span);
            continue;
        }
        const QString name = m.captured(2).toLower();
        const bool closing = m.captured(1) == QLatin1String("/");
        const QString attrs = m.captured(3);
        if (name == QLatin1String("br")) {
            flush(true);
        } else if (name == QLatin1String("td") || name == QLatin1String("th")) {
            if (!closing && !current.spans.empty())
                current.spans.push_back({QStringLiteral("   "), false, false, std::nullopt});
            if (name == QLatin1String("th")) {
                if (!closing)
                    styles.push_back({QStringLiteral("th"), true, false, std::nullopt});
                else
                    popTo(styles, QStringLiteral("th"));
            }
        } else if (name == QLatin1String("ul") || name == QLatin1String("ol")) {
            flush(false);
            if (closing && !lists.empty())
                lists.pop_back();
            else if (!closing)
                lists.emplace_back(name, 0);
            current.level = int(lists.size());
        } else if (isBlockTag(name)) {
            flush(false);
            if (closing) {
                popTo(styles, name);
                blockAlign.reset();
                current.heading = false;
                current.scale = 1;
                current.align = RichAlign::left;
                continue;
            }
            blockAlign.reset();
            if (const auto a = alignRe.match(attrs); a.hasMatch()) {
                const QString v = a.captured(1);
                blockAlign = v == QLatin1String("center") ? RichAlign::center
                             : v == QLatin1String("right") ? RichAlign::right
                                                           : RichAlign::justify;
            }
            current.align = blockAlign.value_or(RichAlign::left);
            if (name.size() == 2 && name.at(0) == QLatin1Char('h') && name.at(1).isDigit()) {
                current.heading = true;
                const int level = name.at(1).digitValue();
                current.scale = level == 1 ? 1.5 : level == 2 ? 1.3 : level == 3 ? 1.15 : 1.0;
            }
            if (name == QLatin1String("li")) {
                current.level = int(lists.size());
                if (lists.empty() || lists.back().first == QLatin1String("ul")) {
                    current.prefix = QStringLiteral("• ");
                } else {
                    ++lists.back().second;
                    current.prefix = QString::number(lists.back().second) + QStringLiteral(". ");
                }
            }
            if (auto s = styleOf(name, attrs))
                styles.push_back(*s);
        } else if (closing) {
            popTo(styles, name);
        } else if (auto s = styleOf(name, attrs)) {
            styles.push_back(*s);
        }
    }
    flush(false);
    trimEnds(result, true);
    return result;
}

} // namespace pv::localpdf
