#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "features/questionnaire/questionnaire_style.h"
#include "features/questionnaire/quiz_controller.h"
#include "features/questionnaire/quiz_kit.h"
#include "features/questionnaire/quiz_steps.h"
#include "features/questionnaire/quiz_web_handoff.h"
#include "features/common/terms/cgv_label.h"
#include "features/common/terms/terms_of_sale.h"
#include "ui/components/auth.h"
#include "ui/components/toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace pv::questionnaire {

QuizStep *makeChoiceStep(QuizController &controller, const QString &question, const QString &hint,
                         QList<QuizOption> options, std::function<void(QuizData &, const QuizOption &)> write,
                         std::function<std::optional<QString>(const QuizData &)> chosen);

namespace {

QuizInput *dataInput(QWidget *parent, QuizController &controller, const QString &label, const QString &placeholder,
                     const QString &value, std::function<void(QuizData &, const QString &)> write,
                     bool lowercase = false)
{
    QuizController *ctl = &controller;
    QuizInput::Options options;
    options.label = label;
    options.placeholder = placeholder;
    options.value = value;
    options.lowercase = lowercase;
    options.onChanged = [ctl, write](const QString &text) { ctl->update([&](QuizData &d) { write(d, text); }); };
    options.onSubmitted = [ctl] {
        if (ctl->enterAction())
            ctl->enterAction()();
    };
    return new QuizInput(options, parent);
}

class BankStep : public QuizStep
{
public:
    explicit BankStep(QuizController &controller)
        : QuizStep(controller)
    {
        addQuestion(pv::tr(QStringLiteral("Ajoutons votre **compte bancaire**.")));
        column()->addWidget(quizHint(pv::tr(QStringLiteral("Obligation légale")) + QStringLiteral(" — ")
                                         + pv::tr(QStringLiteral("L'IBAN est requis pour émettre des factures. Il apparaîtra sur vos documents officiels.")),
                                     this));
        QuizController *ctl = &c();
        QuizInput::Options options;
        options.label = QStringLiteral("IBAN");
        options.placeholder = QStringLiteral("BE00 0000 0000 0000");
        options.value = c().data().bankIban;
        options.autofocus = true;
        options.onChanged = [ctl](const QString &text) { ctl->onIbanInput(text); };
        options.onSubmitted = [ctl] {
            if (ctl->enterAction())
                ctl->enterAction()();
        };
        _iban = new QuizInput(options, this);
        column()->addWidget(_iban);
        _bank = new QWidget(this);
        new QVBoxLayout(_bank);
        _bank->layout()->setContentsMargins(0, 0, 0, 0);
        column()->addWidget(_bank);
        column()->addWidget(quizHint(pv::tr(QStringLiteral("Vous pouvez ajouter l'IBAN plus tard.")), this));
        addNext([ctl] { ctl->goNext(); });
        addBack();
        refresh();
    }
    void refresh() override
    {
        const QuizData &d = c().data();
        const QString key = d.bankName.value_or(QString()) + QLatin1Char('|') + d.bankBic.value_or(QString())
                            + (c().detectingBank() ? QStringLiteral("|busy") : QString());
        if (key == _key)
            return;
        _key = key;
        while (QLayoutItem *item = _bank->layout()->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        if (c().detectingBank())
            _bank->layout()->addWidget(quizPill(pv::tr(QStringLiteral("Vérification...")), false, _bank));
        else if (d.bankName)
            _bank->layout()->addWidget(quizVatCard(*d.bankName,
                                                   d.bankBic ? QStringLiteral("BIC: ") + *d.bankBic : QString(), {},
                                                   false, _bank));
    }

private:
    QuizInput *_iban;
    QWidget *_bank;
    QString _key;
};

constexpr PvIconData kCounterIcon{0xF19C, PvIconData::Font::faSolid};

class CounterStep : public QuizStep
{
public:
    explicit CounterStep(QuizController &controller)
        : QuizStep(controller)
    {
        addQuestion(pv::tr(QStringLiteral("Quel est votre **guichet d'entreprise** ?")));
        column()->addWidget(quizHint(pv::tr(QStringLiteral("Le guichet gère votre inscription à la BCE.")), this));
        QuizController *ctl = &c();
        auto choose = [ctl](const QString &id) {
            ctl->update([id](QuizData &d) { d.enterpriseCounterId = id; });
        };
        for (const EnterpriseCounter &counter : c().enterpriseCounters()) {
            const QString id = QString::number(counter.id);
            auto *card = new QuizOptCard(counter.name, counter.city.value_or(QString()), false, [choose, id] { choose(id); }, this);
            const QString logo = counter.logo.value_or(QString()).trimmed();
            card->setLeading(logo.isEmpty() ? quizIconTile(kCounterIcon, QuizStyle::warning(), QuizStyle::withAlpha(QColor::fromRgba(PvFixed::amber500), 26 / 255.0))
                                            : quizLogoTile(logo));
            _cards.append({card, id});
            column()->addWidget(card);
        }
        auto *other = new QuizOptCard(pv::tr(QStringLiteral("Autre")), {}, false,
                                      [choose] { choose(QStringLiteral("other")); }, this);
        other->setLeading(quizIconTile(PvIcons::add, QColor::fromRgba(PvFixed::gray400), AuthTone::on(0.05)));
        _cards.append({other, QStringLiteral("other")});
        column()->addWidget(other);
        _pending = dataInput(this, c(), {}, pv::tr(QStringLiteral("Nom du guichet...")), c().data().pendingEnterpriseCounter,
                             [](QuizData &d, const QString &t) { d.pendingEnterpriseCounter = t; });
        column()->addWidget(_pending);
        addNext({});
        addBack();
        refresh();
    }
    void refresh() override
    {
        const QuizData &d = c().data();
        for (const auto &[card, id] : _cards)
            card->setSelected(d.enterpriseCounterId == id);
        _pending->setVisible(d.enterpriseCounterId == QLatin1String("other"));
        QuizController *ctl = &c();
        _next->setAction(c().counterValid() ? std::function<void()>([ctl] { ctl->goNext(); }) : std::function<void()>());
    }

private:
    QList<QPair<QuizOptCard *, QString>> _cards;
    QuizInput *_pending;
};

class PeppolStep : public QuizStep
{
public:
    explicit PeppolStep(QuizController &controller)
        : QuizStep(controller)
    {
        addQuestion(pv::tr(QStringLiteral("Souhaitez-vous activer la **facturation électronique Peppol** ?")));
        column()->addWidget(quizHint(pv::tr(QStringLiteral("Peppol permet d'envoyer et recevoir des factures électroniques conformes aux normes européennes.")), this));
        QuizController *ctl = &c();
        _toggle = new QuizToggleRow(pv::tr(QStringLiteral("Activer Peppol")),
                                    pv::tr(QStringLiteral("Facturation électronique via le réseau Peppol")),
                                    c().data().peppolRequested,
                                    [ctl](bool on) { ctl->update([on](QuizData &d) { d.peppolRequested = on; }); }, this);
        column()->addWidget(_toggle);
        column()->addWidget(quizHint(pv::tr(QStringLiteral("Vous pourrez l'activer plus tard dans les paramètres.")), this));
        addNext([ctl] { ctl->goNext(); });
        addBack();
    }
    void refresh() override { _toggle->setValue(c().data().peppolRequested); }

private:
    QuizToggleRow *_toggle;
};

class FiduciaryStep : public QuizStep
{
public:
    explicit FiduciaryStep(QuizController &controller)
        : QuizStep(controller)
    {
        addQuestion(pv::tr(QStringLiteral("Avez-vous un comptable (fiduciaire) ? Vous pouvez le rattacher dès maintenant.")));
        QuizController *ctl = &c();
        const std::pair<FiduciaryMode, QString> modes[] = {
            {FiduciaryMode::existing, pv::tr(QStringLiteral("Sélectionner mon comptable"))},
            {FiduciaryMode::none, pv::tr(QStringLiteral("Je n'ai pas encore de comptable"))},
            {FiduciaryMode::newOne, pv::tr(QStringLiteral("Mon comptable n'est pas dans la liste"))}};
        for (const auto &[mode, label] : modes) {
            const FiduciaryMode m = mode;
            auto *card = new QuizOptCard(label, {}, false,
                                         [ctl, m] { ctl->update([m](QuizData &d) { d.fiduciaryMode = m; }); }, this);
            _cards.append({card, m});
            column()->addWidget(card);
        }
        _search = new QWidget(this);
        auto *search = new QVBoxLayout(_search);
        search->setContentsMargins(0, 0, 0, 0);
        QuizInput::Options options;
        options.placeholder = pv::tr(QStringLiteral("Nom du cabinet…"));
        options.onChanged = [ctl](const QString &text) { ctl->searchFiduciaries(text); };
        search->addWidget(new QuizInput(options, _search));
        _results = new QWidget(_search);
        new QVBoxLayout(_results);
        _results->layout()->setContentsMargins(0, 0, 0, 0);
        search->addWidget(_results);
        column()->addWidget(_search);
        _invite = new QWidget(this);
        auto *invite = new QVBoxLayout(_invite);
        invite->setContentsMargins(0, 0, 0, 0);
        const QuizData &d = c().data();
        invite->addWidget(dataInput(_invite, c(), {}, pv::tr(QStringLiteral("Nom du cabinet")), d.newFiduciaryName,
                                    [](QuizData &data, const QString &t) { data.newFiduciaryName = t; }));
        invite->addWidget(dataInput(_invite, c(), {}, pv::tr(QStringLiteral("Email du cabinet")), d.newFiduciaryEmail,
                                    [](QuizData &data, const QString &t) { data.newFiduciaryEmail = t; }, true));
        invite->addWidget(dataInput(_invite, c(), {}, pv::tr(QStringLiteral("N° TVA (BE0123...)")), d.newFiduciaryVat,
                                    [](QuizData &data, const QString &t) { data.newFiduciaryVat = t; }));
        column()->addWidget(_invite);
        addNext({});
        addBack();
        refresh();
    }
    void refresh() override
    {
        const QuizData &d = c().data();
        for (const auto &[card, mode] : _cards)
            card->setSelected(d.fiduciaryMode == mode);
        _search->setVisible(d.fiduciaryMode == FiduciaryMode::existing);
        _invite->setVisible(d.fiduciaryMode == FiduciaryMode::newOne);
        QString key = QString::number(c().fiduciaryResults().size()) + QLatin1Char('|')
                      + QString::number(d.fiduciaryId.value_or(0)) + QLatin1Char('|')
                      + QString::number(int(c().fiduciarySearched())) + QString::number(int(c().searchingFiduciaries()));
        for (const FiduciarySearchResult &result : c().fiduciaryResults())
            key += QString::number(result.id) + QLatin1Char(',');
        if (key != _key) {
            _key = key;
            while (QLayoutItem *item = _results->layout()->takeAt(0)) {
                delete item->widget();
                delete item;
            }
            QuizController *ctl = &c();
            for (const FiduciarySearchResult &result : c().fiduciaryResults()) {
                const qint64 id = result.id;
                const QString name = result.name;
                QString detail = result.city.value_or(QString());
                if (result.vatNumber)
                    detail += QLatin1Char(' ') + *result.vatNumber;
                _results->layout()->addWidget(new QuizOptCard(name, detail.trimmed(), d.fiduciaryId == id, [ctl, id, name] {
                    ctl->update([&](QuizData &data) {
                        data.fiduciaryId = id;
                        data.fiduciaryName = name;
                    });
                }, _results));
            }
            if (c().fiduciaryResults().isEmpty() && c().fiduciarySearched() && !c().searchingFiduciaries())
                _results->layout()->addWidget(quizHint(pv::tr(QStringLiteral("Aucun cabinet trouvé")), _results));
            if (d.fiduciaryName)
                _results->layout()->addWidget(quizHint(QStringLiteral("✓ ") + *d.fiduciaryName, _results));
        }
        QuizController *ctl = &c();
        _next->setAction(c().fiduciaryValid() ? std::function<void()>([ctl] { ctl->goNext(); }) : std::function<void()>());
    }

private:
    QList<QPair<QuizOptCard *, FiduciaryMode>> _cards;
    QWidget *_search;
    QWidget *_results;
    QWidget *_invite;
    QString _key;
};

std::optional<int> countOf(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= 0 ? std::optional<int>(value) : std::nullopt;
}

class VolumeStep : public QuizStep
{
public:
    explicit VolumeStep(QuizController &controller)
        : QuizStep(controller)
    {
        addQuestion(pv::tr(QStringLiteral("Estimons ensemble votre **volume** de factures par mois.")));
        const QuizData &d = c().data();
        const auto shown = [](const std::optional<int> &value) { return value ? QString::number(*value) : QString(); };
        column()->addWidget(dataInput(this, c(), pv::tr(QStringLiteral("Factures de vente à vos clients (par mois)")),
                                      pv::tr(QStringLiteral("ex : 10")), shown(d.salesInvoicesPerMonth),
                                      [](QuizData &data, const QString &t) { data.salesInvoicesPerMonth = countOf(t); }));
        column()->addWidget(dataInput(this, c(), pv::tr(QStringLiteral("Factures d'achat / fournisseurs reçues (par mois)")),
                                      pv::tr(QStringLiteral("ex : 20")), shown(d.purchaseInvoicesPerMonth),
                                      [](QuizData &data, const QString &t) { data.purchaseInvoicesPerMonth = countOf(t); }));
        column()->addWidget(quizHint(pv::tr(QStringLiteral("Une estimation suffit, vous pourrez la modifier plus tard.")), this));
        QuizController *ctl = &c();
        addNext([ctl] { ctl->goNext(); });
        addBack();
    }
};

class RecapStep : public QuizStep
{
public:
    RecapStep(QuizController &controller, std::function<void()> onDone)
        : QuizStep(controller)
        , _onDone(std::move(onDone))
    {
        auto *title = new QLabel(pv::tr(QStringLiteral("Tout est prêt !")), this);
        title->setAlignment(Qt::AlignCenter);
        title->setStyleSheet(QStringLiteral("color:%1;font-size:21px;font-weight:900;").arg(QuizStyle::css(QuizStyle::lightViolet())));
        column()->addWidget(title);
        auto *sub = quizHint(pv::tr(QStringLiteral("Vérifiez vos informations")), this);
        sub->setAlignment(Qt::AlignCenter);
        column()->addWidget(sub);
        const QuizData &d = c().data();
        const QString dash = QStringLiteral("-");
        const QString vat = c().effectiveVatNumber();
        column()->addWidget(quizRecapSection(
            pv::tr(QStringLiteral("Entreprise")),
            {{pv::tr(QStringLiteral("Nom")), d.companyName},
             {pv::tr(QStringLiteral("Forme")), d.legalFormName.value_or(d.legalFormCode.value_or(dash))},
             {pv::tr(QStringLiteral("TVA")), vat.isEmpty() ? pv::tr(QStringLiteral("Non assujetti")) : vat}},
            {}, this));
        QStringList head;
        for (const QString &part : {d.address, d.postalCode, d.city}) {
            if (!part.trimmed().isEmpty())
                head.append(part.trimmed());
        }
        QList<QPair<QString, QString>> place = {{pv::tr(QStringLiteral("Siège")), head.join(QStringLiteral(", "))}};
        if (d.hasEstablishment && !d.establishmentName.isEmpty())
            place.append({pv::tr(QStringLiteral("Établissement")),
                          d.establishmentName + QStringLiteral(" · ")
                              + (d.establishmentSameAddress ? d.address : d.establishmentAddress)});
        column()->addWidget(quizRecapSection(pv::tr(QStringLiteral("Adresse")), place, {}, this));
        QString accountant;
        if (d.fiduciaryMode == FiduciaryMode::newOne)
            accountant = pv::tr(QStringLiteral("Comptable : ")) + d.newFiduciaryName;
        else if (d.fiduciaryMode == FiduciaryMode::existing && d.fiduciaryName)
            accountant = pv::tr(QStringLiteral("Comptable : ")) + *d.fiduciaryName;
        column()->addWidget(quizRecapSection(
            pv::tr(QStringLiteral("Activité")),
            {{pv::tr(QStringLiteral("Secteur")), d.shopCategoryName.value_or(d.parentCategoryName.value_or(dash))},
             {pv::tr(QStringLiteral("Équipe")), d.companySizeLabel.value_or(dash)}},
            accountant, this));
        if (d.bankName || d.vatRegimeLabel || d.peppolRequested) {
            QList<QPair<QString, QString>> money;
            if (d.bankName)
                money.append({pv::tr(QStringLiteral("Banque")), *d.bankName});
            if (d.vatRegimeLabel)
                money.append({pv::tr(QStringLiteral("Régime")), *d.vatRegimeLabel});
            if (d.peppolRequested)
                money.append({pv::tr(QStringLiteral("Peppol")), QStringLiteral("✓ ") + pv::tr(QStringLiteral("Activer Peppol"))});
            column()->addWidget(quizRecapSection(pv::tr(QStringLiteral("Financier")), money, {}, this));
        }
        QuizController *ctl = &c();
        _terms = new AuthCheckbox(d.acceptTerms, [ctl](bool on) { ctl->update([on](QuizData &data) { data.acceptTerms = on; }); },
                                  {}, 12.8, 16, QuizStyle::success(), false, this);
        const QString sentence = pv::tr(QStringLiteral("J'accepte")) + pv::tr(QStringLiteral(" les "))
                                 + pv::tr(QStringLiteral("Conditions Générales de Vente"))
                                 + pv::tr(QStringLiteral(" et les Conditions Générales d'Utilisation de Pelvaro."));
        _terms->setAccessibleName(sentence);
        auto *termsRow = new QWidget(this);
        auto *termsLayout = new QHBoxLayout(termsRow);
        termsLayout->setContentsMargins(0, 0, 0, 0);
        termsLayout->setSpacing(10);
        termsLayout->addWidget(_terms, 0, Qt::AlignTop);
        // The link opens the terms (accepting there ticks the box); the rest
        // of the sentence is the box's label.
        QPointer<RecapStep> step(this);
        auto *termsText = new terms::CgvLabel(
            [step] {
                if (step)
                    detach(_openTerms(step), QStringLiteral("terms of sale"));
            },
            [ctl] { ctl->update([](QuizData &data) { data.acceptTerms = !data.acceptTerms; }); },
            terms::CgvLabel::Variant::questionnaire, termsRow);
        termsLayout->addWidget(termsText, 1);
        column()->addWidget(termsRow);
        addNext([this] { _submit(); }, pv::tr(QStringLiteral("Créer mon espace Pelvaro")));
        _error = new QLabel(this);
        _error->setTextFormat(Qt::PlainText);
        _error->setWordWrap(true);
        _error->setAlignment(Qt::AlignCenter);
        _error->setStyleSheet(QStringLiteral("color:%1;font-size:12px;").arg(QuizStyle::css(QuizStyle::errorInk())));
        column()->addWidget(_error);
        QPointer<QWidget> self(this);
        _web = new QuizNextButton(c(), pv::tr(QStringLiteral("Terminer sur le web")), [self] { openQuizOnWeb(self, false); },
                                  false, this);
        column()->addWidget(_web);
        addBack(pv::tr(QStringLiteral("Modifier")));
        refresh();
    }
    void refresh() override
    {
        _terms->setValue(c().data().acceptTerms);
        _next->setBusy(c().submitting());
        _error->setText(c().submitError().value_or(QString()));
        _error->setVisible(c().submitError().has_value());
        // Once the account exists (or without a session) the web application
        // can finish; its button is then the one Enter runs.
        const bool web = c().submitError().has_value() && (c().accountCreated() || !c().session());
        _web->setVisible(web);
        if (web)
            _web->setAction([self = QPointer<QWidget>(this)] { openQuizOnWeb(self, false); });
    }

private:
    void _submit()
    {
        if (!c().data().acceptTerms) {
            // Nothing is sent; the box is outlined in red for 2 seconds.
            _terms->setError(true);
            _highlight = Clock::instance().createTimer();
            _highlight->setSingleShot(true);
            QPointer<AuthCheckbox> box(_terms);
            connect(_highlight.get(), &Timer::timeout, this, [box] {
                if (box)
                    box->setError(false);
            });
            _highlight->start(std::chrono::seconds(2));
            return;
        }
        detach(_run(QPointer<RecapStep>(this), &c()), QStringLiteral("sign-up submission"));
    }
    static QCoro::Task<void> _run(QPointer<RecapStep> self, QPointer<QuizController> controller)
    {
        const bool done = co_await controller->submit();
        if (!self || !controller)
            co_return;
        if (done) {
            PvToast::show(self, pv::tr(QStringLiteral("Votre espace Pelvaro est prêt.")));
            if (self->_onDone)
                self->_onDone();
            co_return;
        }
        PvToastOptions options;
        options.type = PvToastType::error;
        options.durationMs = 6000;
        PvToast::show(self, controller->submitError().value_or(pv::tr(QStringLiteral("Merci de vérifier les champs du formulaire."))),
                      options);
    }

    static QCoro::Task<void> _openTerms(QPointer<RecapStep> self)
    {
        const bool accepted = co_await terms::showCgvModal(self, true);
        if (accepted && self)
            self->c().update([](QuizData &data) { data.acceptTerms = true; });
    }

    std::function<void()> _onDone;
    AuthCheckbox *_terms;
    std::unique_ptr<Timer> _highlight;
    QLabel *_error;
    QuizNextButton *_web;
};

} // namespace

QuizStep *makeFinishStep(const QString &step, QuizController &controller, std::function<void()> onDone)
{
    if (step == QLatin1String("bank"))
        return new BankStep(controller);
    if (step == QLatin1String("vatregime")) {
        const QList<QuizOption> regimes = {
            {QStringLiteral("franchise"), pv::tr(QStringLiteral("0 · 25 000 €")),
             pv::tr(QStringLiteral("Franchise de TVA (pas de TVA facturée)"))},
            {QStringLiteral("normal"), pv::tr(QStringLiteral("+ de 25 000 €")),
             pv::tr(QStringLiteral("TVA classique (TVA facturée et récupérable)"))}};
        return makeChoiceStep(controller, pv::tr(QStringLiteral("Quel est votre **chiffre d'affaires annuel** estimé ?")),
                              pv::tr(QStringLiteral("Cela détermine votre régime de TVA.")), regimes,
                              [](QuizData &d, const QuizOption &o) {
                                  d.vatRegimeSlug = o.value;
                                  d.vatRegimeLabel = o.label;
                              },
                              [](const QuizData &d) { return d.vatRegimeSlug; });
    }
    if (step == QLatin1String("counter"))
        return new CounterStep(controller);
    if (step == QLatin1String("peppol"))
        return new PeppolStep(controller);
    if (step == QLatin1String("fiduciary"))
        return new FiduciaryStep(controller);
    if (step == QLatin1String("volume"))
        return new VolumeStep(controller);
    if (step == QLatin1String("recap"))
        return new RecapStep(controller, std::move(onDone));
    // "tags" is never shown: its rule always skips it.
    auto *empty = new QuizStep(controller);
    return empty;
}

} // namespace pv::questionnaire
