#include "features/documents/ocr/import_task_link.h"

#include "theme/pv_text.h"
#include "ui/components/loaders.h"

#include <QMouseEvent>
#include <QPainter>

namespace pv::documents {

namespace {
constexpr int kGlyph = 11;
constexpr int kGap = 5;

QFont linkFont()
{
    return PvText::sans(11, {}, PvTextOptions{.weight = 600}).font();
}
} // namespace

ImportTaskLink::ImportTaskLink(PvIconData icon, const QString &label, QColor color, std::function<void()> action, bool busy,
                               QWidget *parent)
    : QWidget(parent)
    , _icon(icon)
    , _label(label)
    , _color(color)
    , _action(std::move(action))
    , _spinner(new PvSpinner(kGlyph, PvSpinnerOptions{.color = color, .strokeWidth = 1.5}, this))
{
    setAccessibleName(label);
    setAttribute(Qt::WA_Hover);
    _spinner->setGeometry(0, 0, kGlyph, kGlyph);
    _spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    setBusy(busy);
}

void ImportTaskLink::setBusy(bool busy)
{
    _busy = busy;
    _spinner->setVisible(busy);
    // The click cursor only where a tap does something.
    if (busy)
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
    update();
}

QSize ImportTaskLink::sizeHint() const
{
    const QFontMetrics fm(linkFont());
    return QSize(kGlyph + kGap + fm.horizontalAdvance(_label) + 1, std::max(kGlyph, fm.height()));
}

void ImportTaskLink::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(drawnOpacity());
    const int glyphTop = (height() - kGlyph) / 2;
    _spinner->move(0, glyphTop);
    if (!_busy)
        pvPaintIcon(p, QRectF(0, glyphTop, kGlyph, kGlyph), _icon, kGlyph, _color);
    p.setFont(linkFont());
    p.setPen(_color);
    p.drawText(QRect(kGlyph + kGap, 0, width() - kGlyph - kGap, height()), Qt::AlignLeft | Qt::AlignVCenter, _label);
}

void ImportTaskLink::enterEvent(QEnterEvent *)
{
    _hover = true;
    update();
}

void ImportTaskLink::leaveEvent(QEvent *)
{
    _hover = false;
    update();
}

void ImportTaskLink::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && !_busy && rect().contains(event->position().toPoint()) && _action)
        _action();
}

} // namespace pv::documents
