#pragma once

#include <QColor>
#include <QHash>
#include <QString>

namespace pv {

struct PvTheme;

// The look of the product's legal texts in the application: declarations by
// tag and by class, for the light or the dark theme.
QHash<QString, QString> legalArticleTagStyles(const PvTheme &theme);
QHash<QString, QString> legalArticleClassStyles(const PvTheme &theme);
// The link colour of legal texts, the body text colour and the rule colour.
QColor legalArticleAccent(bool dark);
QColor legalArticleTextColor(bool dark);
QColor legalArticleRuleColor(const PvTheme &theme);
// The backdrop legal texts are read on: the surface under a faint overlay.
QColor legalArticleBackdrop(const PvTheme &theme);

} // namespace pv
