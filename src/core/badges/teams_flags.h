#pragma once

#include "core/badges/server_flags.h"

#include <optional>

namespace pv {

// What the server says about the workers' companion app for the current
// company ("/team/abilities").
class TeamsFlags : public ServerFlags
{
    Q_OBJECT
public:
    static constexpr const char *kDefaultScheme = "pelvaro-team";

    explicit TeamsFlags(QObject *parent = nullptr);

    bool loaded() const { return _loaded; }
    bool isEmployee() const { return _employee; }
    bool isManager() const { return _manager; }
    std::optional<qint64> shopId() const { return _shopId; }
    const QString &scheme() const { return _scheme; }
    // Only an https address on one of `storeHosts`; else empty.
    const QString &macAppStoreUrl() const { return _storeUrl; }

    // The app-store hosts whose addresses are accepted (a setting).
    static QStringList storeHosts;

protected:
    bool clear() override;
    bool apply(const Json &answer) override;

private:
    bool _set(bool loaded, bool employee, bool manager, std::optional<qint64> shopId);

    bool _loaded = false;
    bool _employee = false;
    bool _manager = false;
    std::optional<qint64> _shopId;
    QString _scheme = QString::fromLatin1(kDefaultScheme);
    QString _storeUrl;
};

} // namespace pv
