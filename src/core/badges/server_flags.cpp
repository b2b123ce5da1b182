#include "core/badges/server_flags.h"

#include "core/api/api_client.h"
#include "core/async/exception_text.h"
#include <QDebug>

#include <QPointer>
#include <cmath>

namespace pv {

bool isTruthyFlag(const Json &value)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() == 1.0;
    if (value.is_string()) {
        const std::string &text = value.get_ref<const std::string &>();
        return text == "1" || text == "true";
    }
    return false;
}

qint64 flagCount(const Json &value)
{
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number()) {
        const double number = value.get<double>();
        return std::isfinite(number) ? qint64(std::trunc(number)) : 0;
    }
    if (value.is_string()) {
        bool ok = false;
        const QString text = QString::fromStdString(value.get<std::string>()).trimmed();
        const qint64 whole = text.toLongLong(&ok);
        if (ok)
            return whole;
        const double number = text.toDouble(&ok);
        return ok && std::isfinite(number) ? qint64(std::trunc(number)) : 0;
    }
    return 0;
}

ServerFlags::ServerFlags(QString path, QString logPrefix, QObject *parent)
    : QObject(parent)
    , _path(std::move(path))
    , _logPrefix(std::move(logPrefix))
{
}

QCoro::Task<void> ServerFlags::load(ApiClient &api)
{
    const quint64 generation = ++_generation;
    if (clear())
        emit changed();
    QPointer<ServerFlags> self(this);
    const QString prefix = _logPrefix;
    try {
        Json answer = co_await api.get(_path);
        if (!self || self->_generation != generation)
            co_return;
        if (!answer.is_object())
            throw std::runtime_error("not an object");
        if (self->apply(answer))
            emit self->changed();
    } catch (...) {
        qDebug().noquote() << prefix + exceptionText(std::current_exception());
    }
}

void ServerFlags::reset()
{
    ++_generation;
    if (clear())
        emit changed();
}

} // namespace pv
