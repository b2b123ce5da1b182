#include "features/auth/auth_two_factor_screen.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/auth/auth_pages.h"
#include "features/auth/auth_screen_kit.h"
#include "features/auth/auth_two_factor_controller.h"
#include "features/auth/widgets/auth_error_banner.h"
#include "features/auth/widgets/digit_code_input.h"
#include "theme/auth_tone.h"
#include "ui/components/auth.h"
#include "ui/components/label.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace pv::auth {

namespace twofactor_detail {
QString explanation(bool recovery)
{
    return recovery ? QStringLiteral("Veuillez confirmer l'accès à votre compte en saisissant l'un de vos codes de "
                                     "récupération d'urgence.")
                    : QStringLiteral("Veuillez confirmer l'accès à votre compte en saisissant le code fourni par "
                                     "votre application d'authentification.");
}
QString caption(bool recovery)
{
    return recovery ? QStringLiteral("Code de récupération") : QStringLiteral("Code d'authentification");
}
QString toggleText(bool recovery)
{
    return recovery ? QStringLiteral("Utiliser un code d'authentification")
                    : QStringLiteral("Utiliser un code de récupération");
}
} // namespace twofactor_detail

AuthTwoFactorScreen::AuthTwoFactorScreen(AuthDeps deps, QString email, QString password,
                                         std::function<void()> onLoggedIn, std::function<void()> onGoToLogin,
                                         QWidget *parent)
    : QWidget(parent)
    , _deps(deps)
    , _onLoggedIn(std::move(onLoggedIn))
    , _onGoToLogin(std::move(onGoToLogin))
    , _controller(new AuthTwoFactorController(deps, std::move(email), std::move(password), this))
{
    setObjectName(QStringLiteral("auth-two-factor-screen"));
    auto *form = new AuthFormColumn;
    auto *v = new QVBoxLayout(form);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(16);
    _explanation = PvLabel::translated(twofactor_detail::explanation(false),
                                       [](const PvTheme &) { return authText(14, AuthTone::on(0.8), 400, 1.5); }, 0);
    _explanation->setWordWrap(true);
    v->addWidget(_explanation);
    _caption = PvLabel::translated(twofactor_detail::caption(false),
                                   [](const PvTheme &) { return authText(14, AuthTone::on(0.9), 500); });
    v->addWidget(_caption);

    QPointer<AuthTwoFactorController> controller(_controller);
    _inputs = new QStackedWidget;
    _digits = new DigitCodeInput(AuthTwoFactorController::kCodeLength);
    connect(_digits, &DigitCodeInput::codeChanged, _controller, [controller](const QString &code) {
        if (controller)
            controller->setCode(code);
    });
    _recoveryField = new PvAuthTextField({.hint = QStringLiteral("Saisissez un code de récupération"),
                                          .onChanged = [controller](const QString &text) {
                                              if (controller)
                                                  controller->setRecoveryText(text);
                                          },
                                          .onSubmitted = [controller](const QString &) {
                                              if (controller)
                                                  detach(controller->submit(), QStringLiteral("two-factor sign-in"));
                                          },
                                          .showToggle = false});
    _inputs->addWidget(_digits);
    _inputs->addWidget(_recoveryField);
    _inputs->setFixedHeight(qMax(_digits->sizeHint().height(), _recoveryField->sizeHint().height()));
    v->addWidget(_inputs);

    _banner = new AuthErrorBanner(0);
    v->addWidget(_banner);
    _submit = new PvAuthButton(QStringLiteral("Connectez-vous"), {});
    _submit->setObjectName(QStringLiteral("auth-two-factor-submit"));
    v->addWidget(_submit);

    auto *toggleRow = new QHBoxLayout;
    _toggleRow = toggleRow;
    toggleRow->addStretch(1);
    auto *toggle = new AuthTextLink(pv::tr(twofactor_detail::toggleText(false)), [this] { toggleMode(); },
                                    {.size = 13, .weight = 500});
    _toggle = toggle;
    toggleRow->addWidget(toggle);
    toggleRow->addStretch(1);
    v->addLayout(toggleRow);

    v->addWidget(new AuthCardFooter({{pv::tr(QStringLiteral("Vous vous souvenez de votre mot de passe ?")),
                                      pv::tr(QStringLiteral("Connectez-vous")), [this] {
                                          if (_onGoToLogin)
                                              _onGoToLogin();
                                          else
                                              authReplace(this, AuthPages::login(_deps, {}));
                                      }}}));

    PvAuthScaffoldOptions options = authBrandingOptions();
    options.outsideHeader = new AuthOutsideHeader(pv::tr(QStringLiteral("Vérification du compte")));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PvAuthScaffold(form, options));

    connect(_controller, &AuthTwoFactorController::changed, this, &AuthTwoFactorScreen::_sync);
    connect(_controller, &AuthTwoFactorController::clearDigits, _digits, &DigitCodeInput::clear);
    connect(_controller, &AuthTwoFactorController::loggedIn, this, [this] {
        if (_onLoggedIn)
            _onLoggedIn();
    });
    _sync();
    _digits->clear();
}

void AuthTwoFactorScreen::toggleMode()
{
    _controller->setRecoveryMode(!_controller->recoveryMode());
}

void AuthTwoFactorScreen::_sync()
{
    const bool recovery = _controller->recoveryMode();
    if (recovery != _shownRecovery) {
        _shownRecovery = recovery;
        _explanation->setSourceText(twofactor_detail::explanation(recovery));
        _caption->setSourceText(twofactor_detail::caption(recovery));
        _inputs->setCurrentIndex(recovery ? 1 : 0);
        // The link's text is fixed at construction: a fresh one per mode.
        auto *next = new AuthTextLink(pv::tr(twofactor_detail::toggleText(recovery)), [this] { toggleMode(); },
                                      {.size = 13, .weight = 500});
        delete _toggleRow->replaceWidget(_toggle, next);
        _toggle->hide();
        _toggle->deleteLater();
        _toggle = next;
        if (recovery) {
            _recoveryField->input()->setFocus();
        } else {
            _digits->clear();
        }
    }
    _digits->setError(!_controller->error().isEmpty());
    _banner->setMessage(_controller->error());
    _submit->setLoading(_controller->busy());
    QPointer<AuthTwoFactorController> controller(_controller);
    _submit->setOnPressed(_controller->canSubmit() ? std::function<void()>([controller] {
        if (controller)
            detach(controller->submit(), QStringLiteral("two-factor sign-in"));
    })
                                                   : std::function<void()>());
}

} // namespace pv::auth
