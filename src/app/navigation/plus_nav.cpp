#include "app/navigation/plus_nav.h"

#include "core/process/process_state.h"

#include <QRegularExpression>
#include <QUrl>

namespace pv {

namespace {
const ProcessReset plusNavReset("PlusNav", [] { PlusNav::instance().clear(); });
}

PlusNav &PlusNav::instance()
{
    static PlusNav nav;
    return nav;
}

QString PlusNav::normalise(const QString &location)
{
    const QUrl url(location, QUrl::StrictMode);
    QString path = url.isValid() ? url.path() : location;
    static const QRegularExpression trailing(QStringLiteral("/+$"));
    return path.remove(trailing);
}

QString PlusNav::mark(const QString &location)
{
    const QString path = normalise(location);
    if (_path != path) {
        _path = path;
        emit changed();
    }
    return path;
}

void PlusNav::clear()
{
    if (_path) {
        _path.reset();
        emit changed();
    }
}

bool PlusNav::isPushed(const QString &location) const
{
    return _path && !_path->isEmpty() && *_path != QLatin1String("/dashboard") && normalise(location) == *_path;
}

} // namespace pv
