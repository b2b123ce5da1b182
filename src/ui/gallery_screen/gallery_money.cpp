#include "ui/gallery_screen/gallery_money.h"

#include <cmath>

namespace pv {

namespace {

QString galleryGrouped(QString digits)
{
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, 1);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(' '));
    return negative ? QLatin1Char('-') + digits : digits;
}

} // namespace

QString pvGalleryMoney(double amount)
{
    // QString::number does not follow the C locale: the point is always a point.
    const QString fixed = QString::number(amount, 'f', 2);
    const qsizetype point = fixed.indexOf(QLatin1Char('.'));
    return galleryGrouped(fixed.left(point)) + QLatin1Char(',') + fixed.mid(point + 1) + QStringLiteral(" €");
}

QString pvGalleryMoneyInt(double amount)
{
    return galleryGrouped(QString::number(std::round(amount), 'f', 0)) + QStringLiteral(" €");
}

} // namespace pv
