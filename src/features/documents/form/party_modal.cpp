#include "features/documents/form/party_modal.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/customers_repository.h"
#include "data/repositories/reference_repository.h"
#include "data/repositories/repositories.h"
#include "data/repositories/suppliers_repository.h"
#include "features/common/party/duplicate_party_guard.h"
#include "features/common/party/form/duplicate_check_controller.h"
#include "features/common/party/form/duplicate_notice.h"
#include "features/common/party/form/enterprise_verdicts.h"
#include "features/common/party/form/party_form_blocks.h"
#include "features/documents/documents_style.h"
#include "features/documents/form/form_text_field.h"
#include "theme/pv_text.h"
#include "ui/components/button.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/components/select.h"
#include "ui/components/tabs.h"
#include "ui/components/text_field.h"
#include "ui/components/toast.h"
#include "ui/views/layout/layout_primitives.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace pv::documents {

namespace {

PvTextField *modalField(const QString &label, std::optional<PvIconData> icon, const QString &hint,
                        std::function<void(const QString &)> onChanged, bool required = false)
{
    PvTextFieldOptions o;
    o.label = label;
    o.prefixIcon = icon;
    o.hint = hint;
    o.required = required;
    o.onChanged = std::move(onChanged);
    return new PvTextField(std::move(o));
}

QWidget *pairOf(QWidget *a, QWidget *b, QWidget *parent)
{
    return new PvFormGrid({a, b}, PvFormGridOptions{.columnGap = 12, .rowGap = 12, .collapseBelow = 420}, parent);
}

QString textOrEmpty(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

} // namespace

PartyModalForm::PartyModalForm(Repositories &repos, DocumentFormRefs refs, bool supplier, std::optional<qint64> partyId,
                               QWidget *parent)
    : QWidget(parent), _repos(repos), _refs(std::move(refs)), _supplier(supplier), _partyId(partyId),
      _viesTimer(Clock::instance().createTimer())
{
    setObjectName(QStringLiteral("partyModalForm"));
    _viesTimer->setSingleShot(true);
    connect(_viesTimer.get(), &Timer::timeout, this, [this] { detach(runVies(viesNumber()), QStringLiteral("vies")); });
    for (const Country &c : _refs.countries)
        if (c.code.compare(QStringLiteral("BE"), Qt::CaseInsensitive) == 0 && !_country)
            _country = c.id;
    if (!editing()) {
        _guard = std::make_unique<party::DuplicatePartyGuard>(repos);
        _dup = std::make_unique<party::DuplicateCheckController>(
            *_guard, supplier ? party::PartyKind::supplier : party::PartyKind::customer);
        connect(_dup.get(), &party::DuplicateCheckController::changed, this, &PartyModalForm::refresh);
    }
    build();
    if (editing()) {
        _loading = true;
        detach(loadExisting(), QStringLiteral("party load"));
    }
    refresh();
}

PartyModalForm::~PartyModalForm()
{
    if (_dup)
        _dup->dispose();
}

QString PartyModalForm::viesNumber() const
{
    QString number = _vat ? _vat->text() : QString();
    number.remove(QRegularExpression(QStringLiteral("[\\s.]")));
    return number.toUpper();
}

QString PartyModalForm::displayName() const
{
    if (_individual)
        return (_first->text().trimmed() + QLatin1Char(' ') + _last->text().trimmed()).trimmed();
    return _company->text().trimmed();
}

void PartyModalForm::build()
{
    const PvTheme &t = style::theme(this);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(14);
    QPointer<PartyModalForm> self(this);

    if (!_supplier) {
        auto *tabs = new PvTabs({PvTab{PV_TR_NOOP(QStringLiteral("Entreprise")), PvIconData{0xF1AD, PvIconData::Font::faSolid}, {}},
                                 PvTab{PV_TR_NOOP(QStringLiteral("Particulier")), PvIconData{0xF007, PvIconData::Font::faSolid}, {}}},
                                0,
                                [self](int index) {
                                    if (!self)
                                        return;
                                    self->_individual = index == 1;
                                    if (self->_individual)
                                        self->_locked = false;
                                    self->scheduleDup();
                                    self->refresh();
                                },
                                PvTabsOptions{.compact = true, .size = PvTabsSize::sm}, this);
        tabs->setObjectName(QStringLiteral("partyKindTabs"));
        v->addWidget(tabs, 0, Qt::AlignLeft);
    }

    _companyBox = new QWidget(this);
    auto *company = new QVBoxLayout(_companyBox);
    company->setContentsMargins(0, 0, 0, 0);
    company->setSpacing(8);
    _vat = modalField(PV_TR_NOOP(QStringLiteral("Numéro de TVA")), PvIconData{0xF19C, PvIconData::Font::faSolid},
                      QStringLiteral("BE 0123.456.789"), [self](const QString &) {
                          if (!self)
                              return;
                          self->scheduleVies();
                          self->scheduleDup();
                      });
    _vat->setObjectName(QStringLiteral("partyVatField"));
    _statusHost = new QWidget(_companyBox);
    new QHBoxLayout(_statusHost);
    _statusHost->layout()->setContentsMargins(0, 0, 0, 0);
    auto *vatRow = new QHBoxLayout;
    vatRow->setSpacing(8);
    vatRow->addWidget(_vat, 1);
    auto *check = new PvButton(PV_TR_NOOP(QStringLiteral("Vérifier")), [self] {
        if (self)
            self->checkVies();
    }, PvButtonOptions{.variant = PvButtonVariant::ghost, .size = PvButtonSize::sm}, _companyBox);
    vatRow->addWidget(check, 0, Qt::AlignBottom);
    company->addWidget(_statusHost);
    company->addLayout(vatRow);
    if (_dup)
        company->addWidget(new party::DuplicateNotice(
            _dup.get(),
            [self](const party::DuplicateMatch &match) {
                if (!self || !match.id)
                    return;
                PartyOption chosen;
                chosen.id = *match.id;
                chosen.name = match.name;
                chosen.email = match.email;
                chosen.vatNumber = match.vat;
                emit self->done(chosen);
            },
            _supplier ? pv::tr(QStringLiteral("Créer quand même")) : pv::tr(QStringLiteral("Créer quand même")), {},
            _companyBox));
    _company = modalField(_supplier ? PV_TR_NOOP(QStringLiteral("Nom de l'entreprise")) : PV_TR_NOOP(QStringLiteral("Société")),
                          PvIconData{0xF1AD, PvIconData::Font::faSolid}, QString(), [self](const QString &) {
                              if (self)
                                  self->scheduleDup();
                          }, true);
    _company->setObjectName(QStringLiteral("partyNameField"));
    company->addWidget(_company);
    v->addWidget(_companyBox);

    _personBox = new QWidget(this);
    auto *person = new QVBoxLayout(_personBox);
    person->setContentsMargins(0, 0, 0, 0);
    _first = modalField(PV_TR_NOOP(QStringLiteral("Prénom")), PvIconData{0xF007, PvIconData::Font::faSolid}, QString(),
                        [self](const QString &) {
                            if (self)
                                self->scheduleDup();
                        }, true);
    _last = modalField(PV_TR_NOOP(QStringLiteral("Nom")), std::nullopt, QString(), [self](const QString &) {
        if (self)
            self->scheduleDup();
    }, true);
    person->addWidget(pairOf(_first, _last, _personBox));
    v->addWidget(_personBox);

    _email = modalField(PV_TR_NOOP(QStringLiteral("E-mail")), PvIconData{0xF0E0, PvIconData::Font::faSolid},
                        QStringLiteral("contact@exemple.be"), [self](const QString &) {
                            if (self)
                                self->scheduleDup();
                        });
    _phone = modalField(PV_TR_NOOP(QStringLiteral("Téléphone")), PvIconData{0xF095, PvIconData::Font::faSolid},
                        QString(), {});
    v->addWidget(pairOf(_email, _phone, this));
    _address = modalField(PV_TR_NOOP(QStringLiteral("Adresse")), PvIconData{0xF3C5, PvIconData::Font::faSolid},
                          QString(), {});
    v->addWidget(_address);
    _postal = modalField(PV_TR_NOOP(QStringLiteral("Code postal")), std::nullopt, QString(), {});
    _city = modalField(PV_TR_NOOP(QStringLiteral("Ville")), std::nullopt, QString(), {});
    v->addWidget(pairOf(_postal, _city, this));

    // The note on its own line: a phone-wide sheet keeps room for both buttons.
    auto *note = plainLabel(_supplier ? pv::tr(QStringLiteral("Enregistré dans vos fournisseurs."))
                                      : pv::tr(QStringLiteral("Enregistré dans vos clients.")),
                            PvText::xs(t.textMuted), this);
    note->setWordWrap(true);
    v->addWidget(note);
    auto *footer = new QHBoxLayout;
    footer->setSpacing(8);
    footer->addStretch(1);
    footer->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Annuler")), [self] {
        if (self)
            PvOverlayEntry::popFrom(self, std::nullopt);
    }, PvButtonOptions{.variant = PvButtonVariant::secondary}, this));
    const QString label = editing() ? PV_TR_NOOP(QStringLiteral("Enregistrer"))
                                    : _supplier ? PV_TR_NOOP(QStringLiteral("Créer le fournisseur"))
                                                : PV_TR_NOOP(QStringLiteral("Créer le client"));
    _save = new PvButton(label, [self] {
        if (self)
            detach(self->save(), QStringLiteral("party save"));
    }, PvButtonOptions{.icon = PvIconData{0xF00C, PvIconData::Font::faSolid}}, this);
    _save->setObjectName(QStringLiteral("partySaveButton"));
    footer->addWidget(_save);
    v->addLayout(footer);
}

void PartyModalForm::refresh()
{
    _companyBox->setVisible(!_individual);
    _personBox->setVisible(_individual);
    // The lookup's line beside the VAT number.
    if (_status) {
        _status->hide();
        _status->deleteLater();
    }
    _status = new party::ViesStatusLine(_lookup, _lookupName, _statusHost);
    _statusHost->layout()->addWidget(_status);
    // Name and address from a valid lookup are protected from typing.
    for (PvTextField *f : {_company, _address, _postal, _city}) {
        f->input()->setReadOnly(locked());
    }
    const bool blocked = _dup && _dup->blocks();
    _save->setEnabled(!_saving && !_loading && !blocked);
    _save->setLoading(_saving || (_dup && _dup->checking()));
    _save->setToolTip(blocked ? pv::tr(QStringLiteral("Ce numéro de TVA existe déjà : utilisez le contact existant."))
                              : QString());
}

void PartyModalForm::scheduleVies()
{
    _viesTimer->stop();
    // Typing never starts a lookup in the edit modal.
    if (editing())
        return;
    if (viesNumber().size() >= 9)
        _viesTimer->start(std::chrono::milliseconds(kViesDelayMs));
    else if (_lookup != QStringLiteral("idle")) {
        _lookup = QStringLiteral("idle");
        refresh();
    }
}

void PartyModalForm::checkVies()
{
    _viesTimer->stop();
    detach(runVies(viesNumber()), QStringLiteral("vies"));
}

QCoro::Task<void> PartyModalForm::runVies(QString number)
{
    if (number.size() < 9)
        co_return;
    QPointer<PartyModalForm> self(this);
    _lookup = QStringLiteral("checking");
    refresh();
    Repositories *repos = &_repos;
    std::optional<party::ViesResult> result;
    try {
        const Json answer = co_await repos->reference->checkVat(number);
        result = party::ViesResult::fromJson(answer);
    } catch (const std::exception &) {
    }
    if (!self)
        co_return;
    if (!result) {
        _lookup = QStringLiteral("error");
        refresh();
        co_return;
    }
    _lookup = result->valid ? QStringLiteral("valid") : QStringLiteral("invalid");
    _lookupName = result->name;
    // The answer fills the fields only while the VAT field still holds the
    // number it was asked for: a later edit wins over a late answer.
    if (result->valid && viesNumber() == number) {
        if (result->name)
            _company->setText(*result->name);
        if (result->street)
            _address->setText(*result->street);
        if (result->postalCode)
            _postal->setText(*result->postalCode);
        if (result->city)
            _city->setText(*result->city);
        const QString code = (result->countryCode.isEmpty() ? number.left(2) : result->countryCode).toUpper();
        for (const Country &c : _refs.countries)
            if (c.code.toUpper() == code)
                _country = c.id;
        _individual = false;
        _locked = true;
        scheduleDup();
    } else if (viesNumber() != number) {
        _lookup = QStringLiteral("idle");
    }
    refresh();
}

void PartyModalForm::scheduleDup()
{
    if (!_dup)
        return;
    _dup->schedule(_email->text(), displayName(), _individual ? QString() : _vat->text());
}

QCoro::Task<void> PartyModalForm::loadExisting()
{
    QPointer<PartyModalForm> self(this);
    Repositories *repos = &_repos;
    const qint64 id = *_partyId;
    try {
        if (_supplier) {
            const Supplier s = co_await repos->suppliers->show(id);
            if (!self)
                co_return;
            _company->setText(s.company);
            _vat->setText(textOrEmpty(s.vatNumber));
            _email->setText(textOrEmpty(s.email));
            _phone->setText(textOrEmpty(s.phone));
            _address->setText(textOrEmpty(s.address));
            _postal->setText(textOrEmpty(s.postalCode));
            _city->setText(textOrEmpty(s.city));
        } else {
            const Customer c = co_await repos->customers->show(id);
            if (!self)
                co_return;
            _individual = c.isIndividual;
            _company->setText(textOrEmpty(c.company));
            _first->setText(textOrEmpty(c.firstName));
            _last->setText(textOrEmpty(c.lastName));
            _vat->setText(textOrEmpty(c.vatNumber));
            _email->setText(textOrEmpty(c.email));
            _phone->setText(textOrEmpty(c.phone));
            _address->setText(textOrEmpty(c.address));
            _postal->setText(textOrEmpty(c.postalCode));
            _city->setText(textOrEmpty(c.city));
        }
    } catch (const std::exception &e) {
        if (self) {
            PvToast::show(self, QString::fromUtf8(e.what()), PvToastOptions{.type = PvToastType::error});
            PvOverlayEntry::popFrom(self, std::nullopt);
        }
        co_return;
    }
    _loading = false;
    _viesTimer->stop();
    refresh();
}

QCoro::Task<std::optional<PartyOption>> PartyModalForm::save()
{
    if (_saving || _loading)
        co_return std::nullopt;
    const QString name = displayName();
    if (name.isEmpty()) {
        (_individual ? _first : _company)->setError(pv::tr(QStringLiteral("Nom requis")));
        co_return std::nullopt;
    }
    QPointer<PartyModalForm> self(this);
    _saving = true;
    refresh();
    if (_dup) {
        // The latest input is checked before anything is sent; a hard match
        // (the VAT number exists) sends nothing.
        co_await _dup->checkNow();
        if (!self)
            co_return std::nullopt;
        if (_dup->blocks() || (_dup->needsConfirmation())) {
            _saving = false;
            refresh();
            co_return std::nullopt;
        }
    }
    Json body = Json::object();
    const auto put = [&body](const char *key, const QString &value) {
        if (!value.trimmed().isEmpty())
            body[key] = value.trimmed().toStdString();
    };
    put("company", _individual ? QString() : _company->text());
    put("first_name", _individual ? _first->text() : QString());
    put("last_name", _individual ? _last->text() : QString());
    put("vat_number", _individual ? QString() : viesNumber());
    put("email", _email->text());
    put("phone", _phone->text());
    put("address", _address->text());
    put("postal_code", _postal->text());
    put("city", _city->text());
    if (_country)
        body["country_id"] = *_country;
    if (!_supplier)
        body["is_individual"] = _individual;
    Repositories *repos = &_repos;
    const bool supplier = _supplier;
    const std::optional<qint64> id = _partyId;
    try {
        ApiAck ack;
        if (supplier && id)
            ack = co_await repos->suppliers->update(*id, body);
        else if (supplier)
            ack = co_await repos->suppliers->create(body);
        else if (id)
            ack = co_await repos->customers->update(*id, body);
        else
            ack = co_await repos->customers->create(body);
        if (!self)
            co_return std::nullopt;
        _saving = false;
        if (!ack.success) {
            PvToast::show(this, ack.message.isEmpty() ? pv::tr(QStringLiteral("Erreur lors de l'enregistrement")) : ack.message,
                          PvToastOptions{.type = PvToastType::error});
            refresh();
            co_return std::nullopt;
        }
        Json record = body;
        record["id"] = ack.id().value_or(id.value_or(0));
        record["name"] = name.toStdString();
        const PartyOption option = supplier ? PartyOption::fromSupplier(record) : PartyOption::fromCustomer(record);
        emit done(option);
        co_return option;
    } catch (const std::exception &e) {
        if (self) {
            _saving = false;
            PvToast::show(this, QString::fromUtf8(e.what()), PvToastOptions{.type = PvToastType::error});
            refresh();
        }
    }
    co_return std::nullopt;
}

namespace {

QCoro::Task<std::optional<PartyOption>> openPartyModal(QWidget *context, DocumentFormRefs refs, bool supplier,
                                                       std::optional<qint64> id)
{
    Repositories *repos = Repositories::of(context);
    if (!repos)
        co_return std::nullopt;
    auto *form = new PartyModalForm(*repos, std::move(refs), supplier, id);
    auto result = std::make_shared<std::optional<PartyOption>>();
    QObject::connect(form, &PartyModalForm::done, form, [form, result](const PartyOption &party) {
        *result = party;
        PvOverlayEntry::popFrom(form, true);
    });
    PvModalOptions o;
    if (id) {
        o.title = supplier ? PV_TR_NOOP(QStringLiteral("Modifier le fournisseur")) : PV_TR_NOOP(QStringLiteral("Modifier le client"));
        o.subtitle = PV_TR_NOOP(QStringLiteral("Seule la fiche du contact est modifiée, pas les documents déjà émis"));
        o.icon = PvIconData{0xF044, PvIconData::Font::faSolid};
    } else {
        o.title = supplier ? PV_TR_NOOP(QStringLiteral("Nouveau fournisseur")) : PV_TR_NOOP(QStringLiteral("Nouveau client"));
        o.subtitle = PV_TR_NOOP(QStringLiteral("Ajouté au document dès l'enregistrement"));
        o.icon = supplier ? PvIconData{0xF1AD, PvIconData::Font::faSolid} : PvIconData{0xF234, PvIconData::Font::faSolid};
    }
    o.size = PvModalSize::lg;
    co_await showPvModal(context, form, o);
    co_return *result;
}

} // namespace

QCoro::Task<std::optional<PartyOption>> showPartyCreateModal(QWidget *context, DocumentFormRefs refs, bool supplier)
{
    return openPartyModal(context, std::move(refs), supplier, std::nullopt);
}

QCoro::Task<std::optional<PartyOption>> showPartyEditModal(QWidget *context, qint64 id, DocumentFormRefs refs,
                                                           bool supplier)
{
    return openPartyModal(context, std::move(refs), supplier, id);
}

} // namespace pv::documents
