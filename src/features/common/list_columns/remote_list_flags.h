#pragma once

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <chrono>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

// Display flags of the lists read from the server's public application
// settings. A flag keeps its last value when a refresh fails.
class RemoteListFlags : public QObject
{
    Q_OBJECT
public:
    static RemoteListFlags &instance();
    // Tests make their own; the application uses instance().
    explicit RemoteListFlags(QObject *parent = nullptr);

    static constexpr std::chrono::seconds kMinimumInterval{60};
    static constexpr std::chrono::seconds kRequestLimit{8};

    // The REST client's base URL setting.
    void setApiRoot(const QString &apiRoot) { _apiRoot = apiRoot; }

    // Asks "/app-settings" at most once a minute, one refresh at a time.
    QCoro::Task<void> refresh();

    bool purchasesShowCheckColumn() const { return _purchasesShowCheckColumn; }
    bool refreshing() const { return _refreshing; }
    const std::optional<QDateTime> &lastAttempt() const { return _lastAttempt; }

signals:
    void changed();

private:
    QString _apiRoot;
    QNetworkAccessManager _network;
    bool _purchasesShowCheckColumn = false;
    bool _refreshing = false;
    std::optional<QDateTime> _lastAttempt;
};

} // namespace pv
