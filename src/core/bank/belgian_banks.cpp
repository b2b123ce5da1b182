#include "core/bank/belgian_banks.h"

#include "core/media/media_urls.h"

#include <array>

namespace pv {

namespace {

struct BankRange
{
    int from;
    int to;
    const char *bic;
    const char *name;
    const char *slug; // nullptr: no icon
};

// Searched in order; the first range holding the code wins.
constexpr std::array<BankRange, 31> kRanges = {{
    {0, 0, "BPOTBEB1", "Bpost Banque", nullptr},
    {1, 49, "GEBABEBB", "BNP Paribas Fortis", "bnp-paribas-fortis"},
    {50, 99, "GKCCBEBB", "Belfius Banque", "belfius-banque"},
    {103, 108, "NICABEBB", "Crelan", "crelan"},
    {125, 126, "CPHBBE75", "CPH Bank", nullptr},
    {132, 132, "BNAGBEBB", "Bank Nagelmackers", nullptr},
    {200, 299, "GEBABEBB", "BNP Paribas Fortis", "bnp-paribas-fortis"},
    {300, 399, "BBRUBEBB", "ING Belgique", "ing"},
    {400, 499, "KREDBEBB", "KBC Bank", "kbc-bank"},
    {523, 523, "TRIOBEBB", "Triodos Bank Belgium", nullptr},
    {550, 560, "GKCCBEBB", "Belfius Banque", "belfius-banque"},
    {562, 569, "GKCCBEBB", "Belfius Banque", "belfius-banque"},
    {645, 645, "JVBABE22", "Bank J.Van Breda & C\u00b0", nullptr},
    {646, 647, "BNAGBEBB", "Bank Nagelmackers", nullptr},
    {651, 651, "KEYTBEBB", "Keytrade Bank", "keytrade-bank"},
    {725, 727, "KREDBEBB", "KBC Bank", "kbc-bank"},
    {728, 729, "CREGBEBB", "CBC Banque", "cbc-banque"},
    {730, 731, "KREDBEBB", "KBC Bank", "kbc-bank"},
    {732, 732, "CREGBEBB", "CBC Banque", "cbc-banque"},
    {733, 741, "KREDBEBB", "KBC Bank", "kbc-bank"},
    {742, 742, "CREGBEBB", "CBC Banque", "cbc-banque"},
    {743, 749, "KREDBEBB", "KBC Bank", "kbc-bank"},
    {750, 774, "AXABBE22", "Axa Banque", "axa-banque"},
    {775, 799, "GKCCBEBB", "Belfius Banque", "belfius-banque"},
    {800, 816, "AXABBE22", "Axa Banque", "axa-banque"},
    {830, 839, "GKCCBEBB", "Belfius Banque", "belfius-banque"},
    {890, 899, "VDSPBE91", "vdk bank", nullptr},
    {950, 959, "CTBKBEBX", "Beobank", "beobank"},
    {967, 967, "TRWIBEB1", "Wise", "wise"},
    {973, 973, "ARSPBE22", "Argenta", "argenta"},
    {979, 979, "ARSPBE22", "Argenta", "argenta"},
}};

} // namespace

std::optional<QString> IbanBankMatch::whiteIconUrl() const
{
    if (!slug)
        return std::nullopt;
    return MediaSettings::instance().webServer + QStringLiteral("/storage/banks/icons/") + *slug
           + QStringLiteral("_white.png");
}

std::optional<IbanBankMatch> belgianBankForIban(const QString &iban)
{
    QString compact;
    for (const QChar c : iban)
        if (c.isLetterOrNumber())
            compact.append(c.toUpper());
    if (compact.size() <= 6 || !compact.startsWith(QLatin1String("BE")))
        return std::nullopt;
    const QString codeText = compact.mid(4, 3);
    for (const QChar c : codeText)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int code = codeText.toInt();
    for (const BankRange &range : kRanges) {
        if (code < range.from || code > range.to)
            continue;
        IbanBankMatch match{QString::fromLatin1(range.bic), QString::fromUtf8(range.name), std::nullopt};
        if (range.slug)
            match.slug = QString::fromLatin1(range.slug);
        return match;
    }
    return std::nullopt;
}

bool sameBicInstitution(const std::optional<QString> &a, const std::optional<QString> &b)
{
    if (!a || !b || a->size() < 4 || b->size() < 4)
        return false;
    return a->left(4).toUpper() == b->left(4).toUpper();
}

} // namespace pv
