#pragma once

#include <QRgb>
#include <array>
#include <vector>

namespace pv {

// Brand colours of banks and payment services: data of the brands, the same
// in both themes (the bank marks of the design system paint them).
struct PvBankBrandPalette
{
    struct Bank
    {
        const char *pattern;
        QRgb color;
    };
    static const std::vector<Bank> &banks()
    {
        // Order matters: Hello bank! is a brand of BNP Paribas and is tested first.
        static const std::vector<Bank> list = {
            {R"(\bhello ?bank\b)", 0xFF00A0C6}, {R"(\bbnp\b|paribas|\bfortis\b)", 0xFF2B996A},
            {R"(\bcbc\b)", 0xFF0097DB},         {R"(\bkbc\b)", 0xFF00AEEF},
            {R"(\bing\b)", 0xFFFF6200},         {"belfius", 0xFFCA0A45},
            {"argenta", 0xFF00A160},            {"crelan", 0xFF016135},
            {"beobank", 0xFF562380},            {R"(\baxa\b)", 0xFF00008F},
            {"keytrade", 0xFF00A0D0},           {"triodos", 0xFF00927A},
            {R"(\bvdk\b)", 0xFFE6370C},         {"nagelmackers", 0xFF187A57},
            {R"(\bb ?post\b)", 0xFFE60000},     {"revolut", 0xFF191C1F},
            {R"(\bn ?26\b)", 0xFF00AF97},       {R"(\bwise\b|transferwise)", 0xFF163300},
            {R"(\bbunq\b)", 0xFF262626},        {R"(\bmollie\b)", 0xFF111111},
            {R"(\bstripe\b)", 0xFF635BFF},      {"paypal", 0xFF003087},
            {R"(\bsum ?up\b)", 0xFF1A1A1A},     {R"(\bcph\b)", 0xFF019EE1},
        };
        return list;
    }
    // Colours of initials derived from a name (shops and unknown banks).
    static constexpr std::array<QRgb, 12> initials = {0xFF4338CA, 0xFF1D4ED8, 0xFF0369A1, 0xFF0F766E,
                                                      0xFF047857, 0xFFB45309, 0xFFC2410C, 0xFFBE123C,
                                                      0xFFBE185D, 0xFF7E22CE, 0xFF6D28D9, 0xFF0E7490};
    struct Payment
    {
        const char *key;
        QRgb color;
        const char *mark;
    };
    static constexpr std::array<Payment, 3> payments = {{
        {"paypal", 0xFF003087, "P"},
        {"stripe", 0xFF635BFF, "S"},
        {"mollie", 0xFF000000, "M"},
    }};
};

} // namespace pv
