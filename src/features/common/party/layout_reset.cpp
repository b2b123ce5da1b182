#include "features/common/party/layout_reset.h"

#include <QLayout>
#include <QWidget>

namespace pv::party {

void resetLayout(QLayout *layout)
{
    if (!layout)
        return;
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        } else if (QLayout *inner = item->layout()) {
            resetLayout(inner);
        }
        delete item;
    }
}

} // namespace pv::party
