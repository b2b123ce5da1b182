// The variant dialog and the option-type and option-value dialogs it opens.
#include "features/catalog/product_form/dialog_parts.h"
#include "features/catalog/product_form/product_form_dialogs.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/products_repository.h"
#include "data/repositories/repositories.h"
#include "features/catalog/catalog_widgets.h"
#include "features/common/products/product_num_field.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/components/select.h"
#include "ui/components/text_field.h"
#include "ui/components/toast.h"
#include "ui/components/toggles.h"
#include "ui/views/layout/flow_layout.h"
#include "ui/views/layout/layout_primitives.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace pv::catalog {

namespace {

QGridLayout *variantGrid()
{
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(PvSpace::s4);
    grid->setVerticalSpacing(PvSpace::s4);
    return grid;
}

} // namespace

VariantForm::VariantForm(Repositories *repos, qint64 productId, VariantFormState state, TypesChanged onTypesChanged,
                         std::optional<qint64> shopId, bool narrow, Result result, QWidget *parent)
    : QWidget(parent), _repos(repos), _productId(productId), _state(std::move(state)),
      _onTypesChanged(std::move(onTypesChanged)), _shopId(shopId), _narrow(narrow), _result(std::move(result))
{
    using F = VariantFormState::Field;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(PvSpace::s4);
    column->addWidget(catalogDialogIntro(
        PV_TR_NOOP(QStringLiteral("Déclinaison (couleur, taille…) avec sa propre référence, son prix et son stock."))));
    auto *header = new QHBoxLayout;
    auto *heading = new PvLabel(pv::tr(QStringLiteral("Options de la déclinaison")),
                                [](const PvTheme &t) { return PvText::sm(t.text, 600); }, 0);
    heading->setWordWrap(true);
    header->addWidget(heading, 1);
    PvButtonOptions addType;
    addType.variant = PvButtonVariant::ghost;
    addType.size = PvButtonSize::sm;
    addType.icon = CatalogIcons::add;
    QPointer<VariantForm> guard(this);
    header->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Type d'option")), [guard] {
        if (guard)
            detach(guard->addType(), QStringLiteral("option type dialog"));
    }, addType));
    column->addLayout(header);
    _options = new QWidget;
    new QVBoxLayout(_options);
    _options->layout()->setContentsMargins(0, 0, 0, 0);
    _options->layout()->setSpacing(PvSpace::s3);
    column->addWidget(_options);
    rebuildOptions();
    column->addWidget(new CatalogRule);

    auto *grid = variantGrid();
    const int columns = narrow ? 1 : 2;
    int cell = 0;
    const auto place = [&](QWidget *w, bool span = false) {
        if (span && cell % columns)
            ++cell;
        grid->addWidget(w, cell / columns, cell % columns, 1, span ? columns : 1);
        cell += span ? columns : 1;
    };
    const auto text = [this](F f, const QString &label, const QString &hint) {
        PvTextFieldOptions o;
        o.label = label;
        o.hint = hint;
        o.initialValue = _state.texts[f];
        o.onChanged = [this, f](const QString &v) { _state.texts[f] = v; };
        _fields[f] = new PvTextField(o);
        return _fields[f];
    };
    const auto amount = [this](F f, const QString &label) {
        ProductNumFieldOptions o;
        o.label = label;
        o.hint = QStringLiteral("0,00");
        o.suffix = QStringLiteral("€");
        o.onChanged = [this, f](const QString &v) { _state.texts[f] = v; };
        _fields[f] = new ProductNumField(_state.texts[f], o);
        return _fields[f];
    };
    place(text(F::name, PV_TR_NOOP(QStringLiteral("Nom")), PV_TR_NOOP(QStringLiteral("Généré depuis les options si vide"))), true);
    place(text(F::reference, PV_TR_NOOP(QStringLiteral("Référence (SKU)")), QStringLiteral("REF-001-XL")));
    place(text(F::barcode, PV_TR_NOOP(QStringLiteral("Code-barres")), PV_TR_NOOP(QStringLiteral("EAN / UPC"))));
    place(text(F::ean, PV_TR_NOOP(QStringLiteral("EAN")), QString()));
    place(amount(F::price, PV_TR_NOOP(QStringLiteral("Prix de vente HT"))));
    place(amount(F::buy, PV_TR_NOOP(QStringLiteral("Prix d'achat HT"))));
    place(new PvSwitch(_state.active, [this](bool on) { _state.active = on; }, PvSwitchOptions{PV_TR_NOOP(QStringLiteral("Active"))}));
    place(new PvSwitch(_state.stockable, [this](bool on) { _state.stockable = on; },
                       PvSwitchOptions{PV_TR_NOOP(QStringLiteral("Gérer le stock"))}));
    for (int c = 0; c < columns; ++c)
        grid->setColumnStretch(c, 1);
    column->addLayout(grid);
    _footer = (catalogDialogFooter(this, PV_TR_NOOP(QStringLiteral("Enregistrer")), CatalogIcons::save, [guard] {
        if (guard)
            detach(guard->submit(), QStringLiteral("variant save"));
    }, &_save));
}

void VariantForm::rebuildOptions()
{
    clearCatalogRows(_options);
    auto *rows = static_cast<QVBoxLayout *>(_options->layout());
    if (_state.types.isEmpty()) {
        rows->addWidget(new PvBanner(PV_TR_NOOP(QStringLiteral("Créez d'abord un type d'option (Couleur, Taille…).")),
                                     PvBannerVariant::info));
        return;
    }
    auto *selects = new QWidget;
    auto *grid = variantGrid();
    selects->setLayout(grid);
    const int columns = _narrow ? 1 : 2;
    for (int i = 0; i < _state.types.size(); ++i) {
        const ProductOptionType &type = _state.types[i];
        std::vector<PvSelectItem> items;
        for (const ProductOptionValue &value : type.values)
            items.push_back(PvSelectItem{value.id, value.value});
        PvSelectOptions o;
        o.label = type.name;
        o.placeholder = PV_TR_NOOP(QStringLiteral("Aucune"));
        o.clearable = true;
        const std::optional<qint64> chosen = _state.selectedValue(type.id);
        const qint64 typeId = type.id;
        grid->addWidget(new PvSelect(items, chosen ? std::optional<QVariant>(*chosen) : std::nullopt,
                                     [this, typeId](std::optional<QVariant> v) {
                                         _state.select(typeId, v ? std::optional(v->toLongLong()) : std::nullopt);
                                     },
                                     o),
                        i / columns, i % columns);
    }
    for (int c = 0; c < columns; ++c)
        grid->setColumnStretch(c, 1);
    rows->addWidget(selects);
    auto *links = new QWidget;
    auto *flow = new PvFlowLayout(links, 6, 6);
    QPointer<VariantForm> guard(this);
    for (const ProductOptionType &type : _state.types) {
        PvButtonOptions link;
        link.variant = PvButtonVariant::link;
        link.size = PvButtonSize::sm;
        flow->addWidget(new PvButton(pv::tr(QStringLiteral("+ valeur {name}"), {{QStringLiteral("name"), type.name}}),
                                     [guard, type] {
                                         if (guard)
                                             detach(guard->addValue(type), QStringLiteral("option value dialog"));
                                     },
                                     link));
    }
    rows->addWidget(links);
}

QCoro::Task<void> VariantForm::addType()
{
    QPointer<VariantForm> alive(this);
    auto dialog = showOptionTypeDialog(this, _repos, _shopId);
    const auto types = co_await std::move(dialog);
    if (!alive || !types)
        co_return;
    _state.adoptTypes(*types);
    rebuildOptions();
    if (_onTypesChanged)
        _onTypesChanged(_state.types);
}

namespace {

// The small dialog of one more value: the trimmed text, or none.
class OptionValueForm : public QWidget
{
public:
    explicit OptionValueForm(std::shared_ptr<QString> result) : _result(std::move(result))
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(PvSpace::s4);
        PvTextFieldOptions o;
        o.label = PV_TR_NOOP(QStringLiteral("Valeur"));
        o.hint = PV_TR_NOOP(QStringLiteral("Ex. XL"));
        o.autofocus = true;
        o.onSubmitted = [this](const QString &) { done(); };
        _value = new PvTextField(o);
        _value->setObjectName(QStringLiteral("optionValueField"));
        column->addWidget(_value);
        PvButton *add = nullptr;
        _footer = (catalogDialogFooter(this, PV_TR_NOOP(QStringLiteral("Ajouter")), CatalogIcons::add,
                                               [this] { done(); }, &add));
    }

private:
    void done()
    {
        *_result = _value->text().trimmed();
        PvOverlayEntry::popFrom(this, QVariant(!_result->isEmpty()));
    }
    std::shared_ptr<QString> _result;
    PvTextField *_value = nullptr;

public:
    QWidget *_footer = nullptr;
};

} // namespace

QCoro::Task<void> VariantForm::addValue(ProductOptionType type)
{
    QPointer<VariantForm> alive(this);
    auto typed = std::make_shared<QString>();
    PvModalOptions options;
    options.title = pv::tr(QStringLiteral("Nouvelle valeur « {name} »"), {{QStringLiteral("name"), type.name}});
    options.size = PvModalSize::sm;
    auto *form = new OptionValueForm(typed);
    options.footer = form->_footer;
    auto dialog = showPvModal(this, form, options);
    const std::optional<QVariant> closed = co_await std::move(dialog);
    if (!alive || !closed || !closed->toBool() || typed->isEmpty())
        co_return;
    std::exception_ptr error;
    QList<ProductOptionType> types;
    try {
        auto pending = _repos->products->createOptionValue(type.id, *typed, _shopId);
        types = co_await std::move(pending);
    } catch (...) {
        error = std::current_exception();
    }
    if (!alive)
        co_return;
    if (error) {
        showCatalogFailure(this, error);
        co_return;
    }
    _state.adoptTypes(types, type.id);
    rebuildOptions();
    if (_onTypesChanged)
        _onTypesChanged(_state.types);
}

QCoro::Task<void> VariantForm::submit()
{
    if (_saving)
        co_return;
    if (const QString refusal = _state.refusal(); !refusal.isEmpty()) {
        PvToast::show(this, refusal, PvToastOptions{PvToastType::warning});
        co_return;
    }
    const auto errors = _state.errors();
    for (VariantFormState::Field f : {VariantFormState::price, VariantFormState::buy}) {
        const auto it = errors.find(f);
        _fields[f]->setError(it == errors.end() ? QString() : it->second);
    }
    if (!errors.empty())
        co_return;
    _saving = true;
    _save->setLoading(true);
    QPointer<VariantForm> alive(this);
    std::exception_ptr error;
    ProductVariant saved;
    try {
        auto pending = _state.variantId ? _repos->products->updateVariant(_productId, *_state.variantId, _state.payload())
                                        : _repos->products->createVariant(_productId, _state.payload());
        saved = co_await std::move(pending);
    } catch (...) {
        error = std::current_exception();
    }
    if (!alive)
        co_return;
    _saving = false;
    _save->setLoading(false);
    if (error) {
        showCatalogFailure(this, error);
        co_return;
    }
    *_result = saved;
    PvOverlayEntry::popFrom(this, QVariant(true));
}

QCoro::Task<std::optional<ProductVariant>>
showVariantDialog(QWidget *context, Repositories *repos, std::optional<ProductVariant> variant,
                  VariantForm::TypesChanged onTypesChanged, QList<ProductOptionType> types, qint64 productId,
                  std::optional<qint64> shopId, double defaultPrice)
{
    auto result = std::make_shared<std::optional<ProductVariant>>();
    PvModalOptions options;
    options.title = variant ? PV_TR_NOOP(QStringLiteral("Modifier la variante")) : PV_TR_NOOP(QStringLiteral("Nouvelle variante"));
    options.icon = CatalogIcons::layers;
    options.size = PvModalSize::md;
    auto *form = new VariantForm(repos, productId, VariantFormState::of(variant, std::move(types), defaultPrice),
                                 std::move(onTypesChanged), shopId, catalogDialogNarrow(context), result);
    options.footer = form->footer();
    auto dialog = showPvModal(context, form, options);
    co_await std::move(dialog);
    co_return *result;
}

OptionTypeForm::OptionTypeForm(Repositories *repos, std::optional<qint64> shopId, Result result, QWidget *parent)
    : QWidget(parent), _repos(repos), _shopId(shopId), _result(std::move(result))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(PvSpace::s4);
    column->addWidget(catalogDialogIntro(
        PV_TR_NOOP(QStringLiteral("Ex. Couleur, Taille, Matière : avec ses valeurs séparées par des virgules."))));
    PvTextFieldOptions name;
    name.label = PV_TR_NOOP(QStringLiteral("Nom du type"));
    name.required = true;
    name.hint = PV_TR_NOOP(QStringLiteral("Couleur"));
    name.autofocus = true;
    _name = new PvTextField(name);
    column->addWidget(_name);
    PvTextFieldOptions values;
    values.label = PV_TR_NOOP(QStringLiteral("Valeurs"));
    values.hint = PV_TR_NOOP(QStringLiteral("Rouge, Bleu, Vert"));
    values.helper = PV_TR_NOOP(QStringLiteral("Séparées par des virgules. Vous pourrez en ajouter ensuite."));
    _values = new PvTextField(values);
    column->addWidget(_values);
    QPointer<OptionTypeForm> guard(this);
    _footer = (catalogDialogFooter(this, PV_TR_NOOP(QStringLiteral("Créer")), kCatalogCheckIcon, [guard] {
        if (guard)
            detach(guard->submit(), QStringLiteral("option type save"));
    }, &_save));
}

QCoro::Task<void> OptionTypeForm::submit()
{
    if (_saving)
        co_return;
    const QString name = _name->text().trimmed();
    if (name.isEmpty()) {
        PvToast::show(this, pv::tr(QStringLiteral("Le nom est obligatoire.")), PvToastOptions{PvToastType::warning});
        co_return;
    }
    _saving = true;
    _save->setLoading(true);
    QPointer<OptionTypeForm> alive(this);
    std::exception_ptr error;
    QList<ProductOptionType> types;
    try {
        auto pending = _repos->products->createOptionType(name, _shopId, optionTypeValues(_values->text()));
        types = co_await std::move(pending);
    } catch (...) {
        error = std::current_exception();
    }
    if (!alive)
        co_return;
    _saving = false;
    _save->setLoading(false);
    if (error) {
        showCatalogFailure(this, error);
        co_return;
    }
    *_result = types;
    PvOverlayEntry::popFrom(this, QVariant(true));
}

QCoro::Task<std::optional<QList<ProductOptionType>>> showOptionTypeDialog(QWidget *context, Repositories *repos,
                                                                          std::optional<qint64> shopId)
{
    auto result = std::make_shared<std::optional<QList<ProductOptionType>>>();
    PvModalOptions options;
    options.title = PV_TR_NOOP(QStringLiteral("Nouveau type d'option"));
    options.icon = CatalogIcons::tune;
    options.size = PvModalSize::sm;
    auto *form = new OptionTypeForm(repos, shopId, result);
    options.footer = form->footer();
    auto dialog = showPvModal(context, form, options);
    co_await std::move(dialog);
    co_return *result;
}

} // namespace pv::catalog
