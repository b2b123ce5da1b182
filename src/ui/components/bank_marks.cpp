#include "ui/components/bank_marks.h"

#include "theme/pv_bank_brand_palette.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/icon.h"
#include "ui/components/paint_utils.h"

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

QColor initialsColor(const QString &name)
{
    qint64 h = 0;
    for (const QChar ch : name.trimmed().toLower())
        h = (31 * h + ch.unicode()) & 0x7FFFFFFF;
    return QColor::fromRgba(BrandPalette::initials[size_t(h % 12)]);
}

} // namespace

QString pvBankInitial(const QString &name)
{
    for (const QChar ch : name)
        if (ch.isLetterOrNumber())
            return QString(ch).toUpper();
    return QStringLiteral("?");
}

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
    return initialsColor(name.trimmed().isEmpty() ? QStringLiteral("Banque") : name);
}

} // namespace PvBankColors

PvBankAvatar::PvBankAvatar(PvBankAvatarOptions options, QWidget *parent)
    : QWidget(parent), _options(std::move(options))
{
    setFixedSize(sizeHint());
    // Announced as a picture named after the bank (nothing without a name).
    setAccessibleName(_options.name.trimmed());
}

std::optional<QColor> PvBankAvatar::background() const
{
    if (!_options.tinted)
        return std::nullopt;
    return PvBankColors::resolve(_options.color, _options.name);
}

QString PvBankAvatar::initial() const
{
    const QString name = _options.name.trimmed();
    return name.isEmpty() ? QString() : pvBankInitial(name);
}

QSize PvBankAvatar::sizeHint() const { return QSize(qCeil(_options.size), qCeil(_options.size)); }

void PvBankAvatar::paintEvent(QPaintEvent *)
{
    const qreal s = _options.size;
    const QRectF box(0, 0, s, s);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = pvRoundedPath(box, 0.25 * s);
    p.setClipPath(shape);
    if (const auto bg = background())
        p.fillPath(shape, *bg);
    const QColor white = PvFixed::color(PvFixed::white);
    const QString letter = initial();
    if (letter.isEmpty()) {
        pvPaintIcon(p, box, PvIconData{0xF19C, PvIconData::Font::faSolid}, 0.42 * s, white);
        return;
    }
    pvDrawText(p, box, PvText::sans(0.45 * s, white, {.weight = 700, .height = 1.0}), letter, Qt::AlignCenter);
}

std::optional<QString> PvPaymentBrandIcon::normalize(const QString &paymentType)
{
    const QString text = paymentType.toLower();
    if (text.isEmpty())
        return std::nullopt;
    for (const auto &brand : BrandPalette::payments)
        if (text.contains(QLatin1String(brand.key)))
            return QString::fromLatin1(brand.key);
    return std::nullopt;
}

std::optional<QString> PvPaymentBrandIcon::assetFor(const QString &paymentType)
{
    const auto key = normalize(paymentType);
    if (!key)
        return std::nullopt;
    return QStringLiteral("assets/brand/pay_") + *key + QStringLiteral(".svg");
}

std::optional<QColor> PvPaymentBrandIcon::brandColor(const QString &paymentType)
{
    const auto key = normalize(paymentType);
    for (const auto &brand : BrandPalette::payments)
        if (key && *key == QLatin1String(brand.key))
            return QColor::fromRgba(brand.color);
    return std::nullopt;
}

QString PvPaymentBrandIcon::markFor(const QString &key)
{
    for (const auto &brand : BrandPalette::payments)
        if (key == QLatin1String(brand.key))
            return QString::fromLatin1(brand.mark);
    return {};
}

PvPaymentBrandIcon::PvPaymentBrandIcon(const QString &paymentType, qreal size, const QColor &color, QWidget *parent)
    : QWidget(parent), _key(normalize(paymentType)), _size(size), _color(color)
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize PvPaymentBrandIcon::sizeHint() const { return QSize(qCeil(_size), qCeil(_size)); }

void PvPaymentBrandIcon::paintEvent(QPaintEvent *)
{
    if (!_key)
        return; // an empty box of the size
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The brand's letter fills the box, as its picture would.
    pvDrawText(p, QRectF(0, 0, _size, _size), PvText::sans(_size * 1.05, _color, {.weight = 800, .height = 1.0}),
               markFor(*_key), Qt::AlignCenter);
}

} // namespace pv
