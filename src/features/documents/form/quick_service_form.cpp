#include "features/documents/form/quick_service_form.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/formats/money.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/products_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/documents_style.h"
#include "ui/components/button.h"
#include "ui/components/select.h"
#include "ui/components/text_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

namespace pv::documents {

namespace {

QString rateLabel(double rate)
{
    const QString text = rate == std::floor(rate) ? QString::number(qint64(rate)) : QString::number(rate, 'f', 2);
    return QString(text).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" %");
}

QString amountText(double v)
{
    return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

std::optional<qint64> QuickServiceForm::initialTax(const QList<Tax> &taxes, double lineRate)
{
    for (const Tax &t : taxes)
        if (std::abs(t.rate - lineRate) < 0.001)
            return t.id;
    for (const Tax &t : taxes)
        if (t.isDefault)
            return t.id;
    if (taxes.isEmpty())
        return std::nullopt;
    return taxes.last().id;
}

QuickServiceForm::QuickServiceForm(QString initialName, QList<Tax> taxes, double lineRate, Repositories &repos,
                                   std::function<void(std::optional<Product>)> onDone, QWidget *parent)
    : QWidget(parent), _taxes(std::move(taxes)), _repos(repos), _onDone(std::move(onDone))
{
    _taxId = initialTax(_taxes, lineRate);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(12);
    PvTextFieldOptions name;
    name.label = QStringLiteral("Nom");
    name.required = true;
    name.initialValue = initialName;
    name.autofocus = true;
    _name = new PvTextField(std::move(name), this);
    column->addWidget(_name);
    auto *grid = new QHBoxLayout;
    grid->setSpacing(12);
    QPointer<QuickServiceForm> self(this);
    PvTextFieldOptions price;
    price.label = QStringLiteral("Prix de vente HT");
    price.required = true;
    price.hint = QStringLiteral("0,00");
    price.suffixText = QStringLiteral("€");
    price.onChanged = [self](const QString &) {
        if (self)
            self->refresh();
    };
    _price = new PvTextField(std::move(price), this);
    auto *priceBox = new QVBoxLayout;
    priceBox->addWidget(_price);
    _note = new QLabel(this);
    _note->setTextFormat(Qt::PlainText);
    priceBox->addWidget(_note);
    grid->addLayout(priceBox, 1);
    std::vector<PvSelectItem> items;
    for (const Tax &t : _taxes)
        items.push_back(PvSelectItem{.id = t.id, .name = rateLabel(t.rate)});
    PvSelectOptions look;
    look.label = QStringLiteral("TVA");
    look.required = true;
    _rate = new PvSelect(std::move(items), _taxId ? std::optional<QVariant>(*_taxId) : std::nullopt,
                         [self](std::optional<QVariant> v) {
                             if (self)
                                 self->setTax(v ? std::optional<qint64>(v->toLongLong()) : std::nullopt);
                         },
                         look, this);
    grid->addWidget(_rate, 1, Qt::AlignTop);
    column->addLayout(grid);
    _errorLabel = new QLabel(this);
    _errorLabel->setTextFormat(Qt::PlainText);
    _errorLabel->setWordWrap(true);
    QPalette pal = _errorLabel->palette();
    pal.setColor(QPalette::WindowText, style::negative(this));
    _errorLabel->setPalette(pal);
    column->addWidget(_errorLabel);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    PvButtonOptions cancel;
    cancel.variant = PvButtonVariant::secondary;
    cancel.size = PvButtonSize::sm;
    buttons->addWidget(new PvButton(QStringLiteral("Annuler"), [self] {
        if (self && self->_onDone)
            self->_onDone(std::nullopt);
    }, cancel, this));
    PvButtonOptions create;
    create.size = PvButtonSize::sm;
    create.icon = PvIconData{0xF0C7, PvIconData::Font::faSolid};
    _saveButton = new PvButton(QStringLiteral("Créer le service"), [self] {
        if (self)
            detach(self->save(), QStringLiteral("quick service"));
    }, create, this);
    buttons->addWidget(_saveButton);
    column->addLayout(buttons);
    refresh();
}

std::optional<Tax> QuickServiceForm::tax() const
{
    for (const Tax &t : _taxes)
        if (_taxId && t.id == *_taxId)
            return t;
    return std::nullopt;
}

void QuickServiceForm::setTax(std::optional<qint64> id)
{
    _taxId = id;
    refresh();
}

QString QuickServiceForm::ttcNote() const
{
    const QString typed = _price->input()->text().trimmed();
    if (typed.isEmpty())
        return {};
    const auto amount = tryParseDecimal(typed);
    if (!amount)
        return {};
    const double rate = tax() ? tax()->rate : 0;
    return pv::tr(QStringLiteral("TTC : {amount} €"),
                  {{QStringLiteral("amount"), amountText(*amount * (1 + rate / 100))}});
}

void QuickServiceForm::refresh()
{
    _note->setText(ttcNote());
    _note->setVisible(!_note->text().isEmpty());
    _errorLabel->setText(_error.value_or(QString()));
    _errorLabel->setVisible(_error.has_value());
    _saveButton->setLoading(_saving);
}

QCoro::Task<void> QuickServiceForm::save()
{
    if (_saving)
        co_return;
    const QString name = _name->input()->text().trimmed();
    const QString typed = _price->input()->text().trimmed();
    if (name.isEmpty())
        _error = pv::tr(QStringLiteral("Le nom est obligatoire."));
    else if (typed.isEmpty())
        _error = pv::tr(QStringLiteral("Le prix de vente est obligatoire."));
    // A price that does not read is refused, never sent as 0.
    const auto price = typed.isEmpty() ? std::nullopt : tryParseDecimal(typed);
    if (!name.isEmpty() && !typed.isEmpty() && (!price || !std::isfinite(*price)))
        _error = pv::tr(QStringLiteral("Prix de vente illisible."));
    if (name.isEmpty() || typed.isEmpty() || !price || !std::isfinite(*price)) {
        refresh();
        co_return;
    }
    _saving = true;
    _error.reset();
    refresh();
    Json body = Json::object();
    body["name"] = name.toStdString();
    body["sale_price"] = *price;
    if (_taxId)
        body["tax_id"] = *_taxId;
    body["types_v"] = 3;
    body["is_service"] = true;
    body["is_spare_part"] = false;
    body["product_type_id"] = 2;
    body["is_stockable"] = false;
    body["is_in_inventory"] = false;
    QPointer<QuickServiceForm> self(this);
    Repositories *repos = &_repos;
    std::optional<ApiAck> ack;
    std::optional<QString> failure;
    try {
        ack = co_await repos->products->createFull(std::move(body));
    } catch (const ApiException &e) {
        failure = e.message().isEmpty() ? pv::tr(QStringLiteral("Connexion impossible. Vérifiez votre réseau."))
                                        : e.message();
    } catch (const std::exception &) {
        failure = pv::tr(QStringLiteral("Connexion impossible. Vérifiez votre réseau."));
    }
    if (!self)
        co_return;
    if (ack && ack->success && ack->id()) {
        Product product;
        product.id = *ack->id();
        product.name = name;
        product.salePrice = *price;
        product.isActive = true;
        product.isStockable = false;
        product.visible = true;
        product.taxId = _taxId;
        product.tax = tax();
        product.raw = Json{{"is_stockable", false}, {"product_type_id", 2}, {"is_service", true},
                           {"is_spare_part", false}};
        _saving = false;
        refresh();
        if (_onDone)
            _onDone(product);
        co_return;
    }
    _saving = false;
    _error = failure ? *failure
                     : (ack && !ack->message.isEmpty() ? ack->message : pv::tr(QStringLiteral("Enregistrement refusé.")));
    refresh();
}

} // namespace pv::documents

#include "features/documents/form/document_form_controller.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"

namespace pv::documents {

QCoro::Task<void> createServiceForLine(QWidget *context, DocumentFormController *form, LineDraft *line, QString text,
                                       Repositories *repos)
{
    if (!context || !form || !line || !repos)
        co_return;
    QPointer<DocumentFormController> formGuard(form);
    QPointer<LineDraft> lineGuard(line);
    auto created = std::make_shared<std::optional<Product>>();
    auto *body = new QuickServiceForm(text, form->refs.taxes, line->taxRate, *repos, {});
    QPointer<QuickServiceForm> bodyGuard(body);
    // The form closes its own modal; the product waits here for the opener.
    auto done = [created, bodyGuard](std::optional<Product> product) {
        *created = std::move(product);
        if (bodyGuard)
            PvOverlayEntry::popFrom(bodyGuard, QVariant(created->has_value()));
    };
    body->setDone(done);
    PvModalOptions options;
    options.title = QStringLiteral("Nouveau service");
    options.subtitle = QStringLiteral("Prestation hors stock, ajoutée au catalogue.");
    options.size = PvModalSize::sm;
    co_await showPvModal(context, body, options);
    if (!*created || !formGuard || !lineGuard)
        co_return;
    formGuard->refs.products.append(**created);
    formGuard->pickProduct(*lineGuard, **created);
}

} // namespace pv::documents
