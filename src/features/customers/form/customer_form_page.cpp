#include "features/customers/form/customer_form_page.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/common/demo/demo_target_registry.h"
#include "features/customers/form/customer_form_controller.h"
#include "features/common/party/party_form/form_slot.h"
#include "features/common/party/party_form/party_avatar_header.h"
#include "features/common/party/party_form/party_blocks.h"
#include "features/common/party/party_form/party_compliance.h"
#include "features/common/party/party_form/party_contacts.h"
#include "features/common/party/party_form/party_form_scaffold.h"
#include "features/common/party/party_form/party_form_style.h"
#include "features/common/party/form/duplicate_check_controller.h"
#include "features/common/party/form/duplicate_notice.h"
#include "features/common/party/form/enterprise_verdict_badges.h"
#include "features/common/party/form/enterprise_verdicts.h"
#include "features/common/party/form/party_form_blocks.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/avatar.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/select.h"
#include "ui/components/text_field.h"
#include "ui/components/toggles.h"
#include "ui/views/layout/flow_layout.h"
#include "ui/views/layout/layout_primitives.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace pv::customers {
using namespace pv::party;

using namespace PartyFormIcons;

namespace {

QString slotFlag(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }
QString slotId(const std::optional<qint64> &id) { return id ? QString::number(*id) : QStringLiteral("-"); }

PvLabel *formHeading(const QString &source)
{
    return PvLabel::translated(source, [](const PvTheme &t) { return PvText::s13(t.text, 600); });
}

PvLabel *formNote(const QString &source)
{
    auto *label = PvLabel::translated(source, [](const PvTheme &t) { return PvText::xxxs(t.textMuted); }, 0);
    label->setWordWrap(true);
    return label;
}

QWidget *formColumn(QList<QWidget *> children, int spacing = PvSpace::s3)
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(QMargins());
    col->setSpacing(spacing);
    for (QWidget *child : children)
        if (child)
            col->addWidget(child);
    return w;
}

QWidget *tourTarget(const QString &id, QWidget *child) { return new demo::PvDemoTarget(id, child); }

// A switch with its label and second line wrapped to the width at hand.
QWidget *formSwitchRow(PvSwitch *toggle, const QString &label, const QString &description)
{
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(QMargins());
    row->setSpacing(PvSpace::s3);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto *title = PvLabel::translated(label, [](const PvTheme &t) { return PvText::sm(t.text, 500); }, 0);
    title->setWordWrap(true);
    texts->addWidget(title);
    if (!description.isEmpty()) {
        auto *second = PvLabel::translated(description, [](const PvTheme &t) { return PvText::xs(t.textSecondary); }, 0);
        second->setWordWrap(true);
        texts->addWidget(second);
    }
    row->addLayout(texts, 1);
    row->addWidget(toggle, 0, Qt::AlignVCenter);
    return w;
}

// The colour of a customer group: "#" and six hexadecimal digits (the "#"
// optional); anything else is grey.
QColor customerGroupColor(const std::optional<QString> &text)
{
    QString hex = text.value_or(QString()).trimmed();
    if (hex.startsWith(QLatin1Char('#')))
        hex = hex.mid(1);
    static const QRegularExpression six(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    if (!six.match(hex).hasMatch())
        return QColor::fromRgba(0xFF9CA3AF);
    return QColor(QLatin1Char('#') + hex);
}

} // namespace

CustomerFormPage::CustomerFormPage(Repositories &repositories, std::optional<qint64> id,
                                   std::function<void(const QString &)> go,
                                   std::function<void(std::optional<qint64>)> onSaved, QWidget *parent)
    : QWidget(parent), _ctrl(new CustomerFormController(repositories, id, this)), _go(std::move(go)), _hasOnSaved(bool(onSaved))
{
    _ctrl->go = _go;
    _ctrl->onSaved = std::move(onSaved);
    connect(_ctrl, &CustomerFormController::toast, this, [this](const QString &message, PvToastType type, int ms) {
        PvToast::show(this, message, PvToastOptions{.type = type, .durationMs = ms});
    });

    _header = new PartyAvatarHeader;
    PartyFormScaffoldActions actions;
    actions.onBack = [this] { back(); };
    actions.onSave = [this] { detach(_ctrl->save(), QStringLiteral("customer save")); };
    actions.onToggleAdvanced = [this](bool on) { _ctrl->setAdvancedMode(on); };
    if (_ctrl->editing() && !_hasOnSaved) {
        const qint64 customerId = *id;
        actions.onView = [this, customerId] {
            if (_go)
                _go(QStringLiteral("/customers/%1").arg(customerId));
        };
    }
    actions.onRetry = [this] {
        _ctrl->_loading = true;
        _ctrl->_error.reset();
        _ctrl->touch();
        detach(_ctrl->load(), QStringLiteral("customer form reload"));
    };
    actions.wrapSave = [](QWidget *save) { return tourTarget(QStringLiteral("customers.form.save"), save); };
    actions.wrapHeader = [](QWidget *panel) { return tourTarget(QStringLiteral("customers.form.header"), panel); };

    QList<QWidget *> main{identityCard(), addressCard()};
    if (_ctrl->editing())
        main << deliveryCard();
    main << contactCard() << preferencesCard();
    QList<QWidget *> side{complianceCard(), peppolCard()};
    if (_ctrl->editing())
        side << securityCard();
    side << tagsCard();
    _scaffold = new PartyFormScaffold(_header, main, side, actions);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(QMargins());
    col->addWidget(_scaffold);

    connect(_ctrl, &CustomerFormController::changed, this, [this] {
        if (_refreshQueued)
            return;
        _refreshQueued = true;
        QTimer::singleShot(0, this, [this] {
            _refreshQueued = false;
            refresh();
        });
    });
    refresh();
    _ctrl->start();
}

CustomerFormPage::~CustomerFormPage() = default;

FormSlot *CustomerFormPage::slot(std::function<QString()> key, std::function<QWidget *()> build)
{
    auto *s = new FormSlot(std::move(key), std::move(build));
    _slots.append(s);
    return s;
}

QString CustomerFormPage::title() const
{
    return pv::tr(_ctrl->editing() ? QStringLiteral("Modifier le client") : QStringLiteral("Nouveau client"));
}

void CustomerFormPage::back()
{
    if (!_go)
        return;
    _go(_ctrl->editing() && !_hasOnSaved ? QStringLiteral("/customers/%1").arg(*_ctrl->id) : QStringLiteral("/customers"));
}

void CustomerFormPage::refresh()
{
    CustomerFormController &c = *_ctrl;
    PartyFormScaffoldState state;
    state.title = title();
    state.canSave = !c.dup().blocks();
    state.saving = c._saving;
    state.loading = c._loading;
    state.advanced = c._advancedMode;
    state.error = c._error;
    _scaffold->setState(state);

    const QString headerKey = QStringList{c.displayName(), c._avatarUrl.value_or(QString()), slotFlag(c._photoBytes.has_value()),
                                          QString::number(int(c._avatarMode)), slotFlag(c._photoBusy), c.vatNorm(),
                                          slotFlag(c.showVerdict()), slotFlag(c._verdict.has_value()),
                                          c._verdict ? formatDateTimeBe(c._verdict->checkedAt) : QString(),
                                          slotFlag(c._isIndividual), slotFlag(c._isIntracom), slotFlag(c._isArchived),
                                          slotId(c._countryId), c._peppolIdentityCtrl.trimmed(),
                                          c._enterpriseCard ? c._enterpriseCard->logo.value_or(QString()) : QString(),
                                          slotFlag(c._loading)}
                                  .join(QLatin1Char('|'));
    if (headerKey != _headerKey) {
        _headerKey = headerKey;
        buildHeader();
    }

    _companyBlock->setVisible(!c._isIndividual);
    _individualNotice->setVisible(c._isIndividual);
    if (auto *sw = qobject_cast<PvSwitch *>(_individualSwitch.data()))
        sw->setValue(c._isIndividual);
    if (auto *sw = qobject_cast<PvSwitch *>(_eomSwitch.data())) {
        sw->setValue(c._paymentDueEom);
        sw->setEnabled(!c._paymentDueDaysCtrl.trimmed().isEmpty());
    }
    if (auto *select = qobject_cast<PvSelect *>(_countrySelect.data())) {
        std::vector<PvSelectItem> items;
        for (const Country &country : c._meta.countries) {
            PvSelectItem item;
            item.id = country.id;
            item.name = country.name;
            const QString code = country.code.toLower();
            item.leading = [code] { return new PvFlag(code, 18); };
            item.searchText = country.code;
            items.push_back(item);
        }
        if (select->options().label.isEmpty() || int(items.size()) != select->property("pvCount").toInt()) {
            select->setItems(items);
            select->setProperty("pvCount", int(items.size()));
        }
        select->setValue(c._countryId ? std::optional<QVariant>(QVariant(*c._countryId)) : std::nullopt);
    }
    if (auto *vat = _fields.value(QStringLiteral("company_identification"))) {
        const QString code = c.countryCode();
        vat->setHelper(!code.isEmpty() && !c._meta.euCountries.contains(code)
                           ? QStringLiteral("Pays hors UE : pas de contrôle VIES, le numéro est enregistré tel quel.")
                           : QString());
    }
    for (auto it = _fields.constBegin(); it != _fields.constEnd(); ++it)
        it.value()->setError(c.err(it.key()));
    _emailEditor->sync();
    _emailEditor->setErrors(contactRowErrors(c._fieldErrors, QStringLiteral("contacts_email")));
    _phoneEditor->sync();
    for (FormSlot *s : std::as_const(_slots))
        s->refresh();
}

QWidget *CustomerFormPage::buildHeader()
{
    CustomerFormController &c = *_ctrl;
    PartyAvatarHeaderInputs in;
    in.name = c.displayName().isEmpty() ? title() : c.displayName();
    in.initials = PvAvatar::initialsOf(c.displayName().isEmpty() ? QStringLiteral("C") : c.displayName());
    in.photoUrl = c._avatarUrl;
    in.logoUrl = c._enterpriseCard ? c._enterpriseCard->logo : std::nullopt;
    in.photoBytes = c._photoBytes;
    in.mode = c._avatarMode;
    QPointer<CustomerFormController> ctrl(_ctrl);
    in.onPhoto = [ctrl](PvPickedImage image) {
        if (ctrl)
            detach(ctrl->onPhoto(std::move(image)), QStringLiteral("customer photo"));
    };
    in.onMode = [ctrl](PartyAvatarMode mode) {
        if (ctrl)
            detach(ctrl->setAvatarMode(mode), QStringLiteral("customer avatar mode"));
    };
    in.onRemove = [ctrl] {
        if (ctrl)
            detach(ctrl->removePhoto(), QStringLiteral("customer photo removal"));
    };
    in.busy = c._photoBusy;
    in.size = 72;

    auto *subtitle = new QWidget;
    auto *row = new PvFlowLayout(subtitle, PvSpace::s2, PvSpace::s1);
    const bool verdict = c.showVerdict();
    if (verdict) {
        auto *vat = new PvLabel(c.vatNorm(), [](const PvTheme &t) { return PvText::xs(t.textSecondary); });
        vat->setTextFormat(Qt::PlainText);
        row->addWidget(vat);
    }
    if (verdict && (c._verdict || c.editing())) {
        EnterpriseVerify refreshVerdict = [ctrl]() -> QCoro::Task<std::optional<EnterpriseStatus>> {
            if (!ctrl)
                co_return std::nullopt;
            auto refreshing = ctrl->refreshVerdict(true);
            co_await std::move(refreshing);
            co_return ctrl ? ctrl->_verdict : std::nullopt;
        };
        row->addWidget(new EnterpriseVerdictBadges(c._verdict, refreshVerdict, 14));
        if (c._verdict && c._verdict->checkedAt)
            row->addWidget(new PvLabel(formatDateTimeBe(c._verdict->checkedAt), [](const PvTheme &t) { return PvText::xxs(t.textMuted); }));
    }
    if (!c.vatOk()) {
        QString intro = pv::tr(QStringLiteral("Formulaire pour créer un nouveau client."));
        if (c.editing()) {
            const auto created = c._full ? c._full->customer.createdAt : std::nullopt;
            intro = pv::tr(QStringLiteral("Client depuis le {date}"),
                           {{QStringLiteral("date"), created ? created->toLocalTime().date().toString(QStringLiteral("dd-MM-yyyy"))
                                                             : QStringLiteral("-")}});
        }
        row->addWidget(new PvLabel(intro, [](const PvTheme &t) { return PvText::xs(t.textMuted); }));
    }
    in.subtitle = subtitle;

    PartyChipsInputs chips;
    chips.status = c._verdict;
    chips.isIndividual = c._isIndividual;
    chips.isIntracom = c._isIntracom;
    chips.archived = c._isArchived;
    chips.verifiable = verdict;
    chips.countryCode = c.countryCode();
    chips.euCountries = c._meta.euCountries;
    const QString typed = c._peppolIdentityCtrl.trimmed();
    chips.peppolIdentity = !typed.isEmpty() ? std::optional<QString>(typed)
                                            : (c._enterpriseCard ? c._enterpriseCard->peppolFullId : std::nullopt);
    in.chips = partyStatusChipWidgets(chips);
    if (c._verdict && c._verdict->viesValid == false && (c._isIntracom || c._vatReasonId) && verdict)
        in.chips.append(vatInvalidPill(false));
    _header->setInputs(std::move(in));
    return _header;
}

QWidget *CustomerFormPage::identityCard()
{
    CustomerFormController &c = *_ctrl;
    auto *individualToggle = new PvSwitch(c._isIndividual, [this](bool on) { _ctrl->setIndividual(on); });
    individualToggle->setAccessibleName(pv::tr(QStringLiteral("Particulier")));
    _individualSwitch = individualToggle;
    QWidget *individual = formSwitchRow(individualToggle, PV_TR_NOOP(QStringLiteral("Particulier")),
                                    PV_TR_NOOP(QStringLiteral(
                                        "Personne physique sans numéro de TVA : pas de vérification registre / VIES / Peppol.")));

    // The VAT field and its checks.
    auto *vatEnd = slot([this] { return _ctrl->_viesStatus + slotFlag(_ctrl->showVerdict()); }, [this]() -> QWidget * {
        auto *end = new QWidget;
        auto *row = new QHBoxLayout(end);
        row->setContentsMargins(QMargins());
        row->setSpacing(PvSpace::s1);
        if (_ctrl->_viesStatus == QLatin1String("valid"))
            row->addWidget(new PvIcon(checkCircle, 18, QColor::fromRgba(PvFixed::green600)));
        if (_ctrl->_viesStatus == QLatin1String("invalid"))
            row->addWidget(new PvIcon(cancel, 18, QColor::fromRgba(PvFixed::red600)));
        QPointer<CustomerFormController> ctrl(_ctrl);
        row->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Vérifier")),
                                    _ctrl->showVerdict() ? std::function<void()>([ctrl] {
                                        if (ctrl)
                                            detach(ctrl->onVatSettled(), QStringLiteral("customer VAT check"));
                                    })
                                                         : std::function<void()>(),
                                    {.variant = PvButtonVariant::ghost, .size = PvButtonSize::sm,
                                     .loading = _ctrl->_viesStatus == QLatin1String("checking")}));
        return end;
    });
    PvTextFieldOptions vatOptions;
    vatOptions.label = PV_TR_NOOP(QStringLiteral("Numéro de TVA"));
    vatOptions.hint = QStringLiteral("BE0123456789");
    vatOptions.suffix = vatEnd;
    auto *vat = boundTextField(&c._vatCtrl, vatOptions);
    connect(vat->input(), &QLineEdit::textEdited, vat, [vat](const QString &text) {
        if (text != text.toUpper()) {
            const int at = vat->input()->cursorPosition();
            vat->setText(text.toUpper());
            vat->input()->setCursorPosition(at);
        }
    });
    _fields.insert(QStringLiteral("company_identification"), vat);

    auto *viesLine = slot([this] { return _ctrl->_viesStatus + _ctrl->_viesName.value_or(QString()); }, [this]() -> QWidget * {
        if (_ctrl->_viesStatus == QLatin1String("idle"))
            return nullptr;
        return new ViesStatusLine(_ctrl->_viesStatus, _ctrl->_viesName);
    });
    auto *retainment = slot([this] { return slotFlag(_ctrl->_verdict.has_value() && _ctrl->showVerdict()) +
                                            (_ctrl->_verdict ? formatDateTimeBe(_ctrl->_verdict->checkedAt) : QString()); },
                            [this]() -> QWidget * {
                                if (!_ctrl->_verdict || !_ctrl->showVerdict())
                                    return nullptr;
                                return retainmentNotice(_ctrl->_verdict);
                            });
    auto *companyNotice = new DuplicateNotice(&c.dup(), {}, PV_TR_NOOP(QStringLiteral("Créer quand même")),
                                              [this](const QString &path) { if (_go) _go(path); });
    _individualNotice = new DuplicateNotice(&c.dup(), {}, PV_TR_NOOP(QStringLiteral("Créer quand même")),
                                            [this](const QString &path) { if (_go) _go(path); });
    auto *registry = slot([this] {
        return slotFlag(_ctrl->_registryProposal.has_value() && !_ctrl->_registryDismissed) +
               (_ctrl->_registryProposal ? _ctrl->_registryProposal->name.value_or(QString()) : QString());
    }, [this]() -> QWidget * {
        if (!_ctrl->_registryProposal || _ctrl->_registryDismissed)
            return nullptr;
        QPointer<CustomerFormController> ctrl(_ctrl);
        return registryProposalBox(*_ctrl->_registryProposal, [ctrl] { if (ctrl) ctrl->applyRegistry(); },
                                   [ctrl] { if (ctrl) ctrl->dismissRegistry(); });
    });
    PvTextFieldOptions companyOptions;
    companyOptions.label = PV_TR_NOOP(QStringLiteral("Société"));
    companyOptions.hint = PV_TR_NOOP(QStringLiteral("Raison sociale"));
    auto *company = boundTextField(&c._companyCtrl, companyOptions);
    _fields.insert(QStringLiteral("company"), company);
    auto *linked = slot([this] {
        return QStringList{_ctrl->_enterpriseCard ? QString::number(_ctrl->_enterpriseCard->id) : QString(),
                           slotFlag(_ctrl->_enterpriseUnlinked), slotFlag(_ctrl->_linkBusy), slotFlag(_ctrl->_advancedMode)}
            .join(QLatin1Char('|'));
    }, [this]() -> QWidget * {
        QPointer<CustomerFormController> ctrl(_ctrl);
        std::function<void()> unlink, relink;
        if (_ctrl->editing()) {
            unlink = [ctrl] { if (ctrl) detach(ctrl->unlink(), QStringLiteral("customer unlink")); };
            relink = [ctrl] { if (ctrl) detach(ctrl->relink(), QStringLiteral("customer relink")); };
        }
        return linkedEnterpriseCard(_ctrl->_enterpriseCard, _ctrl->_enterpriseUnlinked, _ctrl->_linkBusy,
                                    _ctrl->_advancedMode, unlink, relink);
    });
    _companyBlock = formColumn({tourTarget(QStringLiteral("customers.form.vat"), vat), viesLine, retainment, companyNotice, registry,
                            tourTarget(QStringLiteral("customers.form.company"), company), linked});

    PvTextFieldOptions first;
    first.label = PV_TR_NOOP(QStringLiteral("Prénom"));
    auto *firstName = boundTextField(&c._firstNameCtrl, first);
    PvTextFieldOptions last;
    last.label = PV_TR_NOOP(QStringLiteral("Nom"));
    auto *lastName = boundTextField(&c._lastNameCtrl, last);
    _fields.insert(QStringLiteral("first_name"), firstName);
    _fields.insert(QStringLiteral("last_name"), lastName);
    connect(&c._firstNameCtrl, &PartyText::changed, _ctrl, &CustomerFormController::touch);
    connect(&c._lastNameCtrl, &PartyText::changed, _ctrl, &CustomerFormController::touch);
    connect(&c._companyCtrl, &PartyText::changed, _ctrl, &CustomerFormController::touch);

    return new PartyFormSection(PV_TR_NOOP(QStringLiteral("Identité et registre")), QString(), person,
                                {tourTarget(QStringLiteral("customers.form.type"), individual), _companyBlock, _individualNotice,
                                 new PvFormGrid({firstName, lastName})},
                                true);
}

QWidget *CustomerFormPage::addressCard()
{
    CustomerFormController &c = *_ctrl;
    PvTextFieldOptions street;
    street.label = PV_TR_NOOP(QStringLiteral("Adresse"));
    street.hint = PV_TR_NOOP(QStringLiteral("Rue et numéro"));
    auto *address = boundTextField(&c._addressCtrl, street);
    PvTextFieldOptions postal;
    postal.label = PV_TR_NOOP(QStringLiteral("Code postal"));
    auto *postalCode = boundTextField(&c._postalCodeCtrl, postal);
    PvTextFieldOptions town;
    town.label = PV_TR_NOOP(QStringLiteral("Ville"));
    auto *city = boundTextField(&c._cityCtrl, town);
    _fields.insert(QStringLiteral("address"), address);
    _fields.insert(QStringLiteral("postal_code"), postalCode);
    _fields.insert(QStringLiteral("city"), city);
    PvSelectOptions countryOptions;
    countryOptions.label = PV_TR_NOOP(QStringLiteral("Pays"));
    countryOptions.searchable = true;
    auto *country = new PvSelect({}, std::nullopt, [this](std::optional<QVariant> value) {
        _ctrl->setCountry(value ? std::optional<qint64>(value->toLongLong()) : std::nullopt);
    }, countryOptions);
    _countrySelect = country;
    return new PartyFormSection(PV_TR_NOOP(QStringLiteral("Adresse")), QString(), location,
                                {tourTarget(QStringLiteral("customers.form.address"), address), new PvFormGrid({postalCode, city}),
                                 new PvFormGrid({country, new QWidget}), advancedBox()},
                                true);
}

QWidget *CustomerFormPage::advancedBox()
{
    return slot([this] {
        const CustomerFormController &c = *_ctrl;
        return QStringList{slotId(c._languageId), c._vatRegime.value_or(QStringLiteral("-")), slotFlag(c.vatRegimeConflict()),
                           c.err(QStringLiteral("language_id")), c.err(QStringLiteral("vat_regime")),
                           c._advancedOpen ? slotFlag(*c._advancedOpen) : QStringLiteral("-"),
                           QString::number(c._meta.languages.size())}
            .join(QLatin1Char('|'));
    }, [this]() -> QWidget * {
        CustomerFormController &c = *_ctrl;
        const bool nonDefault = (c._languageId && c._languageId != c._defaultLanguage) ||
                                (c._vatRegime && *c._vatRegime != QLatin1String("normal")) || (c.editing() && !c._vatRegime);
        const bool problem = !c.err(QStringLiteral("language_id")).isEmpty() || !c.err(QStringLiteral("vat_regime")).isEmpty() ||
                             c.vatRegimeConflict();
        const bool base = c._advancedOpen ? *c._advancedOpen : (nonDefault || problem);
        const bool open = base || problem;
        auto *box = new QWidget;
        auto *col = new QVBoxLayout(box);
        col->setContentsMargins(QMargins());
        col->setSpacing(PvSpace::s3);
        QPointer<CustomerFormController> ctrl(_ctrl);
        auto *toggle = new PvButton(PV_TR_NOOP(QStringLiteral("Paramètres avancés")), [ctrl, base] {
            if (!ctrl)
                return;
            ctrl->_advancedOpen = !base;
            ctrl->touch();
        }, {.variant = PvButtonVariant::ghost, .size = PvButtonSize::sm, .icon = PvIconData{open ? 0xE5CEu : 0xE5CFu}});
        auto *head = new QHBoxLayout;
        head->addWidget(toggle);
        head->addStretch(1);
        col->addLayout(head);
        if (!open)
            return box;
        std::vector<PvSelectItem> languages;
        for (const Language &language : c._meta.languages) {
            PvSelectItem item;
            item.id = language.id;
            item.name = language.name;
            QString flag = language.code.toLower();
            if (flag == QLatin1String("en"))
                flag = QStringLiteral("gb");
            item.leading = [flag] { return new PvFlag(flag, 18); };
            languages.push_back(item);
        }
        PvSelectOptions languageOptions;
        languageOptions.label = PV_TR_NOOP(QStringLiteral("Langue"));
        languageOptions.searchable = true;
        languageOptions.error = c.err(QStringLiteral("language_id"));
        col->addWidget(new PvSelect(languages, c._languageId ? std::optional<QVariant>(*c._languageId) : std::nullopt,
                                    [ctrl](std::optional<QVariant> value) {
                                        if (!ctrl || !value)
                                            return;
                                        ctrl->_languageId = value->toLongLong();
                                        ctrl->touch();
                                    },
                                    languageOptions));
        col->addWidget(vatRegimeSelect(c._vatRegime, [ctrl](std::optional<QString> regime) {
            if (ctrl)
                ctrl->setVatRegime(std::move(regime));
        }));
        if (!c.err(QStringLiteral("vat_regime")).isEmpty())
            col->addWidget(new PvLabel(c.err(QStringLiteral("vat_regime")), [](const PvTheme &) {
                return PvText::xs(QColor::fromRgba(PvFixed::red600));
            }));
        if (c.vatRegimeConflict())
            col->addWidget(PvLabel::translated(QStringLiteral("Ce régime est incompatible avec la raison TVA choisie."),
                                               [](const PvTheme &) { return PvText::xs(QColor::fromRgba(PvFixed::red600), 500); }));
        return box;
    });
}

QWidget *CustomerFormPage::deliveryCard()
{
    auto *list = slot([this] { return QString::number(_ctrl->_full ? _ctrl->_full->customer.deliveryAddresses.size() : -1); },
                      [this]() -> QWidget * {
                          QList<QWidget *> rows;
                          const QList<CustomerDeliveryAddress> addresses =
                              _ctrl->_full ? _ctrl->_full->customer.deliveryAddresses : QList<CustomerDeliveryAddress>();
                          for (const CustomerDeliveryAddress &a : addresses) {
                              QStringList parts{a.label.value_or(QString()), a.address, (a.postalCode + QLatin1Char(' ') + a.city).trimmed()};
                              parts.removeAll(QString());
                              if (a.isDefault)
                                  parts << pv::tr(QStringLiteral("Par défaut"));
                              auto *line = new PvLabel(parts.join(QStringLiteral(" · ")), [](const PvTheme &t) { return PvText::xs(t.text); }, 2);
                              line->setTextFormat(Qt::PlainText);
                              rows << line;
                          }
                          if (rows.isEmpty())
                              rows << formNote(QStringLiteral("Aucune adresse de livraison."));
                          return formColumn(rows, PvSpace::s2);
                      });
    return new PartyFormSection(PV_TR_NOOP(QStringLiteral("Adresses de livraison")),
                                PV_TR_NOOP(QStringLiteral("Plusieurs adresses possibles ; une par défaut.")), truck, {list}, true);
}

QWidget *CustomerFormPage::contactCard()
{
    CustomerFormController &c = *_ctrl;
    _emailEditor = new PartyContactsEditor(&c._emails, false, [this] { _ctrl->emailsEdited(); });
    _phoneEditor = new PartyContactsEditor(&c._phones, true, [this] { _ctrl->phonesEdited(); });
    return new PartyFormSection(
        PV_TR_NOOP(QStringLiteral("Contact")), QString(), atSign,
        {formHeading(QStringLiteral("Adresses e-mail")),
         formNote(QStringLiteral("L'étoile désigne l'e-mail par défaut (factures, relances) ; cochez pour envoyer aussi aux autres.")),
         _emailEditor, formHeading(QStringLiteral("Téléphones")),
         formNote(QStringLiteral("L'étoile désigne le téléphone par défaut ; cochez pour recevoir les SMS.")), _phoneEditor},
        true);
}

QWidget *CustomerFormPage::preferencesCard()
{
    CustomerFormController &c = *_ctrl;
    PvTextFieldOptions days;
    days.label = PV_TR_NOOP(QStringLiteral("Délai de paiement du client"));
    days.hint = PV_TR_NOOP(QStringLiteral("Par défaut"));
    days.suffixText = PV_TR_NOOP(QStringLiteral("jours"));
    days.helper = PV_TR_NOOP(QStringLiteral("Laissez vide pour suivre le délai de l'entreprise."));
    auto *dueDays = boundTextField(&c._paymentDueDaysCtrl, days);
    dueDays->input()->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(&c._paymentDueDaysCtrl, &PartyText::changed, _ctrl, &CustomerFormController::touch);
    _fields.insert(QStringLiteral("payment_due_days"), dueDays);
    auto *eom = new PvSwitch(c._paymentDueEom, [this](bool on) {
        _ctrl->_paymentDueEom = on;
        _ctrl->touch();
    }, {.label = PV_TR_NOOP(QStringLiteral("+ fin de mois"))});
    _eomSwitch = eom;
    return new PartyFormSection(PV_TR_NOOP(QStringLiteral("Préférences")), QString(), tune,
                                {new PvFormGrid({dueDays, eom}), advancedPreferences()}, true);
}

QWidget *CustomerFormPage::advancedPreferences()
{
    return slot([this] {
        const CustomerFormController &c = *_ctrl;
        return QStringList{slotFlag(c._advancedMode), slotId(c._customerGroupId), slotId(c._customerStatusId), slotId(c._vatReasonId),
                           slotId(c._vatExemptionArticleId), slotFlag(c._isIntracom), slotFlag(c._isIndividual),
                           slotFlag(c._notifyEmail), slotFlag(c._notifySms), slotFlag(c._isArchived), slotId(c._countryId),
                           c._vatRegime.value_or(QString()), c.err(QStringLiteral("birthdate")),
                           c.err(QStringLiteral("vat_reason_id")), c.err(QStringLiteral("vat_exemption_mention")),
                           QString::number(c._meta.vatReasons.size())}
            .join(QLatin1Char('|'));
    }, [this]() -> QWidget * {
        CustomerFormController &c = *_ctrl;
        if (!c._advancedMode)
            return nullptr;
        QPointer<CustomerFormController> ctrl(_ctrl);
        const auto optionItems = [](const QList<FormOption> &options, bool dots) {
            std::vector<PvSelectItem> items;
            for (const FormOption &option : options) {
                PvSelectItem item;
                item.id = option.id;
                item.name = option.label;
                if (dots) {
                    const QColor color = customerGroupColor(option.color);
                    item.leading = [color] {
                        auto *dot = new PvIcon(PvIconData{0xE061}, 10, color);
                        return static_cast<QWidget *>(dot);
                    };
                }
                items.push_back(item);
            }
            return items;
        };
        PvSelectOptions groupOptions;
        groupOptions.label = PV_TR_NOOP(QStringLiteral("Groupe"));
        groupOptions.placeholder = PV_TR_NOOP(QStringLiteral("Non défini"));
        groupOptions.clearable = true;
        auto *group = new PvSelect(optionItems(c._meta.customerGroups, true),
                                   c._customerGroupId ? std::optional<QVariant>(*c._customerGroupId) : std::nullopt,
                                   [ctrl](std::optional<QVariant> v) {
                                       if (!ctrl)
                                           return;
                                       ctrl->_customerGroupId = v ? std::optional<qint64>(v->toLongLong()) : std::nullopt;
                                       ctrl->touch();
                                   },
                                   groupOptions);
        PvSelectOptions statusOptions = groupOptions;
        statusOptions.label = PV_TR_NOOP(QStringLiteral("Statut client"));
        auto *status = new PvSelect(optionItems(c._meta.customerStatuses, false),
                                    c._customerStatusId ? std::optional<QVariant>(*c._customerStatusId) : std::nullopt,
                                    [ctrl](std::optional<QVariant> v) {
                                        if (!ctrl)
                                            return;
                                        ctrl->_customerStatusId = v ? std::optional<qint64>(v->toLongLong()) : std::nullopt;
                                        ctrl->touch();
                                    },
                                    statusOptions);
        PvTextFieldOptions birth;
        birth.label = PV_TR_NOOP(QStringLiteral("Date de naissance"));
        birth.hint = PV_TR_NOOP(QStringLiteral("AAAA-MM-JJ"));
        birth.readOnly = true;
        birth.suffixIcon = calendar;
        birth.error = c.err(QStringLiteral("birthdate"));
        QPointer<CustomerFormPage> page(this);
        birth.onTap = [ctrl, page] {
            if (!ctrl || !page)
                return;
            detach([](QPointer<CustomerFormController> tourTarget, QPointer<CustomerFormPage> where, QString now) -> QCoro::Task<void> {
                auto picking = pickIsoDate(where, now);
                const std::optional<QString> picked = co_await std::move(picking);
                if (tourTarget && where && picked)
                    tourTarget->_birthdateCtrl.setText(*picked);
            }(ctrl, page, ctrl->_birthdateCtrl.text()),
                   QStringLiteral("birth date pick"));
        };
        auto *birthRow = boundTextField(&c._birthdateCtrl, birth);

        auto *notifyEmail = new PvSwitch(c._notifyEmail, [ctrl](bool on) {
            if (ctrl) {
                ctrl->_notifyEmail = on;
                ctrl->touch();
            }
        }, {.label = PV_TR_NOOP(QStringLiteral("Notifications par e-mail"))});
        auto *notifySms = new PvSwitch(c._notifySms, [ctrl](bool on) {
            if (ctrl) {
                ctrl->_notifySms = on;
                ctrl->touch();
            }
        }, {.label = PV_TR_NOOP(QStringLiteral("Notifications par SMS"))});

        const bool blockedRegime = Customer::isBlockedVatRegime(c._vatRegime);
        std::vector<PvSelectItem> reasons;
        for (const VatReason &reason : c._meta.vatReasons) {
            PvSelectItem item;
            item.id = reason.id;
            item.name = reason.label;
            const bool blockedCode = reason.code == QLatin1String("contracting_vat") || reason.code == QLatin1String("intra_community_vat");
            if (blockedRegime && blockedCode) {
                item.subtitle = pv::tr(QStringLiteral("Indisponible pour ce régime"));
                item.enabled = false;
            } else {
                item.subtitle = reason.description.value_or(QString());
            }
            reasons.push_back(item);
        }
        PvSelectOptions reasonOptions;
        reasonOptions.label = PV_TR_NOOP(QStringLiteral("Raison TVA"));
        reasonOptions.error = c.err(QStringLiteral("vat_reason_id"));
        auto *reason = new PvSelect(reasons, c._vatReasonId ? std::optional<QVariant>(*c._vatReasonId) : std::nullopt,
                                    [ctrl](std::optional<QVariant> v) {
                                        if (!ctrl || !v)
                                            return;
                                        ctrl->_vatReasonId = v->toLongLong();
                                        ctrl->touch();
                                    },
                                    reasonOptions);

        const bool allowed = c._meta.intracomAllowed(c._countryId);
        auto *intracomToggle = new PvSwitch(c._isIntracom && allowed, [ctrl](bool on) {
            if (ctrl)
                ctrl->setIntracom(on);
        });
        intracomToggle->setEnabled(allowed && !c._isIndividual);
        QWidget *intracom = formSwitchRow(
            intracomToggle, PV_TR_NOOP(QStringLiteral("Client intracommunautaire")),
            allowed ? PV_TR_NOOP(QStringLiteral("Pays UE différent de la boutique : autoliquidation intracommunautaire."))
                    : PV_TR_NOOP(QStringLiteral("Disponible uniquement pour un pays de l'UE différent de celui de la boutique.")));

        std::vector<PvSelectItem> articles;
        for (const VatExemptionArticle &article : c._meta.vatExemptionArticles) {
            PvSelectItem item;
            item.id = article.id;
            item.name = article.article + QStringLiteral(" · ") + article.label;
            item.subtitle = article.mention.value_or(QString());
            item.searchText = article.code + QLatin1Char(' ') + article.article + QLatin1Char(' ') + article.label;
            articles.push_back(item);
        }
        PvSelectOptions articleOptions;
        articleOptions.label = PV_TR_NOOP(QStringLiteral("Article légal d'exemption"));
        articleOptions.placeholder = PV_TR_NOOP(QStringLiteral("Aucun"));
        articleOptions.searchable = true;
        articleOptions.clearable = true;
        auto *article = new PvSelect(articles,
                                     c._vatExemptionArticleId ? std::optional<QVariant>(*c._vatExemptionArticleId) : std::nullopt,
                                     [ctrl](std::optional<QVariant> v) {
                                         if (ctrl)
                                             ctrl->setExemptionArticle(v ? std::optional<qint64>(v->toLongLong()) : std::nullopt);
                                     },
                                     articleOptions);
        PvTextAreaOptions mentionOptions;
        mentionOptions.label = PV_TR_NOOP(QStringLiteral("Mention légale d'exemption"));
        mentionOptions.hint = PV_TR_NOOP(QStringLiteral("Texte imprimé sur les documents sans TVA"));
        mentionOptions.minLines = 2;
        mentionOptions.maxLines = 4;
        mentionOptions.initialValue = c._exemptionMentionCtrl.text();
        mentionOptions.onChanged = [ctrl](const QString &text) {
            if (ctrl)
                ctrl->_exemptionMentionCtrl.setText(text);
        };
        auto *mention = new PvTextArea(mentionOptions);
        connect(&c._exemptionMentionCtrl, &PartyText::changed, mention, [mention, ctrl] {
            if (ctrl && mention->text() != ctrl->_exemptionMentionCtrl.text())
                mention->setText(ctrl->_exemptionMentionCtrl.text());
        });
        QWidget *archived = formSwitchRow(new PvSwitch(c._isArchived, [ctrl](bool on) {
            if (ctrl) {
                ctrl->_isArchived = on;
                ctrl->touch();
            }
        }), PV_TR_NOOP(QStringLiteral("Archivé")), PV_TR_NOOP(QStringLiteral("Un client archivé disparaît des listes et sélections.")));
        return formColumn({new PvFormGrid({group, status}), birthRow, formHeading(QStringLiteral("Notifications")), notifyEmail, notifySms,
                       reason, intracom, article, mention, archived});
    });
}

QWidget *CustomerFormPage::complianceCard()
{
    return slot([this] {
        const CustomerFormController &c = *_ctrl;
        return QStringList{slotFlag(c._advancedMode), slotFlag(c._verdictLoading), slotFlag(c.showVerdict()), c.countryCode(),
                           c._verdict ? formatDateTimeBe(c._verdict->checkedAt) + c._verdict->activityStatus : QString(),
                           QString::number(c._verificationLogs.size()), QString::number(c._meta.euCountries.size())}
            .join(QLatin1Char('|'));
    }, [this]() -> QWidget * {
        CustomerFormController &c = *_ctrl;
        if (!c._advancedMode)
            return nullptr;
        QPointer<CustomerFormController> ctrl(_ctrl);
        CompliancePanelInputs in;
        in.status = c._verdict;
        in.countryCode = c.countryCode();
        in.euCountries = c._meta.euCountries;
        in.verifying = c._verdictLoading;
        in.verifiable = c.showVerdict();
        in.onVerify = [ctrl] {
            if (ctrl)
                detach(ctrl->refreshVerdict(true), QStringLiteral("customer verdict refresh"));
        };
        QList<QWidget *> children{compliancePanel(in)};
        if (c.editing()) {
            children << formHeading(QStringLiteral("Historique des vérifications"));
            children << verificationHistoryList(c._verificationLogs, true, [this](qint64 documentId) {
                if (_go)
                    _go(QStringLiteral("/documents/%1").arg(documentId));
            }, 8);
        }
        return new PartyFormSection(PV_TR_NOOP(QStringLiteral("Statut et conformité")), QString(), verified, children, true);
    });
}

QWidget *CustomerFormPage::peppolCard()
{
    return slot([this] {
        const CustomerFormController &c = *_ctrl;
        return QStringList{slotFlag(c._advancedMode), slotFlag(c._peppolSearching), c._peppolIds.join(QLatin1Char(',')),
                           c._enterpriseCard ? c._enterpriseCard->peppolFullId.value_or(QString()) : QString(),
                           c._verdict && c._verdict->peppol ? c._verdict->peppol->identifier : QString(),
                           c._verdict && c._verdict->peppolRegistered ? slotFlag(*c._verdict->peppolRegistered) : QStringLiteral("-")}
            .join(QLatin1Char('|'));
    }, [this]() -> QWidget * {
        CustomerFormController &c = *_ctrl;
        if (!c._advancedMode)
            return nullptr;
        QPointer<CustomerFormController> ctrl(_ctrl);
        PeppolCardInputs in;
        in.identity = &c._peppolIdentityCtrl;
        std::optional<QString> verifiedId = c._enterpriseCard ? c._enterpriseCard->peppolFullId : std::nullopt;
        if (verifiedId.value_or(QString()).isEmpty() && c._verdict && c._verdict->peppol)
            verifiedId = c._verdict->peppol->identifier;
        in.verifiedId = verifiedId;
        in.suggestions = c._peppolIds;
        in.searching = c._peppolSearching;
        in.onSearch = [ctrl] {
            if (ctrl)
                detach(ctrl->searchPeppol(false), QStringLiteral("customer Peppol search"));
        };
        in.onChanged = [ctrl] {
            if (ctrl)
                ctrl->touch();
        };
        in.status = c._verdict;
        return new PartyFormSection(PV_TR_NOOP(QStringLiteral("Peppol & E-invoicing")), QString(), peppol,
                                    {customers::peppolCard(in)}, true);
    });
}

QWidget *CustomerFormPage::securityCard()
{
    return slot([this] {
        const CustomerFormController &c = *_ctrl;
        QString defaultEmail;
        for (const PartyContactEntry &entry : c._emails)
            if (entry.isDefault && !entry.text.trimmed().isEmpty()) {
                defaultEmail = entry.text.trimmed();
                break;
            }
        return QStringList{slotFlag(c._advancedMode), slotFlag(c._passwordBusy), slotFlag(c._full.has_value()),
                           slotFlag(defaultEmail.isEmpty())}
            .join(QLatin1Char('|'));
    }, [this]() -> QWidget * {
        CustomerFormController &c = *_ctrl;
        if (!c._advancedMode)
            return nullptr;
        const PartyPortalInfo portal = c._full ? c._full->portal : PartyPortalInfo();
        bool hasDefault = false;
        for (const PartyContactEntry &entry : c._emails)
            hasDefault = hasDefault || (entry.isDefault && !entry.text.trimmed().isEmpty());
        auto *line = new QWidget;
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(QMargins());
        row->addWidget(new PvIcon(portal.enabled ? lockOpen : lock, 16,
                                  portal.enabled ? QColor::fromRgba(PvFixed::green600) : PvTheme::of().textMuted));
        QString text = portal.enabled ? pv::tr(QStringLiteral("Portail client activé")) : pv::tr(QStringLiteral("Portail client non activé"));
        if (portal.enabled && portal.lastLoginAt)
            text += QStringLiteral(" · ") + pv::tr(QStringLiteral("dernière connexion le {date}"),
                                                   {{QStringLiteral("date"), formatDateTimeBe(portal.lastLoginAt)}});
        row->addWidget(new PvLabel(text, [](const PvTheme &t) { return PvText::xs(t.textSecondary); }, 2), 1);
        QPointer<CustomerFormController> ctrl(_ctrl);
        QPointer<CustomerFormPage> page(this);
        auto *generate = new PvButton(PV_TR_NOOP(QStringLiteral("Générer et envoyer un mot de passe")), [ctrl, page] {
            if (!ctrl || !page)
                return;
            detach(ctrl->generatePassword([page]() -> QCoro::Task<bool> {
                if (!page)
                    co_return false;
                PvConfirmOptions o;
                o.message = PV_TR_NOOP(QStringLiteral("Un nouveau mot de passe sera généré et envoyé à l'e-mail par défaut du client."));
                o.confirmLabel = PV_TR_NOOP(QStringLiteral("Envoyer"));
                auto asking = showPvConfirm(page, PV_TR_NOOP(QStringLiteral("Générer et envoyer un mot de passe")), o);
                const std::optional<bool> answer = co_await std::move(asking);
                co_return answer.value_or(false);
            }),
                   QStringLiteral("customer portal password"));
        }, {.variant = PvButtonVariant::secondary, .size = PvButtonSize::sm, .icon = key, .loading = c._passwordBusy});
        QList<QWidget *> children{line, generate};
        if (!hasDefault)
            children << PvLabel::translated(QStringLiteral("Ajoutez un e-mail par défaut valide pour envoyer le mot de passe."),
                                            [](const PvTheme &) { return PvText::xs(QColor::fromRgba(PvFixed::amber600), 500); }, 2);
        const auto infoRow = [](const QString &label, const QString &value) {
            auto *w = new QWidget;
            auto *r = new QHBoxLayout(w);
            r->setContentsMargins(QMargins());
            auto *name = PvLabel::translated(label, [](const PvTheme &t) { return PvText::xs(t.textMuted); });
            name->setFixedWidth(120);
            r->addWidget(name);
            auto *shown = new PvLabel(value.isEmpty() ? QStringLiteral("-") : value, [](const PvTheme &t) {
                PvTextStyle s = PvText::xs11(t.text);
                s.family = QStringLiteral("monospace");
                return s;
            });
            shown->setTextFormat(Qt::PlainText);
            shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
            r->addWidget(shown, 1);
            return w;
        };
        const Customer customer = c._full ? c._full->customer : Customer();
        children << infoRow(QStringLiteral("Code"), customer.customerCode.value_or(QString()));
        children << infoRow(QStringLiteral("Token"), customer.token.value_or(QString()));
        children << infoRow(QStringLiteral("Mise à jour"), formatDateTimeBe(customer.updatedAt));
        return new PartyFormSection(PV_TR_NOOP(QStringLiteral("Sécurité")), QString(), shield, children, true);
    });
}

QWidget *CustomerFormPage::tagsCard()
{
    auto *chips = slot([this] {
        QStringList ids;
        for (const Tag &tag : _ctrl->_tags.tags())
            ids << QString::number(tag.id);
        return ids.join(QLatin1Char(','));
    }, [this]() -> QWidget * {
        auto *w = new QWidget;
        auto *col = new QVBoxLayout(w);
        col->setContentsMargins(QMargins());
        col->setSpacing(PvSpace::s2);
        col->addWidget(PvLabel::translated(QStringLiteral("Tags du client"), [](const PvTheme &t) { return PvText::label(t.textSecondary); }));
        if (_ctrl->_tags.tags().isEmpty()) {
            col->addWidget(formNote(QStringLiteral("Aucun tag.")));
            return w;
        }
        auto *flowBox = new QWidget;
        auto *flow = new PvFlowLayout(flowBox, PvSpace::s1_5, PvSpace::s1_5);
        for (const Tag &tag : _ctrl->_tags.tags()) {
            PvBadgeOptions o;
            o.dot = true;
            flow->addWidget(new PvBadge(tag.name, o));
        }
        col->addWidget(flowBox);
        return w;
    });
    return new PartyFormSection(PV_TR_NOOP(QStringLiteral("Tags")), QString(), PartyFormIcons::tag, {chips}, true);
}

} // namespace pv::customers
