#include "features/catalog/product_form/product_quick_edit_dialog.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/products_repository.h"
#include "data/repositories/repositories.h"
#include "features/catalog/catalog_widgets.h"
#include "features/common/products/product_num_field.h"
#include "theme/pv_space.h"
#include "ui/components/button.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/components/select.h"
#include "ui/components/toast.h"
#include "ui/components/toggles.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace pv::catalog {

ProductQuickEditForm::ProductQuickEditForm(QuickEditState *state, std::function<void()> onSave,
                                           std::function<void()> onFull, QWidget *parent)
    : QWidget(parent), _state(state), _onSave(std::move(onSave)), _onFull(std::move(onFull))
{
    using F = QuickEditState::Field;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(PvSpace::s4);

    auto *kinds = new QVBoxLayout;
    kinds->setSpacing(PvSpace::s2);
    kinds->addWidget(new PvSwitch(state->kind.service(), [this](bool on) {
        _state->setKind(_state->kind.withService(on));
        rebuildStock();
    }, PvSwitchOptions{PV_TR_NOOP(QStringLiteral("Service")),
                       PV_TR_NOOP(QStringLiteral("Jamais stocké ni compté dans l'inventaire."))}));
    if ((state->meta && state->meta->sparePartsAllowed) || state->loadedAsSpare)
        kinds->addWidget(new PvSwitch(state->kind.sparePart(), [this](bool on) {
            _state->setKind(_state->kind.withSpare(on));
            rebuildStock();
        }, PvSwitchOptions{PV_TR_NOOP(QStringLiteral("Pièce détachée")),
                           PV_TR_NOOP(QStringLiteral("Stock suivi et compté dans l'inventaire."))}));
    column->addLayout(kinds);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(PvSpace::s4);
    grid->setVerticalSpacing(PvSpace::s3);
    const auto text = [this](F f, const QString &label, bool required) {
        PvTextFieldOptions o;
        o.label = label;
        o.required = required;
        o.initialValue = _state->text(f);
        o.onChanged = [this, f](const QString &value) { _state->setText(f, value); };
        auto *field = new PvTextField(o);
        _fields[f] = field;
        return field;
    };
    grid->addWidget(text(F::name, PV_TR_NOOP(QStringLiteral("Nom")), true), 0, 0, 1, 2);
    grid->addWidget(text(F::reference, PV_TR_NOOP(QStringLiteral("Référence")), false), 1, 0);
    std::vector<PvSelectItem> categories;
    if (state->meta)
        for (const ProductCategoryOption &c : state->meta->categories)
            categories.push_back(PvSelectItem{c.id, QString(int(c.depth) * 2, QLatin1Char(' ')) + c.name});
    PvSelectOptions categoryOptions;
    categoryOptions.label = PV_TR_NOOP(QStringLiteral("Catégorie"));
    categoryOptions.clearable = true;
    grid->addWidget(new PvSelect(categories, state->categoryId ? std::optional<QVariant>(*state->categoryId) : std::nullopt,
                                 [this](std::optional<QVariant> v) {
                                     _state->categoryId = v ? std::optional(v->toLongLong()) : std::nullopt;
                                 },
                                 categoryOptions),
                    1, 1);
    const auto price = [this](F f, const QString &label) {
        ProductNumFieldOptions o;
        o.label = label;
        o.hint = QStringLiteral("0,00");
        o.suffix = QStringLiteral("€");
        o.required = f == F::priceHt;
        o.onChanged = [this, f](const QString &value) {
            _state->setText(f, value);
            const F other = f == F::priceHt ? F::priceTtc : F::priceHt;
            if (_fields.count(other) && _fields[other]->text() != _state->text(other))
                _fields[other]->setText(_state->text(other));
        };
        auto *field = new ProductNumField(_state->text(f), o);
        _fields[f] = field;
        return field;
    };
    grid->addWidget(price(F::priceHt, PV_TR_NOOP(QStringLiteral("Prix HT"))), 2, 0);
    grid->addWidget(price(F::priceTtc, PV_TR_NOOP(QStringLiteral("Prix TTC"))), 2, 1);
    std::vector<PvSelectItem> taxes;
    if (state->meta)
        for (const ProductTaxOption &t : state->meta->taxes)
            taxes.push_back(PvSelectItem{t.id, t.name});
    PvSelectOptions taxOptions;
    taxOptions.label = PV_TR_NOOP(QStringLiteral("Taxe"));
    taxOptions.required = true;
    taxOptions.placeholder = PV_TR_NOOP(QStringLiteral("Sélectionner une taxe"));
    grid->addWidget(new PvSelect(taxes, state->taxId ? std::optional<QVariant>(*state->taxId) : std::nullopt,
                                 [this](std::optional<QVariant> v) {
                                     _state->setTax(v ? std::optional(v->toLongLong()) : std::nullopt);
                                     _fields[F::priceTtc]->setText(_state->text(F::priceTtc));
                                 },
                                 taxOptions),
                    3, 0, Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    _stockHolder = new QWidget;
    auto *stockLine = new QVBoxLayout(_stockHolder);
    stockLine->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(_stockHolder, 3, 1, Qt::AlignTop);
    column->addLayout(grid);
    rebuildStock();

    auto *buttons = new QHBoxLayout;
    PvButtonOptions full;
    full.variant = PvButtonVariant::secondary;
    full.size = PvButtonSize::sm;
    full.icon = CatalogIcons::tune;
    buttons->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Mode complet")), [this] { if (_onFull) _onFull(); }, full));
    buttons->addStretch();
    PvButtonOptions save;
    save.size = PvButtonSize::sm;
    save.icon = CatalogIcons::save;
    buttons->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Enregistrer")), [this] { if (_onSave) _onSave(); }, save));
    column->addLayout(buttons);
}

void ProductQuickEditForm::setActions(std::function<void()> onSave, std::function<void()> onFull)
{
    _onSave = std::move(onSave);
    _onFull = std::move(onFull);
}

void ProductQuickEditForm::rebuildStock()
{
    using F = QuickEditState::Field;
    QLayout *layout = _stockHolder->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    _fields.erase(F::stock);
    if (!_state->stockable)
        return;
    ProductNumFieldOptions o;
    o.label = PV_TR_NOOP(QStringLiteral("Stock"));
    o.hint = QStringLiteral("0");
    const std::optional<QString> unit = _state->product ? _state->product->unit : std::nullopt;
    o.suffix = unit && !unit->isEmpty() && unit->toLower() != QLatin1String("pc") ? *unit : pv::tr(QStringLiteral("u."));
    o.helpText = PV_TR_NOOP(QStringLiteral("Quantité totale en stock (un ajustement est créé si elle change)."));
    o.onChanged = [this](const QString &value) { _state->setText(F::stock, value); };
    auto *field = new ProductNumField(_state->text(F::stock), o);
    _fields[F::stock] = field;
    layout->addWidget(field);
}

void ProductQuickEditForm::showErrors(const std::map<QuickEditState::Field, QString> &errors)
{
    for (auto &[field, widget] : _fields) {
        const auto it = errors.find(field);
        widget->setError(it == errors.end() ? QString() : it->second);
    }
}

namespace {

// One save of the quick edit; the modal closes on success and stays open
// with the message otherwise.
QCoro::Task<void> saveQuickEdit(QPointer<ProductQuickEditForm> form, QuickEditState *state, Repositories *repos,
                                qint64 productId)
{
    if (state->saving)
        co_return;
    const auto errors = state->check();
    form->showErrors(errors);
    if (!errors.empty())
        co_return;
    state->saving = true;
    QString failure;
    try {
        co_await repos->products->updateFull(productId, state->payload());
    } catch (const ApiException &e) {
        failure = e.message().isEmpty() ? pv::tr(QStringLiteral("Une erreur est survenue.")) : e.message();
    } catch (...) {
        failure = pv::tr(QStringLiteral("Connexion impossible. Vérifiez votre réseau."));
    }
    if (!form)
        co_return;
    state->saving = false;
    if (!failure.isEmpty()) {
        PvToast::show(form, failure, PvToastOptions{PvToastType::error});
        co_return;
    }
    PvToast::show(form, pv::tr(QStringLiteral("Produit mis à jour.")));
    PvOverlayEntry::popFrom(form, QVariant(QStringLiteral("saved")));
}

} // namespace

QCoro::Task<QuickEditResult> openProductQuickEdit(QWidget *context, Repositories *repos, qint64 productId)
{
    QPointer<QWidget> alive(context);
    ProductFullBundle loaded;
    try {
        loaded = co_await repos->products->full(productId);
    } catch (const ApiException &e) {
        if (alive)
            PvToast::show(alive, e.message(), PvToastOptions{PvToastType::error});
        co_return QuickEditResult::cancelled;
    }
    if (!alive)
        co_return QuickEditResult::cancelled;
    auto *state = new QuickEditState;
    state->fill(loaded.product, loaded.meta);
    auto *form = new ProductQuickEditForm(state, nullptr, nullptr);
    QPointer<ProductQuickEditForm> guard(form);
    form->setActions(
        [guard, state, repos, productId] {
            detach(saveQuickEdit(guard, state, repos, productId), QStringLiteral("quick edit save"));
        },
        [guard] { PvOverlayEntry::popFrom(guard, QVariant(QStringLiteral("full"))); });
    state->setParent(form);
    PvModalOptions options;
    options.title = PV_TR_NOOP(QStringLiteral("Édition rapide"));
    options.subtitle = loaded.product.name;
    options.icon = CatalogIcons::tune;
    options.size = PvModalSize::lg;
    const std::optional<QVariant> result = co_await showPvModal(context, form, options);
    if (!result)
        co_return QuickEditResult::cancelled;
    co_return result->toString() == QLatin1String("full") ? QuickEditResult::full : QuickEditResult::saved;
}

namespace {

QCoro::Task<void> quickEditThenMove(QPointer<QWidget> page, Repositories *repos, qint64 productId,
                                    std::function<void(const QString &)> go, std::function<void()> afterSave)
{
    const QuickEditResult result = co_await openProductQuickEdit(page, repos, productId);
    if (!page)
        co_return;
    if (result == QuickEditResult::full && go)
        go(QStringLiteral("/products/%1/edit").arg(productId));
    else if (result == QuickEditResult::saved && afterSave)
        afterSave();
}

} // namespace

void quickEditFromList(QWidget *page, Repositories *repos, qint64 productId, std::function<void(const QString &)> go,
                       std::function<void()> afterSave)
{
    detach(quickEditThenMove(page, repos, productId, std::move(go), std::move(afterSave)), QStringLiteral("quick edit"));
}

} // namespace pv::catalog
