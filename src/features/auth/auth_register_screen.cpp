#include "features/auth/auth_register_screen.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/links/url_launcher.h"
#include "core/links/web_addresses.h"
#include "features/auth/auth_pages.h"
#include "features/auth/auth_register_controller.h"
#include "features/auth/auth_screen_kit.h"
#include "features/common/terms/terms_of_sale.h"
#include "features/common/terms/cgv_label.h"
#include "features/auth/widgets/auth_error_banner.h"
#include "features/auth/widgets/auth_language_pills.h"
#include "theme/auth_tone.h"
#include "ui/components/auth.h"
#include "ui/components/label.h"
#include "ui/components/auth_select.h"
#include "ui/components/select.h"
#include "ui/components/toast.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pv::auth {

namespace register_detail {
constexpr PvIconData kMailIcon{0xE0E1};
constexpr PvIconData kLockIcon{0xE899};
constexpr PvIconData kPhoneIcon{0xE0CD};

std::vector<PvSelectItem> countryItems(const QList<Country> &countries)
{
    std::vector<PvSelectItem> items;
    for (const Country &country : countries) {
        PvSelectItem item;
        item.id = country.id;
        item.name = country.name;
        item.subtitle = country.code;
        items.push_back(item);
    }
    return items;
}
} // namespace register_detail

AuthRegisterScreen::AuthRegisterScreen(AuthDeps deps, std::function<void()> onRegistered,
                                       std::function<void()> onGoToLogin, QWidget *parent)
    : QWidget(parent)
    , _deps(deps)
    , _onRegistered(std::move(onRegistered))
    , _onGoToLogin(std::move(onGoToLogin))
    , _controller(new AuthRegisterController(deps, this))
{
    setObjectName(QStringLiteral("auth-register-screen"));
    auto *form = new AuthFormColumn;
    auto *v = new QVBoxLayout(form);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(14);
    v->addWidget(new AuthCardHeader(pv::tr(QStringLiteral("S'inscrire")),
                                    pv::tr(QStringLiteral("Créez votre compte en quelques instants."))));

    QPointer<AuthRegisterController> controller(_controller);
    auto bind = [controller](QString RegisterForm::*member) {
        return [controller, member](const QString &text) {
            if (controller)
                controller->form().*member = text;
        };
    };
    auto make = [&](const QString &key, PvAuthTextFieldOptions options) {
        auto *field = new PvAuthTextField(std::move(options));
        field->setObjectName(QStringLiteral("auth-register-") + key);
        _fields.insert(key, field);
        return field;
    };
    auto *names = new QHBoxLayout;
    names->setSpacing(12);
    names->addWidget(make(QStringLiteral("firstname"), {.hint = QStringLiteral("Prénom"),
                                                        .onChanged = bind(&RegisterForm::firstName),
                                                        .autofocus = true}));
    names->addWidget(make(QStringLiteral("lastname"), {.hint = QStringLiteral("Nom"),
                                                       .onChanged = bind(&RegisterForm::lastName)}));
    v->addLayout(names);

    v->addWidget(PvLabel::translated(QStringLiteral("Pays"),
                                     [](const PvTheme &) { return authText(14, AuthTone::on(0.9), 500); }));
    PvSelectOptions selectOptions;
    selectOptions.placeholder = QStringLiteral("Sélectionnez un pays");
    selectOptions.searchable = true;
    // The box wears the sign-in screens' glass look in both themes, like the
    // fields around it, instead of the theme's input colours.
    _country = authSelect(register_detail::countryItems(_controller->countries()), QVariant(_controller->selected().id),
                            [controller](std::optional<QVariant> value) {
                                if (controller && value)
                                    controller->select(value->toLongLong());
                            },
                            selectOptions);
    v->addWidget(_country);
    v->addWidget(make(QStringLiteral("phone"), {.label = QStringLiteral("Téléphone"),
                                                .hint = QStringLiteral("470 12 34 56"),
                                                .icon = register_detail::kPhoneIcon,
                                                .onChanged = bind(&RegisterForm::phone)}));
    v->addWidget(make(QStringLiteral("email"), {.label = QStringLiteral("Email"),
                                                .hint = QStringLiteral("Entrez votre email"),
                                                .icon = register_detail::kMailIcon,
                                                .onChanged = bind(&RegisterForm::email)}));
    v->addWidget(make(QStringLiteral("password"), {.label = QStringLiteral("Mot de passe"),
                                                   .hint = QStringLiteral("Mot de passe"),
                                                   .icon = register_detail::kLockIcon,
                                                   .onChanged = bind(&RegisterForm::password),
                                                   .obscureText = true}));
    v->addWidget(make(QStringLiteral("password_confirmation"),
                      {.hint = QStringLiteral("Confirmez le mot de passe"),
                       .onChanged = bind(&RegisterForm::confirmation),
                       .onSubmitted = [this](const QString &) { _send(); },
                       .obscureText = true,
                       .showToggle = false}));

    _terms = new AuthCheckbox(false, [controller](bool value) {
        if (controller)
            controller->setAccepted(value);
    }, QString(), 13, 16);
    // The link sits inside the checkbox's sentence; the rest of the sentence
    // ticks the box as a label does.
    _termsLabel = new terms::CgvLabel([this] { detach(openTermsOfSale(), QStringLiteral("terms of sale")); }, [this] {
        if (_controller) {
            _controller->setAccepted(!_controller->form().accepted);
            _terms->setValue(_controller->form().accepted);
        }
    });
    auto *termsRow = new QHBoxLayout;
    termsRow->setSpacing(10);
    termsRow->addWidget(_terms, 0, Qt::AlignTop);
    termsRow->addWidget(_termsLabel, 1);
    v->addLayout(termsRow);

    _submit = new PvAuthButton(QStringLiteral("S'inscrire"), [this] { _send(); });
    _submit->setObjectName(QStringLiteral("auth-register-submit"));
    v->addWidget(_submit);
    _banner = new AuthErrorBanner(0);
    v->addWidget(_banner);
    v->addWidget(new AuthCardFooter({{pv::tr(QStringLiteral("Vous avez déjà un compte ?")),
                                      pv::tr(QStringLiteral("Connectez-vous")), [this] {
                                          if (_onGoToLogin)
                                              _onGoToLogin();
                                          else
                                              authReplace(this, AuthPages::login(_deps, {}));
                                      }}}));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    v->addSpacing(16);
    v->addWidget(new AuthLanguagePills(form));
    layout->addWidget(new PvAuthScaffold(form, authBrandingOptions()));

    connect(_controller, &AuthRegisterController::changed, this, &AuthRegisterScreen::_sync);
    connect(_controller, &AuthRegisterController::registered, this, [this] {
        PvToast::show(this, pv::tr(QStringLiteral("Compte créé.")));
        if (_onRegistered)
            _onRegistered();
    });
    detach(_controller->loadCountries(), QStringLiteral("sign-up countries"));
}

void AuthRegisterScreen::_send()
{
    detach(_controller->submit(), QStringLiteral("sign-up"));
}

void AuthRegisterScreen::_sync()
{
    for (auto it = _fields.cbegin(); it != _fields.cend(); ++it)
        it.value()->setError(_controller->fieldErrors().value(it.key()));
    _country->setItems(register_detail::countryItems(_controller->countries()));
    _country->setValue(QVariant(_controller->selected().id));
    _terms->setValue(_controller->form().accepted);
    _banner->setMessage(_controller->error());
    _submit->setLoading(_controller->busy());
}

QCoro::Task<void> AuthRegisterScreen::openTermsOfSale()
{
    QPointer<AuthRegisterScreen> self(this);
    const bool accepted = co_await terms::showCgvModal(this);
    // Accepting in the dialog ticks the form's box; closing leaves it as it was.
    if (accepted && self && self->_controller) {
        self->_controller->setAccepted(true);
        self->_terms->setValue(true);
    }
}

} // namespace pv::auth
