#include "ui/views/layout/view_parts.h"

#include "ui/components/loaders.h"

#include <QVBoxLayout>

namespace pv {

QVBoxLayout *pvColumnLayout(QWidget *host, int spacing)
{
    auto *v = new QVBoxLayout(host);
    v->setContentsMargins(QMargins());
    v->setSpacing(spacing);
    return v;
}

void pvHoldChild(QWidget *holder, QWidget *child)
{
    QVBoxLayout *lay = pvColumnLayout(holder);
    if (child)
        lay->addWidget(child);
}

PvSkeleton *pvBone(std::optional<qreal> width, qreal height, bool circle, bool translucent)
{
    PvSkeletonOptions o;
    o.width = width;
    o.height = height;
    o.circle = circle;
    o.translucent = translucent;
    return new PvSkeleton(o);
}

} // namespace pv
