#include "core/text/ecma_regex.h"

namespace pv {

namespace {

// ECMAScript's white space and line terminators.
const QString kSpaceSet = QStringLiteral(
    "\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}");
const QString kDigitSet = QStringLiteral("0-9");
const QString kWordSet = QStringLiteral("A-Za-z0-9_");

QString classEscape(QChar c, bool insideClass)
{
    auto wrap = [insideClass](const QString &set, bool negated) {
        if (insideClass && !negated)
            return set;
        return (negated ? QStringLiteral("[^") : QStringLiteral("[")) + set + QLatin1Char(']');
    };
    switch (c.unicode()) {
    case 'd': return wrap(kDigitSet, false);
    case 'D': return wrap(kDigitSet, true);
    case 'w': return wrap(kWordSet, false);
    case 'W': return wrap(kWordSet, true);
    case 's': return wrap(kSpaceSet, false);
    case 'S': return wrap(kSpaceSet, true);
    default: return {};
    }
}

} // namespace

QString ecmaPattern(const QString &pattern, QRegularExpression::PatternOptions options)
{
    const bool multiline = options.testFlag(QRegularExpression::MultilineOption);
    QString out;
    out.reserve(pattern.size() + 16);
    bool inClass = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            const QChar next = pattern[++i];
            QString replaced = classEscape(next, inClass);
            // A negated class inside a class has no direct form; keep PCRE's.
            if (!replaced.isEmpty() && !(inClass && replaced.startsWith(QLatin1String("[^"))))
                out += replaced;
            else
                out += QLatin1Char('\\') + next;
            continue;
        }
        if (inClass) {
            if (c == QLatin1Char(']'))
                inClass = false;
            out += c;
            continue;
        }
        switch (c.unicode()) {
        case '[':
            inClass = true;
            out += c;
            // A leading "]" or "^]" is literal in PCRE but closes an empty class in
            // ECMAScript; such patterns are not used here, so they pass unchanged.
            break;
        case '.':
            out += QStringLiteral("[^\\n\\r\\x{2028}\\x{2029}]");
            break;
        case '$':
            out += multiline ? QStringLiteral("(?=[\\n\\r\\x{2028}\\x{2029}]|\\z)") : QStringLiteral("\\z");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QRegularExpression ecmaRegex(const QString &pattern, QRegularExpression::PatternOptions options)
{
    return QRegularExpression(ecmaPattern(pattern, options), options);
}

QRegularExpression ecmaWholeRegex(const QString &pattern)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(ecmaPattern(pattern)));
}

} // namespace pv
