#include "core/i18n/pv_i18n.h"
#include "features/questionnaire/questionnaire_style.h"
#include "features/questionnaire/quiz_controller.h"
#include "features/questionnaire/quiz_kit.h"
#include "features/questionnaire/quiz_steps.h"
#include "features/questionnaire/quiz_web_handoff.h"
#include "features/questionnaire/vat_formats.h"
#include "ui/components/auth.h"
#include "ui/components/avatar.h"
#include "ui/components/button.h"

#include "ui/components/auth_select.h"

#include <QIcon>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QShowEvent>
#include <QSet>
#include <QVBoxLayout>

namespace pv::questionnaire {

namespace {

// A column of option cards whose selection follows the data.
class CardList : public QWidget
{
public:
    explicit CardList(QWidget *parent)
        : QWidget(parent)
        , _grid(new QGridLayout(this))
    {
        _grid->setContentsMargins(0, 0, 0, 0);
        _grid->setSpacing(8);
    }
    void add(QuizOptCard *card, std::function<bool()> selected, int columns = 1)
    {
        const int i = int(_cards.size());
        _grid->addWidget(card, i / columns, i % columns);
        _cards.append({card, std::move(selected)});
    }
    void clear()
    {
        for (auto &[card, selected] : _cards)
            card->deleteLater();
        _cards.clear();
    }
    void refresh()
    {
        for (auto &[card, selected] : _cards)
            card->setSelected(selected());
    }
    qsizetype size() const { return _cards.size(); }

private:
    QGridLayout *_grid;
    QList<QPair<QuizOptCard *, std::function<bool()>>> _cards;
};

class CountryStep : public QuizStep
{
public:
    explicit CountryStep(QuizController &controller)
        : QuizStep(controller)
    {
        addQuestion(pv::tr(QStringLiteral("Dans quel **pays** se situe votre entreprise ?")));
        _box = quizHint(QString(), this);
        column()->addWidget(_box);
        _cards = new CardList(this);
        column()->addWidget(_cards);
        QuizController *ctl = &c();
        _waitlist = new QuizToggleRow(QString(), pv::tr(QStringLiteral("Être notifié quand mon pays sera disponible")),
                                      false, [ctl](bool on) { ctl->update([on](QuizData &d) { d.waitlistOptIn = on; }); },
                                      this);
        column()->addWidget(_waitlist);
        // The waiting list: kept in the answers, handed over to the web application.
        _waitForm = new QWidget(this);
        auto *form = new QVBoxLayout(_waitForm);
        form->setContentsMargins(0, 0, 0, 0);
        form->setSpacing(8);
        PvSelectOptions waitLook;
        waitLook.placeholder = PV_TR_NOOP(QStringLiteral("Sélectionnez un pays..."));
        waitLook.searchable = true;
        _waitCountry = authSelect({}, std::nullopt, [ctl](std::optional<QVariant> id) {
            ctl->update([id](QuizData &d) {
                d.waitlistCountryId = id && id->isValid() ? std::optional<qint64>(id->toLongLong()) : std::nullopt;
            });
        }, waitLook, _waitForm);
        _waitCountry->setAccessibleName(pv::tr(QStringLiteral("Sélectionnez un pays...")));
        form->addWidget(_waitCountry);
        QuizInput::Options email;
        email.label = pv::tr(QStringLiteral("Email *"));
        email.placeholder = QStringLiteral("prenom@exemple.be");
        email.lowercase = true;
        email.onChanged = [ctl](const QString &text) { ctl->update([&](QuizData &d) { d.waitlistEmail = text; }); };
        _waitEmail = new QuizInput(email, _waitForm);
        form->addWidget(_waitEmail);
        QuizInput::Options company;
        company.label = pv::tr(QStringLiteral("Entreprise"));
        company.placeholder = pv::tr(QStringLiteral("Ex: Mon Entreprise SRL"));
        company.value = c().data().waitlistCompany;
        company.onChanged = [ctl](const QString &text) { ctl->update([&](QuizData &d) { d.waitlistCompany = text; }); };
        form->addWidget(new QuizInput(company, _waitForm));
        QPointer<QWidget> self(this);
        _waitButton = new QuizNextButton(c(), pv::tr(QStringLiteral("M'inscrire sur la liste d'attente")),
                                         [self] { openQuizOnWeb(self, true); }, true, _waitForm);
        form->addWidget(_waitButton);
        column()->addWidget(_waitForm);
        addNext({});
        addBack();
        refresh();
    }
    void refresh() override
    {
        const QuizData &d = c().data();
        const bool only = c().onlyBelgium();
        _box->setText(only ? pv::tr(QStringLiteral("Pelvaro est actuellement disponible en Belgique")) + QLatin1Char('\n')
                                 + pv::tr(QStringLiteral("La France, le Luxembourg et d'autres pays seront disponibles prochainement (2027)."))
                           : pv::tr(QStringLiteral("Pays détecté automatiquement, modifiez-le si besoin.")));
        if (!only && _cards->size() != c().appCountries().size()) {
            _cards->clear();
            QuizController *ctl = &c();
            for (const Country &country : c().appCountries()) {
                const qint64 id = country.id;
                auto *card = new QuizOptCard(country.name, {}, false, [ctl, country] { ctl->selectAppCountry(country); },
                                             _cards);
                card->setLeading(new PvFlag(country.code, 28, 20, 4)); // the country's flag leads its card
                _cards->add(card, [ctl, id] { return ctl->data().appCountryId == id; }, 2);
            }
        }
        _cards->setVisible(!only);
        _cards->refresh();
        _waitlist->setValue(d.waitlistOptIn);
        _waitForm->setVisible(d.waitlistOptIn);
        if (d.waitlistOptIn) {
            if (!_waitFilled) {
                _waitFilled = true;
                QSet<qint64> offered;
                for (const Country &country : c().appCountries())
                    offered.insert(country.id);
                std::vector<PvSelectItem> items;
                for (const Country &country : c().countries()) {
                    if (!country.appEnabled && !offered.contains(country.id))
                        items.push_back(quizCountryItem(country));
                }
                _waitCountry->setItems(std::move(items));
            }
            _waitCountry->setValue(d.waitlistCountryId ? std::optional<QVariant>(*d.waitlistCountryId) : std::nullopt);
            // An empty waiting-list e-mail shows the account's own again.
            _waitEmail->follow(d.waitlistEmail.isEmpty() ? d.email : d.waitlistEmail);
        }
        QuizController *ctl = &c();
        _next->setVisible(!d.waitlistOptIn);
        _next->setAction(!d.waitlistOptIn && d.appCountryId ? std::function<void()>([ctl] { ctl->goNext(); })
                                                            : std::function<void()>());
    }

private:
    QLabel *_box;
    CardList *_cards;
    QuizToggleRow *_waitlist;
    QWidget *_waitForm;
    PvSelect *_waitCountry;
    bool _waitFilled = false;
    QuizInput *_waitEmail;
    QuizNextButton *_waitButton;
};

class VatStep : public QuizStep
{
public:
    explicit VatStep(QuizController &controller)
        : QuizStep(controller)
    {
        addQuestion(pv::tr(QStringLiteral("Avez-vous un **numéro de TVA** ?")),
                    pv::tr(QStringLiteral("Je pourrai remplir automatiquement vos informations.")));
        QuizController *ctl = &c();
        _toggle = new QuizToggleRow(pv::tr(QStringLiteral("J'ai un numéro de TVA")),
                                    pv::tr(QStringLiteral("Numéro d'entreprise (BCE) ou TVA intracommunautaire")),
                                    c().data().hasVatNumber,
                                    [ctl](bool on) { ctl->update([on](QuizData &d) { d.hasVatNumber = on; }); }, this);
        column()->addWidget(_toggle);
        _row = new QWidget(this);
        auto *row = new QHBoxLayout(_row);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        std::vector<PvSelectItem> prefixes;
        for (const QString &prefix : vatPrefixes())
            prefixes.push_back(PvSelectItem{.id = prefix, .name = prefix});
        _prefix = authSelect(std::move(prefixes), QVariant(c().data().vatCountryCode), [ctl](std::optional<QVariant> prefix) {
            if (prefix)
                ctl->onVatCountryChanged(prefix->toString());
        }, {}, _row);
        _prefix->setFixedWidth(92);
        row->addWidget(_prefix, 0, Qt::AlignTop);
        QuizInput::Options options;
        options.placeholder = c().vatPlaceholder();
        options.value = c().data().vatInput;
        options.autofocus = true;
        options.onChanged = [ctl](const QString &text) { ctl->onVatInput(text); };
        options.onSubmitted = [ctl] {
            if (ctl->enterAction())
                ctl->enterAction()();
        };
        _input = new QuizInput(options, _row);
        row->addWidget(_input, 1);
        column()->addWidget(_row);
        _status = new QWidget(this);
        new QVBoxLayout(_status);
        _status->layout()->setContentsMargins(0, 0, 0, 0);
        column()->addWidget(_status);
        column()->addWidget(quizHint(pv::tr(QStringLiteral("Pas de souci si vous n'avez pas encore de numéro !")), this));
        addNext({});
        addBack();
        refresh();
    }
    void refresh() override
    {
        const QuizData &d = c().data();
        _toggle->setValue(d.hasVatNumber);
        _row->setVisible(d.hasVatNumber);
        _status->setVisible(d.hasVatNumber);
        if (_prefix->value() != std::optional<QVariant>(d.vatCountryCode))
            _prefix->setValue(QVariant(d.vatCountryCode));
        _input->input()->setPlaceholderText(c().vatPlaceholder());
        _input->follow(d.vatInput);
        const QString key = QStringLiteral("%1|%2|%3|%4")
                                .arg(int(d.vatStatus))
                                .arg(d.viesName.value_or(QString()), d.duplicateCompanyName.value_or(QString()),
                                     d.vatCountryCode);
        if (key != _statusKey) {
            _statusKey = key;
            while (QLayoutItem *item = _status->layout()->takeAt(0)) {
                delete item->widget();
                delete item;
            }
            if (QWidget *shown = statusWidget(d))
                _status->layout()->addWidget(shown);
        }
        QuizController *ctl = &c();
        _next->setAction(d.vatDuplicate ? std::function<void()>() : std::function<void()>([ctl] { ctl->goNext(); }));
    }

private:
    QWidget *statusWidget(const QuizData &d)
    {
        switch (d.vatStatus) {
        case VatStatus::checking:
            return quizPill(pv::tr(QStringLiteral("Vérification...")), false, _status);
        case VatStatus::duplicate:
            return quizVatCard(pv::tr(QStringLiteral("Ce numéro de TVA est déjà enregistré")),
                               pv::tr(QStringLiteral("Entreprise : ")) + d.duplicateCompanyName.value_or(QString()), {},
                               true, _status);
        case VatStatus::valid: {
            QStringList chips;
            if (d.viesLegalFormName && !d.viesLegalFormName->isEmpty())
                chips.append(*d.viesLegalFormName);
            chips.append(pv::tr(QStringLiteral("✓ VIES")));
            return quizVatCard(d.viesName.value_or(QString()), d.viesAddress.value_or(QString()), chips, false, _status);
        }
        case VatStatus::invalid:
            return quizPill(pv::tr(QStringLiteral("Non reconnu")), true, _status);
        case VatStatus::error:
            return quizPill(pv::tr(QStringLiteral("Erreur de connexion")), true, _status);
        case VatStatus::badFormat:
            return quizPill(pv::tr(QStringLiteral("Format invalide pour ")) + d.vatCountryCode, true, _status);
        case VatStatus::idle:
            break;
        }
        return nullptr;
    }

    QuizToggleRow *_toggle;
    QWidget *_row;
    PvSelect *_prefix;
    QuizInput *_input;
    QWidget *_status;
    QString _statusKey;
};

class EstablishmentStep : public QuizStep
{
public:
    explicit EstablishmentStep(QuizController &controller)
        : QuizStep(controller)
    {
        addQuestion(pv::tr(QStringLiteral("Avez-vous un **lieu d'exploitation** différent de votre siège social ?")));
        column()->addWidget(quizHint(
            pv::tr(QStringLiteral("Un magasin, un cabinet, un atelier... Si c'est la même adresse, passez cette étape.")), this));
        QuizController *ctl = &c();
        const QuizData &d = c().data();
        _toggle = new QuizToggleRow(pv::tr(QStringLiteral("J'ai un établissement")),
                                    pv::tr(QStringLiteral("Boutique, cabinet, atelier, restaurant...")), d.hasEstablishment,
                                    [ctl](bool on) { ctl->update([on](QuizData &data) { data.hasEstablishment = on; }); },
                                    this);
        column()->addWidget(_toggle);
        _details = new QWidget(this);
        auto *layout = new QVBoxLayout(_details);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);
        layout->addWidget(input(pv::tr(QStringLiteral("Nom de l'établissement")), pv::tr(QStringLiteral("Ex: Café du Centre")),
                                d.establishmentName, [](QuizData &data, const QString &t) { data.establishmentName = t; }));
        _same = new QuizToggleRow(pv::tr(QStringLiteral("Identique à l'adresse de facturation")), {},
                                  d.establishmentSameAddress,
                                  [ctl](bool on) { ctl->update([on](QuizData &data) { data.establishmentSameAddress = on; }); },
                                  _details);
        layout->addWidget(_same);
        _own = new QWidget(_details);
        auto *own = new QVBoxLayout(_own);
        own->setContentsMargins(0, 0, 0, 0);
        own->addWidget(input(pv::tr(QStringLiteral("Adresse")), pv::tr(QStringLiteral("Rue, numéro")),
                             d.establishmentAddress, [](QuizData &data, const QString &t) { data.establishmentAddress = t; }));
        own->addWidget(input(pv::tr(QStringLiteral("Code postal")), QStringLiteral("1000"), d.establishmentPostalCode,
                             [](QuizData &data, const QString &t) { data.establishmentPostalCode = t; }));
        own->addWidget(input(pv::tr(QStringLiteral("Ville")), QStringLiteral("Bruxelles"), d.establishmentCity,
                             [](QuizData &data, const QString &t) { data.establishmentCity = t; }));
        layout->addWidget(_own);
        column()->addWidget(_details);
        addNext([ctl] { ctl->goNext(); });
        addBack();
        refresh();
    }
    void refresh() override
    {
        const QuizData &d = c().data();
        _toggle->setValue(d.hasEstablishment);
        _same->setValue(d.establishmentSameAddress);
        _details->setVisible(d.hasEstablishment);
        _own->setVisible(!d.establishmentSameAddress);
    }

private:
    QuizInput *input(const QString &label, const QString &placeholder, const QString &value,
                     std::function<void(QuizData &, const QString &)> write)
    {
        QuizController *ctl = &c();
        QuizInput::Options options;
        options.label = label;
        options.placeholder = placeholder;
        options.value = value;
        options.onChanged = [ctl, write](const QString &text) { ctl->update([&](QuizData &d) { write(d, text); }); };
        return new QuizInput(options, this);
    }
    QuizToggleRow *_toggle;
    QuizToggleRow *_same;
    QWidget *_details;
    QWidget *_own;
};

constexpr PvIconData kSendIcon{0xF1D8, PvIconData::Font::faSolid};
constexpr PvIconData kBuildingIcon{0xE0AF};
constexpr PvIconData kTagIcon{0xE54E};

// One line of the sector chat: the user's on the right, the assistant's on
// the left after its small picture; the text after the line's first ":".
QWidget *quizChatLine(const QString &line, QWidget *parent)
{
    const bool user = line.startsWith(QLatin1String("user:"));
    auto *row = new QWidget(parent);
    row->setObjectName(user ? QStringLiteral("quiz-chat-user") : QStringLiteral("quiz-chat-assistant"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *bubble = new QLabel(line.mid(line.indexOf(QLatin1Char(':')) + 1), row);
    bubble->setTextFormat(Qt::PlainText);
    bubble->setWordWrap(true);
    bubble->setObjectName(QStringLiteral("quiz-chat-bubble"));
    const QColor fill = user ? AuthTone::on(0.08) : QuizStyle::withAlpha(QuizStyle::violet(), 31 / 255.0);
    const QColor border = user ? AuthTone::on(0.12) : QuizStyle::withAlpha(QuizStyle::violet(), 46 / 255.0);
    bubble->setStyleSheet(QStringLiteral("#quiz-chat-bubble{color:white;font-size:14px;background:%1;border:1px solid %2;"
                                         "border-radius:14px;%3:4px;padding:9px 13px;}")
                              .arg(QuizStyle::css(fill), QuizStyle::css(border),
                                   user ? QStringLiteral("border-bottom-right-radius") : QStringLiteral("border-bottom-left-radius")));
    // The bubble hugs its text, within 85 % of the card.
    bubble->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    bubble->setMaximumWidth(480);
    if (user) {
        layout->addStretch(1);
        layout->addWidget(bubble);
    } else {
        auto *avatar = new QLabel(QStringLiteral("Z"), row);
        avatar->setFixedSize(24, 24);
        avatar->setAlignment(Qt::AlignCenter);
        avatar->setStyleSheet(QStringLiteral("color:white;font-size:11px;font-weight:700;border-radius:8px;background:%1;")
                                  .arg(QuizStyle::css(QuizStyle::violet())));
        layout->addWidget(avatar, 0, Qt::AlignBottom);
        layout->addWidget(bubble);
        layout->addStretch(1);
    }
    return row;
}

// Sector and speciality: a card per category.
class CategoryStep : public QuizStep
{
public:
    CategoryStep(QuizController &controller, bool speciality)
        : QuizStep(controller)
        , _speciality(speciality)
    {
        addQuestion(speciality ? pv::tr(QStringLiteral("Et plus précisément, quelle **spécialité** ?"))
                               : pv::tr(QStringLiteral("Décrivez-moi votre **activité**, je trouverai votre secteur ! 😊")));
        if (!speciality) {
            // The chat with the assistant, then the line that folds the manual choice.
            _chat = new QWidget(this);
            auto *chat = new QVBoxLayout(_chat);
            chat->setContentsMargins(0, 0, 0, 0);
            chat->setSpacing(8);
            column()->addWidget(_chat);
            AuthTextLinkOptions look;
            look.size = 12;
            look.opacity = 0.6;
            _toggle = new AuthTextLink(pv::tr(QStringLiteral("Ou choisissez manuellement")), [this] {
                _manualOpen = !_manualOpen;
                refresh();
            }, look, this);
            _toggle->setObjectName(QStringLiteral("quiz-sector-manual"));
            column()->addWidget(_toggle, 0, Qt::AlignLeft);
        }
        _state = quizHint(QString(), this);
        column()->addWidget(_state);
        _cards = new CardList(this);
        column()->addWidget(_cards);
        if (!speciality) {
            auto *row = new QWidget(this);
            auto *line = new QHBoxLayout(row);
            line->setContentsMargins(0, 4, 0, 0);
            line->setSpacing(8);
            QuizInput::Options options;
            options.placeholder = pv::tr(QStringLiteral("Ex: je suis coiffeur à domicile..."));
            options.onSubmitted = [this] { _send(); };
            _message = new QuizInput(options, row);
            _message->setObjectName(QStringLiteral("quiz-sector-message"));
            line->addWidget(_message, 1);
            auto *send = new PvIconButton(kSendIcon, [this] { _send(); },
                                          {.size = 44, .tooltip = QStringLiteral("Envoyer"), .color = QColor(Qt::white),
                                           .fill = QuizStyle::violet(), .round = true},
                                          row);
            send->setObjectName(QStringLiteral("quiz-sector-send"));
            line->addWidget(send, 0, Qt::AlignTop);
            column()->addWidget(row);
        }
        addNext({});
        addBack();
        refresh();
    }
    void refresh() override
    {
        const QList<ShopCategory> list = _speciality ? c().subCategories() : c().parentCategories();
        QuizController *ctl = &c();
        if (_cards->size() != list.size()) {
            _cards->clear();
            _tiled.clear();
            const bool speciality = _speciality;
            for (const ShopCategory &category : list) {
                const qint64 id = category.id;
                const QString name = category.name;
                auto *card = new QuizOptCard(name, category.description.value_or(QString()), false,
                                            [ctl, id, name, speciality] {
                                                ctl->update([&](QuizData &d) {
                                                    if (speciality) {
                                                        d.shopCategoryId = id;
                                                        d.shopCategoryName = name;
                                                    } else if (d.parentCategory != id) {
                                                        d.parentCategory = id;
                                                        d.parentCategoryName = name;
                                                        d.shopCategoryId.reset();
                                                        d.shopCategoryName.reset();
                                                    }
                                                });
                                            },
                                            _cards);
                card->setLeading(quizIconTile(quizCategoryIcon(category.iconClass, category.icon,
                                                               speciality ? kTagIcon : kBuildingIcon),
                                              QuizStyle::lightViolet(), QuizStyle::withAlpha(QuizStyle::violet(), 0.08)));
                _tiled.append(card);
                _cards->add(card,
                            [ctl, id, speciality] {
                                return (speciality ? ctl->data().shopCategoryId : ctl->data().parentCategory) == id;
                            },
                            2);
            }
        }
        _cards->refresh();
        _fitTiles();
        if (!_speciality) {
            _syncChat();
            _cards->setVisible(_manualOpen);
        }
        _state->setText(list.isEmpty() ? (c().referenceLoaded() ? pv::tr(QStringLiteral("Erreur de chargement"))
                                                                : QStringLiteral("…"))
                                       : QString());
        _state->setVisible(list.isEmpty());
        const bool chosen = _speciality ? c().data().shopCategoryId.has_value() : c().data().parentCategory.has_value();
        _next->setAction(chosen || list.isEmpty() ? std::function<void()>([ctl] { ctl->goNext(); })
                                                  : std::function<void()>());
    }

    // The typed description lands in the chat; the first one of a visit
    // brings the assistant's notice and the manual choice opens again. No
    // request is made.
    void _send()
    {
        const QString text = _message->input()->text().trimmed();
        if (text.isEmpty())
            return;
        const bool notice = !_fallbackShown;
        _fallbackShown = true;
        _manualOpen = true;
        _message->input()->clear();
        c().update([&text, notice](QuizData &d) {
            d.sectorChat.append(QStringLiteral("user:") + text);
            if (notice)
                d.sectorChat.append(QStringLiteral("assistant:")
                                    + pv::tr(QStringLiteral(
                                        "L'assistant est momentanément indisponible 🙏 Choisissez simplement votre secteur ci-dessous 👇")));
        });
    }
    bool manualOpen() const { return _manualOpen; }

protected:
    void showEvent(QShowEvent *event) override
    {
        if (window() && window() != _watched) {
            window()->installEventFilter(this);
            _watched = window();
        }
        _fitTiles();
        QuizStep::showEvent(event);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == _watched && event->type() == QEvent::Resize)
            _fitTiles();
        return QuizStep::eventFilter(watched, event);
    }

private:
    // In two columns on a phone-wide window the tiles would push the cards
    // wider than the screen: the names alone then.
    void _fitTiles()
    {
        const bool room = _speciality || !window() || window()->width() > 480;
        for (QuizOptCard *card : std::as_const(_tiled)) {
            if (card && card->leading())
                card->leading()->setVisible(room);
        }
    }

    void _syncChat()
    {
        const QStringList &lines = c().data().sectorChat;
        auto *layout = static_cast<QVBoxLayout *>(_chat->layout());
        for (int i = _chatShown; i < lines.size(); ++i)
            layout->addWidget(quizChatLine(lines.at(i), _chat));
        _chatShown = int(lines.size());
        _chat->setVisible(!lines.isEmpty());
    }

    bool _speciality;
    QLabel *_state;
    CardList *_cards;
    QWidget *_chat = nullptr;
    QList<QPointer<QuizOptCard>> _tiled;
    QPointer<QWidget> _watched;
    AuthTextLink *_toggle = nullptr;
    QuizInput *_message = nullptr;
    int _chatShown = 0;
    bool _manualOpen = true;
    bool _fallbackShown = false;
};

class WebsiteStep : public QuizStep
{
public:
    explicit WebsiteStep(QuizController &controller)
        : QuizStep(controller)
    {
        addQuestion(pv::tr(QStringLiteral("Avez-vous un **site web** pour votre activité ?")));
        QuizController *ctl = &c();
        _cards = new CardList(this);
        _cards->add(new QuizOptCard(pv::tr(QStringLiteral("Oui, j'ai un site web")), {}, false,
                                    [ctl] { ctl->update([](QuizData &d) { d.hasWebsite = true; }); }, _cards),
                    [ctl] { return ctl->data().hasWebsite == true; }, 2);
        _cards->add(new QuizOptCard(pv::tr(QStringLiteral("Non, pas encore")), {}, false,
                                    [ctl] { ctl->update([](QuizData &d) { d.hasWebsite = false; }); }, _cards),
                    [ctl] { return ctl->data().hasWebsite == false; }, 2);
        column()->addWidget(_cards);
        QuizInput::Options options;
        options.label = pv::tr(QStringLiteral("Entrez l'adresse de votre site"));
        options.placeholder = QStringLiteral("www.exemple.be");
        options.value = c().data().websiteUrl;
        options.onChanged = [ctl](const QString &text) { ctl->update([&](QuizData &d) { d.websiteUrl = text; }); };
        _url = new QuizInput(options, this);
        column()->addWidget(_url);
        addNext({});
        addBack();
        refresh();
    }
    void refresh() override
    {
        const QuizData &d = c().data();
        _cards->refresh();
        _url->setVisible(d.hasWebsite == true);
        QuizController *ctl = &c();
        const bool ready = d.hasWebsite == false || (d.hasWebsite == true && !d.websiteUrl.trimmed().isEmpty());
        _next->setAction(ready ? std::function<void()>([ctl] { ctl->goNext(); }) : std::function<void()>());
    }

private:
    CardList *_cards;
    QuizInput *_url;
};

// Cards that each set one answer and move on.
class ChoiceStep : public QuizStep
{
public:
    ChoiceStep(QuizController &controller, const QString &question, const QString &hint, QList<QuizOption> options,
               std::function<void(QuizData &, const QuizOption &)> write,
               std::function<std::optional<QString>(const QuizData &)> chosen)
        : QuizStep(controller)
    {
        addQuestion(question);
        if (!hint.isEmpty())
            column()->addWidget(quizHint(hint, this));
        _cards = new CardList(this);
        QuizController *ctl = &c();
        for (const QuizOption &option : options) {
            _cards->add(new QuizOptCard(option.label, option.description, false,
                                        [ctl, write, option] { ctl->update([&](QuizData &d) { write(d, option); }); },
                                        _cards),
                        [ctl, chosen, option] { return chosen(ctl->data()) == option.value; });
        }
        column()->addWidget(_cards);
        _chosen = std::move(chosen);
        addNext({});
        addBack();
        refresh();
    }
    void refresh() override
    {
        _cards->refresh();
        QuizController *ctl = &c();
        _next->setAction(_chosen(c().data()) ? std::function<void()>([ctl] { ctl->goNext(); }) : std::function<void()>());
    }

private:
    CardList *_cards;
    std::function<std::optional<QString>(const QuizData &)> _chosen;
};

QuizStep *sizeStep(QuizController &controller)
{
    const QList<QuizOption> sizes = {{QStringLiteral("1"), pv::tr(QStringLiteral("Juste moi")), {}},
                                     {QStringLiteral("2"), pv::tr(QStringLiteral("2 à 5 personnes")), {}},
                                     {QStringLiteral("3"), pv::tr(QStringLiteral("6 à 20 personnes")), {}},
                                     {QStringLiteral("4"), pv::tr(QStringLiteral("Plus de 20 personnes")), {}}};
    return new ChoiceStep(controller, pv::tr(QStringLiteral("Combien de personnes dans votre **équipe** ?")), {}, sizes,
                          [](QuizData &d, const QuizOption &o) {
                              d.companySizeId = o.value;
                              d.companySizeLabel = o.label;
                          },
                          [](const QuizData &d) { return d.companySizeId; });
}

} // namespace

QuizStep *makeCompanyStep(const QString &step, QuizController &controller)
{
    if (step == QLatin1String("country"))
        return new CountryStep(controller);
    if (step == QLatin1String("vat"))
        return new VatStep(controller);
    if (step == QLatin1String("establishment"))
        return new EstablishmentStep(controller);
    if (step == QLatin1String("sector"))
        return new CategoryStep(controller, false);
    if (step == QLatin1String("subsector"))
        return new CategoryStep(controller, true);
    if (step == QLatin1String("website"))
        return new WebsiteStep(controller);
    if (step == QLatin1String("size"))
        return sizeStep(controller);
    return nullptr;
}

// Shared with the regime step of the invoicing group.
QuizStep *makeChoiceStep(QuizController &controller, const QString &question, const QString &hint,
                         QList<QuizOption> options, std::function<void(QuizData &, const QuizOption &)> write,
                         std::function<std::optional<QString>(const QuizData &)> chosen)
{
    return new ChoiceStep(controller, question, hint, std::move(options), std::move(write), std::move(chosen));
}

} // namespace pv::questionnaire
