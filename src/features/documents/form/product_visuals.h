#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace pv {
struct Product;
}

namespace pv::documents {

// The square picture of a product (its thumbnail, else its image), with a box
// placeholder while there is none or it cannot be loaded.
class ProductThumb : public QWidget
{
    Q_OBJECT
public:
    ProductThumb(const Product &product, int side, QWidget *parent = nullptr);
    // The address shown, none for the placeholder alone.
    const std::optional<QString> &address() const { return _address; }
    QSize sizeHint() const override { return QSize(_side, _side); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    std::optional<QString> _address;
    int _side;
};

// How much of a stockable product is left: the text and the tone of its pill.
struct StockPillLook
{
    enum class Tone { good, low, out };
    QString text;
    Tone tone = Tone::out;

    static StockPillLook of(const Product &product);
};

// The coloured pill under a stockable product's name in the product picker.
class StockPill : public QWidget
{
    Q_OBJECT
public:
    explicit StockPill(const Product &product, QWidget *parent = nullptr);
    const StockPillLook &look() const { return _look; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor colour() const;
    StockPillLook _look;
};

} // namespace pv::documents
