#include "ui/navigation/tour_targets.h"

#include <QVariant>
#include <QWidget>

namespace pv {

namespace {
constexpr const char *kTourProperty = "pvTourTarget";
}

void pvMarkTourTarget(QWidget *widget, const QString &id)
{
    if (widget)
        widget->setProperty(kTourProperty, id);
}

QString pvTourTargetOf(const QWidget *widget)
{
    return widget ? widget->property(kTourProperty).toString() : QString();
}

QWidget *pvFindTourTarget(QWidget *root, const QString &id)
{
    if (!root)
        return nullptr;
    if (pvTourTargetOf(root) == id)
        return root;
    for (QWidget *child : root->findChildren<QWidget *>()) {
        if (pvTourTargetOf(child) == id)
            return child;
    }
    return nullptr;
}

} // namespace pv
