#include "ui/components/bank_marks.h"

#include "theme/pv_bank_brand_palette.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/icon.h"
#include "ui/components/paint_utils.h"
#include "ui/components/shop/pv_shop_logo.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QtMath>
#include <algorithm>
#include <array>
#include <vector>

namespace pv {

namespace {
using BrandPalette = PvBankBrandPalette;
} // namespace

namespace PvBankColors {

bool isBrand(const QColor &color)
{
    if (!color.isValid())
        return false;
    if (pvRelativeLuminance(color) <= 0.7)
        return true;
    const int hi = std::max({color.red(), color.green(), color.blue()});
    const int lo = std::min({color.red(), color.green(), color.blue()});
    return hi - lo >= 40;
}

std::optional<QColor> known(const QString &name)
{
    static const QRegularExpression separators(QStringLiteral("[^a-z0-9]+"));
    const QString text = name.toLower().replace(separators, QStringLiteral(" ")).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    static const std::vector<QRegularExpression> patterns = [] {
        std::vector<QRegularExpression> out;
        for (const auto &bank : BrandPalette::banks())
            out.emplace_back(QString::fromLatin1(bank.pattern));
        return out;
    }();
    for (size_t i = 0; i < patterns.size(); ++i)
        if (patterns[i].match(text).hasMatch())
            return QColor::fromRgba(BrandPalette::banks()[i].color);
    return std::nullopt;
}

QColor resolve(const std::optional<QColor> &proposed, const QString &name)
{
    if (proposed && isBrand(*proposed))
        return *proposed;
    if (const auto k = known(name))
        return *k;
    return PvShopInitials::color(name.trimmed().isEmpty() ? QStringLiteral("Banque") : name);
}

std::optional<QColor> parse(const std::optional<QString> &raw)
{
    const QString text = raw.value_or(QString()).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    static const QRegularExpression rgb(QStringLiteral(R"(rgba?\((\d+),\s*(\d+),\s*(\d+))"));
    if (const auto match = rgb.match(text); match.hasMatch()) {
        // Channels past 255 (however long) are 255.
        auto channel = [&](int i) {
            const QString digits = match.captured(i);
            bool ok = false;
            const qulonglong value = digits.toULongLong(&ok);
            return ok ? int(std::min<qulonglong>(value, 255)) : 255;
        };
        return QColor(channel(1), channel(2), channel(3));
    }
    QString hex = text.startsWith(QLatin1Char('#')) ? text.mid(1) : text;
    if (hex.size() == 3)
        hex = QString(hex[0]) + hex[0] + hex[1] + hex[1] + hex[2] + hex[2];
    static const QRegularExpression sixHex(QStringLiteral("^[0-9a-fA-F]{6}$"));
    if (!sixHex.match(hex).hasMatch())
        return std::nullopt;
    return QColor::fromRgb(QRgb(0xFF000000u | hex.toUInt(nullptr, 16)));
}

} // namespace PvBankColors

} // namespace pv
