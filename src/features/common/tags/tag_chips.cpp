#include "features/common/tags/tag_chips.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_space.h"
#include "theme/pv_tag_palette.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/label.h"
#include "ui/components/paint_utils.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>

namespace pv::tags {

namespace {

constexpr qreal kChipDot = 6;
constexpr qreal kChipCross = 10;

PvTextStyle chipText(const PvTheme &t, const QColor &color)
{
    return PvText::xs(t.isDark ? color.lighter(150) : color.darker(160), 600);
}

class Swatch : public QAbstractButton
{
public:
    Swatch(const TagColor &entry, int size, QWidget *parent)
        : QAbstractButton(parent), _color(QColor::fromRgba(tagColorFromHex(entry.hexText()))), _size(size)
    {
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setToolTip(entry.displayLabel());
        setAccessibleName(entry.displayLabel());
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF outer = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (isChecked()) {
            p.setPen(QPen(_color, 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(outer);
        }
        const qreal inset = _size * 0.16;
        p.setPen(Qt::NoPen);
        p.setBrush(underMouse() ? _color.lighter(110) : _color);
        p.drawEllipse(outer.adjusted(inset, inset, -inset, -inset));
        if (isChecked()) {
            QPen pen(QColor(Qt::white), std::max(1.5, _size / 14.0));
            pen.setCapStyle(Qt::RoundCap);
            p.setPen(pen);
            const QPointF c = outer.center();
            const qreal s = _size * 0.16;
            p.drawPolyline(QList<QPointF>{c + QPointF(-s, 0), c + QPointF(-s / 3, s * 0.7), c + QPointF(s, -s * 0.6)});
        }
    }

private:
    QColor _color;
    int _size;
};

} // namespace

TagChip::TagChip(Tag tag, bool compact, std::function<void()> onRemove, QWidget *parent)
    : QWidget(parent), _tag(std::move(tag)), _compact(compact), _onRemove(std::move(onRemove))
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setToolTip(_tag.name);
    setAccessibleName(_tag.name);
}

QSize TagChip::sizeHint() const
{
    const PvTheme &t = PvTheme::of(this);
    const QColor color = QColor::fromRgba(tagColorFromHex(_tag.color));
    const qreal pad = _compact ? PvSpace::s1_5 : PvSpace::s2;
    qreal w = 2 * pad + kChipDot + PvSpace::s1 + std::min<qreal>(160, pvTextWidth(chipText(t, color), _tag.name));
    if (_onRemove)
        w += PvSpace::s1 + kChipCross;
    return QSize(qCeil(w) + 2, _compact ? 20 : 24);
}

QRectF TagChip::_crossRect() const
{
    const qreal pad = _compact ? PvSpace::s1_5 : PvSpace::s2;
    return QRectF(width() - pad - kChipCross, (height() - kChipCross) / 2.0, kChipCross, kChipCross);
}

void TagChip::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    const QColor color = QColor::fromRgba(tagColorFromHex(_tag.color));
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath path = pvRoundedPath(pill, pill.height() / 2);
    p.fillPath(path, pvAlpha(color, t.isDark ? 0.22 : 0.12));
    p.setPen(QPen(pvAlpha(color, t.isDark ? 0.5 : 0.35), 1));
    p.drawPath(path);
    const qreal pad = _compact ? PvSpace::s1_5 : PvSpace::s2;
    qreal x = pad;
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(x, (height() - kChipDot) / 2.0, kChipDot, kChipDot));
    x += kChipDot + PvSpace::s1;
    const qreal right = _onRemove ? _crossRect().left() - PvSpace::s1 : width() - pad;
    pvDrawText(p, QRectF(x, 0, right - x, height()), chipText(t, color), _tag.name);
    if (_onRemove) {
        const QRectF cross = _crossRect().adjusted(2, 2, -2, -2);
        p.setPen(QPen(color, 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(cross.topLeft(), cross.bottomRight());
        p.drawLine(cross.topRight(), cross.bottomLeft());
    }
}

void TagChip::mouseReleaseEvent(QMouseEvent *event)
{
    if (_onRemove && event->button() == Qt::LeftButton && _crossRect().adjusted(-4, -4, 4, 4).contains(event->position()))
        _onRemove();
}

TagChips::TagChips(QList<Tag> tags, std::optional<int> max, bool compact, int spacing, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    const qsizetype shown = max ? std::min<qsizetype>(*max, tags.size()) : tags.size();
    for (qsizetype i = 0; i < shown; ++i)
        row->addWidget(new TagChip(tags[i], compact));
    if (shown < tags.size()) {
        QStringList rest;
        for (qsizetype i = shown; i < tags.size(); ++i)
            rest.append(tags[i].name);
        _overflow = QStringLiteral("+") + QString::number(tags.size() - shown);
        _overflowTip = rest.join(QStringLiteral(", "));
        auto *more = new PvLabel(_overflow, [](const PvTheme &t) { return PvText::xxs(t.textMuted, 600); });
        more->setToolTip(_overflowTip);
        row->addWidget(more);
    }
    row->addStretch(1);
}

TagDot::TagDot(const Tag &tag, int size, QWidget *parent)
    : QWidget(parent), _color(QColor::fromRgba(tagColorFromHex(tag.color))), _size(size)
{
    setFixedSize(size, size);
    setToolTip(tag.name + QStringLiteral(" · ") + tagColorOf(tag.color).displayLabel());
}

void TagDot::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(t.surface, 1));
    p.setBrush(_color);
    p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

TagColorPicker::TagColorPicker(QString value, int size, int spacing, std::function<void(const QString &)> onChanged,
                               QWidget *parent)
    : QWidget(parent), _value(std::move(value))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    for (const TagColor &entry : kTagPalette) {
        auto *swatch = new Swatch(entry, size, this);
        const QString hex = entry.hexText();
        connect(swatch, &QAbstractButton::clicked, this, [this, hex, onChanged] {
            setValue(hex);
            if (onChanged)
                onChanged(hex);
        });
        _swatches.append(swatch);
        row->addWidget(swatch);
    }
    row->addStretch(1);
    setValue(_value);
}

void TagColorPicker::setValue(const QString &value)
{
    _value = value;
    const int selected = selectedIndex();
    for (int i = 0; i < _swatches.size(); ++i)
        _swatches[i]->setChecked(i == selected);
}

int TagColorPicker::selectedIndex() const { return tagColorIndex(_value); }

} // namespace pv::tags
