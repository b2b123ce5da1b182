#pragma once

#include <QString>
#include <QStringList>

namespace pv::questionnaire {

// The national part of a VAT number for one prefix.
struct VatFormat
{
    QString prefix;
    QString pattern; // without anchors
    QString placeholder;
    bool alphanumeric = false;
    // The largest number written in the pattern: from this length on, a text
    // that does not match is reported at once.
    int badFormatLength = 0;

    bool matches(const QString &nationalPart) const;
};

// The format of a prefix; nullptr when the prefix has none.
const VatFormat *vatFormatOf(const QString &prefix);
// The prefixes with a format, in the order they are offered.
QStringList vatPrefixes();
// The typed text reduced to the national part: upper case, letters and
// digits only (digits only where the format has no letters), the prefix
// dropped when typed in front.
QString normaliseVatInput(const QString &prefix, const QString &typed);
// A complete national part in the wrong format for its prefix.
bool isBadVatFormat(const QString &prefix, const QString &nationalPart);

// Street, postal code and city of a free-text address: several lines (street
// first, "1000 City" last) or one line ("Street 1 1000 City").
struct SplitAddress
{
    QString street;
    QString postalCode;
    QString city;
};
SplitAddress splitFreeAddress(const QString &text);

} // namespace pv::questionnaire
