#pragma once

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

namespace pv {

// The desktop's notification bubbles. `id` names a notification for the
// caller: showing another one with the same id replaces it.
class DesktopNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether notifications can be shown at all.
    virtual bool available() const = 0;
    // True when the notification was posted; never throws.
    virtual QCoro::Task<bool> show(QString id, QString title, QString body) = 0;

signals:
    // The user opened the notification of this id.
    void clicked(const QString &id);
};

} // namespace pv
