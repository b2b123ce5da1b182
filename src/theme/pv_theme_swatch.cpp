#include "theme/pv_theme_swatch.h"

#include "theme/pv_radius.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"

#include <QFontMetricsF>
#include <QPainter>

namespace pv {

namespace {

constexpr int kColumns = 6;
constexpr qreal kCellW = 150;
constexpr qreal kCellH = 64;
constexpr qreal kGap = 10;
constexpr qreal kPad = 24;

void paintSet(QPainter &p, const PvTheme &t, const QRectF &area, QList<PvThemeSwatch::Cell> *cells)
{
    p.fillRect(area, t.background);
    p.setPen(t.text);
    p.setFont(PvText::lg(t.text).font());
    p.drawText(QPointF(area.left() + kPad, area.top() + kPad + 14), t.isDark ? QStringLiteral("Dark")
                                                                               : QStringLiteral("Light"));
    const auto &slotRows = PvTheme::slotList();
    for (int i = 0; i < int(slotRows.size()); ++i) {
        const QColor color = t.*(slotRows[i].member);
        const int row = i / kColumns;
        const int col = i % kColumns;
        const QRectF cell(area.left() + kPad + col * (kCellW + kGap), area.top() + kPad + 32 + row * (kCellH + kGap),
                          kCellW, kCellH);
        const QRectF chip(cell.left(), cell.top(), cell.width(), 36);
        p.setPen(QPen(t.border, 1));
        p.setBrush(color);
        p.drawRoundedRect(chip.adjusted(0.5, 0.5, -0.5, -0.5), PvRadius::rSm, PvRadius::rSm);
        p.setPen(t.textSecondary);
        p.setFont(PvText::xs11(t.textSecondary).font());
        p.drawText(QPointF(cell.left(), cell.top() + 50), QString::fromLatin1(slotRows[i].name));
        p.setPen(t.textMuted);
        p.drawText(QPointF(cell.left(), cell.top() + 62),
                   QStringLiteral("0x%1").arg(color.rgba(), 8, 16, QLatin1Char('0')).toUpper().replace(
                       QStringLiteral("0X"), QStringLiteral("0x")));
        if (cells)
            cells->append({t.isDark, QString::fromLatin1(slotRows[i].name), color, chip.adjusted(3, 3, -3, -3)});
    }
}

} // namespace

QImage PvThemeSwatch::render(QList<Cell> *cells)
{
    const int rows = (int(PvTheme::slotList().size()) + kColumns - 1) / kColumns;
    const qreal setW = 2 * kPad + kColumns * kCellW + (kColumns - 1) * kGap;
    const qreal setH = 2 * kPad + 32 + rows * (kCellH + kGap);

    struct Sample
    {
        const char *name;
        PvTextStyle style;
    };
    const QList<Sample> scale = {
        {"hero 48/800", PvText::hero().withColor(PvText::defaultInk())},
        {"xxxl 30/900", PvText::xxxl().withColor(PvText::defaultInk())},
        {"xxl 24/700", PvText::xxl()},
        {"xl 20/700", PvText::xl()},
        {"lg 18/600", PvText::lg()},
        {"base 16", PvText::base()},
        {"sm 14", PvText::sm()},
        {"s13 13", PvText::s13()},
        {"xs 12", PvText::xs()},
        {"xs11 11", PvText::xs11()},
        {"tiny 10", PvText::tiny()},
        {"xxs 9", PvText::xxs()},
        {"xxxs 8", PvText::xxxs()},
        {"cardTitle 15/700", PvText::cardTitle()},
        {"UPPER 11 TRACKING 0.05", PvText::upper({}, 11)},
        {"mono 12 0123456789", PvText::mono(PvText::defaultInk())},
        {"Poppins 14", PvText::poppins({.color = PvText::defaultInk()})},
    };
    qreal scaleH = kPad;
    for (const auto &s : scale)
        scaleH += s.style.lineHeightPx() + 6;
    scaleH += kPad;

    QImage image(QSize(int(setW), int(2 * setH + scaleH)), QImage::Format_ARGB32_Premultiplied);
    image.fill(PvTheme::light().surface);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintSet(p, PvTheme::light(), QRectF(0, 0, setW, setH), cells);
    paintSet(p, PvTheme::dark(), QRectF(0, setH, setW, setH), cells);

    qreal y = 2 * setH + kPad;
    for (const auto &s : scale) {
        p.setFont(s.style.font());
        p.setPen(s.style.color.isValid() ? s.style.color : PvText::defaultInk());
        const QFontMetricsF fm(p.font());
        const qreal lead = (s.style.lineHeightPx() - fm.height()) / 2;
        p.drawText(QPointF(kPad, y + lead + fm.ascent()), QString::fromLatin1(s.name) + QStringLiteral("  Aa Éé"));
        y += s.style.lineHeightPx() + 6;
    }
    return image;
}

} // namespace pv
