#pragma once

#include <QRegularExpression>
#include <QString>

namespace pv {

// Patterns written for ECMAScript (as validation rules and allow-lists are
// given) differ from PCRE2 on a few points that change what they accept:
// "$" must not match before a final newline, "." must not match line
// terminators, "\d" and "\w" are ASCII-only and "\s" includes the Unicode
// spaces. ecmaPattern() rewrites a pattern so that QRegularExpression behaves
// as ECMAScript would; ecmaRegex() compiles it.
// With MultilineOption "$" keeps its line-end meaning.
QString ecmaPattern(const QString &pattern,
                    QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption);
QRegularExpression ecmaRegex(const QString &pattern,
                             QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption);

// A regex that must match the whole text, for allow-lists written as "^...$".
QRegularExpression ecmaWholeRegex(const QString &pattern);

} // namespace pv
