#pragma once

#include "offline/controller/offline_shell.h"

#include <QMetaObject>
#include <optional>

namespace pv {

class AppSession;

// The current company as the session tells it, until the shell controller
// owns it: the company chosen in this run, else the signed-in user's default
// company ("default_shop_id"). Its name comes from the user's "shops" list,
// else "shop_name". The choice belongs to the user who made it.
class SessionShell final : public OfflineShell
{
    Q_OBJECT
public:
    explicit SessionShell(AppSession &session, QObject *parent = nullptr);
    ~SessionShell() override;

    std::optional<qint64> currentShopId() const override;
    QString shopName() const override;
    // The session's user map is the only state kept here: nothing to reload.
    QCoro::Task<void> refresh() override;

    // A company switch; ignored for an id that is not one of the user's
    // companies (when the user map lists them) or not above 0.
    void selectShop(qint64 shopId);

private:
    void _onSession();

    AppSession &_session;
    std::optional<qint64> _chosen;
    std::optional<qint64> _chosenBy; // the user who chose it
    QMetaObject::Connection _link;
};

} // namespace pv
