#include "offline/gateway/offline_device_gateway.h"
#include "core/json/json_bounds.h"
#include "core/async_failure_log.h"

#include "core/async/detach.h"
#include "offline/gateway/offline_list_emulation.h"
#include "offline/network/network_status.h"
#include "offline/store/offline_values.h"
#include "offline/store/sqlite_offline_store.h"

#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace pv {

using offline::firstPresent;
using offline::intOf;
using offline::member;
using offline::textOf;

namespace {

const QRegularExpression &idPath()
{
    static const QRegularExpression pattern(QStringLiteral(
        "^/(documents|customers|suppliers|products|product-categories|transactions|supporting-documents)/(-?\\d+)(/.*)?$"));
    return pattern;
}

const QRegularExpression &editPath()
{
    static const QRegularExpression pattern(QStringLiteral("^/documents/\\d+/edit$"));
    return pattern;
}

QString tableOf(const QString &resource)
{
    if (resource == QLatin1String("product-categories"))
        return QStringLiteral("product_categories");
    if (resource == QLatin1String("transactions"))
        return QStringLiteral("payments");
    if (resource == QLatin1String("supporting-documents"))
        return QStringLiteral("supporting_documents");
    return resource;
}

Json listOf(std::vector<Json> items)
{
    Json list = Json::array();
    for (Json &item : items)
        list.push_back(std::move(item));
    return list;
}

// The first of `keys` whose value is present and not null, else `fallback`.
Json firstOr(const Json &object, std::initializer_list<const char *> keys, Json fallback)
{
    const Json &value = firstPresent(object, keys);
    return value.is_null() ? std::move(fallback) : value;
}

double decimalOf(const Json &value)
{
    QString text = textOf(value);
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    return ok ? number : 0.0;
}

Json partyStats(const std::vector<Json> &documents)
{
    double total = 0;
    double remaining = 0;
    for (const Json &document : documents) {
        total += decimalOf(firstOr(document, {"total", "amount_ttc"}, Json(0)));
        remaining += decimalOf(firstOr(document, {"remaining"}, Json(0)));
    }
    return {{"documents", qint64(documents.size())}, {"total", total}, {"remaining", remaining}};
}

bool excludedFromRecording(const QString &path)
{
    static const char *const prefixes[] = {"/security", "/sync", "/login", "/logout", "/push",
                                           "/tts", "/intelligence", "/messenger/typing"};
    return std::any_of(std::begin(prefixes), std::end(prefixes),
                       [&](const char *prefix) { return path.startsWith(QLatin1String(prefix)); });
}

bool userScoped(const QString &path)
{
    return path == QLatin1String("/me") || path == QLatin1String("/shops") || path.startsWith(QLatin1String("/profile"))
           || path.startsWith(QLatin1String("/user"));
}

} // namespace

OfflineDeviceGateway::OfflineDeviceGateway(NetworkStatus *network, ShopIdFn shopId, StoreFn store)
    : _network(network), _shopId(std::move(shopId)), _store(std::move(store))
{
}

bool OfflineDeviceGateway::isOffline() const
{
    return _network && _network->isOffline();
}

bool OfflineDeviceGateway::hasInterface() const
{
    return !_network || _network->hasInterface();
}

void OfflineDeviceGateway::onNetworkOk()
{
    if (_network)
        _network->markOnline();
}

void OfflineDeviceGateway::onNetworkError()
{
    if (_network)
        _network->markOffline();
}

qint64 OfflineDeviceGateway::_shop() const
{
    return (_shopId ? _shopId() : std::nullopt).value_or(0);
}

QString OfflineDeviceGateway::cacheKey(const QString &path, const std::optional<Json> &query)
{
    if (!query || !query->is_object() || query->empty())
        return path;
    QStringList names;
    for (auto it = query->begin(); it != query->end(); ++it)
        names << QString::fromStdString(it.key());
    std::sort(names.begin(), names.end());
    QStringList pairs;
    for (const QString &name : names)
        pairs << name + QLatin1Char('=') + textOf((*query)[name.toStdString()]);
    return path + QLatin1Char('?') + pairs.join(QLatin1Char('&'));
}

QString OfflineDeviceGateway::fileKey(const QString &urlOrPath)
{
    QString key = urlOrPath;
    const QUrl url(urlOrPath);
    if (!url.scheme().isEmpty() && urlOrPath.contains(QLatin1String("://")))
        key = url.path();
    if (key.startsWith(QLatin1String("/api/mobile")))
        return key.mid(11);
    if (key.startsWith(QLatin1String("/api")))
        return key.mid(4);
    return key;
}

// ---- Reading -------------------------------------------------------------------------------

QCoro::Task<std::optional<Json>> OfflineDeviceGateway::resolveGet(QString path, std::optional<Json> query)
{
    std::shared_ptr<SqliteOfflineStore> store = _store ? _store() : nullptr;
    if (!store)
        co_return std::nullopt;
    const qint64 shop = _shop();
    const Json params = (query && query->is_object()) ? *query : Json::object();
    std::optional<Json> answer;
    try {
        auto resolving = _fromRecords(store, shop, path, params);
        answer = co_await std::move(resolving);
    } catch (...) {
        // A damaged record or a refused page: the recorded answer may still serve.
        answer.reset();
    }
    if (answer && answer->is_object()) {
        (*answer)["_offline"] = true;
        co_return answer;
    }
    const QString key = cacheKey(path, query);
    auto reading = _recorded(store, shop, key);
    std::optional<Json> recorded = co_await std::move(reading);
    if (!recorded && shop != 0) {
        auto userReading = _recorded(store, 0, key);
        recorded = co_await std::move(userReading);
    }
    if (!recorded)
        co_return std::nullopt;
    (*recorded)["_offline"] = true;
    (*recorded)["_cached"] = true;
    co_return recorded;
}

QCoro::Task<std::optional<Json>> OfflineDeviceGateway::_recorded(std::shared_ptr<SqliteOfflineStore> store,
                                                                 qint64 shop, QString key)
{
    try {
        auto reading = store->getKv(shop, key);
        std::optional<Json> value = co_await std::move(reading);
        if (value && value->is_object())
            co_return value;
    } catch (...) {
        pv::log::asyncFailure(QStringLiteral("offline_device_gateway: OfflineDeviceGateway::_recorded"));
    }
    co_return std::nullopt;
}

QCoro::Task<std::vector<Json>> OfflineDeviceGateway::_stored(std::shared_ptr<SqliteOfflineStore> store, qint64 shop,
                                                             QString table)
{
    auto reading = store->allEntities(table, shop);
    OfflineRecords records = co_await std::move(reading);
    co_return std::vector<Json>(records->begin(), records->end());
}

QCoro::Task<std::vector<Json>> OfflineDeviceGateway::_withProvisional(std::shared_ptr<SqliteOfflineStore> store,
                                                                      qint64 shop, QString table)
{
    std::vector<Json> records;
    if (const auto found = provisional.find(table); found != provisional.end())
        records = found->second;
    auto reading = store->allEntities(table, shop);
    OfflineRecords stored = co_await std::move(reading);
    records.insert(records.end(), stored->begin(), stored->end());
    co_return records;
}

QCoro::Task<std::optional<Json>> OfflineDeviceGateway::_one(std::shared_ptr<SqliteOfflineStore> store, qint64 shop,
                                                            QString table, qint64 id)
{
    if (id < 0) {
        if (const auto found = provisional.find(table); found != provisional.end()) {
            for (const Json &record : found->second) {
                if (intOf(member(record, "id")) == id)
                    co_return record;
            }
        }
    }
    auto reading = store->getEntity(table, shop, id);
    co_return co_await std::move(reading);
}

QCoro::Task<std::optional<Json>> OfflineDeviceGateway::_fromRecords(std::shared_ptr<SqliteOfflineStore> store,
                                                                    qint64 shop, QString path, Json query)
{
    using namespace offline_lists;
    if (path == QLatin1String("/documents")) {
        auto reading = _withProvisional(store, shop, QStringLiteral("documents"));
        std::vector<Json> records = co_await std::move(reading);
        co_return documentsList(records, query);
    }
    if (path == QLatin1String("/customers") || path == QLatin1String("/suppliers")) {
        const QString table = path.mid(1);
        auto reading = _withProvisional(store, shop, table);
        std::vector<Json> records = co_await std::move(reading);
        co_return partyList(records, query, path == QLatin1String("/customers") ? "customers" : "suppliers");
    }
    if (path == QLatin1String("/products")) {
        auto reading = _withProvisional(store, shop, QStringLiteral("products"));
        std::vector<Json> records = co_await std::move(reading);
        Json answer = productsList(records, query);
        Json flagQuery = {{"per_page", 1}};
        auto flagReading = _recorded(store, shop, cacheKey(path, flagQuery));
        std::optional<Json> flagged = co_await std::move(flagReading);
        if (flagged && !member(*flagged, "stock_enabled").is_null())
            answer["stock_enabled"] = (*flagged)["stock_enabled"];
        co_return answer;
    }
    if (path == QLatin1String("/product-categories")) {
        auto reading = _withProvisional(store, shop, QStringLiteral("product_categories"));
        std::vector<Json> records = co_await std::move(reading);
        co_return Json{{"data", listOf(std::move(records))}};
    }
    if (path == QLatin1String("/transactions")) {
        auto reading = _withProvisional(store, shop, QStringLiteral("payments"));
        std::vector<Json> records = co_await std::move(reading);
        co_return paymentsList(records, query);
    }
    if (path == QLatin1String("/bank-sync/transactions") || path == QLatin1String("/supporting-documents")) {
        const bool bank = path == QLatin1String("/bank-sync/transactions");
        auto reading = _withProvisional(store, shop, bank ? QStringLiteral("bank_transactions")
                                                          : QStringLiteral("supporting_documents"));
        std::vector<Json> records = co_await std::move(reading);
        auto accountsReading = _stored(store, shop, QStringLiteral("bank_accounts"));
        std::vector<Json> accounts = co_await std::move(accountsReading);
        co_return bank ? bankList(records, accounts, query) : supportingList(records, accounts, query);
    }

    const QRegularExpressionMatch match = idPath().match(path);
    if (!match.hasMatch())
        co_return std::nullopt;
    const QString resource = match.captured(1);
    const QString table = tableOf(resource);
    const qint64 id = match.captured(2).toLongLong();
    const QString rest = match.captured(3);
    auto fetching = _one(store, shop, table, id);
    std::optional<Json> found = co_await std::move(fetching);
    if (!found)
        co_return std::nullopt;
    const Json &r = *found;

    if (resource == QLatin1String("documents")) {
        const Json &detail = member(r, "detail");
        Json d = detail.is_object() ? detail : r;
        if (rest.isEmpty()) {
            if (!member(r, "offline").is_null())
                d["offline"] = r["offline"];
            co_return Json{{"document", std::move(d)}};
        }
        if (rest == QLatin1String("/lines")) {
            Json lines = firstOr(d, {"lines", "items"}, firstOr(r, {"edit_lines"}, Json::array()));
            co_return Json{{"data", std::move(lines)}};
        }
        if (rest == QLatin1String("/transactions"))
            co_return Json{{"data", firstOr(d, {"transactions", "payments"}, Json::array())}};
        if (rest == QLatin1String("/edit")) {
            auto recordedReading = _recorded(store, shop, path);
            std::optional<Json> recorded = co_await std::move(recordedReading);
            if (recorded)
                co_return recorded;
            auto templateReading = _recorded(store, shop, QString::fromLatin1(kEditTemplateKey));
            std::optional<Json> editTemplate = co_await std::move(templateReading);
            const Json t = editTemplate ? std::move(*editTemplate) : Json::object();
            Json document = d;
            document["id"] = id;
            if (!member(r, "offline").is_null())
                document["offline"] = r["offline"];
            auto productsReading = _withProvisional(store, shop, QStringLiteral("products"));
            std::vector<Json> products = co_await std::move(productsReading);
            auto customersReading = _withProvisional(store, shop, QStringLiteral("customers"));
            std::vector<Json> customers = co_await std::move(customersReading);
            auto suppliersReading = _withProvisional(store, shop, QStringLiteral("suppliers"));
            std::vector<Json> suppliers = co_await std::move(suppliersReading);
            Json data = Json::object();
            data["document"] = std::move(document);
            data["lines"] = firstOr(r, {"edit_lines"}, firstOr(d, {"lines", "items"}, Json::array()));
            data["products"] = listOf(std::move(products));
            data["clients"] = listOf(std::move(customers));
            data["suppliers"] = listOf(std::move(suppliers));
            data["attributes"] = firstOr(t, {"attributes"}, Json::array());
            data["document_types"] = firstOr(t, {"document_types"}, Json::array());
            data["taxes"] = firstOr(t, {"taxes"}, Json::array());
            data["notes"] = member(d, "notes");
            co_return Json{{"data", std::move(data)}, {"_synthesized", true}};
        }
        co_return std::nullopt;
    }
    if (resource == QLatin1String("customers") || resource == QLatin1String("suppliers")) {
        if (rest.isEmpty())
            co_return Json{{"data", r}};
        if (rest == QLatin1String("/delivery-addresses"))
            co_return Json{{"data", firstOr(r, {"delivery_addresses"}, Json::array())}};
        if (rest == QLatin1String("/notes"))
            co_return Json{{"data", firstOr(r, {"notes"}, Json::array())}};
        if (rest == QLatin1String("/detail")) {
            const bool customer = resource == QLatin1String("customers");
            auto reading = _stored(store, shop, QStringLiteral("documents"));
            std::vector<Json> all = co_await std::move(reading);
            std::vector<Json> mine;
            for (const Json &document : all) {
                if (intOf(member(document, customer ? "customer_id" : "supplier_id")) == id)
                    mine.push_back(document);
            }
            Json answer = Json::object();
            answer["data"] = r;
            answer[customer ? "customer" : "supplier"] = r;
            answer["stats"] = partyStats(mine);
            answer["documents"] = listOf(std::move(mine));
            co_return answer;
        }
        co_return std::nullopt;
    }
    if (resource == QLatin1String("products")) {
        if (rest.isEmpty())
            co_return Json{{"data", r}};
        if (rest == QLatin1String("/detail"))
            co_return Json{{"data", r}, {"product", r}};
        co_return std::nullopt;
    }
    if (resource == QLatin1String("product-categories")) {
        if (rest.isEmpty())
            co_return Json{{"data", r}};
        if (rest == QLatin1String("/products") || rest == QLatin1String("/children")) {
            const bool products = rest == QLatin1String("/products");
            auto reading = _stored(store, shop, products ? QStringLiteral("products") : QStringLiteral("product_categories"));
            std::vector<Json> all = co_await std::move(reading);
            std::vector<Json> kept;
            for (const Json &item : all) {
                const Json &owner = products ? firstPresent(item, {"category_id", "product_category_id"})
                                             : member(item, "parent_id");
                if (intOf(owner) == id)
                    kept.push_back(item);
            }
            co_return Json{{"data", listOf(std::move(kept))}};
        }
        co_return std::nullopt;
    }
    if (resource == QLatin1String("transactions") && rest.isEmpty())
        co_return Json{{"data", r}};
    if (resource == QLatin1String("supporting-documents") && rest.isEmpty())
        co_return Json{{"document", r}};
    co_return std::nullopt;
}

QCoro::Task<std::optional<QByteArray>> OfflineDeviceGateway::resolveBytes(QString path)
{
    std::shared_ptr<SqliteOfflineStore> store = _store ? _store() : nullptr;
    if (!store)
        co_return std::nullopt;
    auto reading = store->getFile(_shop(), fileKey(path));
    co_return co_await std::move(reading);
}

// ---- Recording -----------------------------------------------------------------------------

void OfflineDeviceGateway::recordGet(const QString &path, const std::optional<Json> &query, const Json &answer)
{
    std::shared_ptr<SqliteOfflineStore> store = _store ? _store() : nullptr;
    if (!store || excludedFromRecording(path))
        return;
    detach(record(path, query, answer), QStringLiteral("offline recording"));
}

QCoro::Task<void> OfflineDeviceGateway::record(QString path, std::optional<Json> query, Json answer)
{
    std::shared_ptr<SqliteOfflineStore> store = _store ? _store() : nullptr;
    if (!store || excludedFromRecording(path))
        co_return;
    try {
        const std::string text = boundedJsonText(answer);
        if (QString::fromStdString(text).size() > kMaxRecordedChars)
            co_return;
        const qint64 shop = _shop();
        const qint64 scope = userScoped(path) ? 0 : shop;
        {
            auto writing = store->putKv(scope, cacheKey(path, query), answer);
            co_await std::move(writing);
        }
        if (editPath().match(path).hasMatch()) {
            const Json &data = member(answer, "data");
            const Json &a = data.is_object() ? data : answer;
            Json edit = Json::object();
            edit["document_types"] = firstOr(a, {"document_types"}, Json::array());
            edit["taxes"] = firstOr(a, {"taxes"}, Json::array());
            edit["attributes"] = firstOr(a, {"attributes"}, Json::array());
            auto writing = store->putKv(shop, QString::fromLatin1(kEditTemplateKey), std::move(edit));
            co_await std::move(writing);
        }
    } catch (...) {
        // Recording never reports anything: the previous recording stays.
    }
}

} // namespace pv
