#include "features/common/documents/payment_look.h"

#include "theme/pv_theme.h"

namespace pv {

namespace {

struct PaymentLook
{
    const char *type;
    QColor PvTheme::*tone;
    PvIconGlyph icon;
};

constexpr PvIconGlyph kHandHoldingDollar{0xF4B9, PvIconGlyph::Style::Solid};

constexpr PaymentLook kLooks[] = {
    {"cash", &PvTheme::paymentCash, {0xF53A, PvIconGlyph::Style::Solid}},
    {"banktransfert", &PvTheme::paymentTransfer, {0xF19C, PvIconGlyph::Style::Solid}},
    {"bank_transfer", &PvTheme::paymentTransfer, {0xF19C, PvIconGlyph::Style::Solid}},
    {"bancontact", &PvTheme::paymentBancontact, {0xF09D, PvIconGlyph::Style::Regular}},
    {"bankcard", &PvTheme::paymentCard, {0xF09D, PvIconGlyph::Style::Regular}},
    {"paypal", &PvTheme::paymentPaypal, {0xF1ED, PvIconGlyph::Style::Brands}},
    {"stripe", &PvTheme::paymentStripe, {0xF42A, PvIconGlyph::Style::Brands}},
    {"payconic", &PvTheme::paymentOther, {0xF3CD, PvIconGlyph::Style::Solid}},
    {"payconiq", &PvTheme::paymentOther, {0xF3CD, PvIconGlyph::Style::Solid}},
    {"mollie", &PvTheme::paymentMollie, kHandHoldingDollar},
};

const PaymentLook *lookOf(const QString &type)
{
    for (const PaymentLook &look : kLooks)
        if (type == QLatin1String(look.type))
            return &look;
    return nullptr;
}

} // namespace

QColor paymentTypeColor(const QString &paymentType)
{
    const PaymentLook *look = lookOf(paymentType);
    // Payment tones are equal in both theme sets.
    const PvTheme &theme = PvTheme::light();
    return look ? theme.*(look->tone) : theme.paymentOther;
}

PvIconGlyph paymentTypeIcon(const QString &paymentType)
{
    const PaymentLook *look = lookOf(paymentType);
    return look ? look->icon : kHandHoldingDollar;
}

std::optional<QString> flagCodeFor(const std::optional<QString> &country)
{
    if (!country)
        return std::nullopt;
    const QString text = country->trimmed().toLower();
    if (text.size() == 2)
        return text;
    static const std::pair<const char *, const char *> names[] = {
        {"belgique", "be"},      {"belgium", "be"},        {"belgië", "be"},      {"france", "fr"},
        {"luxembourg", "lu"},    {"pays-bas", "nl"},       {"nederland", "nl"},   {"netherlands", "nl"},
        {"allemagne", "de"},     {"deutschland", "de"},    {"germany", "de"},     {"royaume-uni", "gb"},
        {"united kingdom", "gb"}, {"états-unis", "us"},    {"united states", "us"}};
    for (const auto &[name, code] : names)
        if (text == QString::fromUtf8(name))
            return QString::fromLatin1(code);
    return std::nullopt;
}

} // namespace pv
