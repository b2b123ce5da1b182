#include "features/auth/auth_login_screen.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/auth/auth_login_controller.h"
#include "features/auth/auth_pages.h"
#include "features/auth/auth_screen_kit.h"
#include "features/auth/widgets/auth_error_banner.h"
#include "features/auth/signup_choice_sheet.h"
#include "features/auth/widgets/auth_language_pills.h"
#include "features/auth/widgets/auth_flash.h"
#include "features/auth/widgets/social_login_block.h"
#include "theme/auth_tone.h"
#include "ui/components/auth.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pv::auth {

namespace login_detail {
constexpr PvIconData kMailIcon{0xE0E1};
constexpr PvIconData kLockIcon{0xE899};
} // namespace login_detail

AuthLoginScreen::AuthLoginScreen(AuthDeps deps, AuthLoginCallbacks callbacks, QWidget *parent)
    : QWidget(parent)
    , _deps(deps)
    , _callbacks(std::move(callbacks))
    , _controller(new AuthLoginController(deps, this))
{
    setObjectName(QStringLiteral("auth-login-screen"));
    auto *form = new AuthFormColumn;
    auto *v = new QVBoxLayout(form);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(16);
    v->addWidget(new AuthCardHeader(pv::tr(QStringLiteral("Connectez-vous")),
                                    pv::tr(QStringLiteral("Connectez-vous à votre espace Pelvaro."))));
    if (_callbacks.statusMessage)
        v->addWidget(new AuthFlash(*_callbacks.statusMessage, _callbacks.statusDetail));
    _banner = new AuthErrorBanner(0);
    v->addWidget(_banner);

    QPointer<AuthLoginController> controller(_controller);
    _email = new PvAuthTextField({.label = QStringLiteral("Email"),
                                  .hint = QStringLiteral("Entrez votre email"),
                                  .icon = login_detail::kMailIcon,
                                  .onChanged = [controller](const QString &text) {
                                      if (controller)
                                          controller->setEmail(text);
                                  },
                                  .onSubmitted = [this](const QString &) { _password->input()->setFocus(); },
                                  .autofocus = true});
    _email->setObjectName(QStringLiteral("auth-login-email"));
    v->addWidget(_email);
    _password = new PvAuthTextField({.label = QStringLiteral("Mot de passe"),
                                     .hint = QStringLiteral("Mot de passe"),
                                     .icon = login_detail::kLockIcon,
                                     .onChanged = [controller](const QString &text) {
                                         if (controller)
                                             controller->setPassword(text);
                                     },
                                     .onSubmitted = [this](const QString &) { _send(); },
                                     .obscureText = true});
    _password->setObjectName(QStringLiteral("auth-login-password"));
    v->addWidget(_password);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    _remember = new AuthCheckbox(true, [controller](bool value) {
        if (controller)
            controller->setRemember(value);
    }, pv::tr(QStringLiteral("Se souvenir de moi")));
    row->addWidget(_remember);
    row->addStretch(1);
    row->addWidget(new AuthTextLink(pv::tr(QStringLiteral("Mot de passe oublié ?")), [this] {
        if (_callbacks.onGoToForgotPassword)
            _callbacks.onGoToForgotPassword();
    }, {.size = 13, .weight = 500}));
    v->addLayout(row);

    _submit = new PvAuthButton(QStringLiteral("Connectez-vous"), [this] { _send(); });
    _submit->setObjectName(QStringLiteral("auth-login-submit"));
    v->addWidget(_submit);
    // No passkey button: this desktop offers no passkeys.
    v->addWidget(new SocialLoginBlock(deps, [this] {
        if (_callbacks.onLoggedIn)
            _callbacks.onLoggedIn();
    }, [controller](const QString &message) {
        if (controller)
            controller->setError(message);
    }));
    v->addWidget(new AuthCardFooter({{pv::tr(QStringLiteral("Pas encore de compte ?")),
                                      pv::tr(QStringLiteral("S'inscrire")), [this] {
                                          // First how to start: an account, or the accountant's invitation.
                                          QPointer<AuthLoginScreen> self(this);
                                          detach(showSignupChoiceSheet(this, [self] {
                                                     if (!self)
                                                         return;
                                                     if (self->_callbacks.onGoToRegister)
                                                         self->_callbacks.onGoToRegister();
                                                     else
                                                         authReplace(self, AuthPages::registerAccount(self->_deps));
                                                 }),
                                                 QStringLiteral("sign-up choice"));
                                      }}}));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    v->addSpacing(16);
    v->addWidget(new AuthLanguagePills(form));
    layout->addWidget(new PvAuthScaffold(form, authBrandingOptions()));

    connect(_controller, &AuthLoginController::changed, this, &AuthLoginScreen::_sync);
    connect(_controller, &AuthLoginController::loggedIn, this, [this] {
        if (_callbacks.onLoggedIn)
            _callbacks.onLoggedIn();
    });
    connect(_controller, &AuthLoginController::twoFactorRequired, this,
            [this](const QString &email, const QString &password) {
                if (_callbacks.onTwoFactorRequired)
                    _callbacks.onTwoFactorRequired(email, password);
                else
                    authReplace(this, AuthPages::twoFactor(_deps, email, _callbacks.onLoggedIn, password));
            });
    _controller->restoreRememberedEmail();
}

void AuthLoginScreen::_send()
{
    detach(_controller->submit(), QStringLiteral("sign-in"));
}

void AuthLoginScreen::_sync()
{
    if (_email->input()->text() != _controller->email())
        _email->input()->setText(_controller->email());
    _remember->setValue(_controller->remember());
    _banner->setMessage(_controller->error());
    _submit->setLoading(_controller->busy());
}

} // namespace pv::auth
