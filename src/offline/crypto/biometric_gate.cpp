#include "offline/crypto/biometric_gate.h"
#include "core/process/process_state.h"

#include "core/i18n/pv_i18n.h"

namespace pv {

namespace {

std::shared_ptr<LocalAuthBackend> &backendSlot()
{
    static std::shared_ptr<LocalAuthBackend> backend;
    return backend;
}

void runHook(const std::function<void()> &hook)
{
    if (!hook)
        return;
    try {
        hook();
    } catch (...) {
        // A failing hook never changes the answer of the prompt.
    }
}

// Runs the prompt-ends hook on every way out, a failure included.
struct PromptEndGuard
{
    ~PromptEndGuard() { runHook(BiometricGate::promptEnds); }
};

} // namespace

std::function<void()> BiometricGate::promptBegins;
std::function<void()> BiometricGate::promptEnds;
static const ProcessReset promptHooksReset("BiometricGate::promptBegins/promptEnds", [] {
    BiometricGate::promptBegins = nullptr;
    BiometricGate::promptEnds = nullptr;
});

QString BiometricGate::defaultReason()
{
    return pv::tr(QStringLiteral("Déverrouillez Pelvaro pour consulter vos données hors ligne."));
}

QString BiometricGate::deleteAccountReason()
{
    return pv::tr(QStringLiteral("Confirmez votre identité pour supprimer votre compte Pelvaro."));
}

void BiometricGate::setBackend(std::shared_ptr<LocalAuthBackend> backend)
{
    backendSlot() = std::move(backend);
}

QCoro::Task<bool> BiometricGate::available()
{
    std::shared_ptr<LocalAuthBackend> backend = backendSlot();
    if (!backend)
        co_return false;
    try {
        auto asking = backend->available();
        co_return co_await std::move(asking);
    } catch (...) {
        co_return false;
    }
}

std::optional<QString> BiometricGate::messageFor(const LocalAuthOutcome &outcome)
{
    switch (outcome.kind) {
    case LocalAuthOutcome::Kind::Authenticated:
        return std::nullopt;
    case LocalAuthOutcome::Kind::NotAuthenticated:
        return pv::tr(QStringLiteral("Authentification refusée."));
    case LocalAuthOutcome::Kind::PlatformError:
        break;
    }
    const QString &code = outcome.errorCode;
    if (code == QLatin1String("NotAvailable") || code == QLatin1String("NotEnrolled")
        || code == QLatin1String("PasscodeNotSet"))
        return pv::tr(QStringLiteral("Aucune biométrie ni code configuré sur cet appareil : le mode hors ligne "
                                     "nécessite Face ID, Touch ID, une empreinte ou un code."));
    if (code == QLatin1String("LockedOut") || code == QLatin1String("PermanentlyLockedOut"))
        return pv::tr(QStringLiteral("Biométrie verrouillée : déverrouillez d'abord votre appareil."));
    if (!outcome.errorMessage.isEmpty())
        return outcome.errorMessage;
    return pv::tr(QStringLiteral("Authentification impossible."));
}

QCoro::Task<std::optional<QString>> BiometricGate::authenticate(std::optional<QString> reason)
{
    const QString text = reason.value_or(defaultReason());
    runHook(promptBegins);
    PromptEndGuard ending;
    std::shared_ptr<LocalAuthBackend> backend = backendSlot();
    LocalAuthOutcome outcome;
    if (!backend) {
        outcome.errorCode = QStringLiteral("NotAvailable");
        co_return messageFor(outcome);
    }
    try {
        auto asking = backend->authenticate(text);
        outcome = co_await std::move(asking);
    } catch (...) {
        co_return pv::tr(QStringLiteral("Authentification impossible."));
    }
    co_return messageFor(outcome);
}

namespace {
const ProcessReset gateBackendReset("BiometricGate backend", [] {
    BiometricGate::setBackend(nullptr);
});
} // namespace

} // namespace pv
