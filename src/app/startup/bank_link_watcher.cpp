#include "app/startup/bank_link_watcher.h"

#include "core/i18n/pv_i18n.h"
#include "core/process/process_state.h"
#include "ui/components/overlay_host.h"
#include "ui/components/toast.h"

#include <QPointer>

namespace pv {

namespace {

QPointer<BankLinkWatcher> &currentWatcher()
{
    static QPointer<BankLinkWatcher> watcher;
    return watcher;
}

const ProcessReset bankLinkWatcherReset("BankLinkWatcher::instance", [] { currentWatcher() = nullptr; });

} // namespace

bool presentBankLinkOutcome(QWidget *window, const BankLinkOutcome &outcome)
{
    PvOverlayHost *host = window ? PvOverlayHost::of(window) : nullptr;
    if (!host)
        return false;
    PvToastOptions options;
    QString text;
    switch (outcome.kind) {
    case BankLinkOutcome::Kind::expired:
        options.type = PvToastType::warning;
        options.durationMs = 6000;
        text = pv::tr(QStringLiteral("Le lien de connexion bancaire a expiré. Relancez la connexion."));
        break;
    case BankLinkOutcome::Kind::failed:
        options.type = PvToastType::error;
        options.durationMs = 6000;
        text = outcome.message && !outcome.message->trimmed().isEmpty()
                   ? *outcome.message
                   : pv::tr(QStringLiteral("La connexion bancaire a échoué ou a été annulée. Réessayez."));
        break;
    case BankLinkOutcome::Kind::linked:
        options.type = PvToastType::success;
        options.durationMs = 5000;
        text = pv::tr(QStringLiteral("Votre compte bancaire est connecté"));
        break;
    }
    PvToast::showOn(host, text, options);
    return true;
}

bool BankLinkWatcher::matchesReturn(const QUrl &link) const
{
    if (link.scheme() != QLatin1String("pelvaro") || link.host() != QLatin1String("oauth"))
        return false;
    const QStringList segments = link.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return !segments.isEmpty() && segments.first() == QLatin1String("bank-sync");
}

BankLinkWatcher *BankLinkWatcher::instance() { return currentWatcher().data(); }

void BankLinkWatcher::setInstance(BankLinkWatcher *watcher) { currentWatcher() = watcher; }

} // namespace pv
