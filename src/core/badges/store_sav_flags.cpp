#include "core/badges/store_sav_flags.h"

namespace pv {

StoreSavFlags::StoreSavFlags(QObject *parent)
    : ServerFlags(QStringLiteral("/store-sav/status"), QStringLiteral("store-sav status: "), parent)
{
}

bool StoreSavFlags::allowsSlug(const QString &slug) const
{
    if (slug.startsWith(QLatin1String("storesav-sav")))
        return _sav;
    if (slug.startsWith(QLatin1String("storesav-store")) || slug == QLatin1String("storesav-dashboard"))
        return _store;
    if (slug == QLatin1String("storesav-aftersales"))
        return _sav;
    if (slug == QLatin1String("storesav-connect"))
        return _connect;
    return !slug.startsWith(QLatin1String("storesav-"));
}

bool StoreSavFlags::_set(bool store, bool sav, bool connect, bool loaded)
{
    if (_store == store && _sav == sav && _connect == connect && _loaded == loaded)
        return false;
    _store = store;
    _sav = sav;
    _connect = connect;
    _loaded = loaded;
    return true;
}

bool StoreSavFlags::clear()
{
    return _set(false, false, false, false);
}

bool StoreSavFlags::apply(const Json &answer)
{
    auto on = [&answer](const char *key) {
        auto it = answer.find(key);
        return it != answer.end() && isTruthyFlag(*it);
    };
    return _set(on("store_enabled"), on("sav_enabled"), on("connect_enabled"), true);
}

} // namespace pv
