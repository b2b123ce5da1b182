#include "features/common/party/form/party_phone.h"

#include <QHash>

namespace pv::party {

namespace party_phone {

QList<DialCode> buildDialCodes()
{
    static const char *const rows[][2] = {
        {"be", "32"},  {"fr", "33"},  {"nl", "31"},  {"lu", "352"}, {"de", "49"},  {"ad", "376"}, {"al", "355"},
        {"at", "43"},  {"ba", "387"}, {"bg", "359"}, {"by", "375"}, {"ch", "41"},  {"cy", "357"}, {"cz", "420"},
        {"dk", "45"},  {"ee", "372"}, {"es", "34"},  {"fi", "358"}, {"gb", "44"},  {"gr", "30"},  {"hr", "385"},
        {"hu", "36"},  {"ie", "353"}, {"is", "354"}, {"it", "39"},  {"li", "423"}, {"lt", "370"}, {"lv", "371"},
        {"mc", "377"}, {"md", "373"}, {"me", "382"}, {"mk", "389"}, {"mt", "356"}, {"no", "47"},  {"pl", "48"},
        {"pt", "351"}, {"ro", "40"},  {"rs", "381"}, {"ru", "7"},   {"se", "46"},  {"si", "386"}, {"sk", "421"},
        {"sm", "378"}, {"tr", "90"},  {"ua", "380"}, {"xk", "383"}, {"dz", "213"}, {"ma", "212"}, {"tn", "216"},
        {"eg", "20"},  {"sn", "221"}, {"ci", "225"}, {"cm", "237"}, {"cd", "243"}, {"cg", "242"}, {"ml", "223"},
        {"bf", "226"}, {"ne", "227"}, {"gn", "224"}, {"bj", "229"}, {"tg", "228"}, {"ga", "241"}, {"mg", "261"},
        {"mu", "230"}, {"re", "262"}, {"rw", "250"}, {"bi", "257"}, {"za", "27"},  {"ng", "234"}, {"ke", "254"},
        {"us", "1"},   {"br", "55"},  {"ar", "54"},  {"mx", "52"},  {"co", "57"},  {"cl", "56"},  {"pe", "51"},
        {"ht", "509"}, {"il", "972"}, {"lb", "961"}, {"sa", "966"}, {"ae", "971"}, {"qa", "974"}, {"jo", "962"},
        {"ir", "98"},  {"in", "91"},  {"cn", "86"},  {"jp", "81"},  {"kr", "82"},  {"th", "66"},  {"vn", "84"},
        {"au", "61"},  {"nz", "64"}};
    QList<DialCode> out;
    for (const auto &row : rows)
        out.append({QString::fromLatin1(row[0]), QString::fromLatin1(row[1])});
    return out;
}

// Dialling code → country, built once.
const QHash<QString, QString> &dialPrefixes()
{
    static const QHash<QString, QString> byCode = [] {
        QHash<QString, QString> h;
        for (const DialCode &d : dialCodes())
            h.insert(d.code, d.country);
        return h;
    }();
    return byCode;
}

bool isSeparator(QChar c)
{
    return c.isSpace() || c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char('.') || c == QLatin1Char('-');
}

} // namespace party_phone

const QList<DialCode> &dialCodes()
{
    static const QList<DialCode> table = party_phone::buildDialCodes();
    return table;
}

std::optional<DetectedPrefix> detectPhonePrefix(const QString &typed)
{
    QString s;
    for (const QChar c : typed)
        if (!party_phone::isSeparator(c))
            s += c;
    if (s.startsWith(QLatin1Char('+')))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("00")))
        s.remove(0, 2);
    else
        return std::nullopt;
    for (int len = 1; len <= 4 && len <= s.size(); ++len) {
        const auto it = party_phone::dialPrefixes().constFind(s.left(len));
        if (it != party_phone::dialPrefixes().constEnd())
            return DetectedPrefix{*it, s.mid(len)};
    }
    return std::nullopt;
}

QString phoneCountry(const std::optional<QString> &number, const std::optional<QString> &fallback)
{
    if (number)
        if (const auto found = detectPhonePrefix(*number))
            return found->country;
    if (fallback && !fallback->isEmpty())
        return fallback->toLower();
    return QStringLiteral("be");
}

QString dialPrefixFor(const QString &country)
{
    const QString wanted = country.toLower();
    for (const DialCode &d : dialCodes())
        if (d.country == wanted)
            return QLatin1Char('+') + d.code;
    return QStringLiteral("+32");
}

QString composeE164(const QString &country, const QString &national)
{
    QString digits;
    for (const QChar c : national)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    if (digits.isEmpty())
        return {};
    if (country.toLower() != QLatin1String("it"))
        while (digits.startsWith(QLatin1Char('0')))
            digits.remove(0, 1);
    return dialPrefixFor(country) + digits;
}

QString vatCountry(const QString &vat)
{
    QString s = vat;
    s.remove(QLatin1Char(' ')).remove(QLatin1Char('.'));
    s = s.toUpper();
    auto letter = [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); };
    if (s.size() >= 2 && letter(s[0]) && letter(s[1]))
        return s.left(2);
    return {};
}

} // namespace pv::party
