#pragma once

#include <QPointer>
#include <QStackedWidget>

namespace pv {

// A stack of pages shown in one area of a window: pushing shows a page over
// the current one, popping returns to the one below (the root stays).
class PvNavigator : public QStackedWidget
{
public:
    explicit PvNavigator(QWidget *root, QWidget *parent = nullptr);

    void push(QWidget *page);
    // Removes and deletes the top page; false when only the root is left.
    bool pop();
    int depth() const { return count(); }

    // The navigator nearest above `context` (the context itself included).
    static PvNavigator *nearest(const QWidget *context);
};

// The global key, labelled "content", of the navigator that shows pages
// inside the shell's content area, next to the sidebar. The shell sets it.
struct PvNavigatorKey
{
    QString label;
    QPointer<PvNavigator> navigator;
};
PvNavigatorKey &pvContentNavigatorKey();

// The content navigator while it exists, else the nearest navigator of
// `context`; nullptr when there is neither.
PvNavigator *contentNavigatorOf(const QWidget *context);

} // namespace pv
