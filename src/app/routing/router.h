#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace pv {

// Decides the location shown: every navigation passes the redirect, chained
// at most 5 times, and the redirect runs again for the current location each
// time a watched state holder notifies.
class Router : public QObject
{
    Q_OBJECT
public:
    using Redirect = std::function<std::optional<QString>(const QString &location)>;
    static constexpr int kRedirectLimit = 5;

    explicit Router(Redirect redirect, QObject *parent = nullptr);

    // Navigates to `location` (path and query) after the redirects.
    void go(const QString &location);
    // Evaluates the redirect again for the current location.
public slots:
    void refresh();

public:
    // The location shown, path and query; empty before the first navigation.
    const QString &currentLocation() const { return _location; }
    // The last navigation ended in a redirect loop longer than the limit.
    bool hasError() const { return _error.has_value(); }
    const std::optional<QString> &error() const { return _error; }

    // Every changed() of `notifier` makes the router evaluate again.
    void watch(QObject *notifier);

signals:
    void locationChanged(const QString &location);

private:
    Redirect _redirect;
    QString _location;
    std::optional<QString> _error;
    bool _evaluating = false;
    std::optional<QString> _queued;
};

} // namespace pv
