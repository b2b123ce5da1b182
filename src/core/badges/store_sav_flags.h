#pragma once

#include "core/badges/server_flags.h"

namespace pv {

// Whether the online store, the after-sales service and the store's
// connectors are on for the current company ("/store-sav/status").
class StoreSavFlags : public ServerFlags
{
    Q_OBJECT
public:
    explicit StoreSavFlags(QObject *parent = nullptr);

    bool storeEnabled() const { return _store; }
    bool savEnabled() const { return _sav; }
    bool connectEnabled() const { return _connect; }
    bool loaded() const { return _loaded; }

    // Whether the sidebar may show an entry of that slug.
    bool allowsSlug(const QString &slug) const;

protected:
    bool clear() override;
    bool apply(const Json &answer) override;

private:
    bool _set(bool store, bool sav, bool connect, bool loaded);

    bool _store = false;
    bool _sav = false;
    bool _connect = false;
    bool _loaded = false;
};

} // namespace pv
