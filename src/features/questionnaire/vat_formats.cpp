#include "features/questionnaire/vat_formats.h"

#include <QRegularExpression>
#include <vector>

namespace pv::questionnaire {

namespace {

const std::vector<VatFormat> &vatFormatTable()
{
    static const std::vector<VatFormat> table = {
        {QStringLiteral("BE"), QStringLiteral("\\d{10}"), QStringLiteral("0XXX.XXX.XXX"), false, 10},
        {QStringLiteral("FR"), QStringLiteral("[0-9A-Z]{2}\\d{9}"), QStringLiteral("XX 999999999"), true, 9},
        {QStringLiteral("LU"), QStringLiteral("\\d{8}"), QStringLiteral("99999999"), false, 8},
        {QStringLiteral("NL"), QStringLiteral("\\d{9}B\\d{2}"), QStringLiteral("999999999B99"), true, 9},
        {QStringLiteral("DE"), QStringLiteral("\\d{9}"), QStringLiteral("999999999"), false, 9},
        {QStringLiteral("AT"), QStringLiteral("U\\d{8}"), QStringLiteral("U99999999"), true, 8},
        {QStringLiteral("IT"), QStringLiteral("\\d{11}"), QStringLiteral("99999999999"), false, 11},
        {QStringLiteral("ES"), QStringLiteral("[0-9A-Z]\\d{7}[0-9A-Z]"), QStringLiteral("X9999999X"), true, 9},
        {QStringLiteral("PT"), QStringLiteral("\\d{9}"), QStringLiteral("999999999"), false, 9},
        {QStringLiteral("IE"), QStringLiteral("\\d[0-9A-Z]\\d{5}[A-Z]{1,2}"), QStringLiteral("9X99999X"), true, 9},
        {QStringLiteral("PL"), QStringLiteral("\\d{10}"), QStringLiteral("9999999999"), false, 10},
        {QStringLiteral("CZ"), QStringLiteral("\\d{8,10}"), QStringLiteral("99999999"), false, 10},
        {QStringLiteral("RO"), QStringLiteral("\\d{2,10}"), QStringLiteral("9999999999"), false, 10},
        {QStringLiteral("BG"), QStringLiteral("\\d{9,10}"), QStringLiteral("999999999"), false, 10},
        {QStringLiteral("HU"), QStringLiteral("\\d{8}"), QStringLiteral("99999999"), false, 8},
        {QStringLiteral("HR"), QStringLiteral("\\d{11}"), QStringLiteral("99999999999"), false, 11},
        {QStringLiteral("SK"), QStringLiteral("\\d{10}"), QStringLiteral("9999999999"), false, 10},
        {QStringLiteral("SI"), QStringLiteral("\\d{8}"), QStringLiteral("99999999"), false, 8},
        {QStringLiteral("DK"), QStringLiteral("\\d{8}"), QStringLiteral("99 99 99 99"), false, 8},
        {QStringLiteral("SE"), QStringLiteral("\\d{12}"), QStringLiteral("999999999999"), false, 12},
        {QStringLiteral("FI"), QStringLiteral("\\d{8}"), QStringLiteral("99999999"), false, 8},
        {QStringLiteral("EL"), QStringLiteral("\\d{9}"), QStringLiteral("999999999"), false, 9},
        {QStringLiteral("CY"), QStringLiteral("\\d{8}[A-Z]"), QStringLiteral("99999999X"), true, 8},
        {QStringLiteral("MT"), QStringLiteral("\\d{8}"), QStringLiteral("99999999"), false, 8},
        {QStringLiteral("LV"), QStringLiteral("\\d{11}"), QStringLiteral("99999999999"), false, 11},
        {QStringLiteral("LT"), QStringLiteral("\\d{9,12}"), QStringLiteral("999999999"), false, 12},
        {QStringLiteral("EE"), QStringLiteral("\\d{9}"), QStringLiteral("999999999"), false, 9},
    };
    return table;
}

QString keepOnly(const QString &text, bool letters)
{
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (letters && u >= u'A' && u <= u'Z'))
            out += c;
    }
    return out;
}

} // namespace

bool VatFormat::matches(const QString &nationalPart) const
{
    // Plain ASCII classes: \d must not take other scripts' digits.
    QString ascii = pattern;
    ascii.replace(QStringLiteral("\\d"), QStringLiteral("[0-9]"));
    const QRegularExpression whole(QRegularExpression::anchoredPattern(ascii));
    return whole.match(nationalPart).hasMatch();
}

const VatFormat *vatFormatOf(const QString &prefix)
{
    for (const VatFormat &format : vatFormatTable()) {
        if (format.prefix == prefix)
            return &format;
    }
    return nullptr;
}

QStringList vatPrefixes()
{
    QStringList out;
    for (const VatFormat &format : vatFormatTable())
        out.append(format.prefix);
    return out;
}

QString normaliseVatInput(const QString &prefix, const QString &typed)
{
    const VatFormat *format = vatFormatOf(prefix);
    QString national = keepOnly(typed.toUpper(), true);
    if (format && !format->alphanumeric)
        national = keepOnly(national, false);
    if (!prefix.isEmpty() && national.startsWith(prefix))
        national.remove(0, 2);
    return national;
}

bool isBadVatFormat(const QString &prefix, const QString &nationalPart)
{
    const VatFormat *format = vatFormatOf(prefix);
    return format && nationalPart.size() >= 6 && !format->matches(nationalPart)
           && nationalPart.size() >= format->badFormatLength;
}

SplitAddress splitFreeAddress(const QString &text)
{
    SplitAddress out;
    QStringList lines;
    for (const QString &line : text.trimmed().split(QRegularExpression(QStringLiteral("[\\r\\n]+")))) {
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    }
    if (lines.size() >= 2) {
        out.street = lines.first();
        static const QRegularExpression last(QStringLiteral("^([0-9]{4,6})\\s+(.+)$"));
        const auto match = last.match(lines.last());
        if (match.hasMatch()) {
            out.postalCode = match.captured(1);
            out.city = match.captured(2);
        } else {
            out.city = lines.last();
        }
    } else if (lines.size() == 1) {
        static const QRegularExpression one(QStringLiteral("^(.+?)\\s+([0-9]{4,6})\\s+(.+)$"));
        const auto match = one.match(lines.first());
        if (match.hasMatch()) {
            out.street = match.captured(1);
            out.postalCode = match.captured(2);
            out.city = match.captured(3);
        } else {
            out.street = lines.first();
        }
    }
    return out;
}

} // namespace pv::questionnaire
