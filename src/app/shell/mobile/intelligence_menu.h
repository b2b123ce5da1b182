#pragma once

#include <QRect>
#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv {

struct IntelligenceMenuActions
{
    std::function<void(const QString &location)> go;
    std::function<void()> openAssistant;
};

// The assistant's quick menu over the phone window: a tinted backdrop, the
// card that opens the assistant, the creation shortcuts and four everyday
// actions, rising from the tab bar's orb (`anchor`, in screen coordinates),
// which turns into the close button. An entry closes the menu first and acts
// once. Completes when the menu closes.
QCoro::Task<void> showIntelligenceMenu(QWidget *context, QRect anchor, IntelligenceMenuActions actions);

} // namespace pv
