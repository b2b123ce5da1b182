#include "core/i18n/tr_key_scanner.h"

#include <optional>
#include <string>

namespace pv::test {

namespace {

bool isIdentChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

void appendUtf8(std::string &out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// The source with comments replaced by spaces (newlines kept, so that line
// numbers stay right) and string/char literals left intact.
std::string withoutComments(const std::string &src)
{
    std::string out = src;
    std::size_t i = 0;
    while (i < src.size()) {
        const char c = src[i];
        if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
            while (i < src.size() && src[i] != '\n')
                out[i++] = ' ';
        } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
            out[i] = out[i + 1] = ' ';
            i += 2;
            while (i < src.size() && !(src[i] == '*' && i + 1 < src.size() && src[i + 1] == '/')) {
                if (src[i] != '\n')
                    out[i] = ' ';
                ++i;
            }
            if (i < src.size()) {
                out[i] = out[i + 1] = ' ';
                i += 2;
            }
        } else if (c == 'R' && i + 1 < src.size() && src[i + 1] == '"'
                   && (i == 0 || !isIdentChar(src[i - 1]) || src[i - 1] == 'u' || src[i - 1] == '8'
                       || src[i - 1] == 'U' || src[i - 1] == 'L')) {
            const std::size_t open = src.find('(', i + 2);
            if (open == std::string::npos)
                return out;
            const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = src.find(close, open);
            i = end == std::string::npos ? src.size() : end + close.size();
        } else if (c == '"' || (c == '\'' && (i == 0 || !isIdentChar(src[i - 1])))) {
            // A digit separator (1'000) is preceded by an identifier character.
            ++i;
            while (i < src.size() && src[i] != c && src[i] != '\n') {
                if (src[i] == '\\')
                    ++i;
                ++i;
            }
            ++i;
        } else {
            ++i;
        }
    }
    return out;
}

class Reader
{
public:
    Reader(const std::string &src, TrScan &scan) : _s(src), _scan(scan) {}

    int lineAt(std::size_t pos) const
    {
        int line = 1;
        for (std::size_t k = 0; k < pos && k < _s.size(); ++k) {
            if (_s[k] == '\n')
                ++line;
        }
        return line;
    }

    void skipSpace(std::size_t &i) const
    {
        while (i < _s.size() && isSpace(_s[i]))
            ++i;
    }

    bool consume(std::size_t &i, std::string_view word) const
    {
        std::size_t k = i;
        skipSpace(k);
        if (_s.compare(k, word.size(), word) != 0)
            return false;
        i = k + word.size();
        return true;
    }

    // One or more adjacent literals, possibly wrapped in QStringLiteral(...) or
    // QString::fromUtf8(...), with or without u/u8/L/U prefixes.
    std::optional<std::string> literalExpression(std::size_t &i)
    {
        std::size_t k = i;
        for (std::string_view wrapper : {"QStringLiteral", "QString::fromUtf8", "QLatin1String", "u8", "QString"}) {
            std::size_t w = k;
            if (consume(w, wrapper) && consume(w, "(")) {
                auto inner = literalExpression(w);
                if (inner && consume(w, ")")) {
                    i = w;
                    return inner;
                }
                return std::nullopt;
            }
        }
        std::string text;
        bool any = false;
        while (true) {
            std::size_t p = k;
            skipSpace(p);
            for (std::string_view prefix : {"u8", "u", "U", "L"}) {
                if (_s.compare(p, prefix.size(), prefix) == 0
                    && p + prefix.size() < _s.size()
                    && (_s[p + prefix.size()] == '"' || _s[p + prefix.size()] == 'R')) {
                    p += prefix.size();
                    break;
                }
            }
            if (p < _s.size() && _s[p] == 'R' && p + 1 < _s.size() && _s[p + 1] == '"') {
                const std::size_t open = _s.find('(', p + 2);
                if (open == std::string::npos)
                    break;
                const std::string close = ")" + _s.substr(p + 2, open - p - 2) + "\"";
                const std::size_t end = _s.find(close, open);
                if (end == std::string::npos)
                    break;
                text += _s.substr(open + 1, end - open - 1);
                k = end + close.size();
                any = true;
                continue;
            }
            if (p >= _s.size() || _s[p] != '"')
                break;
            ++p;
            while (p < _s.size() && _s[p] != '"') {
                if (_s[p] == '\\') {
                    if (!escape(p, text))
                        return std::nullopt;
                } else {
                    text += _s[p++];
                }
            }
            k = p + 1;
            // A user-defined literal suffix: u"..."_s.
            if (k < _s.size() && _s[k] == '_') {
                while (k < _s.size() && isIdentChar(_s[k]))
                    ++k;
            }
            any = true;
        }
        if (!any)
            return std::nullopt;
        i = k;
        return text;
    }

    // Skips one call argument: up to the next top-level ',' or ')'.
    bool skipArgument(std::size_t &i) const
    {
        int depth = 0;
        while (i < _s.size()) {
            const char c = _s[i];
            if (c == '"' || c == '\'') {
                ++i;
                while (i < _s.size() && _s[i] != c) {
                    if (_s[i] == '\\')
                        ++i;
                    ++i;
                }
            } else if (c == '(' || c == '[' || c == '{') {
                ++depth;
            } else if (c == ')' || c == ']' || c == '}') {
                if (depth == 0)
                    return true;
                --depth;
            } else if (c == ',' && depth == 0) {
                return true;
            }
            ++i;
        }
        return false;
    }

    void addKey(std::size_t &i, std::size_t callPos)
    {
        std::size_t k = i;
        if (auto text = literalExpression(k)) {
            std::size_t after = k;
            skipSpace(after);
            // Only a whole argument counts: "a" + b is a computed text.
            if (after < _s.size() && (_s[after] == ',' || _s[after] == ')')) {
                _scan.keys.push_back({QString::fromStdString(*text), lineAt(callPos)});
                i = k;
            }
        }
    }

    void run()
    {
        for (std::size_t i = 0; i < _s.size(); ++i) {
            if (skipLiteral(i))
                continue;
            if (!isIdentChar(_s[i]) || (i > 0 && isIdentChar(_s[i - 1])))
                continue;
            std::size_t end = i;
            while (end < _s.size() && isIdentChar(_s[end]))
                ++end;
            const std::string_view word(_s.data() + i, end - i);
            if (end < _s.size() && _s[end] == '"' && word.back() == 'R') {
                i = end - 1; // a raw literal with a prefix: u8R"(...)"
                skipLiteral(i);
                continue;
            }
            if (word != "tr" && word != "trN" && word != "PV_TR_NOOP") {
                i = end - 1;
                continue;
            }
            std::size_t k = end;
            if (!consume(k, "(")) {
                i = end - 1;
                continue;
            }
            if (isDeclaration(i)) {
                i = end - 1;
                continue;
            }
            if (word != "PV_TR_NOOP" && !qualified(i))
                _scan.unqualified.push_back({lineAt(i)});
            if (word == "trN") {
                if (!skipArgument(k) || !consume(k, ","))
                    continue;
                addKey(k, i);
                if (consume(k, ","))
                    addKey(k, i);
            } else {
                addKey(k, i);
            }
            i = end - 1;
        }
    }

private:
    // Moves i to the last character of a literal starting at i; false when
    // there is none. Words inside texts are not calls.
    bool skipLiteral(std::size_t &i) const
    {
        const char c = _s[i];
        if (c == 'R' && i + 1 < _s.size() && _s[i + 1] == '"') {
            const std::size_t open = _s.find('(', i + 2);
            const std::string close = open == std::string::npos
                                          ? std::string()
                                          : ")" + _s.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = open == std::string::npos ? std::string::npos : _s.find(close, open);
            i = end == std::string::npos ? _s.size() : end + close.size() - 1;
            return true;
        }
        if (c != '"' && !(c == '\'' && (i == 0 || !isIdentChar(_s[i - 1]))))
            return false;
        ++i;
        while (i < _s.size() && _s[i] != c && _s[i] != '\n') {
            if (_s[i] == '\\')
                ++i;
            ++i;
        }
        return true;
    }

    // "QString tr(const QString &...": a declaration, not a call.
    bool isDeclaration(std::size_t pos) const
    {
        std::size_t p = pos;
        while (p > 0 && isSpace(_s[p - 1]))
            --p;
        if (p == 0)
            return false;
        const char before = _s[p - 1];
        if (before == '&' || before == '*' || before == '>')
            return true;
        if (!isIdentChar(before))
            return false;
        const std::size_t end = p;
        while (p > 0 && isIdentChar(_s[p - 1]))
            --p;
        const std::string_view previous(_s.data() + p, end - p);
        for (std::string_view keyword : {"return", "co_return", "co_yield", "case", "else", "throw"}) {
            if (previous == keyword)
                return false;
        }
        return true;
    }

    // "pv::tr": the token is preceded by "pv::" (not "QObject::", nor a member access).
    bool qualified(std::size_t pos) const
    {
        std::size_t p = pos;
        while (p > 0 && isSpace(_s[p - 1]))
            --p;
        if (p < 2 || _s.compare(p - 2, 2, "::") != 0)
            return false;
        p -= 2;
        while (p > 0 && isSpace(_s[p - 1]))
            --p;
        const std::size_t end = p;
        while (p > 0 && isIdentChar(_s[p - 1]))
            --p;
        return _s.compare(p, end - p, "pv") == 0;
    }

    bool escape(std::size_t &p, std::string &text)
    {
        // p is at the backslash.
        if (p + 1 >= _s.size())
            return false;
        const char e = _s[p + 1];
        p += 2;
        switch (e) {
        case 'n': text += '\n'; return true;
        case 't': text += '\t'; return true;
        case 'r': text += '\r'; return true;
        case '\\': text += '\\'; return true;
        case '"': text += '"'; return true;
        case '\'': text += '\''; return true;
        case '?': text += '?'; return true;
        case '0': text += '\0'; return true;
        case 'u':
        case 'U': {
            const std::size_t len = e == 'u' ? 4 : 8;
            if (p + len > _s.size())
                return false;
            bool ok = false;
            const char32_t cp = QString::fromStdString(_s.substr(p, len)).toUInt(&ok, 16);
            if (!ok)
                return false;
            appendUtf8(text, cp);
            p += len;
            return true;
        }
        case 'x': {
            std::size_t q = p;
            while (q < _s.size() && isxdigit(static_cast<unsigned char>(_s[q])))
                ++q;
            if (q == p)
                return false;
            text += char(QString::fromStdString(_s.substr(p, q - p)).toUInt(nullptr, 16));
            p = q;
            return true;
        }
        default:
            _scan.problems.append(QStringLiteral("line %1: unsupported escape \\%2")
                                      .arg(lineAt(p))
                                      .arg(QChar::fromLatin1(e)));
            return false;
        }
    }

    const std::string &_s;
    TrScan &_scan;
};

} // namespace

TrScan scanTrKeys(const QString &source)
{
    TrScan scan;
    const std::string clean = withoutComments(source.toStdString());
    Reader(clean, scan).run();
    return scan;
}

} // namespace pv::test
