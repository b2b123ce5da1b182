#pragma once

#include "core/api/offline_gateway.h"
#include "core/json.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace pv {

class NetworkStatus;
class SqliteOfflineStore;

// The offline gateway behind ApiClient: records successful GET answers in the
// offline store and, while offline, answers GETs and file downloads from the
// device (synchronised records first, recorded answers next). Every answer it
// makes carries "_offline" true.
class OfflineDeviceGateway final : public OfflineGateway
{
public:
    using ShopIdFn = std::function<std::optional<qint64>()>;
    using StoreFn = std::function<std::shared_ptr<SqliteOfflineStore>()>;

    static constexpr qsizetype kMaxRecordedChars = 2097152;
    static constexpr const char *kEditTemplateKey = "__offline_edit_template";

    OfflineDeviceGateway(NetworkStatus *network, ShopIdFn shopId, StoreFn store);

    NetworkStatus *network() const { return _network; }

    // Provisional records of uncommitted offline creations, by table
    // ("documents", "customers", ...); each has a negative "id".
    std::map<QString, std::vector<Json>> provisional;

    bool isOffline() const override;
    bool hasInterface() const override;
    void onNetworkOk() override;
    void onNetworkError() override;
    QCoro::Task<std::optional<Json>> resolveGet(QString path, std::optional<Json> query) override;
    void recordGet(const QString &path, const std::optional<Json> &query, const Json &answer) override;
    QCoro::Task<std::optional<QByteArray>> resolveBytes(QString path) override;

    // Recording in the background; awaitable for tests and callers that need it done.
    QCoro::Task<void> record(QString path, std::optional<Json> query, Json answer);

    static QString cacheKey(const QString &path, const std::optional<Json> &query);
    static QString fileKey(const QString &urlOrPath);

private:
    QCoro::Task<std::optional<Json>> _fromRecords(std::shared_ptr<SqliteOfflineStore> store, qint64 shop,
                                                  QString path, Json query);
    QCoro::Task<std::optional<Json>> _one(std::shared_ptr<SqliteOfflineStore> store, qint64 shop, QString table,
                                          qint64 id);
    QCoro::Task<std::vector<Json>> _withProvisional(std::shared_ptr<SqliteOfflineStore> store, qint64 shop,
                                                    QString table);
    QCoro::Task<std::vector<Json>> _stored(std::shared_ptr<SqliteOfflineStore> store, qint64 shop, QString table);
    QCoro::Task<std::optional<Json>> _recorded(std::shared_ptr<SqliteOfflineStore> store, qint64 shop, QString key);
    qint64 _shop() const;

    NetworkStatus *_network;
    ShopIdFn _shopId;
    StoreFn _store;
};

} // namespace pv
