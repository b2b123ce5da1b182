#pragma once

#include "platform/notifications/desktop_notifier.h"

#include <QList>

namespace pv {

// Records the notifications it is asked to show.
class FakeDesktopNotifier final : public DesktopNotifier
{
    Q_OBJECT
public:
    using DesktopNotifier::DesktopNotifier;

    struct Shown
    {
        QString id;
        QString title;
        QString body;
    };
    bool isAvailable = true;
    QList<Shown> shown;

    bool available() const override { return isAvailable; }
    QCoro::Task<bool> show(QString id, QString title, QString body) override
    {
        if (!isAvailable)
            co_return false;
        shown.append({id, title, body});
        co_return true;
    }
    void click(const QString &id) { emit clicked(id); }
};

} // namespace pv
