#include "ui/gallery_screen/gallery_layout.h"

#include "theme/pv_fixed_colors.h"
#include "theme/pv_upper_text.h"
#include "ui/views/cards/card.h"
#include "ui/views/layout/flow_layout.h"

#include "ui/components/paint_utils.h"

#include <QBoxLayout>
#include <QRegion>
#include <QVBoxLayout>

namespace pv {

QWidget *pvGallerySection(const QString &title, QWidget *content)
{
    auto *block = new QWidget;
    auto *v = new QVBoxLayout(block);
    v->setContentsMargins(0, 0, 0, 28);
    v->setSpacing(10);
    auto *heading = new PvUpperText(title, 11);
    heading->setColor(PvFixed::color(PvFixed::indigo400));
    heading->setTracking(0.1);
    v->addWidget(heading, 0, Qt::AlignLeft);
    v->addWidget(content);
    return block;
}

QWidget *pvGalleryWrap(const QList<QWidget *> &children, int gap)
{
    auto *row = new QWidget;
    auto *flow = new PvFlowLayout(row, gap, gap);
    flow->setContentsMargins(0, 0, 0, 0);
    for (QWidget *child : children)
        flow->addWidget(child);
    return row;
}

QWidget *pvGalleryCard(QWidget *content) { return new PvCard(content); }

QWidget *pvGalleryColumn(const QList<QWidget *> &children, int spacing)
{
    auto *column = new QWidget;
    auto *v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(spacing);
    for (QWidget *child : children)
        v->addWidget(child);
    return column;
}

PvGalleryListsBlock::PvGalleryListsBlock(QList<QWidget *> cards, QWidget *wide, QWidget *bottom, QWidget *parent)
    : QWidget(parent), _cards(std::move(cards)), _wide(wide), _bottom(bottom)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    arrange(false);
}

void PvGalleryListsBlock::arrange(bool sideBySide)
{
    if (_arranged && sideBySide == _sideBySide)
        return;
    _arranged = true;
    _sideBySide = sideBySide;
    auto *v = static_cast<QVBoxLayout *>(layout());
    while (QLayoutItem *item = v->takeAt(0)) {
        if (QLayout *inner = item->layout()) {
            while (QLayoutItem *innerItem = inner->takeAt(0))
                delete innerItem;
        }
        delete item;
    }
    if (sideBySide) {
        auto *row = new QHBoxLayout;
        row->setSpacing(20);
        for (QWidget *card : _cards)
            row->addWidget(card, 1, Qt::AlignTop);
        v->addLayout(row);
    } else {
        for (QWidget *card : _cards) {
            v->addWidget(card);
            v->addSpacing(20);
        }
    }
    v->addSpacing(20);
    v->addWidget(_wide);
    v->addSpacing(20);
    v->addWidget(_bottom);
    v->addStretch(1);
}

void PvGalleryListsBlock::resizeEvent(QResizeEvent *) { arrange(width() >= kSideBySide); }

PvGalleryClip::PvGalleryClip(QWidget *child, int height, qreal radius, QWidget *parent)
    : QWidget(parent), _child(child), _radius(radius)
{
    setFixedHeight(height);
    child->setParent(this);
}

void PvGalleryClip::resizeEvent(QResizeEvent *)
{
    _child->setGeometry(rect());
    _child->setMask(QRegion(pvRoundedPath(QRectF(rect()), _radius).toFillPolygon().toPolygon()));
}

} // namespace pv
