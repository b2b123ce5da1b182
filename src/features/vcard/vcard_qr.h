#pragma once

// The card's QR code (level M) painted from the encoder's matrix: finder
// patterns in the card's colour, data modules near-black, on a white box.

#include <QColor>
#include <QWidget>
#include <vector>

namespace pv::vcard {

class VcardQr : public QWidget
{
    Q_OBJECT
public:
    VcardQr(const QString &data, QColor finder, QWidget *parent = nullptr);
    // The side for a screen of `width`: 78 %, kept between 200 and 360.
    static int sideFor(int screenWidth);
    bool encoded() const { return !_modules.empty(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    std::vector<std::vector<bool>> _modules;
    QColor _finder;
};

} // namespace pv::vcard
