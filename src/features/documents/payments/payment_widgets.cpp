#include "features/documents/payments/payment_widgets.h"

#include "features/documents/payments/payments_style.h"
#include "ui/components/hover.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>

namespace pv::documents {

PayBox::PayBox(LookFn look, QWidget *parent)
    : QWidget(parent), _look(std::move(look)), _hover(new PvHover(this))
{
    _hover->setOnHoverChanged([this](bool) { update(); });
}

void PayBox::setOnTap(std::function<void()> onTap)
{
    _hover->setOnTap(std::move(onTap));
}

void PayBox::setLook(LookFn look)
{
    _look = std::move(look);
    update();
}

void PayBox::setCorner(QWidget *corner)
{
    _corner = corner;
    corner->setParent(this);
    corner->raise();
    corner->move(width() - corner->width() - 2, 2);
}

void PayBox::resizeEvent(QResizeEvent *)
{
    if (_corner)
        _corner->move(width() - _corner->width() - 2, 2);
}

void PayBox::paintEvent(QPaintEvent *)
{
    if (!_look)
        return;
    const Look look = _look(PvTheme::of(this), _hover->hovered());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal inset = look.borderWidth / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    p.setBrush(_hover->hovered() && look.hoverFill.isValid() ? look.hoverFill : look.fill);
    if (look.borderWidth > 0 && look.border.isValid())
        p.setPen(QPen(look.border, look.borderWidth));
    else
        p.setPen(Qt::NoPen);
    const qreal radius = std::min(look.radius, std::min(box.width(), box.height()) / 2);
    p.drawRoundedRect(box, radius, radius);
}

TileGrid::TileGrid(std::function<int(int)> perRow, int gap, int tileHeight, QWidget *parent)
    : QWidget(parent), _perRow(std::move(perRow)), _gap(gap), _tileHeight(tileHeight)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void TileGrid::addTile(QWidget *tile)
{
    tile->setParent(this);
    tile->show();
    _tiles.append(tile);
    place();
    updateGeometry();
}

void TileGrid::clearTiles()
{
    for (QWidget *t : std::as_const(_tiles)) {
        t->hide();
        t->deleteLater();
    }
    _tiles.clear();
    updateGeometry();
}

int TileGrid::heightForWidth(int width) const
{
    if (_tiles.isEmpty())
        return 0;
    const int n = std::max(1, _perRow(width));
    const int rows = int((_tiles.size() + n - 1) / n);
    return rows * _tileHeight + (rows - 1) * _gap;
}

QSize TileGrid::sizeHint() const { return {480, heightForWidth(width() > 0 ? width() : 480)}; }

void TileGrid::resizeEvent(QResizeEvent *) { place(); }

void TileGrid::place()
{
    const int w = width();
    const int n = std::max(1, _perRow(w));
    const qreal tileW = (w - _gap * (n - 1)) / qreal(n);
    for (int i = 0; i < _tiles.size(); ++i) {
        const int r = i / n;
        const int c = i % n;
        _tiles[i]->setGeometry(QRect(int(c * (tileW + _gap)), r * (_tileHeight + _gap), int(tileW), _tileHeight));
    }
}

void setLockedLook(QWidget *widget, bool locked)
{
    if (!widget)
        return;
    if (locked) {
        auto *effect = new QGraphicsOpacityEffect(widget);
        effect->setOpacity(payments_style::kLockedOpacity);
        widget->setGraphicsEffect(effect);
    } else {
        widget->setGraphicsEffect(nullptr);
    }
    widget->setAttribute(Qt::WA_TransparentForMouseEvents, locked);
}

} // namespace pv::documents
