#include "features/suppliers/form/supplier_form_page.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/repositories.h"
#include "features/common/demo/demo_target_registry.h"
#include "features/common/party/form/duplicate_check_controller.h"
#include "features/common/party/form/duplicate_notice.h"
#include "features/common/party/form/enterprise_verdict_badges.h"
#include "features/common/party/form/enterprise_verdicts.h"
#include "features/common/party/form/party_form_blocks.h"
#include "features/common/party/form/party_phone.h"
#include "features/common/party/party_form/form_slot.h"
#include "features/common/party/party_form/party_avatar_header.h"
#include "features/common/party/party_form/party_blocks.h"
#include "features/common/party/party_form/party_compliance.h"
#include "features/common/party/party_form/party_form_scaffold.h"
#include "features/common/party/party_form/party_form_style.h"
#include "features/common/tags/tag_controls.h"
#include "features/suppliers/form/supplier_form_controller.h"
#include "features/suppliers/form/supplier_form_options.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/avatar.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/select.h"
#include "ui/components/text_field.h"
#include "ui/components/toggles.h"
#include "ui/views/layout/flow_layout.h"
#include "ui/views/layout/layout_primitives.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace pv::suppliers {
using namespace pv::party;
using namespace PartyFormIcons;

namespace {

QString supplierSlotFlag(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }
QString supplierSlotId(const std::optional<qint64> &id) { return id ? QString::number(*id) : QStringLiteral("-"); }

QWidget *supplierTarget(const QString &id, QWidget *child) { return new demo::PvDemoTarget(id, child); }

// Keeps a field's text in upper case as it is typed (VAT number, IBAN, BIC).
void upperCaseTyping(PvTextField *field)
{
    QObject::connect(field->input(), &QLineEdit::textEdited, field, [field](const QString &text) {
        if (text != text.toUpper()) {
            const int at = field->input()->cursorPosition();
            field->setText(text.toUpper());
            field->input()->setCursorPosition(at);
        }
    });
}

std::optional<QVariant> supplierValue(const std::optional<qint64> &id)
{
    return id ? std::optional<QVariant>(QVariant(*id)) : std::nullopt;
}

std::optional<qint64> supplierIdOf(const std::optional<QVariant> &value)
{
    return value ? std::optional<qint64>(value->toLongLong()) : std::nullopt;
}

} // namespace

SupplierFormPage::SupplierFormPage(Repositories &repositories, std::optional<qint64> id, std::function<void(const QString &)> go,
                                   QWidget *parent)
    : QWidget(parent), _repos(repositories), _ctrl(new SupplierFormController(repositories, id, this)), _go(std::move(go))
{
    _ctrl->go = _go;
    connect(_ctrl, &SupplierFormController::toast, this, [this](const QString &message, PvToastType type, int ms) {
        PvToast::show(this, message, PvToastOptions{.type = type, .durationMs = ms});
    });

    _header = new PartyAvatarHeader;
    PartyFormScaffoldActions actions;
    actions.onBack = [this] { back(); };
    actions.onSave = [this] { detach(_ctrl->save(), QStringLiteral("supplier save")); };
    actions.onToggleAdvanced = [this](bool on) { _ctrl->setAdvancedMode(on); };
    if (_ctrl->editing()) {
        const qint64 supplierId = *id;
        actions.onView = [this, supplierId] {
            if (_go)
                _go(QStringLiteral("/suppliers/%1").arg(supplierId));
        };
    }
    actions.onRetry = [this] {
        _ctrl->_loading = true;
        _ctrl->_error.reset();
        _ctrl->touch();
        detach(_ctrl->load(), QStringLiteral("supplier form reload"));
    };
    actions.wrapSave = [](QWidget *save) { return supplierTarget(QStringLiteral("suppliers.form.save"), save); };
    actions.wrapHeader = [](QWidget *panel) { return supplierTarget(QStringLiteral("suppliers.form.header"), panel); };

    const QList<QWidget *> main{identityCard(), addressCard(), contactCard(), bankCard(), automationCard()};
    const QList<QWidget *> side{complianceCard(), peppolCard(), securityCard(), tagsCard()};
    _scaffold = new PartyFormScaffold(_header, main, side, actions);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(QMargins());
    col->addWidget(_scaffold);

    connect(_ctrl, &SupplierFormController::changed, this, [this] {
        if (_refreshQueued)
            return;
        _refreshQueued = true;
        QTimer::singleShot(0, this, [this] {
            _refreshQueued = false;
            refresh();
        });
    });
    connect(&_ctrl->_companyCtrl, &PartyText::changed, _ctrl, &SupplierFormController::touch);
    refresh();
    _ctrl->start();
}

SupplierFormPage::~SupplierFormPage() = default;

FormSlot *SupplierFormPage::slot(std::function<QString()> key, std::function<QWidget *()> build)
{
    auto *s = new FormSlot(std::move(key), std::move(build));
    _slots.append(s);
    return s;
}

QString SupplierFormPage::title() const
{
    return pv::tr(_ctrl->editing() ? QStringLiteral("Modifier le fournisseur") : QStringLiteral("Nouveau fournisseur"));
}

void SupplierFormPage::back()
{
    if (_go)
        _go(_ctrl->editing() ? QStringLiteral("/suppliers/%1").arg(*_ctrl->id) : QStringLiteral("/suppliers"));
}

void SupplierFormPage::refresh()
{
    SupplierFormController &c = *_ctrl;
    PartyFormScaffoldState state;
    state.title = title();
    state.canSave = !c.dup().blocks();
    state.saving = c._saving;
    state.loading = c._loading;
    state.advanced = c._advancedMode;
    state.error = c._error;
    _scaffold->setState(state);

    const QString headerKey =
        QStringList{c.displayName(), c._avatarUrl.value_or(QString()), supplierSlotFlag(c._photoBytes.has_value()),
                    QString::number(int(c._avatarMode)), supplierSlotFlag(c._photoBusy), c.vatNorm(),
                    supplierSlotFlag(c.vatOk()), supplierSlotFlag(c._verdict.has_value()),
                    c._verdict ? formatDateTimeBe(c._verdict->checkedAt) + c._verdict->activityStatus : QString(),
                    supplierSlotFlag(c._isArchived), supplierSlotId(c._countryId), c._peppolIdentityCtrl.trimmed(),
                    c._enterpriseCard ? c._enterpriseCard->logo.value_or(QString()) : QString(), supplierSlotFlag(c._loading)}
            .join(QLatin1Char('|'));
    if (headerKey != _headerKey) {
        _headerKey = headerKey;
        buildHeader();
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
        if (int(items.size()) != select->property("pvCount").toInt()) {
            select->setItems(items);
            select->setProperty("pvCount", int(items.size()));
        }
        select->setValue(supplierValue(c._countryId));
    }
    if (auto *vat = _fields.value(QStringLiteral("vat_number"))) {
        const QString code = c.countryCode();
        vat->setHelper(!code.isEmpty() && !c._meta.euCountries.contains(code)
                           ? QStringLiteral("Pays hors UE : pas de contrôle VIES, le numéro est enregistré tel quel.")
                           : QString());
    }
    if (auto *iban = _fields.value(QStringLiteral("iban")))
        iban->setHelper(c._bankName.value_or(QString()));
    for (auto it = _fields.constBegin(); it != _fields.constEnd(); ++it)
        it.value()->setError(c.err(it.key()));
    for (FormSlot *s : std::as_const(_slots))
        s->refresh();
}

void SupplierFormPage::buildHeader()
{
    SupplierFormController &c = *_ctrl;
    PartyAvatarHeaderInputs in;
    in.name = c.displayName().isEmpty() ? title() : c.displayName();
    in.initials = PvAvatar::initialsOf(c.displayName().isEmpty() ? QStringLiteral("F") : c.displayName());
    in.photoUrl = c._avatarUrl;
    in.logoUrl = c._enterpriseCard ? c._enterpriseCard->logo : std::nullopt;
    in.photoBytes = c._photoBytes;
    in.mode = c._avatarMode;
    QPointer<SupplierFormController> ctrl(_ctrl);
    in.onPhoto = [ctrl](PvPickedImage image) {
        if (ctrl)
            detach(ctrl->onPhoto(std::move(image)), QStringLiteral("supplier photo"));
    };
    in.onMode = [ctrl](PartyAvatarMode mode) {
        if (ctrl)
            detach(ctrl->setAvatarMode(mode), QStringLiteral("supplier avatar mode"));
    };
    in.onRemove = [ctrl] {
        if (ctrl)
            detach(ctrl->removePhoto(), QStringLiteral("supplier photo removal"));
    };
    in.busy = c._photoBusy;
    in.size = 72;

    auto *subtitle = new QWidget;
    auto *row = new PvFlowLayout(subtitle, PvSpace::s2, PvSpace::s1);
    if (c.vatOk()) {
        auto *vat = new PvLabel(c.vatNorm(), [](const PvTheme &t) { return PvText::xs(t.textSecondary); });
        vat->setTextFormat(Qt::PlainText);
        row->addWidget(vat);
        if (c._verdict || c.editing()) {
            EnterpriseVerify refreshVerdict = [ctrl]() -> QCoro::Task<std::optional<EnterpriseStatus>> {
                if (!ctrl)
                    co_return std::nullopt;
                auto refreshing = ctrl->refreshVerdict(true);
                co_await std::move(refreshing);
                co_return ctrl ? ctrl->_verdict : std::nullopt;
            };
            row->addWidget(new EnterpriseVerdictBadges(c._verdict, refreshVerdict, 14));
        }
    } else {
        QString intro = pv::tr(QStringLiteral("Formulaire pour créer un nouveau fournisseur."));
        if (c.editing()) {
            const auto created = c._full ? c._full->supplier.createdAt : std::nullopt;
            intro = pv::tr(QStringLiteral("Fournisseur depuis le {date}"),
                           {{QStringLiteral("date"), created ? created->toLocalTime().date().toString(QStringLiteral("dd-MM-yyyy"))
                                                             : QStringLiteral("-")}});
        }
        // Wrapped on a phone, where the sentence is wider than the header.
        const bool phone = PvBreakpoint::of(this) == PvBreakpoint::mobile;
        auto *line = new PvLabel(intro, [](const PvTheme &t) { return PvText::xs(t.textMuted); }, phone ? 0 : 1);
        line->setTextFormat(Qt::PlainText);
        line->setWordWrap(phone);
        row->addWidget(line);
    }
    in.subtitle = subtitle;

    PartyChipsInputs chips;
    chips.status = c._verdict;
    chips.forCustomer = false;
    chips.archived = c._isArchived;
    chips.verifiable = c.vatOk();
    chips.countryCode = c.countryCode();
    chips.euCountries = c._meta.euCountries;
    const QString typed = c._peppolIdentityCtrl.trimmed();
    chips.peppolIdentity = !typed.isEmpty() ? std::optional<QString>(typed)
                                            : (c._enterpriseCard ? c._enterpriseCard->peppolFullId : std::nullopt);
    in.chips = partyStatusChipWidgets(chips);
    _header->setInputs(std::move(in));
}

QWidget *SupplierFormPage::identityCard()
{
    SupplierFormController &c = *_ctrl;
    auto *vatEnd = slot([this] { return _ctrl->_viesStatus + supplierSlotFlag(_ctrl->vatOk()); }, [this]() -> QWidget * {
        auto *end = new QWidget;
        auto *row = new QHBoxLayout(end);
        row->setContentsMargins(QMargins());
        row->setSpacing(PvSpace::s1);
        if (_ctrl->_viesStatus == QLatin1String("valid"))
            row->addWidget(new PvIcon(checkCircle, 18, QColor::fromRgba(PvFixed::green600)));
        if (_ctrl->_viesStatus == QLatin1String("invalid"))
            row->addWidget(new PvIcon(cancel, 18, QColor::fromRgba(PvFixed::red600)));
        QPointer<SupplierFormController> ctrl(_ctrl);
        row->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Vérifier")),
                                    _ctrl->vatOk() ? std::function<void()>([ctrl] {
                                        if (ctrl)
                                            detach(ctrl->onVatSettled(), QStringLiteral("supplier VAT check"));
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
    upperCaseTyping(vat);
    _fields.insert(QStringLiteral("vat_number"), vat);

    auto *viesLine = slot([this] { return _ctrl->_viesStatus + _ctrl->_viesName.value_or(QString()); }, [this]() -> QWidget * {
        if (_ctrl->_viesStatus == QLatin1String("idle"))
            return nullptr;
        return new ViesStatusLine(_ctrl->_viesStatus, _ctrl->_viesName);
    });
    auto *retainment = slot([this] {
        return supplierSlotFlag(_ctrl->_verdict.has_value() && _ctrl->vatOk()) +
               (_ctrl->_verdict ? formatDateTimeBe(_ctrl->_verdict->checkedAt) : QString());
    }, [this]() -> QWidget * {
        if (!_ctrl->_verdict || !_ctrl->vatOk())
            return nullptr;
        return retainmentNotice(_ctrl->_verdict);
    });
    auto *duplicates = new DuplicateNotice(&c.dup(), {}, PV_TR_NOOP(QStringLiteral("Créer quand même")), [this](const QString &path) {
        if (_go)
            _go(path);
    });
    auto *registry = slot([this] {
        return supplierSlotFlag(_ctrl->_registryProposal.has_value() && !_ctrl->_registryDismissed) +
               (_ctrl->_registryProposal ? _ctrl->_registryProposal->name.value_or(QString()) : QString());
    }, [this]() -> QWidget * {
        if (!_ctrl->_registryProposal || _ctrl->_registryDismissed)
            return nullptr;
        QPointer<SupplierFormController> ctrl(_ctrl);
        return registryProposalBox(*_ctrl->_registryProposal, [ctrl] { if (ctrl) ctrl->applyRegistry(); },
                                   [ctrl] { if (ctrl) ctrl->dismissRegistry(); });
    });
    PvTextFieldOptions companyOptions;
    companyOptions.label = PV_TR_NOOP(QStringLiteral("Société"));
    companyOptions.required = true;
    companyOptions.hint = PV_TR_NOOP(QStringLiteral("Raison sociale"));
    auto *company = boundTextField(&c._companyCtrl, companyOptions);
    _fields.insert(QStringLiteral("company"), company);
    PvTextFieldOptions contactOptions;
    contactOptions.label = PV_TR_NOOP(QStringLiteral("Personne de contact"));
    contactOptions.hint = PV_TR_NOOP(QStringLiteral("Prénom Nom"));
    auto *contact = boundTextField(&c._contactPersonCtrl, contactOptions);
    _fields.insert(QStringLiteral("contact_personne"), contact);
    auto *linked = slot([this] {
        return QStringList{_ctrl->_enterpriseCard ? QString::number(_ctrl->_enterpriseCard->id) : QString(),
                           supplierSlotFlag(_ctrl->_enterpriseUnlinked), supplierSlotFlag(_ctrl->_linkBusy),
                           supplierSlotFlag(_ctrl->_advancedMode)}
            .join(QLatin1Char('|'));
    }, [this]() -> QWidget * {
        QPointer<SupplierFormController> ctrl(_ctrl);
        std::function<void()> unlink, relink;
        if (_ctrl->editing()) {
            unlink = [ctrl] { if (ctrl) detach(ctrl->unlink(), QStringLiteral("supplier unlink")); };
            relink = [ctrl] { if (ctrl) detach(ctrl->relink(), QStringLiteral("supplier relink")); };
        }
        return linkedEnterpriseCard(_ctrl->_enterpriseCard, _ctrl->_enterpriseUnlinked, _ctrl->_linkBusy, _ctrl->_advancedMode,
                                    unlink, relink);
    });
    return new PartyFormSection(PV_TR_NOOP(QStringLiteral("Identité et registre")), QString(), person,
                                {supplierTarget(QStringLiteral("suppliers.form.vat"), vat), viesLine, retainment, duplicates,
                                 registry, supplierTarget(QStringLiteral("suppliers.form.company"), company), contact, linked},
                                true);
}

QWidget *SupplierFormPage::addressCard()
{
    SupplierFormController &c = *_ctrl;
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
    auto *country = new PvSelect({}, std::nullopt, [this](std::optional<QVariant> value) { _ctrl->setCountry(supplierIdOf(value)); },
                                 countryOptions);
    _countrySelect = country;
    return new PartyFormSection(PV_TR_NOOP(QStringLiteral("Adresse")), QString(), location,
                                {address, new PvFormGrid({postalCode, city}), country}, true);
}

QWidget *SupplierFormPage::contactCard()
{
    SupplierFormController &c = *_ctrl;
    PvTextFieldOptions mail;
    mail.label = PV_TR_NOOP(QStringLiteral("E-mail"));
    mail.hint = QStringLiteral("compta@fournisseur.be");
    auto *email = boundTextField(&c._emailCtrl, mail);
    _fields.insert(QStringLiteral("email"), email);

    // The phone's country picks the dialling code used when the number has none.
    auto *dial = slot([this] { return _ctrl->_phoneCountry; }, [this]() -> QWidget * {
        std::vector<PvSelectItem> items;
        for (const DialCode &code : dialCodes()) {
            PvSelectItem item;
            item.id = code.country;
            item.name = QStringLiteral("+") + code.code;
            const QString country = code.country;
            item.leading = [country] { return new PvFlag(country, 18); };
            item.searchText = code.country + QLatin1Char(' ') + code.code;
            items.push_back(item);
        }
        PvSelectOptions o;
        o.label = PV_TR_NOOP(QStringLiteral("Indicatif"));
        o.searchable = true;
        QPointer<SupplierFormController> ctrl(_ctrl);
        return new PvSelect(items, QVariant(_ctrl->_phoneCountry), [ctrl](std::optional<QVariant> value) {
            if (ctrl && value) {
                ctrl->_phoneCountry = value->toString();
                ctrl->touch();
            }
        }, o);
    });
    PvTextFieldOptions tel;
    tel.label = PV_TR_NOOP(QStringLiteral("Téléphone"));
    tel.hint = QStringLiteral("470 12 34 56");
    auto *phone = boundTextField(&c._phoneCtrl, tel);
    _fields.insert(QStringLiteral("phone"), phone);
    PvTextFieldOptions web;
    web.label = PV_TR_NOOP(QStringLiteral("Site web"));
    web.hint = QStringLiteral("www.fournisseur.be");
    web.helper = PV_TR_NOOP(QStringLiteral("Le préfixe https:// est ajouté automatiquement."));
    auto *website = boundTextField(&c._websiteCtrl, web);
    _fields.insert(QStringLiteral("website"), website);
    PvFormGridOptions phoneGrid;
    phoneGrid.columns = 2;
    return new PartyFormSection(PV_TR_NOOP(QStringLiteral("Contact")), QString(), atSign,
                                {email, new PvFormGrid({dial, phone}, phoneGrid), website}, true);
}

QWidget *SupplierFormPage::bankCard()
{
    SupplierFormController &c = *_ctrl;
    PvTextFieldOptions ibanOptions;
    ibanOptions.label = PV_TR_NOOP(QStringLiteral("IBAN"));
    ibanOptions.hint = QStringLiteral("BE00 0000 0000 0000");
    auto *iban = boundTextField(&c._ibanCtrl, ibanOptions);
    upperCaseTyping(iban);
    _fields.insert(QStringLiteral("iban"), iban);
    PvTextFieldOptions bicOptions;
    bicOptions.label = PV_TR_NOOP(QStringLiteral("BIC"));
    bicOptions.hint = QStringLiteral("GEBABEBB");
    bicOptions.helper = PV_TR_NOOP(QStringLiteral("Complété automatiquement depuis l'IBAN quand il est connu."));
    auto *bic = boundTextField(&c._bicCtrl, bicOptions);
    upperCaseTyping(bic);
    _fields.insert(QStringLiteral("bic"), bic);
    auto *section = new PartyFormSection(PV_TR_NOOP(QStringLiteral("Banque")), QString(), bank,
                                         {supplierTarget(QStringLiteral("suppliers.form.bank"), iban), bic}, true);
    // Hidden outside the advanced mode but kept alive, so that typing is never lost.
    QPointer<SupplierFormController> ctrl(_ctrl);
    const auto sync = [section, ctrl] {
        if (ctrl)
            section->setVisible(ctrl->_advancedMode);
    };
    connect(_ctrl, &SupplierFormController::changed, section, sync);
    sync();
    return section;
}

QWidget *SupplierFormPage::automationCard()
{
    return slot([this] {
        const SupplierFormController &c = *_ctrl;
        return QStringList{supplierSlotId(c._categoryId), supplierSlotId(c._defaultPaymentTypeId),
                           supplierSlotId(c._defaultBankAccountId), supplierSlotId(c._defaultBankCardId),
                           supplierSlotId(c._defaultPurchaseCategoryId), supplierSlotId(c._defaultAccountingCodeId),
                           c.err(QStringLiteral("category_id")), QString::number(c._meta.categories.size()),
                           QString::number(c._meta.accountingCodes.size()), supplierSlotFlag(c._loading)}
            .join(QLatin1Char('|'));
    }, [this]() -> QWidget * {
        const SupplierFormController &c = *_ctrl;
        QPointer<SupplierFormController> ctrl(_ctrl);
        const auto select = [ctrl](const QString &label, std::vector<PvSelectItem> items, std::optional<qint64> value, bool searchable,
                                   std::optional<qint64> SupplierFormController::*target, const QString &error = {}) {
            PvSelectOptions o;
            o.label = label;
            o.placeholder = PV_TR_NOOP(QStringLiteral("Non défini"));
            o.searchable = searchable;
            o.error = error;
            return new PvSelect(std::move(items), supplierValue(value), [ctrl, target](std::optional<QVariant> v) {
                if (!ctrl)
                    return;
                (*ctrl).*target = supplierIdOf(v);
                ctrl->touch();
            }, o);
        };
        auto *category = select(PV_TR_NOOP(QStringLiteral("Catégorie")), supplierTreeOptions(c._meta.categories), c._categoryId, true,
                                &SupplierFormController::_categoryId, c.err(QStringLiteral("category_id")));
        auto *payment = select(PV_TR_NOOP(QStringLiteral("Mode de paiement par défaut")), supplierTreeOptions(c._meta.paymentTypes),
                               c._defaultPaymentTypeId, false, &SupplierFormController::_defaultPaymentTypeId);
        auto *account = select(PV_TR_NOOP(QStringLiteral("Compte bancaire")), supplierBankAccountOptions(c._meta.bankAccounts),
                               c._defaultBankAccountId, false, &SupplierFormController::_defaultBankAccountId);
        auto *card = select(PV_TR_NOOP(QStringLiteral("Carte bancaire")), supplierBankCardOptions(c._meta.bankCards),
                            c._defaultBankCardId, false, &SupplierFormController::_defaultBankCardId);
        auto *purchase = select(PV_TR_NOOP(QStringLiteral("Catégorie d'achat")), supplierTreeOptions(c._meta.purchaseCategories),
                                c._defaultPurchaseCategoryId, true, &SupplierFormController::_defaultPurchaseCategoryId);
        auto *code = select(PV_TR_NOOP(QStringLiteral("Code comptable (lignes)")),
                            supplierAccountingCodeOptions(c._meta.accountingCodes), c._defaultAccountingCodeId, true,
                            &SupplierFormController::_defaultAccountingCodeId);
        PvFormGridOptions grid;
        grid.columns = 2;
        return new PartyFormSection(
            PV_TR_NOOP(QStringLiteral("Automatisation des achats")),
            PV_TR_NOOP(QStringLiteral("Valeurs proposées par défaut lors de l'encodage des factures de ce fournisseur.")), wand,
            {category, new PvFormGrid({payment, account}, grid), new PvFormGrid({card, purchase}, grid), code}, true);
    });
}

QWidget *SupplierFormPage::complianceCard()
{
    return slot([this] {
        const SupplierFormController &c = *_ctrl;
        return QStringList{supplierSlotFlag(c._advancedMode), supplierSlotFlag(c._verdictLoading), supplierSlotFlag(c.vatOk()),
                           c.countryCode(), c._verdict ? formatDateTimeBe(c._verdict->checkedAt) + c._verdict->activityStatus : QString(),
                           QString::number(c._verificationLogs.size()), QString::number(c._meta.euCountries.size())}
            .join(QLatin1Char('|'));
    }, [this]() -> QWidget * {
        SupplierFormController &c = *_ctrl;
        if (!c._advancedMode)
            return nullptr;
        QPointer<SupplierFormController> ctrl(_ctrl);
        CompliancePanelInputs in;
        in.status = c._verdict;
        in.countryCode = c.countryCode();
        in.euCountries = c._meta.euCountries;
        in.verifying = c._verdictLoading;
        in.verifiable = c.vatOk();
        in.onVerify = [ctrl] {
            if (ctrl)
                detach(ctrl->refreshVerdict(true), QStringLiteral("supplier verdict refresh"));
        };
        QList<QWidget *> children{compliancePanel(in)};
        if (c.editing()) {
            children << PvLabel::translated(QStringLiteral("Historique des vérifications"),
                                            [](const PvTheme &t) { return PvText::s13(t.text, 600); });
            children << verificationHistoryList(c._verificationLogs, false, [this](qint64 documentId) {
                if (_go)
                    _go(QStringLiteral("/documents/%1").arg(documentId));
            }, 8);
        }
        return new PartyFormSection(PV_TR_NOOP(QStringLiteral("Statut et conformité")), QString(), verified, children, true);
    });
}

QWidget *SupplierFormPage::peppolCard()
{
    return slot([this] {
        const SupplierFormController &c = *_ctrl;
        return QStringList{supplierSlotFlag(c._advancedMode), supplierSlotFlag(c._peppolSearching), c._peppolIds.join(QLatin1Char(',')),
                           c._enterpriseCard ? c._enterpriseCard->peppolFullId.value_or(QString()) : QString(),
                           c._verdict && c._verdict->peppol ? c._verdict->peppol->identifier : QString()}
            .join(QLatin1Char('|'));
    }, [this]() -> QWidget * {
        SupplierFormController &c = *_ctrl;
        if (!c._advancedMode)
            return nullptr;
        QPointer<SupplierFormController> ctrl(_ctrl);
        PeppolCardInputs in;
        in.identity = &c._peppolIdentityCtrl;
        std::optional<QString> known = c._enterpriseCard ? c._enterpriseCard->peppolFullId : std::nullopt;
        if (known.value_or(QString()).isEmpty() && c._verdict && c._verdict->peppol)
            known = c._verdict->peppol->identifier;
        in.verifiedId = known;
        in.suggestions = c._peppolIds;
        in.searching = c._peppolSearching;
        in.onSearch = [ctrl] {
            if (ctrl)
                detach(ctrl->searchPeppol(false), QStringLiteral("supplier Peppol search"));
        };
        in.onChanged = [ctrl] {
            if (ctrl)
                ctrl->touch();
        };
        in.status = c._verdict;
        return new PartyFormSection(PV_TR_NOOP(QStringLiteral("Peppol & E-invoicing")), QString(), PartyFormIcons::peppol,
                                    {party::peppolCard(in)}, true);
    });
}

QWidget *SupplierFormPage::securityCard()
{
    return slot([this] {
        return supplierSlotFlag(_ctrl->_advancedMode && _ctrl->editing()) + supplierSlotFlag(_ctrl->_full.has_value());
    }, [this]() -> QWidget * {
        SupplierFormController &c = *_ctrl;
        if (!c._advancedMode || !c.editing())
            return nullptr;
        const auto infoRow = [](const QString &label, const QString &value) {
            auto *w = new QWidget;
            auto *r = new QHBoxLayout(w);
            r->setContentsMargins(QMargins());
            auto *name = PvLabel::translated(label, [](const PvTheme &t) { return PvText::xs(t.textMuted); });
            name->setFixedWidth(110);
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
        const Supplier supplier = c._full ? c._full->supplier : Supplier();
        return new PartyFormSection(PV_TR_NOOP(QStringLiteral("Sécurité")), QString(), shield,
                                    {infoRow(QStringLiteral("Code"), supplier.supplierCode.value_or(QString())),
                                     infoRow(QStringLiteral("Token"), supplier.token.value_or(QString())),
                                     infoRow(QStringLiteral("Mise à jour"),
                                             supplier.updatedAt ? supplier.updatedAt->toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                                                                : QString())},
                                    true);
    });
}

QWidget *SupplierFormPage::tagsCard()
{
    auto *picker = _repos.tags ? new tags::TagPicker(*_repos.tags, &_ctrl->_tags, PV_TR_NOOP(QStringLiteral("Tags du fournisseur")))
                               : nullptr;
    QPointer<SupplierFormController> ctrl(_ctrl);
    auto *toggle = new PvSwitch(_ctrl->_isArchived, [ctrl](bool on) {
        if (ctrl)
            ctrl->setArchived(on);
    }, {.label = PV_TR_NOOP(QStringLiteral("Archivé"))});
    // Its own label, wrapped: a phone is narrower than the sentence.
    auto *note = PvLabel::translated(QStringLiteral("Un fournisseur archivé disparaît des listes et sélections."),
                                     [](const PvTheme &t) { return PvText::xs(t.textSecondary); }, 0);
    note->setWordWrap(true);
    connect(_ctrl, &SupplierFormController::changed, toggle, [toggle, ctrl] {
        if (ctrl)
            toggle->setValue(ctrl->_isArchived);
    });
    return new PartyFormSection(PV_TR_NOOP(QStringLiteral("Tags")), QString(), PartyFormIcons::tag, {picker, toggle, note}, true);
}

} // namespace pv::suppliers
