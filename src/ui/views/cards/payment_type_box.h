#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>

namespace pv {

class PvBankAvatar;

struct PvPaymentTypeBoxOptions
{
    std::optional<QColor> bankColor;
    std::optional<QString> bankLogoUrl;
    QString bankName;
};

// The 28-pixel glyph of a transaction's payment type: a payment service's
// mark on its brand colour, else the type's picture (taken as an address) in
// a white circle with the two-way arrows as fallback; with bank data, the
// bank's mark in a small badge over the bottom-right corner (the widget then
// grows by the badge's 4-pixel overhang).
class PvPaymentTypeBox : public QWidget
{
    Q_OBJECT
public:
    explicit PvPaymentTypeBox(const QString &paymentType, PvPaymentTypeBoxOptions options = {},
                              QWidget *parent = nullptr);

    static constexpr int kSide = 28;
    static constexpr int kOverhang = 4;
    const std::optional<QString> &brand() const { return _brand; }
    PvBankAvatar *bankBadge() const { return _bank; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    std::optional<QString> _brand;
    bool _badge = false;
    PvBankAvatar *_bank = nullptr;
};

} // namespace pv
