#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>

namespace pv {

// The first letter or digit of a bank's name, upper-cased; "?" without one.
QString pvBankInitial(const QString &name);

// The colour painted behind a bank's mark: a usable server colour, else the
// colour of a well-known bank or payment service found in the name, else a
// colour derived from the name.
namespace PvBankColors {
// A proposed colour that can stand behind white: dark enough, or light but
// vivid (light greys and near-whites are refused).
bool isBrand(const QColor &color);
// The colour of the first known bank whose pattern matches the name.
std::optional<QColor> known(const QString &name);
QColor resolve(const std::optional<QColor> &proposed, const QString &name);
} // namespace PvBankColors

struct PvBankAvatarOptions
{
    std::optional<QString> logoUrl;
    std::optional<QString> fallbackUrl;
    std::optional<QColor> color;
    QString name;
    qreal size = 30;
    bool tinted = true; // the bank colour behind the mark
};

// A bank's mark in a rounded square (radius a quarter of the side). The
// banks' logo pictures are not available to the application, so every bank
// shows its code tile: the bank's initial in white on its colour, or the
// building-columns glyph for a bank without a name.
class PvBankAvatar : public QWidget
{
    Q_OBJECT
public:
    explicit PvBankAvatar(PvBankAvatarOptions options, QWidget *parent = nullptr);
    // The square's fill; none when not tinted.
    std::optional<QColor> background() const;
    // The initial shown (empty: the building-columns glyph).
    QString initial() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    PvBankAvatarOptions _options;
};

// The mark of a payment service (PayPal, Stripe, Mollie) named in a payment
// type. Without the services' pictures, the mark is the brand's letter,
// drawn in the given colour so that it reads on the brand colour.
class PvPaymentBrandIcon : public QWidget
{
    Q_OBJECT
public:
    PvPaymentBrandIcon(const QString &paymentType, qreal size, const QColor &color, QWidget *parent = nullptr);

    // The first brand key (paypal, stripe, mollie) found in the lower-cased text.
    static std::optional<QString> normalize(const QString &paymentType);
    static bool has(const QString &paymentType) { return normalize(paymentType).has_value(); }
    // "assets/brand/pay_<key>.svg", the picture's name among the assets.
    static std::optional<QString> assetFor(const QString &paymentType);
    static std::optional<QColor> brandColor(const QString &paymentType);
    // The letter drawn for a brand key.
    static QString markFor(const QString &key);

    const std::optional<QString> &brand() const { return _key; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    std::optional<QString> _key;
    qreal _size;
    QColor _color;
};

} // namespace pv
