#include "features/common/payments/payment_type_chip.h"

#include "features/common/documents/payment_look.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/hover.h"
#include "ui/components/icon.h"
#include "ui/components/motion.h"
#include "ui/components/paint_utils.h"

#include <QPainter>

namespace pv::quick_payment {

namespace {

constexpr qreal kChipGlyph = 13;
constexpr qreal kChipCheck = 14;
const QColor kChipGreen = QColor::fromRgba(PvFixed::green600);
const QColor kChipGreenInk = QColor::fromRgba(PvFixed::green700);

PvIconData chipGlyphOf(const QString &slug)
{
    const PvIconGlyph g = paymentTypeIcon(slug);
    const auto font = g.style == PvIconGlyph::Style::Regular  ? PvIconData::Font::faRegular
                      : g.style == PvIconGlyph::Style::Brands ? PvIconData::Font::faBrands
                                                              : PvIconData::Font::faSolid;
    return PvIconData{g.codePoint, font};
}

PvTextStyle chipLabelStyle(const PvTheme &t, bool selected)
{
    return selected ? PvText::sm(t.ink(kChipGreenInk), 700) : PvText::sm(t.text, 500);
}

} // namespace

TypeChip::TypeChip(const QString &slug, const QString &label, bool selected, std::function<void()> onTap,
                   QWidget *parent)
    : QAbstractButton(parent), _slug(slug), _selected(selected), _onTap(std::move(onTap)), _hover(new PvHover(this)),
      _select(new PvAnimation(160, this))
{
    setText(label);
    setAccessibleName(label);
    setCheckable(true);
    setChecked(selected);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _select->setValue(selected ? 1 : 0);
    connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
    connect(_select, &PvAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    // The owner decides the selection: a click only reports the tap.
    connect(this, &QAbstractButton::clicked, this, [this] {
        setChecked(_selected);
        if (_onTap)
            _onTap();
    });
}

void TypeChip::setSelected(bool selected)
{
    if (selected == _selected)
        return;
    _selected = selected;
    setChecked(selected);
    if (selected)
        _select->forward();
    else
        _select->reverse();
    updateGeometry();
}

QSize TypeChip::sizeHint() const
{
    const PvTheme &t = PvTheme::of(this);
    const PvTextStyle style = chipLabelStyle(t, _selected);
    qreal w = 2 * PvSpace::s3 + kChipGlyph + 7 + pvTextWidth(style, text());
    if (_selected)
        w += PvSpace::s1_5 + kChipCheck;
    const qreal h = 2 * 9 + std::max<qreal>(kChipCheck, style.lineHeightPx());
    return QSize(qCeil(w), qCeil(h));
}

QColor TypeChip::fillColor() const
{
    const PvTheme &t = PvTheme::of(this);
    return pvMix(t.surfaceAlt, pvAlpha(kChipGreen, t.isDark ? 0.22 : 0.1), _select->value());
}

QColor TypeChip::borderColor() const
{
    const PvTheme &t = PvTheme::of(this);
    const QColor rest = _hover->hovered() ? t.borderStrong : t.border;
    return pvMix(rest, kChipGreen, _select->value());
}

qreal TypeChip::borderWidth() const { return 1 + 0.6 * _select->value(); }

void TypeChip::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal bw = borderWidth();
    const QRectF pill = QRectF(rect()).adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
    const QPainterPath path = pvRoundedPath(pill, pill.height() / 2);
    p.fillPath(path, fillColor());
    p.setPen(QPen(borderColor(), bw));
    p.drawPath(path);

    qreal x = PvSpace::s3;
    const qreal cy = height() / 2.0;
    const QColor glyphColor = _selected ? kChipGreen : paymentTypeColor(_slug);
    pvPaintIcon(p, QRectF(x, cy - kChipGlyph / 2, kChipGlyph, kChipGlyph), chipGlyphOf(_slug), kChipGlyph, glyphColor);
    x += kChipGlyph + 7;
    const PvTextStyle style = chipLabelStyle(t, _selected);
    const qreal labelWidth = pvTextWidth(style, text());
    pvDrawText(p, QRectF(x, 0, labelWidth + 1, height()), style, text());
    if (_selected) {
        x += labelWidth + PvSpace::s1_5;
        pvPaintIcon(p, QRectF(x, cy - kChipCheck / 2, kChipCheck, kChipCheck), PvIconData{0xE86C, PvIconData::Font::material},
                    kChipCheck, kChipGreen);
    }
}

} // namespace pv::quick_payment
