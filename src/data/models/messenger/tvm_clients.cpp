#include "data/models/messenger/tvm_clients.h"

#include "core/json/json_helpers.h"

#include <stdexcept>

namespace pv {

namespace {

std::optional<QString> textOrAbsent(const Json &map, std::string_view key)
{
    const Json &value = field(map, key);
    if (value.is_null())
        return std::nullopt;
    if (!value.is_string())
        throw std::invalid_argument("tvm client: \"" + std::string(key) + "\" is not a text");
    return QString::fromStdString(value.get<std::string>());
}

bool exactlyTrue(const Json &value)
{
    return value.is_boolean() && value.get<bool>();
}

} // namespace

QString TvmClientRow::lastLine() const
{
    QString text = lastText;
    if (text.isEmpty() && lastHasFiles)
        text = QStringLiteral("📎");
    if (!text.isEmpty() && lastIsMine)
        text.prepend(QStringLiteral("✓ "));
    return text;
}

TvmClientRow TvmClientRow::fromJson(const Json &map)
{
    const Json &lastValue = field(map, "last_message");
    const Json &last = lastValue.is_object() ? lastValue : Json::object();
    const Json &openValue = field(map, "open");

    TvmClientRow r;
    r.shopToken = asText(field(map, "shop_token"));
    r.fiduciaryToken = asText(field(map, "fiduciary_token"));
    r.name = asText(field(map, "name"));
    r.initials = asText(field(map, "initials"), QStringLiteral("?"));
    r.color = textOrAbsent(map, "color");
    r.avatar = textOrAbsent(map, "avatar");
    textOrAbsent(map, "avatar_bg");
    if (openValue.is_object()) {
        textOrAbsent(openValue, "web");
        textOrAbsent(openValue, "app");
    }
    const Json &unread = field(map, "unread");
    if (!unread.is_null() && !unread.is_number())
        throw std::invalid_argument("tvm client: \"unread\" is not a number");
    r.unread = unread.is_null() ? 0 : asInt(unread);
    r.lastText = asText(field(last, "text"));
    r.lastHasFiles = exactlyTrue(field(last, "has_files"));
    r.lastIsMine = exactlyTrue(field(last, "is_mine"));
    return r;
}

qint64 TvmClients::unreadTotal() const
{
    qint64 total = 0;
    for (const TvmClientRow &row : rows)
        total += row.unread;
    return total;
}

void TvmClientsStore::apply(const Json &block)
{
    if (!block.is_object())
        return;
    const Json &rows = field(block, "rows");
    if (!rows.is_null() && !rows.is_array())
        throw std::invalid_argument("tvm clients: \"rows\" is not a list");

    TvmClients clients;
    if (rows.is_array()) {
        for (const Json &item : rows) {
            if (!item.is_object())
                continue;
            TvmClientRow row = TvmClientRow::fromJson(item);
            if (!row.shopToken.isEmpty())
                clients.rows.append(std::move(row));
        }
    }
    clients.label = asText(field(block, "label"));
    publish(std::move(clients));
}

void TvmClientsStore::clear()
{
    publish(TvmClients());
}

void TvmClientsStore::publish(TvmClients clients)
{
    _current = std::move(clients);
    for (const Listener &listener : _listeners)
        listener(_current);
}

} // namespace pv
