#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <optional>

namespace pv {

// Any spelling of a payment-card brand reduced to one of: visa, mastercard,
// maestro, amex, discover, diners, jcb, unionpay, other.
QString normalizeCardBrand(const std::optional<QString> &brand);

struct CardBrandPalette
{
    QString key;
    QColor background;
    QColor foreground;
    QString label;
};
CardBrandPalette cardBrandPalette(const std::optional<QString> &brand);
// The colour behind the white marks of card tiles.
QColor cardTileColor(const std::optional<QString> &brand);

enum class PvCardBrandSize { xs, sm, md, lg };
struct PvCardBrandMetrics
{
    qreal width, height, radius;
};
PvCardBrandMetrics pvCardBrandMetrics(PvCardBrandSize size);

// The three discs of the two-circle marks: left, right and the lens between.
struct PvTwoCircles
{
    qreal radius;
    QPointF left, right;
};
PvTwoCircles pvTwoCircles(qreal width, qreal height);

// A small card-shaped badge with the brand's own mark drawn in its colours.
class PvCardBrandBadge : public QWidget
{
    Q_OBJECT
public:
    PvCardBrandBadge(const std::optional<QString> &brand, PvCardBrandSize size = PvCardBrandSize::sm,
                     bool tooltip = false, QWidget *parent = nullptr);
    const CardBrandPalette &palette() const { return _palette; }
    // Light backgrounds (discover, diners) get a grey border: its width, 0 without.
    qreal borderWidth() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    CardBrandPalette _palette;
    PvCardBrandMetrics _metrics;
};

// A 44-pixel tile with a gradient of one colour, holding a mark.
class PvBrandTile : public QWidget
{
    Q_OBJECT
public:
    PvBrandTile(const QColor &color, qreal size = 44, QWidget *parent = nullptr);
    static bool isLight(const QColor &color);
    const QColor &color() const { return _color; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    // The tile's white mark, drawn in the tile's square.
    virtual void paintMark(QPainter &, const QRectF &) {}
    qreal _size;

private:
    QColor _color;
};

// The card brand on a brand tile: a white mark on the tile colour.
class PvCardTile : public PvBrandTile
{
    Q_OBJECT
public:
    explicit PvCardTile(const std::optional<QString> &brand, qreal size = 44, QWidget *parent = nullptr);
    const QString &key() const { return _key; }

protected:
    void paintMark(QPainter &p, const QRectF &box) override;

private:
    QString _key;
};

// A single-colour asset drawn `size` square in `color` (source-in), cached per
// asset, size and colour.
QImage pvTintedAsset(const QString &resource, int pixels, const QColor &color);

// The picture of a payment service (PayPal, Stripe, Mollie) named in a
// payment type, from the application's assets, in one colour; an empty box
// for any other type.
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

    const std::optional<QString> &brand() const { return _key; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    std::optional<QString> _key;
    qreal _size;
    QColor _color;
};

// The Peppol network glyph in one colour: the given one, else the palette's
// text colour, else black.
class PvPeppolIcon : public QWidget
{
    Q_OBJECT
public:
    explicit PvPeppolIcon(qreal size, std::optional<QColor> color = std::nullopt, QWidget *parent = nullptr);
    QColor drawColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    qreal _size;
    std::optional<QColor> _color;
};

} // namespace pv
