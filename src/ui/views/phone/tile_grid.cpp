#include "ui/views/phone/tile_grid.h"

#include "core/clock.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/hover.h"
#include "ui/components/label.h"
#include "ui/components/motion.h"
#include "ui/components/paint_utils.h"
#include "ui/views/layout/layout_primitives.h"
#include "ui/views/layout/view_parts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace pv {

int pvTileDelayMs(int index) { return std::clamp(index, 0, 12) * 40; }

PvMobileTile::PvMobileTile(PvTile tile, int index, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _tile(std::move(tile)), _in(new PvAnimation(460, this)), _delay(Clock::instance().createTimer())
{
    setFixedHeight(74);
    setObjectName(QStringLiteral("tile-") + _tile.id);
    auto *hover = new PvHover(this);
    hover->setOnTap(std::move(onTap));
    connect(hover, &PvHover::changed, this, [this, hover] {
        _pressed = hover->pressed();
        update();
    });
    connect(_in, &PvAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(PvSpace::s3_5, PvSpace::none, PvSpace::s3_5, PvSpace::none);
    h->setSpacing(PvSpace::s3_5);
    PvSettingsIconOptions o;
    o.icon = _tile.icon;
    h->addWidget(new PvSettingsIcon(40, 13, o, this));
    h->addWidget(new PvLabel(_tile.label, [](const PvTheme &t) { return PvText::sans(15.5, t.text, {.weight = 600}); }), 1);
    h->addWidget(new PvIcon(PvIconData{0xE5CC}, 22, PvTheme::of(this).textSecondary));
    // The entrance waits for its turn; the timer dies with the tile.
    _delay->setSingleShot(true);
    // Its content shows once its entrance starts.
    const auto parts = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *part : parts)
        part->hide();
    connect(_delay.get(), &Timer::timeout, this, [this, parts] {
        _started = true;
        for (QWidget *part : parts)
            part->show();
        _in->forward();
    });
    _delay->start(std::chrono::milliseconds(pvTileDelayMs(index)));
}

PvMobileTile::~PvMobileTile() { _delay->stop(); }

qreal PvMobileTile::entrance() const { return _in->value(); }

void PvMobileTile::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal v = _in->value();
    const qreal c = PvEase::outBack(v);
    p.setOpacity(v);
    const qreal scale = (0.92 + 0.08 * c) * (_pressed ? 0.95 : 1);
    p.translate(width() / 2.0, height() / 2.0 + (1 - c) * 18);
    p.scale(scale, scale);
    p.translate(-width() / 2.0, -height() / 2.0);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath path = pvRoundedPath(box, 20);
    p.fillPath(path, t.surface);
    QLinearGradient wash(box.topLeft(), box.bottomRight());
    wash.setColorAt(0, PvFixed::withOpacity(PvFixed::settingsViolet, t.isDark ? 0.12 : 0.06));
    wash.setColorAt(0.6, pvAlpha(t.surface, 0));
    p.fillPath(path, wash);
    p.setPen(QPen(pvAlpha(t.border, t.isDark ? 0.6 : 0.9), 1));
    p.drawPath(path);
}

PvMobileTileGrid::PvMobileTileGrid(QList<PvTile> tiles, std::function<void(QString)> onTap, QWidget *header,
                                   QWidget *parent)
    : QWidget(parent)
{
    auto *v = pvColumnLayout(this, 10);
    if (header) {
        v->addWidget(header);
        v->addSpacing(PvSpace::s2); // 18 in all with the spacing
    }
    for (int i = 0; i < tiles.size(); ++i) {
        const QString id = tiles.at(i).id;
        auto *tile = new PvMobileTile(tiles.at(i), i, [onTap, id] {
            if (onTap)
                onTap(id);
        });
        _tiles << tile;
        v->addWidget(tile);
    }
}

} // namespace pv
