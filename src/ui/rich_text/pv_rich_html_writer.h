#pragma once

#include "ui/rich_text/pv_rich_text_styles.h"

#include <optional>

namespace pv {

// Writes the rich text model as the small HTML dialect the server stores:
// one "div" per paragraph (or "li" in "ul"/"ol"), runs as a, b, i, u, strike
// and font. Every text and attribute value is escaped; the empty text for a
// blank text.
QString pvRichTextToHtml(const QString &text, const QList<PvRunStyle> &runs,
                         const QList<PvParagraphStyle> &paragraphs);

// The plain text of such a fragment: markers removed at every line start,
// trimmed at both ends.
QString pvHtmlToPlainText(const std::optional<QString> &html);

namespace rich_html {

// One run's HTML, nested from the outside: a, b, i, u, strike, font, text.
QString runHtml(const QString &text, const PvRunStyle &style);
// "&", "<", ">" and the double quotation mark; apostrophes stay.
QString escape(const QString &text);

} // namespace rich_html

} // namespace pv
