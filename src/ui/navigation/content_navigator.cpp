#include "ui/navigation/content_navigator.h"

namespace pv {

PvNavigator::PvNavigator(QWidget *root, QWidget *parent)
    : QStackedWidget(parent)
{
    if (root)
        push(root);
}

void PvNavigator::push(QWidget *page)
{
    if (!page)
        return;
    setCurrentIndex(addWidget(page));
}

bool PvNavigator::pop()
{
    if (count() <= 1)
        return false;
    QWidget *top = widget(count() - 1);
    removeWidget(top);
    top->deleteLater();
    setCurrentIndex(count() - 1);
    return true;
}

PvNavigator *PvNavigator::nearest(const QWidget *context)
{
    for (const QWidget *at = context; at; at = at->parentWidget()) {
        if (auto *navigator = dynamic_cast<PvNavigator *>(const_cast<QWidget *>(at)))
            return navigator;
    }
    return nullptr;
}

PvNavigatorKey &pvContentNavigatorKey()
{
    static PvNavigatorKey key{QStringLiteral("content"), {}};
    return key;
}

PvNavigator *contentNavigatorOf(const QWidget *context)
{
    if (PvNavigator *content = pvContentNavigatorKey().navigator.data())
        return content;
    return PvNavigator::nearest(context);
}

} // namespace pv
