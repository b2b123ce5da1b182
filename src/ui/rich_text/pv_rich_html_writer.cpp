#include "ui/rich_text/pv_rich_html_writer.h"

#include "ui/rich_text/pv_rich_html_reader.h"

namespace pv {

namespace rich_html {

QString escape(const QString &text)
{
    QString s = text;
    s.replace(QLatin1String("&"), QLatin1String("&amp;"));
    s.replace(QLatin1String("<"), QLatin1String("&lt;"));
    s.replace(QLatin1String(">"), QLatin1String("&gt;"));
    s.replace(QLatin1String("\""), QLatin1String("&quot;"));
    return s;
}

QString runHtml(const QString &text, const PvRunStyle &style)
{
    // Pairs of spaces, scanned from the left without overlap, keep their width.
    const QString escaped = escape(text);
    QString body;
    body.reserve(escaped.size());
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        if (escaped[i] == u' ' && i + 1 < escaped.size() && escaped[i + 1] == u' ') {
            body += QLatin1String(" &nbsp;");
            ++i;
        } else {
            body += escaped[i];
        }
    }
    QStringList attributes;
    if (style.color)
        attributes << QStringLiteral("color=\"%1\"").arg(escape(*style.color));
    if (style.fontFamily)
        attributes << QStringLiteral("face=\"%1\"").arg(escape(*style.fontFamily));
    if (style.fontSize)
        attributes << QStringLiteral("size=\"%1\"").arg(*style.fontSize);
    if (!attributes.isEmpty())
        body = QStringLiteral("<font ") + attributes.join(QLatin1Char(' ')) + QLatin1Char('>') + body
             + QStringLiteral("</font>");
    if (style.strike)
        body = QStringLiteral("<strike>") + body + QStringLiteral("</strike>");
    if (style.underline)
        body = QStringLiteral("<u>") + body + QStringLiteral("</u>");
    if (style.italic)
        body = QStringLiteral("<i>") + body + QStringLiteral("</i>");
    if (style.bold)
        body = QStringLiteral("<b>") + body + QStringLiteral("</b>");
    if (style.link)
        body = QStringLiteral("<a href=\"") + escape(*style.link) + QStringLiteral("\">") + body
             + QStringLiteral("</a>");
    return body;
}

} // namespace rich_html

namespace {

// Built from fixed text: the alignment word is data and is escaped, never
// passed through a translation table.
QString alignAttribute(const PvParagraphStyle &style)
{
    if (!style.align || style.align->isEmpty() || *style.align == QLatin1String("left"))
        return {};
    return QStringLiteral(" style=\"text-align: ") + rich_html::escape(*style.align) + QStringLiteral(";\"");
}

} // namespace

QString pvRichTextToHtml(const QString &text, const QList<PvRunStyle> &runs,
                         const QList<PvParagraphStyle> &paragraphs)
{
    if (text.trimmed().isEmpty())
        return {};
    const bool runsMatch = runs.size() == text.size();
    auto runAt = [&](qsizetype i) { return runsMatch ? runs[i] : PvRunStyle(); };

    const QStringList lines = text.split(QLatin1Char('\n'));
    const bool bare = lines.size() == 1 && (paragraphs.isEmpty() || paragraphs.first() == PvParagraphStyle());

    QString out;
    std::optional<QString> openList;
    qsizetype lineStart = 0;
    for (qsizetype li = 0; li < lines.size(); ++li) {
        const QString &line = lines[li];
        const PvParagraphStyle style = li < paragraphs.size() ? paragraphs[li] : PvParagraphStyle();
        qsizetype contentStart = 0;
        if (style.list)
            contentStart = pvAnyMarker(line).size();

        QString content;
        qsizetype groupStart = contentStart;
        for (qsizetype k = contentStart; k <= line.size(); ++k) {
            if (k < line.size() && k > groupStart && runAt(lineStart + k) == runAt(lineStart + groupStart))
                continue;
            if (k > groupStart)
                content += rich_html::runHtml(line.mid(groupStart, k - groupStart), runAt(lineStart + groupStart));
            groupStart = k;
        }
        if (content.isEmpty())
            content = QStringLiteral("<br>");

        const QString alignment = alignAttribute(style);
        if (!style.list) {
            if (openList) {
                out += QStringLiteral("</") + *openList + QLatin1Char('>');
                openList.reset();
            }
            out += bare ? content : QStringLiteral("<div") + alignment + QLatin1Char('>') + content + QStringLiteral("</div>");
        } else {
            // Only the two kinds the dialect knows; anything else writes as a bulleted list.
            const QString kind = *style.list == QLatin1String("ol") ? QStringLiteral("ol") : QStringLiteral("ul");
            if (openList != kind) {
                if (openList)
                    out += QStringLiteral("</") + *openList + QLatin1Char('>');
                out += QLatin1Char('<') + kind + QLatin1Char('>');
                openList = kind;
            }
            out += QStringLiteral("<li") + alignment + QLatin1Char('>') + content + QStringLiteral("</li>");
        }
        lineStart += line.size() + 1;
    }
    if (openList)
        out += QStringLiteral("</") + *openList + QLatin1Char('>');
    return out;
}

QString pvHtmlToPlainText(const std::optional<QString> &html)
{
    if (!html || html->isEmpty())
        return {};
    QStringList lines = pvParseRichHtml(*html).text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line.remove(0, pvAnyMarker(line).size());
    return lines.join(QLatin1Char('\n')).trimmed();
}

} // namespace pv
