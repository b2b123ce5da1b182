#pragma once

#include <QObject>
#include <QString>

namespace pv {

// Every successful JSON write of the API client, as one event. Listeners
// connect with their own object as context, so a listener goes when its owner
// does; one added while the event is delivered first hears the next write.
class ApiWrites : public QObject
{
    Q_OBJECT
public:
    static ApiWrites &instance();

signals:
    void written(const QString &path);
};

} // namespace pv
