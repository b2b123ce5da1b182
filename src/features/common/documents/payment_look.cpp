#include "features/common/documents/payment_look.h"

namespace pv {

namespace {

struct PaymentLook
{
    const char *type;
    QRgb color;
    PvIconGlyph icon;
};

constexpr PvIconGlyph kHandHoldingDollar{0xF4B9, PvIconGlyph::Style::Solid};

constexpr PaymentLook kLooks[] = {
    {"cash", 0xFF16A34A, {0xF53A, PvIconGlyph::Style::Solid}},
    {"banktransfert", 0xFF9333EA, {0xF19C, PvIconGlyph::Style::Solid}},
    {"bank_transfer", 0xFF9333EA, {0xF19C, PvIconGlyph::Style::Solid}},
    {"bancontact", 0xFF2563EB, {0xF09D, PvIconGlyph::Style::Regular}},
    {"bankcard", 0xFF4F46E5, {0xF09D, PvIconGlyph::Style::Regular}},
    {"paypal", 0xFF38BDF8, {0xF1ED, PvIconGlyph::Style::Brands}},
    {"stripe", 0xFF7C3AED, {0xF42A, PvIconGlyph::Style::Brands}},
    {"payconic", 0xFF4B5563, {0xF3CD, PvIconGlyph::Style::Solid}},
    {"payconiq", 0xFF4B5563, {0xF3CD, PvIconGlyph::Style::Solid}},
    {"mollie", 0xFFEA580C, kHandHoldingDollar},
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
    return QColor::fromRgba(look ? look->color : 0xFF4B5563);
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
