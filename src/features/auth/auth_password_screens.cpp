#include "features/auth/auth_password_screens.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/auth/auth_pages.h"
#include "features/auth/auth_password_reset.h"
#include "features/auth/auth_screen_kit.h"
#include "features/auth/widgets/auth_error_banner.h"
#include "features/auth/widgets/auth_flash.h"
#include "ui/components/auth.h"
#include "ui/components/toast.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace pv::auth {

namespace password_detail {
constexpr PvIconData kMailIcon{0xE0E1};
constexpr PvIconData kLockIcon{0xE899};
constexpr PvIconData kCheckIcon{0xE5CA};

QWidget *scaffold(QWidget *screen, QWidget *form, const QString &title, const QString &subtitle)
{
    PvAuthScaffoldOptions options = authBrandingOptions();
    options.outsideHeader = new AuthOutsideHeader(pv::tr(title), pv::tr(subtitle));
    auto *layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *page = new PvAuthScaffold(form, options);
    layout->addWidget(page);
    return page;
}
} // namespace password_detail

AuthForgotPasswordScreen::AuthForgotPasswordScreen(AuthDeps deps, std::function<void()> onGoToLogin,
                                                   std::function<void()> onGoToRegister, QWidget *parent)
    : QWidget(parent)
    , _controller(new AuthForgotPasswordController(deps, this))
{
    setObjectName(QStringLiteral("auth-forgot-password-screen"));
    auto *form = new AuthFormColumn;
    auto *v = new QVBoxLayout(form);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(16);
    _flashSlot = new QWidget;
    auto *slot = new QVBoxLayout(_flashSlot);
    slot->setContentsMargins(0, 0, 0, 0);
    _flashSlot->hide();
    v->addWidget(_flashSlot);
    QPointer<AuthForgotPasswordController> controller(_controller);
    _email = new PvAuthTextField({.label = QStringLiteral("Email"),
                                  .hint = QStringLiteral("Entrez votre email"),
                                  .icon = password_detail::kMailIcon,
                                  .onChanged = [controller](const QString &text) {
                                      if (controller)
                                          controller->email = text;
                                  },
                                  .onSubmitted = [controller](const QString &) {
                                      if (controller)
                                          detach(controller->submit(), QStringLiteral("reset link"));
                                  },
                                  .autofocus = true});
    _email->setObjectName(QStringLiteral("auth-forgot-email"));
    v->addWidget(_email);
    _submit = new PvAuthButton(QStringLiteral("Envoyer le lien de réinitialisation"), [controller] {
        if (controller)
            detach(controller->submit(), QStringLiteral("reset link"));
    });
    v->addWidget(_submit);
    auto goLogin = [this, deps, onGoToLogin] {
        if (onGoToLogin)
            onGoToLogin();
        else
            authReplace(this, AuthPages::login(deps, {}));
    };
    auto goRegister = [this, deps, onGoToRegister] {
        if (onGoToRegister)
            onGoToRegister();
        else
            authReplace(this, AuthPages::registerAccount(deps));
    };
    v->addWidget(new AuthCardFooter({{pv::tr(QStringLiteral("Vous vous souvenez de votre mot de passe ?")),
                                      pv::tr(QStringLiteral("Connectez-vous")), goLogin},
                                     {pv::tr(QStringLiteral("Pas encore de compte ?")),
                                      pv::tr(QStringLiteral("S'inscrire")), goRegister}}));
    password_detail::scaffold(this, form, QStringLiteral("Mot de passe oublié ?"),
                              QStringLiteral("Recevez un lien pour réinitialiser votre mot de passe."));
    connect(_controller, &AuthForgotPasswordController::changed, this, &AuthForgotPasswordScreen::_sync);
}

void AuthForgotPasswordScreen::_sync()
{
    _email->setError(_controller->error());
    _submit->setLoading(_controller->busy());
    if (_controller->success() != _shownSuccess) {
        _shownSuccess = _controller->success();
        delete _flash;
        _flash = nullptr;
        if (!_shownSuccess.isEmpty()) {
            _flash = new AuthFlash(pv::tr(_shownSuccess), std::nullopt);
            _flashSlot->layout()->addWidget(_flash);
        }
        _flashSlot->setVisible(_flash != nullptr);
    }
}

AuthResetPasswordScreen::AuthResetPasswordScreen(AuthDeps deps, QString token, QString email,
                                                 std::function<void()> onGoToLogin,
                                                 std::function<void()> onPasswordReset, QWidget *parent)
    : QWidget(parent)
    , _controller(new AuthResetPasswordController(deps, std::move(token), email, this))
{
    setObjectName(QStringLiteral("auth-reset-password-screen"));
    auto *form = new AuthFormColumn;
    auto *v = new QVBoxLayout(form);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(18);
    _banner = new AuthErrorBanner(0);
    v->addWidget(_banner);
    QPointer<AuthResetPasswordController> controller(_controller);
    auto send = [controller](const QString &) {
        if (controller)
            detach(controller->submit(), QStringLiteral("password reset"));
    };
    _email = new PvAuthTextField({.label = QStringLiteral("Email"),
                                  .hint = QStringLiteral("Entrez votre email"),
                                  .icon = password_detail::kMailIcon,
                                  .onChanged = [controller](const QString &text) {
                                      if (controller)
                                          controller->email = text;
                                  },
                                  .autofocus = email.isEmpty()});
    _email->input()->setText(email);
    v->addWidget(_email);
    _password = new PvAuthTextField({.label = QStringLiteral("Nouveau mot de passe"),
                                     .hint = QStringLiteral("••••••••"),
                                     .icon = password_detail::kLockIcon,
                                     .onChanged = [controller](const QString &text) {
                                         if (controller)
                                             controller->password = text;
                                     },
                                     .obscureText = true,
                                     .autofocus = !email.isEmpty()});
    v->addWidget(_password);
    _confirmation = new PvAuthTextField({.label = QStringLiteral("Confirmez le mot de passe"),
                                         .hint = QStringLiteral("••••••••"),
                                         .icon = password_detail::kCheckIcon,
                                         .onChanged = [controller](const QString &text) {
                                             if (controller)
                                                 controller->confirmation = text;
                                         },
                                         .onSubmitted = send,
                                         .obscureText = true,
                                         .showToggle = false});
    v->addWidget(_confirmation);
    _submit = new PvAuthButton(QStringLiteral("Mettre à jour le mot de passe"), [send] { send({}); });
    v->addWidget(_submit);
    v->addWidget(new AuthCardFooter({{pv::tr(QStringLiteral("Vous vous souvenez de votre mot de passe ?")),
                                      pv::tr(QStringLiteral("Connectez-vous")), [this, deps, onGoToLogin] {
                                          if (onGoToLogin)
                                              onGoToLogin();
                                          else
                                              authReplace(this, AuthPages::login(deps, {}));
                                      }}}));
    password_detail::scaffold(this, form, QStringLiteral("Réinitialiser le mot de passe"),
                              QStringLiteral("Définissez un nouveau mot de passe sécurisé."));
    connect(_controller, &AuthResetPasswordController::changed, this, &AuthResetPasswordScreen::_sync);
    connect(_controller, &AuthResetPasswordController::failedLoudly, this, [this](const QString &message) {
        PvToast::show(this, message, {.type = PvToastType::error, .durationMs = 6000});
    });
    connect(_controller, &AuthResetPasswordController::passwordReset, this, [this, onPasswordReset] {
        PvToast::show(this, pv::tr(QStringLiteral("Mot de passe réinitialisé avec succès !")), {.durationMs = 5000});
        if (onPasswordReset)
            onPasswordReset();
    });
}

void AuthResetPasswordScreen::_sync()
{
    _banner->setMessage(pv::tr(_controller->error()));
    _email->setError(_controller->emailError());
    _password->setError(_controller->passwordError());
    _confirmation->setError(_controller->confirmationError());
    _submit->setLoading(_controller->busy());
}

} // namespace pv::auth
