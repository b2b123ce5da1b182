#pragma once

#include "ui/rich_text/pv_rich_text_styles.h"

#include <optional>

namespace pv {

// Reads an HTML fragment (the server's rich text fields) into the rich text
// model. The input is untrusted data: the reader builds only the model's
// elements and styles, loads and runs nothing, drops what it does not know
// and never fails. Linear in the input size.
PvParsedRichText pvParseRichHtml(const QString &html);

// The reader's building blocks, exposed for the writer and for tests.
namespace rich_html {

// The value of attribute `name` in a tag's attribute text (quoted either way
// or bare), entities decoded; the name is not bounded on the left.
std::optional<QString> attr(const QString &attributes, const QString &name);
// "text-align" of a style attribute; "left"/"start" and none give none.
std::optional<QString> alignOf(const std::optional<QString> &style);
// Applies colour, weight, style, decoration, family and size declarations.
PvRunStyle applyCss(const PvRunStyle &style, const std::optional<QString> &css);
// The few named references, numeric references, then "&amp;".
QString decodeEntities(const QString &text);
// "#rrggbb" from #rgb, #rrggbb, rgb()/rgba() or a few names; else none.
std::optional<QString> normalizeColor(const QString &text);
// The nearest size level of a CSS font-size value, or none when unreadable.
std::optional<int> sizeLevelOfCss(const QString &value);

} // namespace rich_html

} // namespace pv
