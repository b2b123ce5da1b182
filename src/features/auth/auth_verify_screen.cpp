#include "features/auth/auth_verify_screen.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/links/url_launcher.h"
#include "core/links/web_addresses.h"
#include "core/session/app_session.h"
#include "features/auth/auth_screen_kit.h"
#include "features/auth/auth_verify_controller.h"
#include "features/auth/widgets/digit_code_input.h"
#include "theme/auth_tone.h"
#include "ui/components/auth.h"
#include "ui/components/label.h"
#include "ui/components/toast.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace pv::auth {

namespace verify_detail {
constexpr PvIconData kMailIcon{0xE0E1};
constexpr PvIconData kSmsIcon{0xE0C9};
constexpr PvIconData kShieldIcon{0xE8E8};

void openWeb(QWidget *context, const QString &path)
{
    PvToast::show(context, pv::tr(QStringLiteral("Disponible sur le web pour l'instant")),
                  {.type = PvToastType::info});
    const QUrl base = WebAddresses::webBase();
    if (!base.isEmpty())
        detach(UrlLauncher::open(WebAddresses::join(base, path)), QStringLiteral("web page"));
}

QCoro::Task<void> signOut(QPointer<AppSession> session, QPointer<QWidget> screen, std::function<void()> onLoggedOut)
{
    if (session) {
        auto leaving = session->logout();
        co_await std::move(leaving);
    }
    if (screen && onLoggedOut)
        onLoggedOut();
}

PvLabel *note(std::function<QColor()> colour)
{
    auto *label = new PvLabel(QString(), [colour](const PvTheme &) { return authText(13, colour(), 500); }, 0);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->hide();
    return label;
}
} // namespace verify_detail

AuthVerifyEmailScreen::AuthVerifyEmailScreen(AuthDeps deps, std::function<void()> onLoggedOut,
                                             std::function<void()> onVerified, QWidget *parent)
    : QWidget(parent)
    , _deps(deps)
    , _controller(new AuthVerifyController(deps, this))
{
    setObjectName(QStringLiteral("auth-verify-screen"));
    auto *form = new AuthFormColumn;
    auto *v = new QVBoxLayout(form);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(14);
    auto *title = PvLabel::translated(QStringLiteral("Vérification de l'adresse email"),
                                      [](const PvTheme &) { return authText(20, AuthTone::on(1), 700); }, 0);
    title->setWordWrap(true);
    v->addWidget(title);
    auto *intro = PvLabel::translated(
        QStringLiteral("Merci de vérifier votre adresse email en cliquant sur le lien reçu dans votre boîte de "
                       "réception. Si vous n'avez pas reçu d'email, cliquez ci-dessous."),
        [](const PvTheme &) { return authText(13.5, AuthTone::on(0.75), 400, 1.45); }, 0);
    intro->setWordWrap(true);
    v->addWidget(intro);
    v->addWidget(new PvAuthButton(QStringLiteral("Renvoyer le lien de vérification"),
                                  [this] { verify_detail::openWeb(this, QStringLiteral("/email/verify")); }, true,
                                  verify_detail::kMailIcon));
    auto *spam = PvLabel::translated(
        QStringLiteral("Vous n'avez pas reçu l'e-mail ? Pensez à vérifier votre dossier Spam ou Courrier indésirable."),
        [](const PvTheme &) { return authText(12, AuthTone::on(0.6), 400, 1.4); }, 0);
    spam->setWordWrap(true);
    v->addWidget(spam);

    v->addWidget(PvLabel::translated(QStringLiteral("Vérification par SMS"),
                                     [](const PvTheme &) { return authText(14, AuthTone::on(0.95), 600); }));
    QPointer<AuthVerifyController> controller(_controller);
    auto send = [controller] {
        if (controller)
            detach(controller->sendSms(), QStringLiteral("activation code"));
    };
    auto *phoneHint = PvLabel::translated(QStringLiteral("Indiquez votre numéro de mobile pour recevoir le code."),
                                          [](const PvTheme &) { return authText(13, AuthTone::on(0.7), 400, 1.4); },
                                          0);
    phoneHint->setWordWrap(true);
    v->addWidget(phoneHint);
    _phone = new PvAuthTextField({.hint = QStringLiteral("+32 470 12 34 56"),
                                  .onChanged = [controller](const QString &text) {
                                      if (controller)
                                          controller->phone = text;
                                  },
                                  .onSubmitted = [send](const QString &) { send(); }});
    v->addWidget(_phone);
    _send = new PvAuthButton(QStringLiteral("Envoyer un code SMS"), send, false, verify_detail::kSmsIcon);
    v->addWidget(_send);

    _codeBlock = new QWidget;
    auto *cv = new QVBoxLayout(_codeBlock);
    cv->setContentsMargins(0, 0, 0, 0);
    cv->setSpacing(12);
    _digits = new DigitCodeInput(6);
    connect(_digits, &DigitCodeInput::codeChanged, _controller, [controller](const QString &code) {
        if (controller)
            controller->setCode(code);
    });
    cv->addWidget(_digits);
    _check = new PvAuthButton(QStringLiteral("Vérifier le code"), {}, false, verify_detail::kShieldIcon);
    cv->addWidget(_check);
    _resend = new PvLabel(QString(), [](const PvTheme &) { return authText(13, AuthTone::on(0.8), 500); });
    _resend->setAlignment(Qt::AlignCenter);
    _resend->setObjectName(QStringLiteral("auth-verify-resend"));
    _resend->installEventFilter(this);
    cv->addWidget(_resend);
    _codeBlock->hide();
    v->addWidget(_codeBlock);

    _error = verify_detail::note([] { return AuthTone::errorInk(); });
    v->addWidget(_error);
    _info = verify_detail::note([] { return AuthTone::on(0.85); });
    v->addWidget(_info);

    auto *links = new QHBoxLayout;
    links->addWidget(new AuthTextLink(pv::tr(QStringLiteral("Modifier le profil")),
                                      [this] { verify_detail::openWeb(this, QStringLiteral("/profile")); },
                                      {.size = 13, .weight = 500}));
    links->addStretch(1);
    QPointer<QWidget> self(this);
    QPointer<AppSession> session = deps.session;
    links->addWidget(new AuthTextLink(pv::tr(QStringLiteral("Se déconnecter")), [self, session, onLoggedOut] {
        detach(verify_detail::signOut(session, self, onLoggedOut), QStringLiteral("sign-out"));
    }, {.size = 13, .weight = 500}));
    v->addLayout(links);

    PvAuthScaffoldOptions options;
    options.showCover = false;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PvAuthScaffold(form, options));

    connect(_controller, &AuthVerifyController::changed, this, &AuthVerifyEmailScreen::_sync);
    connect(_controller, &AuthVerifyController::clearDigits, _digits, &DigitCodeInput::clear);
    connect(_controller, &AuthVerifyController::verified, this, [onVerified] {
        if (onVerified)
            onVerified();
    });
    _sync();
}

QString AuthVerifyEmailScreen::resendText() const { return _resend->text(); }

void AuthVerifyEmailScreen::_sync()
{
    _send->setVisible(!_controller->smsSent());
    _send->setLoading(_controller->sending());
    _codeBlock->setVisible(_controller->smsSent());
    _digits->setError(_controller->codeError());
    _check->setLoading(_controller->verifying());
    QPointer<AuthVerifyController> controller(_controller);
    _check->setOnPressed(_controller->code().size() == 6 ? std::function<void()>([controller] {
        if (controller)
            detach(controller->verify(), QStringLiteral("account code check"));
    })
                                                         : std::function<void()>());
    const QString resend = pv::tr(QStringLiteral("Renvoyer le code"));
    _resend->setText(_controller->countdown() > 0 ? resend + QStringLiteral(" (%1s)").arg(_controller->countdown())
                                                  : resend);
    _resend->setCursor(_controller->countdown() > 0 ? Qt::ArrowCursor : Qt::PointingHandCursor);
    _error->setText(pv::tr(_controller->error()));
    _error->setVisible(!_controller->error().isEmpty());
    _info->setText(pv::tr(_controller->info()));
    _info->setVisible(!_controller->info().isEmpty());
}

bool AuthVerifyEmailScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _resend && event->type() == QEvent::MouseButtonRelease && _controller->countdown() == 0) {
        detach(_controller->sendSms(), QStringLiteral("activation code"));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pv::auth
