#pragma once

#include <QString>

// The PDF's own four-language labels, independent of the application's
// translations: a document prints in its customer's language.
namespace pv::localpdf {

// "fr", "en", "nl" or "de" from a locale code such as "nl_BE"; "fr" otherwise.
QString labelLanguage(const QString &locale);
// The label of a key in a language, else in French, else the key itself.
QString pdfLabel(const QString &lang, const QString &key);
// Text made printable: the narrow no-break and zero-width spaces always, and
// with the built-in faces a fold to Latin-1 ("€" -> "EUR", others -> "?").
QString printable(const QString &text, bool builtinFaces);

} // namespace pv::localpdf
