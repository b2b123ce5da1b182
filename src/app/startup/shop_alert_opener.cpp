#include "app/startup/shop_alert_opener.h"

#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "core/session/app_session.h"
#include "ui/components/toast.h"

namespace pv {

QString shopAlertRoute(ShellAlertKind kind)
{
    switch (kind) {
    case ShellAlertKind::peppolInactive:
        return QStringLiteral("/peppol/inbox");
    case ShellAlertKind::bankMissing:
    case ShellAlertKind::bankReconnect:
        break;
    }
    return QStringLiteral("/integrations/bank-sync");
}

QCoro::Task<void> openShopAlert(QPointer<QWidget> window, QPointer<ShellController> shell, qint64 shopId,
                                QString shopName, ShellAlertKind kind, std::function<void(const QString &)> go)
{
    if (!shell || shell->switching())
        co_return;
    if (shell->currentShopId() != shopId) {
        co_await shell->switchShop(shopId);
        if (!shell || !window)
            co_return;
        if (shell->currentShopId() != shopId) {
            PvToast::show(window, pv::tr("Impossible de changer d'entreprise."),
                          PvToastOptions{.type = PvToastType::error});
            co_return;
        }
        PvToast::show(window, pv::tr("Entreprise active : {name}", {{QStringLiteral("name"), shopName}}));
    }
    if (kind == ShellAlertKind::bankMissing)
        shell->markBankSetupPrompted();
    if (go)
        go(shopAlertRoute(kind));
    if (shell)
        co_await shell->refreshShopAlerts();
}

QCoro::Task<void> openPanelShopAlert(QPointer<QWidget> window, QPointer<ShellController> shell,
                                     QPointer<AppSession> session, QString kindText,
                                     std::function<void(const QString &)> go)
{
    const auto companyKnown = [&shell, &session] {
        if (!shell || !session)
            return false;
        if (shell->profile() && shell->profile()->user.defaultShopId)
            return true;
        return asIntOrNull(field(session->user(), "default_shop_id")).has_value();
    };
    for (int attempt = 0; attempt < 40; ++attempt) {
        if (window && shell && !shell->switching() && companyKnown())
            break;
        co_await Clock::instance().sleep(std::chrono::milliseconds(100));
    }
    if (!shell)
        co_return;
    const std::optional<qint64> shopId = shell->currentShopId();
    ShellAlertKind kind = ShellAlertKind::bankReconnect;
    if (kindText == QLatin1String("peppol_inactive"))
        kind = ShellAlertKind::peppolInactive;
    else if (kindText == QLatin1String("bank_missing"))
        kind = ShellAlertKind::bankMissing;
    if (kind == ShellAlertKind::bankReconnect) {
        co_await shell->refreshBankStatus();
        if (!shell)
            co_return;
    }
    if (!window || !shopId) {
        if (go)
            go(QStringLiteral("/dashboard"));
        co_return;
    }
    co_await openShopAlert(window, shell, *shopId, QString(), kind, std::move(go));
}

} // namespace pv
