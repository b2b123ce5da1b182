#include "features/common/party/page/html_blocks.h"

#include "core/text/ecma_regex.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"

#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <charconv>

namespace pv::party {

namespace html_blocks {

constexpr QChar kHeadStart(0x0001), kHeadEnd(0x0002), kItem(0x0003), kRule(0x0004), kCell(0x0005);

struct Replacement
{
    QRegularExpression pattern;
    QString with;
};

const std::vector<Replacement> &replacements()
{
    using RE = QRegularExpression;
    const auto ci = RE::CaseInsensitiveOption;
    const auto all = RE::DotMatchesEverythingOption;
    static const std::vector<Replacement> list = {
        {ecmaRegex(QStringLiteral("<!--.*?-->"), all), QString()},
        {ecmaRegex(QStringLiteral("<(head|style|script|title|noscript)\\b[^>]*>.*?</\\1\\s*>"), ci | all), QString()},
        {ecmaRegex(QStringLiteral("<h[1-6]\\b[^>]*>"), ci), QStringLiteral("\n") + kHeadStart},
        {ecmaRegex(QStringLiteral("</h[1-6]\\s*>"), ci), QString(kHeadEnd) + QStringLiteral("\n")},
        {ecmaRegex(QStringLiteral("<li\\b[^>]*>"), ci), QStringLiteral("\n") + kItem},
        {ecmaRegex(QStringLiteral("<hr\\b[^>]*>"), ci), QStringLiteral("\n") + kRule + QStringLiteral("\n")},
        {ecmaRegex(QStringLiteral("<br\\s*/?>"), ci), QStringLiteral("\n")},
        {ecmaRegex(QStringLiteral("</t[dh]\\s*>"), ci), QStringLiteral(" ") + kCell + QStringLiteral(" ")},
        {ecmaRegex(QStringLiteral("</?(p|div|tr|table|tbody|thead|ul|ol|blockquote|section|article|header|footer|center|"
                                  "pre|dd|dt)\\b[^>]*>"),
                   ci),
         QStringLiteral("\n")},
        {ecmaRegex(QStringLiteral("<[^>]+>")), QString()},
    };
    return list;
}

const QHash<QString, QString> &namedReferences()
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("nbsp"), QStringLiteral(" ")},     {QStringLiteral("amp"), QStringLiteral("&")},
        {QStringLiteral("lt"), QStringLiteral("<")},       {QStringLiteral("gt"), QStringLiteral(">")},
        {QStringLiteral("quot"), QStringLiteral("\"")},    {QStringLiteral("apos"), QStringLiteral("'")},
        {QStringLiteral("euro"), QStringLiteral("€")},     {QStringLiteral("copy"), QStringLiteral("©")},
        {QStringLiteral("reg"), QStringLiteral("®")},      {QStringLiteral("hellip"), QStringLiteral("…")},
        {QStringLiteral("ndash"), QStringLiteral("-")},    {QStringLiteral("mdash"), QStringLiteral("-")},
        {QStringLiteral("laquo"), QStringLiteral("«")},    {QStringLiteral("raquo"), QStringLiteral("»")},
        {QStringLiteral("rsquo"), QStringLiteral("’")},    {QStringLiteral("lsquo"), QStringLiteral("‘")},
        {QStringLiteral("rdquo"), QStringLiteral("”")},    {QStringLiteral("ldquo"), QStringLiteral("“")},
        {QStringLiteral("eacute"), QStringLiteral("é")},   {QStringLiteral("egrave"), QStringLiteral("è")},
        {QStringLiteral("ecirc"), QStringLiteral("ê")},    {QStringLiteral("euml"), QStringLiteral("ë")},
        {QStringLiteral("agrave"), QStringLiteral("à")},   {QStringLiteral("acirc"), QStringLiteral("â")},
        {QStringLiteral("auml"), QStringLiteral("ä")},     {QStringLiteral("ccedil"), QStringLiteral("ç")},
        {QStringLiteral("ocirc"), QStringLiteral("ô")},    {QStringLiteral("ouml"), QStringLiteral("ö")},
        {QStringLiteral("ugrave"), QStringLiteral("ù")},   {QStringLiteral("ucirc"), QStringLiteral("û")},
        {QStringLiteral("uuml"), QStringLiteral("ü")},     {QStringLiteral("icirc"), QStringLiteral("î")},
        {QStringLiteral("iuml"), QStringLiteral("ï")},     {QStringLiteral("oelig"), QStringLiteral("œ")},
        {QStringLiteral("Eacute"), QStringLiteral("É")},   {QStringLiteral("Egrave"), QStringLiteral("È")},
        {QStringLiteral("Agrave"), QStringLiteral("À")},   {QStringLiteral("Ccedil"), QStringLiteral("Ç")},
        {QStringLiteral("middot"), QStringLiteral("·")},   {QStringLiteral("bull"), QStringLiteral("•")},
        {QStringLiteral("times"), QStringLiteral("×")},    {QStringLiteral("zwnj"), QString()},
        {QStringLiteral("zwj"), QString()},                {QStringLiteral("shy"), QString()},
        {QStringLiteral("thinsp"), QStringLiteral(" ")},   {QStringLiteral("ensp"), QStringLiteral(" ")},
        {QStringLiteral("emsp"), QStringLiteral(" ")},
    };
    return names;
}

// The character of a numeric reference; none for a number that does not fit
// 64 bits, and for NUL, surrogates and values beyond Unicode (kept as written).
std::optional<QString> numericReference(QStringView digits, int base)
{
    const QByteArray ascii = digits.toLatin1();
    unsigned long long value = 0;
    const auto [end, ec] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value, base);
    if (ec != std::errc() || end != ascii.constData() + ascii.size())
        return std::nullopt;
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    const char32_t code = char32_t(value);
    return QString::fromUcs4(&code, 1);
}

QString decodeReferences(const QString &text)
{
    static const QRegularExpression reference(QStringLiteral("&(#x[0-9a-fA-F]+|#[0-9]+|[a-zA-Z]+);"));
    QString out;
    qsizetype at = 0;
    auto it = reference.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(at, m.capturedStart() - at);
        const QString body = m.captured(1);
        std::optional<QString> decoded;
        if (body.startsWith(QLatin1String("#x")))
            decoded = numericReference(QStringView(body).mid(2), 16);
        else if (body.startsWith(QLatin1Char('#')))
            decoded = numericReference(QStringView(body).mid(1), 10);
        else if (const auto named = namedReferences().constFind(body); named != namedReferences().constEnd())
            decoded = *named;
        out += decoded ? *decoded : m.captured(0);
        at = m.capturedEnd();
    }
    out += QStringView(text).mid(at);
    return out;
}

QString collapseSpaces(const QString &text)
{
    // (PCRE2 reads \\v as every vertical space, line feeds included: spelled out.)
    static const QRegularExpression spaces(QStringLiteral("[ \\t\\r\\f\\x{000B}\\x{00A0}]+"));
    QString out = text;
    out.replace(spaces, QStringLiteral(" "));
    return out;
}

QString stripMarkers(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x0001 && u <= 0x0005) || (u >= 0x200B && u <= 0x200D) || u == 0xFEFF)
            continue;
        out += c;
    }
    return out.trimmed();
}

} // namespace html_blocks

using namespace html_blocks;

QList<HtmlBlock> htmlToBlocks(const QString &html)
{
    QString text = html;
    for (const Replacement &r : replacements())
        text.replace(r.pattern, r.with);
    text = collapseSpaces(decodeReferences(text));

    QList<HtmlBlock> blocks;
    bool heading = false;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line.replace(kCell, QLatin1Char(' '));
        line = collapseSpaces(line).trimmed();
        if (line.isEmpty())
            continue;
        if (line == QString(kRule)) {
            if (!blocks.isEmpty() && blocks.last().kind != QLatin1String("hr"))
                blocks.append({QStringLiteral("hr"), QString()});
            continue;
        }
        if (line.startsWith(kHeadStart)) {
            line.remove(0, 1);
            heading = true;
        }
        bool next = heading;
        if (line.endsWith(kHeadEnd)) {
            line.chop(1);
            next = false;
        }
        QString kind = heading ? QStringLiteral("h") : QStringLiteral("p");
        if (line.startsWith(kItem)) {
            line.remove(0, 1);
            kind = QStringLiteral("li");
        }
        line = stripMarkers(line);
        if (!line.isEmpty() && (blocks.isEmpty() || blocks.last().text != line))
            blocks.append({kind, line});
        heading = next;
    }
    while (!blocks.isEmpty() && blocks.last().kind == QLatin1String("hr"))
        blocks.removeLast();
    return blocks;
}

HtmlBlocksView::HtmlBlocksView(QList<HtmlBlock> blocks, QWidget *parent) : QTextEdit(parent), _blocks(std::move(blocks))
{
    setReadOnly(true);
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("background: transparent;"));
    fill();
}

void HtmlBlocksView::fill()
{
    const PvTheme &t = PvTheme::of(this);
    clear();
    QTextCursor cursor(document());
    QTextCharFormat base;
    base.setFont(PvText::sans(14.5).font());
    base.setForeground(t.text);
    QTextCharFormat heading = base;
    heading.setFont(PvText::sans(16, {}, {.weight = 700}).font());
    QTextCharFormat rule = base;
    rule.setForeground(t.textFaint);
    QTextBlockFormat block;
    block.setLineHeight(145, QTextBlockFormat::ProportionalHeight);
    cursor.setBlockFormat(block);
    // Server text is written as characters only: never parsed as markup.
    for (qsizetype i = 0; i < _blocks.size(); ++i) {
        const HtmlBlock &b = _blocks[i];
        if (b.kind == QLatin1String("h")) {
            if (i)
                cursor.insertText(QStringLiteral("\n"), base);
            cursor.insertText(b.text + QLatin1Char('\n'), heading);
        } else if (b.kind == QLatin1String("li")) {
            cursor.insertText(QStringLiteral("  •  ") + b.text, base);
        } else if (b.kind == QLatin1String("hr")) {
            cursor.insertText(QString(12, QChar(0x2500)) + QLatin1Char('\n'), rule);
        } else {
            cursor.insertText(b.text + QLatin1Char('\n'), base);
        }
        if (i + 1 < _blocks.size())
            cursor.insertText(QStringLiteral("\n"), base);
    }
    updateGeometry();
}

QSize HtmlBlocksView::sizeHint() const
{
    QTextDocument *doc = document();
    doc->setTextWidth(std::max(100, viewport()->width()));
    return QSize(QTextEdit::sizeHint().width(), int(std::ceil(doc->size().height())) + 4);
}

void HtmlBlocksView::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    updateGeometry();
}

} // namespace pv::party
