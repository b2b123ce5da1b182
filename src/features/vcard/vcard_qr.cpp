#include "features/vcard/vcard_qr.h"

#include "core/i18n/pv_i18n.h"
#include "offline/export/pdf_codes.h"
#include "ui/components/paint_utils.h"

#include <QPainter>
#include <algorithm>

namespace pv::vcard {

namespace {
constexpr int kQuiet = 4;      // modules of margin the encoder's matrix carries
constexpr qreal kMargin = 18;  // white margin around the code
const QColor kModule = QColor::fromRgba(0xFF17142A);

// Finder patterns: the three 7×7 squares in the corners (matrix coordinates without quiet zone).
bool inFinder(int x, int y, int width)
{
    const auto inSquare = [](int px, int py, int ox, int oy) { return px >= ox && px < ox + 7 && py >= oy && py < oy + 7; };
    return inSquare(x, y, 0, 0) || inSquare(x, y, width - 7, 0) || inSquare(x, y, 0, width - 7);
}
} // namespace

VcardQr::VcardQr(const QString &data, QColor finder, QWidget *parent)
    : QWidget(parent), _modules(localpdf::qrModules(data, localpdf::QrCorrection::medium)), _finder(finder)
{
    setAccessibleName(pv::tr(QStringLiteral("QR code de la carte de visite")));
}

int VcardQr::sideFor(int screenWidth) { return std::clamp(int(screenWidth * 0.78), 200, 360); }

void VcardQr::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    p.fillPath(pvRoundedPath(box, 28), Qt::white);
    if (_modules.empty())
        return;
    const int full = int(_modules.size());
    const int width = full - 2 * kQuiet;
    const qreal side = std::min(box.width(), box.height()) - 2 * kMargin;
    const qreal cell = std::floor(side / width);
    const QPointF origin(box.center().x() - cell * width / 2, box.center().y() - cell * width / 2);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int y = 0; y < width; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!_modules[size_t(y + kQuiet)][size_t(x + kQuiet)])
                continue;
            p.fillRect(QRectF(origin.x() + x * cell, origin.y() + y * cell, cell, cell), inFinder(x, y, width) ? _finder : kModule);
        }
    }
}

} // namespace pv::vcard
