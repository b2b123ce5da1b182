#include "features/documents/form/general_info_card.h"

#include "core/i18n/pv_i18n.h"
#include "features/common/demo/demo_target_registry.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/documents_style.h"
#include "features/documents/form/document_form_controller.h"
#include "features/documents/form/form_field_blocks.h"
#include "features/documents/form/form_text_field.h"
#include "features/documents/form/invoice_period_block.h"
#include "features/documents/form/purchase_kind_selector.h"
#include "features/documents/form/recipient_tags_field.h"
#include "features/documents/form/template_gallery.h"
#include "theme/pv_text.h"
#include "ui/components/avatar.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/icon.h"
#include "ui/components/label.h"
#include "ui/components/select.h"
#include "ui/components/text_field.h"
#include "ui/components/toggles.h"
#include "ui/views/layout/layout_primitives.h"
#include "ui/views/ops/date_field.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace pv::documents {

namespace {

constexpr qint64 kCreateParty = -1;

bool isPurchase(const DocumentFormController &form)
{
    return form.type.id() == 7;
}

QString dayText(const std::optional<QDateTime> &value)
{
    return value ? value->date().toString(Qt::ISODate) : QString();
}

std::vector<PvSelectItem> partyItems(const DocumentFormController &form)
{
    std::vector<PvSelectItem> items;
    PvSelectItem create;
    create.id = kCreateParty;
    create.name = isPurchase(form) ? pv::tr(QStringLiteral("Créer un fournisseur")) : pv::tr(QStringLiteral("Créer un client"));
    create.subtitle = pv::tr(QStringLiteral("Nouveau contact, ajouté au document"));
    create.icon = PvIconData{0x2B, PvIconData::Font::faSolid};
    create.searchText = pv::tr(QStringLiteral("nouveau créer ajouter"));
    items.push_back(create);
    for (const PartyOption &p : form.refs.parties) {
        PvSelectItem item;
        item.id = p.id;
        item.name = p.name.value_or(QStringLiteral("#%1").arg(p.id));
        item.subtitle = p.subtitle();
        item.searchText = QStringList{item.name, p.vatNumber.value_or(QString()), p.email.value_or(QString()),
                                      p.city.value_or(QString())}
                              .join(QLatin1Char(' '));
        const QString name = item.name;
        const QString picture = p.avatarUrl.value_or(QString());
        item.leading = [name, picture] {
            PvAvatarOptions o;
            o.name = name;
            o.imageUrl = picture;
            o.size = 28;
            return new PvAvatar(o);
        };
        items.push_back(item);
    }
    return items;
}

// A one-line field bound to one of the form's texts; each keystroke touches the form.
PvTextField *boundHeaderField(DocumentFormController &form, FormTextField &text, PvTextFieldOptions o, QWidget *parent)
{
    QPointer<DocumentFormController> guard(&form);
    FormTextField *target = &text;
    o.initialValue = text.text();
    o.onChanged = [guard, target](const QString &value) {
        if (!guard || value == target->text())
            return;
        target->setText(value);
        guard->touch();
    };
    auto *f = new PvTextField(std::move(o), parent);
    f->input()->setCursorPosition(0); // a narrow field shows the start of its text
    QObject::connect(target, &FormTextField::changed, f, [f, target] {
        if (f->input()->text() != target->text())
            f->setText(target->text());
    });
    return f;
}

QWidget *spacedAbove(QWidget *child, QWidget *parent)
{
    auto *host = new QWidget(parent);
    auto *v = new QVBoxLayout(host);
    v->setContentsMargins(0, 16, 0, 0);
    v->addWidget(child);
    return host;
}

QWidget *rowOf(QList<QWidget *> parts, QList<int> stretches, Qt::Alignment align, QWidget *parent)
{
    auto *host = new QWidget(parent);
    auto *row = new QHBoxLayout(host);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (int i = 0; i < parts.size(); ++i)
        row->addWidget(parts.at(i), stretches.value(i), align);
    return host;
}

} // namespace

GeneralInfoCard::GeneralInfoCard(DocumentFormController &form, QWidget *parent)
    : GeneralInfoCard(form, GeneralInfoParts::all, parent)
{
}

GeneralInfoCard::GeneralInfoCard(DocumentFormController &form, GeneralInfoParts parts, QWidget *parent)
    : QWidget(parent), _form(form), _parts(parts)
{
    setObjectName(QStringLiteral("generalInfoCard"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    const PvTheme &t = style::theme(this);
    if (parts != GeneralInfoParts::phoneDetails) {
        _peppol = new PvBadge(QStringLiteral("Peppol"),
                              PvBadgeOptions{.variant = PvBadgeVariant::indigo,
                                             .icon = PvIconData{0xF6FF, PvIconData::Font::faSolid}},
                              this);
        _peppol->setObjectName(QStringLiteral("peppolBadge"));
    }
    // The phone sections carry their own titles.
    if (parts == GeneralInfoParts::all) {
        _head = new QHBoxLayout;
        _head->setSpacing(8);
        _head->addWidget(new PvIcon(PvIconData{0xF05A, PvIconData::Font::faSolid}, 14, t.textMuted));
        _head->addWidget(PvLabel::translated(QStringLiteral("Informations générales"),
                                             [](const PvTheme &theme) { return PvText::base(theme.text, 600); }, 1, this),
                         1);
        _head->addWidget(_peppol);
        v->addLayout(_head);
        v->addSpacing(16);
    }

    if (isPurchase(form) && parts == GeneralInfoParts::all) {
        v->addWidget(new PurchaseKindSelector(form, 440, this), 0, Qt::AlignLeft);
        v->addSpacing(16);
    }

    QPointer<GeneralInfoCard> self(this);
    _grid = new FormLambdaBlock(
        form,
        [self]() -> QString {
            if (!self)
                return {};
            const DocumentFormController &f = self->_form;
            QStringList key{QString::number(f.refs.parties.size()),
                            f.partyId ? QString::number(*f.partyId) : QString(),
                            QString::number(f.showIssues),
                            f.showIssues ? f.issueFor(QStringLiteral("party")).value_or(QString()) : QString(),
                            f.showIssues ? f.issueFor(QStringLiteral("due_date")).value_or(QString()) : QString(),
                            f.showIssues ? f.issueFor(QStringLiteral("exchange_rate")).value_or(QString()) : QString(),
                            dayText(f.date),
                            dayText(f.dueDate),
                            f.paymentTermDays ? QString::number(*f.paymentTermDays) : QString(),
                            QString::number(f.paymentTermEom),
                            f.currency,
                            dayText(f.exchangeRateDate),
                            f.purchaseCategoryId ? QString::number(*f.purchaseCategoryId) : QString(),
                            f.vehicleId ? QString::number(*f.vehicleId) : QString(),
                            QString::number(f.inRouteSheet),
                            f.parentDocumentId ? QString::number(*f.parentDocumentId) : QString(),
                            QString::number(f.numberIsProvisional)};
            return key.join(QLatin1Char('|'));
        },
        [self](QWidget *host) -> QWidget * { return self ? self->buildGrid(host) : nullptr; }, this);
    v->addWidget(_grid);
    if (parts == GeneralInfoParts::phoneParty) {
        v->addSpacing(8);
        v->addWidget(_peppol, 0, Qt::AlignLeft);
        connect(&form, &DocumentFormController::changed, this, &GeneralInfoCard::refresh);
        refresh();
        return;
    }

    // Hidden blocks leave no gap: each one carries its own space above.
    _period = new InvoicePeriodBlock(form, this);
    v->addWidget(spacedAbove(_period, this));
    _recurring = new RecurringBlock(form, this);
    v->addWidget(spacedAbove(_recurring, this));

    // The advanced area: language, bank account, extra recipients, VAT regime.
    _advanced = new QWidget(this);
    _advanced->setObjectName(QStringLiteral("advancedArea"));
    auto *adv = new QVBoxLayout(_advanced);
    adv->setContentsMargins(0, 16, 0, 0);
    adv->setSpacing(16);
    QList<QWidget *> cells{new DocumentLanguageSelect(form, PV_TR_NOOP(QStringLiteral("Langue du document"))),
                           new DocumentBankAccountSelect(form, PV_TR_NOOP(QStringLiteral("Compte bancaire")))};
    if (form.showsRecipientTags())
        cells << new PvFormSpan(new RecipientTagsField(form, PV_TR_NOOP(QStringLiteral("Destinataires supplémentaires"))));
    adv->addWidget(new PvFormGrid(cells, PvFormGridOptions{}, _advanced));
    // The desktop card picks the template here; the phone form has its gallery.
    if (parts == GeneralInfoParts::all)
        adv->addWidget(new TemplatePicker(form, _advanced));
    else
        adv->addWidget(new DocumentTemplateGallery(form, _advanced));
    _vat = new VatRegimeBlock(form, _advanced);
    adv->addWidget(_vat);
    v->addWidget(_advanced);

    v->addSpacing(16);
    auto *rule = new QWidget(this);
    rule->setFixedHeight(1);
    rule->setAttribute(Qt::WA_StyledBackground, true);
    rule->setStyleSheet(QStringLiteral("background:%1;").arg(t.border.name()));
    v->addWidget(rule);
    v->addSpacing(12);
    _send = new FormLambdaBlock(
        form,
        [self]() -> QString {
            if (!self)
                return {};
            const DocumentFormController &f = self->_form;
            return QStringList{QString::number(f.sendEmail), QString::number(f.sendPeppol),
                               f.effectiveRecipientEmail().value_or(QString()), QString::number(f.partyHasPeppol()),
                               f.party() ? f.party()->peppolIdentifier.value_or(QString()) : QString()}
                .join(QLatin1Char('|'));
        },
        [self](QWidget *host) -> QWidget * { return self ? self->buildSendSwitches(host) : nullptr; }, this);
    v->addWidget(_send);
    rule->setVisible(!isPurchase(form));

    connect(&form, &DocumentFormController::changed, this, &GeneralInfoCard::refresh);
    refresh();
}

PvSelect *GeneralInfoCard::partySelect() const
{
    return _grid->body() ? _grid->body()->findChild<PvSelect *>(QStringLiteral("partySelect")) : nullptr;
}

PvTextField *GeneralInfoCard::numberField() const
{
    return _grid->body() ? _grid->body()->findChild<PvTextField *>(QStringLiteral("numberField")) : nullptr;
}

PvTextField *GeneralInfoCard::objectField() const
{
    return _grid->body() ? _grid->body()->findChild<PvTextField *>(QStringLiteral("objectField")) : nullptr;
}

PvSelect *GeneralInfoCard::termsSelect() const
{
    return _grid->body() ? _grid->body()->findChild<PvSelect *>(QStringLiteral("termsSelect")) : nullptr;
}

QWidget *GeneralInfoCard::sendSwitches() const
{
    return _send ? _send->body() : nullptr;
}

QString GeneralInfoCard::numberHelper() const
{
    if (_form.numberIsProvisional)
        return PV_TR_NOOP(QStringLiteral("Numéro provisoire : le numéro définitif sera attribué à la reconnexion"));
    if (!_form.documentId)
        return PV_TR_NOOP(QStringLiteral("Numéro suivant proposé automatiquement"));
    return PV_TR_NOOP(QStringLiteral("Modifiable : doit rester unique"));
}

void GeneralInfoCard::refresh()
{
    if (!_peppol) {
        _recurring->parentWidget()->setVisible(_form.advancedMode && _form.type.id() == 2);
        _period->parentWidget()->setVisible(_form.showsInvoicePeriod() || _form.showsCustomerOrderRef());
        return;
    }
    _peppol->setVisible(_form.partyHasPeppol());
    if (_parts == GeneralInfoParts::phoneParty)
        return;
    if (const auto p = _form.party(); p && p->hasPeppol())
        _peppol->setToolTip(pv::tr(QStringLiteral("Identifiant Peppol : {id}"), {{QStringLiteral("id"), *p->peppolIdentifier}}));
    const bool invoice = _form.type.id() == 2;
    _period->parentWidget()->setVisible(_form.advancedMode &&
                                        (_form.showsInvoicePeriod() || _form.showsCustomerOrderRef()));
    _recurring->parentWidget()->setVisible(_form.advancedMode && invoice);
    _advanced->setVisible(_form.advancedMode);
}

QWidget *GeneralInfoCard::buildPartyRow(QWidget *host)
{
    const bool purchase = isPurchase(_form);
    QPointer<GeneralInfoCard> self(this);
    PvSelectOptions look;
    look.label = purchase ? PV_TR_NOOP(QStringLiteral("Fournisseur")) : PV_TR_NOOP(QStringLiteral("Client"));
    look.required = true;
    look.placeholder = purchase ? PV_TR_NOOP(QStringLiteral("Rechercher un fournisseur..."))
                                : PV_TR_NOOP(QStringLiteral("Rechercher un client..."));
    look.searchable = true;
    look.searchHint = PV_TR_NOOP(QStringLiteral("Nom, TVA, e-mail, ville..."));
    look.clearable = true;
    look.menuMaxHeight = 360;
    look.menuMinWidth = 380;
    if (!_form.partyId)
        look.icon = purchase ? PvIconData{0xF1AD, PvIconData::Font::faSolid} : PvIconData{0xF007, PvIconData::Font::faSolid};
    const std::optional<QString> issue = _form.showIssues ? _form.issueFor(QStringLiteral("party")) : std::nullopt;
    if (issue)
        look.error = *issue;
    auto *party = new PvSelect(partyItems(_form), _form.partyId ? std::optional<QVariant>(*_form.partyId) : std::nullopt,
                               [self](std::optional<QVariant> value) {
                                   if (!self)
                                       return;
                                   if (value && value->toLongLong() == kCreateParty) {
                                       // The create entry opens the modal and leaves the choice as it was.
                                       if (PvSelect *s = self->partySelect())
                                           s->setValue(self->_form.partyId ? std::optional<QVariant>(*self->_form.partyId)
                                                                           : std::nullopt);
                                       emit self->createPartyRequested();
                                       return;
                                   }
                                   if (value)
                                       self->_form.setParty(value->toLongLong());
                                   else {
                                       self->_form.partyId.reset();
                                       self->_form.touch();
                                   }
                               },
                               look, host);
    party->setObjectName(QStringLiteral("partySelect"));
    demo::DemoTargetRegistry::registerTarget(QStringLiteral("documents.form.party"), party);
    QList<QWidget *> parts{party};
    const QString createTip = purchase ? PV_TR_NOOP(QStringLiteral("Créer un fournisseur"))
                                       : PV_TR_NOOP(QStringLiteral("Créer un client"));
    auto *create = new PvIconButton(PvIconData{0xF234, PvIconData::Font::faSolid}, [self] {
        if (self)
            emit self->createPartyRequested();
    }, PvIconButtonOptions{.size = 42, .iconSize = 13, .tooltip = createTip, .outlined = true}, host);
    create->setObjectName(QStringLiteral("createPartyButton"));
    parts << create;
    if (_form.partyId && *_form.partyId > 0) {
        const qint64 id = *_form.partyId;
        auto *edit = new PvIconButton(PvIconData{0xF304, PvIconData::Font::faSolid}, [self, id] {
            if (self)
                emit self->editPartyRequested(id);
        }, PvIconButtonOptions{.size = 42, .iconSize = 13, .tooltip = PV_TR_NOOP(QStringLiteral("Modifier")), .outlined = true},
                                      host);
        edit->setObjectName(QStringLiteral("editPartyButton"));
        parts << edit;
    }
    QWidget *row = rowOf(parts, {1, 0, 0}, Qt::AlignBottom, host);
    if (issue)
        static_cast<QHBoxLayout *>(row->layout())->setContentsMargins(0, 0, 0, 0);
    return row;
}

QWidget *GeneralInfoCard::buildGrid(QWidget *host)
{
    QPointer<DocumentFormController> guard(&_form);
    QList<QWidget *> cells;
    const bool head = _parts != GeneralInfoParts::phoneDetails;
    const bool details = _parts != GeneralInfoParts::phoneParty;
    if (head) {
        cells << buildPartyRow(host);

        PvTextFieldOptions number;
        number.label = PV_TR_NOOP(QStringLiteral("Numéro"));
        number.prefixIcon = PvIconData{0x23, PvIconData::Font::faSolid};
        number.helper = numberHelper();
        if (_form.numberIsProvisional)
            number.labelTrailing = new PvBadge(PV_TR_NOOP(QStringLiteral("Provisoire")),
                                               PvBadgeOptions{.variant = PvBadgeVariant::warning});
        auto *numberField = boundHeaderField(_form, _form.number, number, host);
        numberField->setObjectName(QStringLiteral("numberField"));
        cells << numberField;

        cells << DateField(PV_TR_NOOP(QStringLiteral("Date d'émission")), _form.date.date(), [guard](QDate picked) {
            if (guard)
                guard->setDate(QDateTime(picked, guard->date.time()));
        }, true);

        auto *due = DateField(PV_TR_NOOP(QStringLiteral("Date d'échéance")),
                              _form.dueDate ? std::optional(_form.dueDate->date()) : std::nullopt, [guard](QDate picked) {
                                  if (guard)
                                      guard->setDueDate(QDateTime(picked, QTime(0, 0)));
                              });
        std::vector<PvSelectItem> terms;
        for (const int days : _form.paymentTermOptions())
            terms.push_back(PvSelectItem{.id = days,
                                         .name = days == 0 ? pv::tr(QStringLiteral("À réception"))
                                                           : QString::number(days) + QStringLiteral(" jours")});
        terms.push_back(PvSelectItem{.id = -1, .name = pv::tr(QStringLiteral("Fin de mois"))});
        PvSelectOptions termLook;
        termLook.label = PV_TR_NOOP(QStringLiteral("Conditions"));
        termLook.placeholder = PV_TR_NOOP(QStringLiteral("Libre"));
        if (_form.showIssues)
            termLook.helper = _form.issueFor(QStringLiteral("due_date")).value_or(QString());
        std::optional<QVariant> termValue;
        if (_form.paymentTermEom)
            termValue = -1;
        else if (_form.paymentTermDays)
            termValue = *_form.paymentTermDays;
        auto *term = new PvSelect(std::move(terms), termValue, [guard](std::optional<QVariant> value) {
            if (!guard || !value)
                return;
            const int days = value->toInt();
            guard->setPaymentTerm(days);
        }, termLook, host);
        term->setObjectName(QStringLiteral("termsSelect"));
        cells << rowOf({due, term}, {3, 2}, Qt::AlignTop, host);
    }
    if (!details)
        return new PvFormGrid(cells, PvFormGridOptions{}, host);

    PvTextFieldOptions subject;
    subject.label = PV_TR_NOOP(QStringLiteral("Objet / Référence"));
    subject.hint = PV_TR_NOOP(QStringLiteral("Prestation de service"));
    subject.prefixIcon = PvIconData{0xF02B, PvIconData::Font::faSolid};
    auto *objectField = boundHeaderField(_form, _form.object, subject, host);
    objectField->setObjectName(QStringLiteral("objectField"));
    cells << objectField;

    if (!_form.currencyLocked()) {
        std::vector<PvSelectItem> currencies{{.id = QStringLiteral("EUR"), .name = pv::tr(QStringLiteral("EUR (€)"))},
                                             {.id = QStringLiteral("USD"), .name = pv::tr(QStringLiteral("USD ($)"))},
                                             {.id = QStringLiteral("GBP"), .name = pv::tr(QStringLiteral("GBP (£)"))},
                                             {.id = QStringLiteral("CHF"), .name = QStringLiteral("CHF")}};
        PvSelectOptions look;
        look.label = PV_TR_NOOP(QStringLiteral("Devise"));
        auto *currency = new PvSelect(std::move(currencies), QVariant(_form.currency), [guard](std::optional<QVariant> value) {
            if (guard && value)
                guard->setCurrency(value->toString());
        }, look, host);
        currency->setObjectName(QStringLiteral("currencySelect"));
        cells << currency;
        if (_form.currency != QStringLiteral("EUR")) {
            PvTextFieldOptions rate;
            rate.label = PV_TR_NOOP(QStringLiteral("Taux de change → EUR"));
            rate.hint = QStringLiteral("1,0000");
            rate.helper = pv::tr(QStringLiteral("1 {currency} = x EUR ; vide = taux BCE du jour"),
                                 {{QStringLiteral("currency"), _form.currency}});
            rate.prefixIcon = PvIconData{0xF362, PvIconData::Font::faSolid};
            if (_form.showIssues)
                rate.error = _form.issueFor(QStringLiteral("exchange_rate")).value_or(QString());
            auto *rateField = boundHeaderField(_form, _form.exchangeRate, rate, host);
            rateField->setObjectName(QStringLiteral("exchangeRateField"));
            auto *rateDate = DateField(PV_TR_NOOP(QStringLiteral("Date du taux")),
                                       _form.exchangeRateDate ? std::optional(_form.exchangeRateDate->date()) : std::nullopt,
                                       [guard](QDate picked) {
                                           if (!guard)
                                               return;
                                           guard->exchangeRateDate = QDateTime(picked, QTime(0, 0));
                                           guard->touch();
                                       });
            cells << rowOf({rateField, rateDate}, {3, 2}, Qt::AlignTop, host);
        }
    }

    if (isPurchase(_form)) {
        std::vector<PvSelectItem> categories;
        for (const PurchaseCategory &c : _form.refs.purchaseCategories)
            categories.push_back(PvSelectItem{.id = c.id, .name = c.name, .subtitle = c.code.value_or(QString())});
        PvSelectOptions look;
        look.placeholder = PV_TR_NOOP(QStringLiteral("Choisir une catégorie"));
        look.searchable = true;
        look.clearable = true;
        look.icon = PvIconData{0xF02C, PvIconData::Font::faSolid};
        auto *category = new PvSelect(std::move(categories),
                                      _form.purchaseCategoryId ? std::optional<QVariant>(*_form.purchaseCategoryId)
                                                               : std::nullopt,
                                      [guard](std::optional<QVariant> value) {
                                          if (guard)
                                              guard->setPurchaseCategory(
                                                  value ? std::optional<qint64>(value->toLongLong()) : std::nullopt);
                                      },
                                      look);
        category->setObjectName(QStringLiteral("purchaseCategorySelect"));
        auto *box = new QWidget(host);
        auto *col = new QVBoxLayout(box);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(6);
        col->addWidget(NoticeLabel(PV_TR_NOOP(QStringLiteral("Catégorie d'achat")), box));
        col->addWidget(category);
        cells << box;
    }

    if (_form.showsVehicle()) {
        std::vector<PvSelectItem> vehicles;
        for (const Vehicle &car : _form.refs.vehicles) {
            QStringList sub;
            if (car.plate && !car.plate->isEmpty())
                sub << *car.plate;
            const QString brand = car.brandName.value_or(QString()).trimmed();
            if (!brand.isEmpty())
                sub << (brand + QLatin1Char(' ') + car.modelName.value_or(QString())).trimmed();
            vehicles.push_back(PvSelectItem{.id = car.id, .name = car.name, .subtitle = sub.join(QStringLiteral(" · "))});
        }
        const bool none = vehicles.empty();
        PvSelectOptions look;
        look.label = PV_TR_NOOP(QStringLiteral("Véhicule"));
        look.placeholder = none ? PV_TR_NOOP(QStringLiteral("Aucun véhicule enregistré"))
                                : PV_TR_NOOP(QStringLiteral("Choisir le véhicule"));
        look.searchable = vehicles.size() > 6;
        look.clearable = true;
        look.enabled = !none;
        look.icon = PvIconData{0xF1B9, PvIconData::Font::faSolid};
        auto *vehicle = new PvSelect(std::move(vehicles),
                                     _form.vehicleId ? std::optional<QVariant>(*_form.vehicleId) : std::nullopt,
                                     [guard](std::optional<QVariant> value) {
                                         if (!guard)
                                             return;
                                         guard->vehicleId = value ? std::optional<qint64>(value->toLongLong()) : std::nullopt;
                                         guard->touch();
                                     },
                                     look, host);
        vehicle->setObjectName(QStringLiteral("vehicleSelect"));
        cells << vehicle;
        PvSwitchOptions sheet;
        sheet.label = PV_TR_NOOP(QStringLiteral("Feuille de route"));
        sheet.description = PV_TR_NOOP(QStringLiteral("Déplacement professionnel"));
        auto *route = new PvSwitch(_form.inRouteSheet, [guard](bool on) {
            if (!guard)
                return;
            guard->inRouteSheet = on;
            guard->touch();
        }, sheet);
        route->setObjectName(QStringLiteral("routeSheetSwitch"));
        QList<QWidget *> routeParts{route};
        QList<int> routeStretch{1};
        if (_form.inRouteSheet) {
            PvTextFieldOptions distance;
            distance.label = PV_TR_NOOP(QStringLiteral("Distance"));
            distance.hint = QStringLiteral("0");
            distance.suffixText = QStringLiteral("km");
            distance.textAlign = Qt::AlignRight | Qt::AlignVCenter;
            auto *km = boundHeaderField(_form, _form.distanceKm, distance, host);
            km->setFixedWidth(130);
            routeParts << km;
            routeStretch << 0;
        }
        cells << rowOf(routeParts, routeStretch, Qt::AlignBottom, host);
    }

    if (_form.type.id() == 5) {
        std::vector<PvSelectItem> originals;
        for (const DocumentSummary &d : _form.refs.invoices) {
            const QString who = d.customerName.value_or(d.company.value_or(QString()));
            QStringList sub;
            if (!who.isEmpty())
                sub << who;
            sub << fmtMoney(d.total);
            originals.push_back(PvSelectItem{
                .id = d.id,
                .name = d.documentNumber.isEmpty() ? QStringLiteral("#%1").arg(d.id) : d.documentNumber,
                .subtitle = sub.join(QStringLiteral(" · ")),
                .searchText = QStringList{d.documentNumber, d.customerName.value_or(QString()), d.company.value_or(QString())}
                                  .join(QLatin1Char(' '))});
        }
        PvSelectOptions look;
        look.label = PV_TR_NOOP(QStringLiteral("Facture d'origine"));
        look.placeholder = PV_TR_NOOP(QStringLiteral("Aucune (note de crédit libre)"));
        look.searchable = true;
        look.clearable = true;
        look.menuMinWidth = 360;
        look.icon = PvIconData{0xF570, PvIconData::Font::faSolid};
        auto *original = new PvSelect(std::move(originals),
                                      _form.parentDocumentId ? std::optional<QVariant>(*_form.parentDocumentId)
                                                             : std::nullopt,
                                      [guard](std::optional<QVariant> value) {
                                          if (!guard)
                                              return;
                                          guard->parentDocumentId =
                                              value ? std::optional<qint64>(value->toLongLong()) : std::nullopt;
                                          guard->touch();
                                      },
                                      look, host);
        original->setObjectName(QStringLiteral("originalInvoiceSelect"));
        cells << original;
    }
    return new PvFormGrid(cells, PvFormGridOptions{}, host);
}

QWidget *GeneralInfoCard::buildSendSwitches(QWidget *host)
{
    if (isPurchase(_form))
        return nullptr;
    QPointer<DocumentFormController> guard(&_form);
    QList<QWidget *> switches;
    const std::optional<QString> email = _form.effectiveRecipientEmail();
    PvSwitchOptions mail;
    mail.label = PV_TR_NOOP(QStringLiteral("Envoyer par e-mail après enregistrement"));
    mail.description = email && !email->isEmpty()
                           ? pv::tr(QStringLiteral("À {email}"), {{QStringLiteral("email"), *email}})
                           : pv::tr(QStringLiteral("Le destinataire sera demandé à l'envoi"));
    auto *byMail = new PvSwitch(_form.sendEmail, [guard](bool on) {
        if (!guard)
            return;
        guard->sendEmail = on;
        guard->touch();
    }, mail);
    byMail->setObjectName(QStringLiteral("sendEmailSwitch"));
    switches << byMail;
    if (_form.partyHasPeppol()) {
        PvSwitchOptions peppol;
        peppol.label = PV_TR_NOOP(QStringLiteral("Envoyer via Peppol après enregistrement"));
        peppol.description = _form.party()->peppolIdentifier.value_or(QString());
        auto *byPeppol = new PvSwitch(_form.sendPeppol, [guard](bool on) {
            if (!guard)
                return;
            guard->sendPeppol = on;
            guard->touch();
        }, peppol);
        byPeppol->setObjectName(QStringLiteral("sendPeppolSwitch"));
        switches << byPeppol;
    }
    // Side by side on a wide card, one under the other on a narrow one.
    return new PvFormGrid(switches, PvFormGridOptions{.columnGap = 24, .rowGap = 10, .collapseBelow = 760}, host);
}

} // namespace pv::documents
