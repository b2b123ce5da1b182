#include "offline/store/offline_values.h"

#include "core/clock.h"
#include "core/json/json_bounds.h"

#include <cmath>

namespace pv::offline {

namespace {
const Json &nullJson()
{
    static const Json value;
    return value;
}
} // namespace

std::optional<qint64> intOf(const Json &value)
{
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number_unsigned())
        return qint64(value.get<quint64>());
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (!std::isfinite(number) || std::fabs(number) > 9.2e18)
            return std::nullopt;
        return qint64(std::trunc(number));
    }
    if (value.is_string()) {
        bool ok = false;
        const qint64 parsed = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok, 10);
        if (ok)
            return parsed;
    }
    return std::nullopt;
}

QString textOf(const Json &value)
{
    if (value.is_null() || value.is_discarded())
        return {};
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(boundedJsonText(value));
}

const Json &member(const Json &object, const char *key)
{
    if (!object.is_object())
        return nullJson();
    const auto found = object.find(key);
    return found == object.end() ? nullJson() : *found;
}

const Json &firstPresent(const Json &object, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const Json &value = member(object, key);
        if (!value.is_null())
            return value;
    }
    return nullJson();
}

QString localNowText()
{
    return Clock::instance().now().toLocalTime().toString(Qt::ISODate);
}

} // namespace pv::offline
