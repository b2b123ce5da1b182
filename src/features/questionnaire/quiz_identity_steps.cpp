#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "features/questionnaire/questionnaire_style.h"
#include "features/questionnaire/quiz_controller.h"
#include "features/questionnaire/quiz_kit.h"
#include "features/questionnaire/quiz_steps.h"

#include "ui/components/auth_select.h"

#include <QIcon>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pv::questionnaire {

namespace {

QString requiredError(bool attempted, const QString &value)
{
    return attempted && value.trimmed().isEmpty() ? pv::tr(QStringLiteral("Requis")) : QString();
}

QLabel *centred(const QString &text, const QString &css, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(css);
    return label;
}

struct LanguageChoice
{
    const char *code;
    const char *name;
    int greeting;
};
// Names and greetings are shown as written, in every language.
constexpr LanguageChoice kLanguages[] = {
    {"fr", "Français", 0}, {"en", "English", 1}, {"nl", "Nederlands", 2}, {"de", "Deutsch", 2}};
constexpr const char *kGreetings[] = {"Bonjour", "Hello", "Hallo", "Hola", "Ciao", "Olá",
                                      "こんにちは", "مرحبا", "Привет", "Merhaba", "안녕하세요", "Hej"};
constexpr int kGreetingCount = int(std::size(kGreetings));

class WelcomeStep : public QuizStep
{
public:
    explicit WelcomeStep(QuizController &controller)
        : QuizStep(controller)
        , _rotation(Clock::instance().createTimer())
    {
        _greeting = centred(QString::fromUtf8(kGreetings[0]), QStringLiteral("color:white;font-size:44px;font-weight:800;"),
                            this);
        _greeting->setObjectName(QStringLiteral("quiz-greeting"));
        column()->addWidget(_greeting);
        column()->addWidget(centred(pv::tr(QStringLiteral("Bienvenue sur ")) + pv::tr(QStringLiteral("Pelvaro")),
                                    QStringLiteral("color:%1;font-size:14.4px;").arg(QuizStyle::css(AuthTone::on(0.6))),
                                    this));
        column()->addWidget(centred(pv::tr(QStringLiteral("Choisissez votre langue")),
                                    QStringLiteral("color:%1;font-size:12.8px;").arg(QuizStyle::css(AuthTone::on(0.4))),
                                    this));
        auto *grid = new QGridLayout;
        grid->setSpacing(8);
        int i = 0;
        for (const LanguageChoice &row : kLanguages) {
            const QString code = QString::fromLatin1(row.code);
            const int greeting = row.greeting;
            auto *card = new QuizOptCard(QString::fromUtf8(row.name), {}, c().data().languageCode == code,
                                         [this, code, greeting] { _pick(code, greeting); }, this);
            _cards.append({card, code});
            grid->addWidget(card, i / 2, i % 2);
            ++i;
        }
        column()->addLayout(grid);
        column()->addWidget(centred(pv::tr(QStringLiteral("~ 3 min")) + QStringLiteral("  ·  ")
                                        + pv::tr(QStringLiteral("Données sécurisées")),
                                    QStringLiteral("color:%1;font-size:12px;").arg(QuizStyle::css(AuthTone::on(0.35))),
                                    this));
        QuizController *ctl = &c();
        addNext([ctl] { ctl->goNext(); }, pv::tr(QStringLiteral("C'est parti")));
        // The greeting turns through the words until a language is picked.
        connect(_rotation.get(), &Timer::timeout, this, [this] {
            if (!_picked)
                _show((_index + 1) % kGreetingCount);
        });
        _rotation->start(std::chrono::milliseconds(1600));
    }
    void refresh() override
    {
        for (const auto &[card, code] : _cards)
            card->setSelected(c().data().languageCode == code);
    }

private:
    void _show(int index)
    {
        _index = index;
        _greeting->setText(QString::fromUtf8(kGreetings[index]));
    }
    void _pick(const QString &code, int greeting)
    {
        _picked = true;
        _rotation->stop();
        _show(greeting);
        c().update([code](QuizData &d) {
            d.languageCode = code;
            d.languageId = languageIdOf(code);
        });
        detach(PvI18n::instance().setLanguage(code), QStringLiteral("questionnaire language"));
    }

    std::unique_ptr<Timer> _rotation;
    QLabel *_greeting;
    QList<QPair<QuizOptCard *, QString>> _cards;
    int _index = 0;
    bool _picked = false;
};

// Personal, contact, company and address: fields, then "Continuer" which shows
// the errors once and moves on only when the step is complete.
class FormStep : public QuizStep
{
public:
    using QuizStep::QuizStep;

protected:
    QuizInput *field(const QString &label, const QString &placeholder, const QString &value,
                     std::function<void(QuizData &, const QString &)> write, bool obscure = false, bool lowercase = false)
    {
        QuizController *ctl = &c();
        QuizInput::Options options;
        options.label = label;
        options.placeholder = placeholder;
        options.value = value;
        options.obscure = obscure;
        options.lowercase = lowercase;
        options.autofocus = _fields.isEmpty();
        options.onChanged = [ctl, write](const QString &text) {
            ctl->update([&](QuizData &d) { write(d, text); });
        };
        options.onSubmitted = [this] { _next_(); };
        auto *input = new QuizInput(options, this);
        _fields.append(input);
        return input;
    }
    void finish(std::function<bool()> valid)
    {
        _valid = std::move(valid);
        addNext([this] { _next_(); });
        addBack();
    }
    void _next_()
    {
        _attempted = true;
        refresh();
        if (_valid && _valid())
            c().goNext();
    }
    bool _attempted = false;
    QList<QuizInput *> _fields;
    std::function<bool()> _valid;
};

QWidget *pair(QWidget *left, QWidget *right, QWidget *parent, int leftStretch = 1, int rightStretch = 1)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(left, leftStretch);
    layout->addWidget(right, rightStretch);
    return row;
}

class PersonalStep : public FormStep
{
public:
    explicit PersonalStep(QuizController &controller)
        : FormStep(controller)
    {
        addQuestion(pv::tr(QStringLiteral("Faisons connaissance ! Comment vous appelez-vous ?")));
        const QuizData &d = c().data();
        _first = field(pv::tr(QStringLiteral("Prénom *")), pv::tr(QStringLiteral("Votre prénom")), d.firstName,
                       [](QuizData &data, const QString &t) { data.firstName = t; });
        _last = field(pv::tr(QStringLiteral("Nom *")), pv::tr(QStringLiteral("Votre nom")), d.lastName,
                      [](QuizData &data, const QString &t) { data.lastName = t; });
        column()->addWidget(pair(_first, _last, this));
        QuizController *ctl = &c();
        finish([ctl] { return ctl->personalValid(); });
    }
    void refresh() override
    {
        _first->setError(requiredError(_attempted, c().data().firstName));
        _last->setError(requiredError(_attempted, c().data().lastName));
    }

private:
    QuizInput *_first;
    QuizInput *_last;
};

class ContactStep : public FormStep
{
public:
    explicit ContactStep(QuizController &controller)
        : FormStep(controller)
    {
        addQuestion(pv::tr(QStringLiteral("Comment peut-on vous **contacter** ?")));
        const QuizData &d = c().data();
        _email = field(pv::tr(QStringLiteral("Email *")), QStringLiteral("prenom@exemple.be"), d.email,
                       [](QuizData &data, const QString &t) { data.email = t; }, false, true);
        column()->addWidget(_email);
        column()->addWidget(field(pv::tr(QStringLiteral("Téléphone")), QStringLiteral("+32 …"), d.phone,
                                  [](QuizData &data, const QString &t) { data.phone = t; }));
        _password = field(pv::tr(QStringLiteral("Mot de passe *")), pv::tr(QStringLiteral("Min. 8 caractères")),
                          d.password, [](QuizData &data, const QString &t) { data.password = t; }, true);
        _confirm = field(pv::tr(QStringLiteral("Confirmer *")), pv::tr(QStringLiteral("Confirmez le mot de passe")),
                         d.passwordConfirmation,
                         [](QuizData &data, const QString &t) { data.passwordConfirmation = t; }, true);
        column()->addWidget(pair(_password, _confirm, this));
        QuizController *ctl = &c();
        finish([ctl] { return ctl->contactValid(); });
    }
    void refresh() override
    {
        const QuizData &d = c().data();
        _email->setError(_attempted && !d.email.contains(QLatin1Char('@')) ? pv::tr(QStringLiteral("Email invalide"))
                                                                           : QString());
        _password->setError(_attempted && d.password.size() < 8 ? pv::tr(QStringLiteral("Min. 8 caractères")) : QString());
        _confirm->setError(_attempted && d.passwordConfirmation != d.password
                               ? pv::tr(QStringLiteral("Les mots de passe ne correspondent pas"))
                               : QString());
    }

private:
    QuizInput *_email;
    QuizInput *_password;
    QuizInput *_confirm;
};

class CompanyStep : public FormStep
{
public:
    explicit CompanyStep(QuizController &controller)
        : FormStep(controller)
    {
        addQuestion(pv::tr(QStringLiteral("Parlons de votre **entreprise**.")));
        const QuizData &d = c().data();
        _name = field(pv::tr(QStringLiteral("Nom de l'entreprise *")), pv::tr(QStringLiteral("Ex: Mon Entreprise SRL")),
                      d.companyName, [](QuizData &data, const QString &t) { data.companyName = t; });
        column()->addWidget(_name);
        column()->addWidget(quizCaption(pv::tr(QStringLiteral("Forme juridique *")), this));
        QuizController *ctl = &c();
        PvSelectOptions formLook;
        formLook.placeholder = PV_TR_NOOP(QStringLiteral("Sélectionnez..."));
        _forms = authSelect({}, std::nullopt, [ctl](std::optional<QVariant> chosen) {
            const qint64 id = chosen ? chosen->toLongLong() : 0;
            for (const LegalForm &form : ctl->legalForms()) {
                if (form.id == id) {
                    ctl->update([&form](QuizData &data) {
                        data.legalFormId = form.id;
                        data.legalFormCode = form.code;
                        data.legalFormName = form.translatedName.value_or(form.name);
                    });
                }
            }
        }, formLook, this);
        _forms->setAccessibleName(pv::tr(QStringLiteral("Forme juridique *")));
        column()->addWidget(_forms);
        _formError = quizHint(QString(), this);
        column()->addWidget(_formError);
        _email = field(pv::tr(QStringLiteral("Email pro *")), QStringLiteral("contact@entreprise.be"), d.companyEmail,
                       [](QuizData &data, const QString &t) { data.companyEmail = t; }, false, true);
        auto *phone = field(pv::tr(QStringLiteral("Téléphone")), QStringLiteral("+32 …"), d.companyPhone,
                            [](QuizData &data, const QString &t) { data.companyPhone = t; });
        column()->addWidget(pair(_email, phone, this));
        finish([ctl] { return ctl->companyValid(); });
    }
    void refresh() override
    {
        const QuizData &d = c().data();
        const QList<LegalForm> forms = c().legalFormsForCountry();
        if (_formCount != forms.size()) {
            _formCount = forms.size();
            std::vector<PvSelectItem> items;
            for (const LegalForm &form : forms)
                items.push_back(PvSelectItem{.id = form.id,
                                             .name = form.code + QStringLiteral(" · ") + form.translatedName.value_or(form.name)});
            _forms->setItems(std::move(items));
        }
        _forms->setValue(d.legalFormId ? std::optional<QVariant>(*d.legalFormId) : std::nullopt);
        _forms->setEnabled(!(d.prefilledFromVies && d.legalFormId));
        _name->setLocked(d.prefilledFromVies);
        _name->follow(d.companyName);
        _email->follow(d.companyEmail);
        _name->setError(requiredError(_attempted, d.companyName));
        _email->setError(_attempted && !d.companyEmail.contains(QLatin1Char('@'))
                             ? pv::tr(QStringLiteral("Email invalide"))
                             : QString());
        _formError->setText(_attempted && !d.legalFormId ? pv::tr(QStringLiteral("Requis")) : QString());
        _formError->setVisible(!_formError->text().isEmpty());
    }

private:
    QuizInput *_name;
    PvSelect *_forms;
    qsizetype _formCount = -1;
    QLabel *_formError;
    QuizInput *_email;
};

class AddressStep : public FormStep
{
public:
    explicit AddressStep(QuizController &controller)
        : FormStep(controller)
    {
        addQuestion(pv::tr(QStringLiteral("Où se situe votre **siège social** ?")));
        const QuizData &d = c().data();
        _street = field(pv::tr(QStringLiteral("Adresse *")), pv::tr(QStringLiteral("Rue, numéro")), d.address,
                        [](QuizData &data, const QString &t) { data.address = t; });
        column()->addWidget(_street);
        auto *postal = field(pv::tr(QStringLiteral("Code postal")), QStringLiteral("1000"), d.postalCode,
                             [](QuizData &data, const QString &t) { data.postalCode = t; });
        _city = field(pv::tr(QStringLiteral("Ville *")), QStringLiteral("Bruxelles"), d.city,
                      [](QuizData &data, const QString &t) { data.city = t; });
        column()->addWidget(pair(postal, _city, this, 1, 2));
        column()->addWidget(quizCaption(pv::tr(QStringLiteral("Pays *")), this));
        QuizController *ctl = &c();
        PvSelectOptions countryLook;
        countryLook.placeholder = PV_TR_NOOP(QStringLiteral("Sélectionnez un pays..."));
        countryLook.searchable = true;
        _country = authSelect({}, std::nullopt, [ctl](std::optional<QVariant> chosen) {
            const qint64 id = chosen ? chosen->toLongLong() : 0;
            for (const Country &country : ctl->countries()) {
                if (country.id == id)
                    ctl->update([&country](QuizData &data) {
                        data.countryId = country.id;
                        data.countryName = country.name;
                    });
            }
        }, countryLook, this);
        _country->setAccessibleName(pv::tr(QStringLiteral("Pays *")));
        column()->addWidget(_country);
        finish([ctl] { return ctl->addressValid(); });
    }
    void refresh() override
    {
        const QuizData &d = c().data();
        if (_countryCount != c().countries().size()) {
            _countryCount = c().countries().size();
            std::vector<PvSelectItem> items;
            for (const Country &country : c().countries())
                items.push_back(quizCountryItem(country));
            _country->setItems(std::move(items));
        }
        _country->setValue(d.countryId ? std::optional<QVariant>(*d.countryId) : std::nullopt);
        _street->setLocked(d.prefilledFromVies && !d.address.isEmpty());
        _city->setLocked(d.prefilledFromVies && !d.city.isEmpty());
        _street->setError(requiredError(_attempted, d.address));
        _city->setError(requiredError(_attempted, d.city));
    }

private:
    QuizInput *_street;
    QuizInput *_city;
    PvSelect *_country;
    qsizetype _countryCount = -1;
};

class GreetingStep : public QuizStep
{
public:
    explicit GreetingStep(QuizController &controller)
        : QuizStep(controller)
    {
        column()->addWidget(centred(pv::tr(QStringLiteral("Bienvenue")) + QLatin1Char(' ')
                                        + c().data().firstName.trimmed() + QStringLiteral(" !"),
                                    QStringLiteral("color:white;font-size:24px;font-weight:700;"), this));
        column()->addWidget(centred(pv::tr(QStringLiteral("Nous allons maintenant paramétrer "))
                                        + pv::tr(QStringLiteral("votre entreprise"))
                                        + pv::tr(QStringLiteral(". Cela ne prendra que quelques minutes.")),
                                    QStringLiteral("color:%1;font-size:14.4px;").arg(QuizStyle::css(AuthTone::on(0.55))),
                                    this));
        column()->addWidget(centred(pv::tr(QStringLiteral("Infos entreprise")) + QStringLiteral("  ·  ")
                                        + pv::tr(QStringLiteral("Secteur d'activité")) + QStringLiteral("  ·  ")
                                        + pv::tr(QStringLiteral("Coordonnées bancaires")),
                                    QStringLiteral("color:%1;font-size:12px;").arg(QuizStyle::css(AuthTone::on(0.5))),
                                    this));
        QuizController *ctl = &c();
        addNext([ctl] { ctl->goNext(); });
        addBack();
    }
};

} // namespace

QuizStep *makeIdentityStep(const QString &step, QuizController &controller)
{
    if (step == QLatin1String("welcome"))
        return new WelcomeStep(controller);
    if (step == QLatin1String("personal"))
        return new PersonalStep(controller);
    if (step == QLatin1String("contact"))
        return new ContactStep(controller);
    if (step == QLatin1String("greeting"))
        return new GreetingStep(controller);
    if (step == QLatin1String("company"))
        return new CompanyStep(controller);
    if (step == QLatin1String("address"))
        return new AddressStep(controller);
    return nullptr;
}

} // namespace pv::questionnaire
