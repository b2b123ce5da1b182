#include "features/legal_pages/legal_acceptance_gate.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "core/process/process_state.h"
#include "core/session/app_session.h"
#include "data/repositories/legal_repository.h"
#include "data/repositories/repositories.h"
#include "features/legal_pages/legal_acceptance_sheet.h"
#include "features/legal_pages/legal_signed_copy.h"
#include "offline/controller/offline_controller.h"
#include "offline/network/network_status.h"
#include "ui/components/icon.h"
#include "ui/components/modal.h"
#include "ui/components/toast.h"

#include <QGuiApplication>
#include <QScreen>
#include <QUrlQuery>

namespace pv::legal_pages {

namespace {

const ProcessReset legalGateReset("LegalAcceptanceGate", [] { LegalAcceptanceGate::instance().reset(); });
const ProcessReset legalDemoCheckReset("LegalAcceptanceGate::demoCheck", [] { LegalAcceptanceGate::demoCheck = nullptr; });
const ProcessReset legalStartAddressReset("LegalAcceptanceGate::startAddress", [] { LegalAcceptanceGate::startAddress = QUrl(); });

QString currentLanguage() { return PvI18n::instance().language(); }

} // namespace

LegalGateDeps LegalGateDeps::fromRoot()
{
    LegalGateDeps deps;
    if (Repositories *repos = Repositories::of(nullptr))
        deps.legal = repos->legal.get();
    deps.session = AppSession::of(nullptr);
    // The connection as the offline mode follows it, once that has started.
    if (OfflineController *offline = OfflineController::current())
        deps.network = &offline->network();
    if (LegalAcceptanceGate::demoCheck)
        deps.isDemo = LegalAcceptanceGate::demoCheck;
    else
        deps.isDemo = &LegalAcceptanceGate::defaultIsDemo;
    return deps;
}

LegalAcceptanceGate &LegalAcceptanceGate::instance()
{
    static LegalAcceptanceGate gate;
    return gate;
}

std::function<bool(const Json &user)> LegalAcceptanceGate::demoCheck;
QUrl LegalAcceptanceGate::startAddress;

bool LegalAcceptanceGate::defaultIsDemo(const Json &) { return false; }

void LegalAcceptanceGate::reset()
{
    for (const auto &connection : std::as_const(_watchers))
        QObject::disconnect(connection);
    _watchers.clear();
    _checked.clear();
    _failureShown.clear();
    _changes = 0;
    _showing = false;
    _checking = false;
}

void LegalAcceptanceGate::bumpChanges()
{
    ++_changes;
    emit changed(_changes);
}

QCoro::Task<void> LegalAcceptanceGate::maybePrompt(QWidget *context, QString location, LegalGateDeps deps)
{
    if (location.startsWith(QLatin1String("/demo")))
        co_return;
    if (QUrlQuery(startAddress.query()).queryItemValue(QStringLiteral("demo")) == QLatin1String("1"))
        co_return;
    AppSession *session = deps.session.data();
    if (!session || session->state() != SessionState::signedIn || !deps.legal)
        co_return;
    const qint64 userId = asInt(field(session->user(), "id"));
    if (userId <= 0 || _checked.contains(userId))
        co_return;
    _checked.insert(userId);
    const auto isDemo = [&deps] {
        AppSession *s = deps.session.data();
        return s && deps.isDemo && deps.isDemo(s->user());
    };
    if (isDemo()) {
        detach(resumeSync(context, deps, userId), QStringLiteral("legal resume"));
        co_return;
    }
    _checking = true;
    QPointer<QWidget> guard(context);
    LegalTermsStatus status;
    try {
        status = co_await LegalTermsStatus::load(deps.legal, currentLanguage(), userId, true);
    } catch (...) {
        _checking = false;
        co_return;
    }
    if (status.acceptance && status.acceptance->pendingSync)
        detach(resumeSync(guard.data(), deps, userId), QStringLiteral("legal resume"));
    if (status.accepted == std::optional<bool>(false) && !status.awaitingSync && !status.documents.isEmpty() && guard
        && !isDemo()) {
        _showing = true;
        _checking = false;
        co_await showLegalAcceptanceModal(guard.data(), status, deps, true);
        co_return;
    }
    _checking = false;
}

QCoro::Task<LegalSyncResult> LegalAcceptanceGate::resumeSync(QWidget *context, LegalGateDeps deps, qint64 userId,
                                                             bool waitFirst)
{
    QPointer<QWidget> toastContext(context ? context->window() : nullptr);
    if (deps.network && !_watchers.contains(userId) && deps.session) {
        const std::optional<QString> token = deps.session->api().token();
        auto online = std::make_shared<bool>(deps.network->online());
        QPointer<NetworkStatus> network = deps.network;
        _watchers.insert(userId, connect(network, &NetworkStatus::changed, this, [this, deps, userId, token, online, network] {
            if (!network)
                return;
            if (!deps.session || deps.session->api().token() != token) {
                QObject::disconnect(_watchers.take(userId));
                return;
            }
            const bool now = network->online();
            if (!*online && now)
                detach(deps.legal->syncPending(userId, false), QStringLiteral("legal resend"));
            *online = now;
        }));
    }
    LegalSyncResult result = LegalSyncResult::nothing;
    try {
        result = co_await deps.legal->syncPending(userId, waitFirst);
    } catch (...) {
        co_return LegalSyncResult::failed;
    }
    if (result == LegalSyncResult::synced || result == LegalSyncResult::rejected || result == LegalSyncResult::nothing) {
        if (_watchers.contains(userId))
            QObject::disconnect(_watchers.take(userId));
        if (result != LegalSyncResult::nothing)
            bumpChanges();
    }
    if (toastContext) {
        if (result == LegalSyncResult::rejected) {
            PvToast::show(toastContext, pv::tr(QStringLiteral("Votre acceptation n'a pas pu être enregistrée. Elle vous sera redemandée.")),
                          {.type = PvToastType::warning, .durationMs = 6000});
        } else if (result == LegalSyncResult::failed && !_failureShown.contains(userId)) {
            _failureShown.insert(userId);
            PvToast::show(toastContext,
                          pv::tr(QStringLiteral("Votre acceptation reste sur cet appareil. Nous réessaierons de l'envoyer plus tard.")),
                          {.type = PvToastType::info, .durationMs = 6000});
        }
    }
    co_return result;
}

QCoro::Task<std::optional<LegalAcceptance>> showLegalAcceptanceModal(QWidget *context, LegalTermsStatus status,
                                                                     LegalGateDeps deps, bool blocking)
{
    auto &gate = LegalAcceptanceGate::instance();
    gate.setShowing(true);
    const QString subtitle = pv::tr(QStringLiteral("Version du {date}"), {{"date", legalDateText(status.version.date)}});
    auto *sheet = new LegalAcceptanceSheet(std::move(status), blocking, deps);
    const int screenHeight = context && context->window() ? context->window()->height() : 800;
    sheet->setFixedHeight(std::clamp(int(screenHeight * 0.85 - 86), 300, 920));
    auto result = std::make_shared<std::optional<LegalAcceptance>>();
    QObject::connect(sheet, &LegalAcceptanceSheet::accepted, sheet, [result](const LegalAcceptance &a) { *result = a; });
    PvModalOptions options;
    options.title = QStringLiteral("Conditions générales");
    options.subtitle = subtitle;
    options.icon = PvIconData{0xF573, PvIconData::Font::faSolid};
    options.size = PvModalSize::xl;
    options.padding = {0, 0, 0, 0};
    options.scrollable = false;
    options.dismissible = !blocking;
    options.showClose = !blocking;
    options.forceDialog = true;
    try {
        co_await showPvModal(context, sheet, options);
    } catch (...) {
    }
    gate.setShowing(false);
    co_return *result;
}

} // namespace pv::legal_pages
