#include "ui/rich_text/pv_rich_html_reader.h"

#include "theme/html_color_names.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <limits>

namespace pv {

namespace rich_html {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiAlnum(QChar c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9');
}

// Whitespace as the tokeniser's "\s" sees it.
bool isSpace(QChar c)
{
    return c.isSpace();
}

QString firstFamily(const QString &value)
{
    QString first = value.section(QLatin1Char(','), 0, 0);
    first.remove(QLatin1Char('"'));
    first.remove(QLatin1Char('\''));
    return first.trimmed();
}

// Replaces "&#x…;" (hex) or "&#…;" (decimal) references; a code that is not a
// Unicode scalar value (too large, a surrogate, NUL) is left as written.
QString replaceNumeric(const QString &text, bool hex)
{
    const QString lead = hex ? QStringLiteral("&#x") : QStringLiteral("&#");
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype at = text.indexOf(lead, i);
        if (at < 0) {
            out += QStringView(text).mid(i);
            break;
        }
        out += QStringView(text).mid(i, at - i);
        qsizetype j = at + lead.size();
        const qsizetype digitsStart = j;
        while (j < text.size()
               && (hex ? isxdigit(text[j].toLatin1()) && text[j].unicode() < 0x80
                       : (text[j] >= u'0' && text[j] <= u'9')))
            ++j;
        if (j == digitsStart || j >= text.size() || text[j] != u';') {
            out += QStringView(text).mid(at, lead.size());
            i = at + lead.size();
            continue;
        }
        bool ok = false;
        const qulonglong code = QStringView(text).mid(digitsStart, j - digitsStart).toULongLong(&ok, hex ? 16 : 10);
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out += QStringView(text).mid(at, j + 1 - at);
        } else {
            const char32_t c = char32_t(code);
            out += QString::fromUcs4(&c, 1);
        }
        i = j + 1;
    }
    return out;
}

} // namespace

std::optional<QString> attr(const QString &attributes, const QString &name)
{
    const QRegularExpression re(QRegularExpression::escape(name)
                                    + QStringLiteral("\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
                                QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(attributes);
    if (!m.hasMatch())
        return std::nullopt;
    for (int g = 1; g <= 3; ++g) {
        if (m.capturedStart(g) >= 0)
            return decodeEntities(m.captured(g));
    }
    return std::nullopt;
}

std::optional<QString> alignOf(const std::optional<QString> &style)
{
    if (!style)
        return std::nullopt;
    static const QRegularExpression re(QStringLiteral("text-align\\s*:\\s*([a-z]+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(*style);
    if (!m.hasMatch())
        return std::nullopt;
    const QString word = m.captured(1).toLower();
    if (word == QLatin1String("left") || word == QLatin1String("start"))
        return std::nullopt;
    return word;
}

std::optional<int> sizeLevelOfCss(const QString &value)
{
    QString digits;
    for (QChar c : value) {
        if ((c >= u'a' && c <= u'z') || c == u'%')
            continue;
        digits += c;
    }
    bool ok = false;
    double number = digits.trimmed().toDouble(&ok);
    if (!ok || digits.trimmed().isEmpty())
        return std::nullopt;
    if (value.endsWith(QLatin1String("pt")))
        number = number * 4 / 3;
    else if (value.endsWith(QLatin1String("em")))
        number *= 16;
    int level = 3;
    double best = std::numeric_limits<double>::infinity();
    for (const auto &[l, px] : pvRichSizeLevels()) {
        const double distance = std::abs(px - number);
        if (distance < best) {
            best = distance;
            level = l;
        }
    }
    return level;
}

PvRunStyle applyCss(const PvRunStyle &style, const std::optional<QString> &css)
{
    if (!css || css->isEmpty())
        return style;
    PvRunStyle s = style;
    for (const QString &declaration : css->split(QLatin1Char(';'))) {
        const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString property = declaration.left(colon).trimmed().toLower();
        const QString value = declaration.mid(colon + 1).trimmed();
        if (property == QLatin1String("color")) {
            if (auto c = normalizeColor(value))
                s.color = c;
        } else if (property == QLatin1String("font-weight")) {
            bool ok = false;
            const int numeric = value.toInt(&ok);
            s.bold = value == QLatin1String("bold") || value == QLatin1String("bolder") || (ok && numeric > 599);
        } else if (property == QLatin1String("font-style")) {
            s.italic = value == QLatin1String("italic") || value == QLatin1String("oblique");
        } else if (property == QLatin1String("text-decoration") || property == QLatin1String("text-decoration-line")) {
            if (value.contains(QLatin1String("underline")))
                s.underline = true;
            if (value.contains(QLatin1String("line-through")))
                s.strike = true;
        } else if (property == QLatin1String("font-family")) {
            s.fontFamily = firstFamily(value);
        } else if (property == QLatin1String("font-size")) {
            if (auto level = sizeLevelOfCss(value))
                s.fontSize = level;
        }
    }
    return s;
}

QString decodeEntities(const QString &text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString s = text;
    static const std::pair<const char *, const char16_t *> named[] = {
        {"&nbsp;", u" "}, {"&lt;", u"<"}, {"&gt;", u">"}, {"&quot;", u"\""}, {"&#39;", u"'"},
        {"&apos;", u"'"}, {"&eacute;", u"\u00e9"}, {"&egrave;", u"\u00e8"}, {"&agrave;", u"\u00e0"},
        {"&ccedil;", u"\u00e7"}, {"&euro;", u"\u20ac"},
    };
    for (const auto &[from, to] : named)
        s.replace(QLatin1String(from), QString::fromUtf16(to));
    s = replaceNumeric(s, true);
    s = replaceNumeric(s, false);
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return s;
}

std::optional<QString> normalizeColor(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t.startsWith(QLatin1Char('#'))) {
        QString rest = t.mid(1);
        if (rest.size() == 3)
            rest = QString(2, rest[0]) + QString(2, rest[1]) + QString(2, rest[2]);
        if (rest.size() == 6)
            return QLatin1Char('#') + rest;
        return std::nullopt;
    }
    static const QRegularExpression rgb(QStringLiteral("rgba?\\((\\d+)\\s*,\\s*(\\d+)\\s*,\\s*(\\d+)"));
    if (const auto m = rgb.match(t); m.hasMatch()) {
        QString out = QStringLiteral("#");
        for (int g = 1; g <= 3; ++g) {
            bool ok = false;
            const qlonglong v = m.captured(g).toLongLong(&ok);
            const int channel = ok ? int(std::clamp<qlonglong>(v, 0, 255)) : 255; // too many digits: saturate
            out += QStringLiteral("%1").arg(channel, 2, 16, QLatin1Char('0'));
        }
        return out;
    }
    return pvHtmlColorName(t);
}

} // namespace rich_html

namespace {

using namespace rich_html;

// Case-insensitive ASCII comparison of `word` at `at`.
bool matchesAt(const QString &s, qsizetype at, QLatin1String word)
{
    if (at + word.size() > s.size())
        return false;
    return QStringView(s).mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// Removes style and script elements with their content; an element whose
// closing tag is missing stays. Linear: a failed search for a closing tag is
// remembered, since a later start cannot find one either.
QString stripStyleAndScript(const QString &html)
{
    QString out;
    out.reserve(html.size());
    qsizetype i = 0;
    qsizetype copied = 0;
    bool noClose[2] = {false, false};
    qsizetype nextGt = -2; // memo of the next '>'
    const QLatin1String names[2] = {QLatin1String("style"), QLatin1String("script")};
    const QLatin1String closes[2] = {QLatin1String("</style>"), QLatin1String("</script>")};
    while (true) {
        const qsizetype lt = html.indexOf(QLatin1Char('<'), i);
        if (lt < 0)
            break;
        int which = -1;
        for (int k = 0; k < 2; ++k) {
            if (matchesAt(html, lt + 1, names[k]))
                which = k;
        }
        if (which < 0 || noClose[which]) {
            i = lt + 1;
            continue;
        }
        const qsizetype afterName = lt + 1 + names[which].size();
        if (nextGt != -1 && nextGt < afterName)
            nextGt = html.indexOf(QLatin1Char('>'), afterName);
        if (nextGt < 0)
            break;
        const qsizetype close = html.indexOf(closes[which], nextGt + 1, Qt::CaseInsensitive);
        if (close < 0) {
            noClose[which] = true;
            i = lt + 1;
            continue;
        }
        out += QStringView(html).mid(copied, lt - copied);
        i = copied = close + closes[which].size();
    }
    out += QStringView(html).mid(copied);
    return out;
}

class Reader
{
public:
    PvParsedRichText read(const QString &input);

private:
    void handleText(const QString &raw);
    void handleTag(bool closing, const QString &name, const QString &attributes, bool selfClosed);
    void write(const QString &text, const PvRunStyle &style);
    void newParagraph();
    void setParagraph(const PvParagraphStyle &style);
    void push(const PvRunStyle &style) { _stack.append(style); }
    void pop()
    {
        if (!_stack.isEmpty())
            _stack.removeLast();
    }
    const PvRunStyle &top() const { return _stack.last(); }

    QString _text;
    QList<PvRunStyle> _runs;
    QList<PvParagraphStyle> _paragraphs{PvParagraphStyle()};
    QList<PvRunStyle> _stack{PvRunStyle()};
    PvParagraphStyle _current;
    bool _paragraphStart = true;
    bool _pendingBreak = false;
    std::optional<QString> _listKind;
    int _itemCounter = 0;
    QSet<QString> _pushedUnknown;
};

void Reader::write(const QString &text, const PvRunStyle &style)
{
    if (text.isEmpty())
        return;
    if (_pendingBreak) {
        _pendingBreak = false;
        newParagraph();
    }
    _text += text;
    for (qsizetype i = 0; i < text.size(); ++i)
        _runs.append(style);
    _paragraphStart = false;
}

void Reader::newParagraph()
{
    if (_paragraphStart && _text.isEmpty()) {
        _paragraphs.last() = _current;
        return;
    }
    _text += QLatin1Char('\n');
    _runs.append(PvRunStyle());
    _paragraphs.append(_current);
    _paragraphStart = true;
}

void Reader::setParagraph(const PvParagraphStyle &style)
{
    _current = style;
    _paragraphs.last() = style;
}

void Reader::handleText(const QString &raw)
{
    QString t = decodeEntities(raw);
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n\\t]+"));
    t.replace(breaks, QStringLiteral(" "));
    const bool trimLead = _paragraphStart || (!_text.isEmpty() && _text.endsWith(QLatin1Char(' ')));
    if (trimLead) {
        qsizetype k = 0;
        while (k < t.size() && t[k].isSpace())
            ++k;
        t.remove(0, k);
    }
    static const QRegularExpression spaces(QStringLiteral(" {2,}"));
    t.replace(spaces, QStringLiteral(" "));
    if (!t.isEmpty())
        write(t, top());
}

void Reader::handleTag(bool closing, const QString &name, const QString &attributes, bool selfClosed)
{
    static const QSet<QString> blocks = {
        QStringLiteral("p"),  QStringLiteral("div"), QStringLiteral("h1"), QStringLiteral("h2"),
        QStringLiteral("h3"), QStringLiteral("h4"),  QStringLiteral("h5"), QStringLiteral("h6"),
        QStringLiteral("blockquote"), QStringLiteral("tr"), QStringLiteral("section"), QStringLiteral("article"),
    };
    static const QSet<QString> spans = {QStringLiteral("span"), QStringLiteral("mark"), QStringLiteral("small"),
                                        QStringLiteral("big"), QStringLiteral("code")};
    const bool heading = name.size() == 2 && name[0] == u'h' && name[1] >= u'1' && name[1] <= u'6';

    if (name == QLatin1String("br")) {
        _pendingBreak = false;
        newParagraph();
    } else if (blocks.contains(name)) {
        if (!closing) {
            if (_pendingBreak || !_paragraphStart) {
                _pendingBreak = false;
                newParagraph();
            }
            std::optional<QString> align = alignOf(attr(attributes, QStringLiteral("style")));
            if (!align) {
                if (auto a = attr(attributes, QStringLiteral("align")))
                    align = a->toLower();
            }
            setParagraph(PvParagraphStyle{align, _listKind});
            if (heading) {
                const int level = name[1] == u'1' ? 6 : name[1] == u'2' ? 5 : 4;
                push(top().copyWith({.bold = true, .fontSize = std::optional<int>(level)}));
            }
        } else {
            _pendingBreak = true;
            if (heading)
                pop();
            _current = PvParagraphStyle{std::nullopt, _current.list};
        }
    } else if (name == QLatin1String("ul") || name == QLatin1String("ol")) {
        if (!closing) {
            _listKind = name;
            _itemCounter = 0;
        } else {
            _current.list.reset();
            _pendingBreak = true;
            _listKind.reset();
        }
    } else if (name == QLatin1String("li")) {
        if (!closing) {
            if (_pendingBreak || !_paragraphStart) {
                _pendingBreak = false;
                newParagraph();
            }
            setParagraph(PvParagraphStyle{alignOf(attr(attributes, QStringLiteral("style"))),
                                          _listKind.value_or(QStringLiteral("ul"))});
            ++_itemCounter;
            write(_listKind == QLatin1String("ol") ? pvNumberMarker(_itemCounter) : pvBulletMarker(), PvRunStyle());
        } else {
            _pendingBreak = true;
        }
    } else if (name == QLatin1String("b") || name == QLatin1String("strong")) {
        closing ? pop() : push(top().copyWith({.bold = true}));
    } else if (name == QLatin1String("i") || name == QLatin1String("em")) {
        closing ? pop() : push(top().copyWith({.italic = true}));
    } else if (name == QLatin1String("u") || name == QLatin1String("ins")) {
        closing ? pop() : push(top().copyWith({.underline = true}));
    } else if (name == QLatin1String("strike") || name == QLatin1String("s") || name == QLatin1String("del")) {
        closing ? pop() : push(top().copyWith({.strike = true}));
    } else if (name == QLatin1String("a")) {
        closing ? pop() : push(top().copyWith({.link = attr(attributes, QStringLiteral("href"))}));
    } else if (name == QLatin1String("font")) {
        if (closing) {
            pop();
            return;
        }
        PvRunStyle s = top();
        if (auto color = attr(attributes, QStringLiteral("color")))
            s.color = normalizeColor(*color);
        if (auto face = attr(attributes, QStringLiteral("face")))
            s.fontFamily = firstFamily(*face);
        if (auto size = attr(attributes, QStringLiteral("size"))) {
            bool ok = false;
            const int level = size->trimmed().toInt(&ok);
            if (ok)
                s.fontSize = std::clamp(level, 1, 6);
        }
        push(s);
    } else if (spans.contains(name)) {
        closing ? pop() : push(applyCss(top(), attr(attributes, QStringLiteral("style"))));
    } else if (!closing) {
        if (!selfClosed) {
            _pushedUnknown.insert(name);
            push(top());
        }
    } else if (_stack.size() >= 2 && _pushedUnknown.remove(name)) {
        pop();
    }
}

PvParsedRichText Reader::read(const QString &input)
{
    const QString html = stripStyleAndScript(input);
    const qsizetype n = html.size();
    qsizetype i = 0;
    bool noCommentEnd = false;
    qsizetype nextGt = -2;
    while (i < n) {
        if (html[i] != u'<') {
            qsizetype end = html.indexOf(QLatin1Char('<'), i);
            if (end < 0)
                end = n;
            handleText(html.mid(i, end - i));
            i = end;
        } else if (!noCommentEnd && matchesAt(html, i, QLatin1String("<!--"))
                   && html.indexOf(QLatin1String("-->"), i + 4) >= 0) {
            i = html.indexOf(QLatin1String("-->"), i + 4) + 3;
        } else {
            if (matchesAt(html, i, QLatin1String("<!--")))
                noCommentEnd = true; // no "-->" from here on: never a comment again
            // <\s*(/?)\s*([a-zA-Z][a-zA-Z0-9]*)([^>]*)>
            qsizetype j = i + 1;
            while (j < n && isSpace(html[j]))
                ++j;
            const bool closing = j < n && html[j] == u'/';
            if (closing)
                ++j;
            while (j < n && isSpace(html[j]))
                ++j;
            const qsizetype nameStart = j;
            if (j < n && isAsciiLetter(html[j])) {
                ++j;
                while (j < n && isAsciiAlnum(html[j]))
                    ++j;
            }
            if (nextGt != -1 && nextGt < j)
                nextGt = html.indexOf(QLatin1Char('>'), j);
            if (j == nameStart || nextGt < 0) {
                ++i; // a stray "<" produces nothing
                continue;
            }
            const QString name = html.mid(nameStart, j - nameStart).toLower();
            const QString attributes = html.mid(j, nextGt - j);
            const bool selfClosed = nextGt > i && html[nextGt - 1] == u'/';
            handleTag(closing, name, attributes, selfClosed);
            i = nextGt + 1;
        }
        if (_stack.isEmpty())
            _stack.append(PvRunStyle());
    }

    while (_text.endsWith(QLatin1Char('\n')) && _paragraphs.size() >= 2) {
        _text.chop(1);
        _runs.removeLast();
        _paragraphs.removeLast();
    }
    if (_runs.size() != _text.size())
        _runs = QList<PvRunStyle>(_text.size(), PvRunStyle());
    return PvParsedRichText{_text, _runs, _paragraphs};
}

} // namespace

PvParsedRichText pvParseRichHtml(const QString &html)
{
    return Reader().read(html);
}

} // namespace pv
