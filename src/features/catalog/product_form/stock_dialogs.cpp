// The warehouse adjustment and the lot dialogs of the product form.
#include "features/catalog/product_form/product_form_dialogs.h"
#include "features/catalog/product_form/dialog_parts.h"

#include "core/async/detach.h"
#include "core/formats/quantity.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/products_repository.h"
#include "data/repositories/repositories.h"
#include "features/catalog/catalog_errors.h"
#include "features/catalog/catalog_widgets.h"
#include "features/common/products/product_num_field.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/label.h"
#include "ui/components/button.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/components/select.h"
#include "ui/components/text_field.h"
#include "ui/components/toast.h"
#include "ui/views/ops/date_field.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace pv::catalog {

bool catalogDialogNarrow(const QWidget *context)
{
    return context && context->window()->width() < 600;
}

QWidget *catalogDialogFooter(QWidget *form, const QString &label, PvIconData icon, std::function<void()> onPress,
                             PvButton **primary)
{
    auto *footer = new QWidget;
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(PvSpace::s6, PvSpace::s3, PvSpace::s6, PvSpace::s6);
    row->setSpacing(PvSpace::s2);
    row->addStretch();
    PvButtonOptions cancel;
    cancel.variant = PvButtonVariant::secondary;
    QPointer<QWidget> guard(form);
    row->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Annuler")), [guard] {
        if (guard)
            PvOverlayEntry::popFrom(guard, std::nullopt);
    }, cancel));
    PvButtonOptions main;
    main.icon = icon;
    *primary = new PvButton(label, std::move(onPress), main);
    row->addWidget(*primary);
    return footer;
}

QWidget *catalogDialogIntro(const QString &french)
{
    auto *label = PvLabel::translated(french, [](const PvTheme &t) { return PvText::sm(t.textSecondary); }, 0);
    label->setWordWrap(true);
    return label;
}

void showCatalogFailure(QWidget *form, std::exception_ptr error)
{
    const CatalogFailure failure = catalogFailure(error);
    if (!failure.message.isEmpty())
        PvToast::show(form, failure.message, PvToastOptions{PvToastType::error});
}

WarehouseAdjustForm::WarehouseAdjustForm(Repositories *repos, qint64 productId, ProductWarehouseStock entry,
                                         int decimals, std::optional<QString> unit, Result result, QWidget *parent)
    : QWidget(parent), _repos(repos), _productId(productId), _entry(std::move(entry)), _result(std::move(result))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(PvSpace::s4);
    column->addWidget(catalogDialogIntro(
        PV_TR_NOOP(QStringLiteral("Nouvelle quantité en stock dans cet entrepôt (un mouvement d'ajustement est créé)."))));
    ProductNumFieldOptions q;
    q.label = PV_TR_NOOP(QStringLiteral("Quantité en stock"));
    q.hint = QStringLiteral("0");
    q.suffix = isPieceUnit(unit) ? QString() : *unit;
    q.decimals = adjustDecimals(decimals, _entry.quantity);
    q.helpText = pv::tr(QStringLiteral("Actuellement : {qty}"), {{QStringLiteral("qty"), fmtQty(_entry.quantity, unit)}});
    _quantity = new ProductNumField(qtyEditText(_entry.quantity), q);
    column->addWidget(_quantity);
    PvTextFieldOptions r;
    r.label = PV_TR_NOOP(QStringLiteral("Motif"));
    r.hint = PV_TR_NOOP(QStringLiteral("Inventaire, casse, réception…"));
    _reason = new PvTextField(r);
    column->addWidget(_reason);
    QPointer<WarehouseAdjustForm> guard(this);
    _footer = (catalogDialogFooter(this, PV_TR_NOOP(QStringLiteral("Ajuster")), kCatalogCheckIcon, [guard] {
        if (guard)
            detach(guard->submit(), QStringLiteral("catalog dialog save"));
    }, &_save));
}

QCoro::Task<void> WarehouseAdjustForm::submit()
{
    if (_saving)
        co_return;
    const std::optional<double> level = adjustedLevel(_quantity->text());
    // An unreadable level is shown, never sent as 0.
    _quantity->setError(level ? QString() : pv::tr(QStringLiteral("Nombre invalide.")));
    if (!level)
        co_return;
    _saving = true;
    _save->setLoading(true);
    QPointer<WarehouseAdjustForm> alive(this);
    const QString reason = _reason->text().trimmed();
    std::exception_ptr error;
    QList<ProductWarehouseStock> answer;
    try {
        // The call is made before the await: g++ 12 mishandles temporaries inside co_await.
        std::optional<QString> why;
        if (!reason.isEmpty())
            why = reason;
        auto pending = _repos->products->adjustWarehouseStock(_productId, why, _entry.warehouseId, *level);
        answer = co_await std::move(pending);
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
    *_result = answer;
    PvOverlayEntry::popFrom(this, QVariant(true));
}

QCoro::Task<std::optional<QList<ProductWarehouseStock>>>
showWarehouseAdjustDialog(QWidget *context, Repositories *repos, int decimals, qint64 productId,
                          ProductWarehouseStock entry, std::optional<QString> unit)
{
    auto result = std::make_shared<std::optional<QList<ProductWarehouseStock>>>();
    QString label = entry.name;
    if (entry.code && !entry.code->isEmpty())
        label += QStringLiteral(" (") + *entry.code + QLatin1Char(')');
    PvModalOptions options;
    options.title = pv::tr(QStringLiteral("Stock · {name}"), {{QStringLiteral("name"), label}});
    options.icon = CatalogIcons::warehouse;
    options.size = PvModalSize::sm;
    auto *form = new WarehouseAdjustForm(repos, productId, std::move(entry), decimals, std::move(unit), result);
    options.footer = form->footer();
    auto dialog = showPvModal(context, form, options);
    co_await std::move(dialog);
    co_return *result;
}

BatchForm::BatchForm(Repositories *repos, qint64 productId, const std::optional<ProductBatch> &batch,
                     QStringList statuses, bool narrow, Result result, QWidget *parent)
    : QWidget(parent), _repos(repos), _productId(productId), _state(BatchFormState::of(batch)), _result(std::move(result))
{
    using F = BatchFormState::Field;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(PvSpace::s4);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(PvSpace::s4);
    grid->setVerticalSpacing(PvSpace::s4);
    const int columns = narrow ? 1 : 2;
    int cell = 0;
    const auto place = [&](QWidget *w, bool span = false) {
        if (span && cell % columns)
            ++cell;
        grid->addWidget(w, cell / columns, cell % columns, 1, span ? columns : 1);
        cell += span ? columns : 1;
    };
    const auto text = [this](F f, const QString &label, const QString &hint = QString()) {
        PvTextFieldOptions o;
        o.label = label;
        o.hint = hint;
        o.initialValue = _state.texts[f];
        o.onChanged = [this, f](const QString &v) { _state.texts[f] = v; };
        _fields[f] = new PvTextField(o);
        return _fields[f];
    };
    place(text(F::lot, PV_TR_NOOP(QStringLiteral("Numéro de lot")), QStringLiteral("LOT-2026-01")));
    place(text(F::batch, PV_TR_NOOP(QStringLiteral("Numéro de batch"))));
    place(text(F::serial, PV_TR_NOOP(QStringLiteral("Numéro de série"))));
    ProductNumFieldOptions qty;
    qty.label = PV_TR_NOOP(QStringLiteral("Quantité"));
    qty.required = true;
    qty.integer = true;
    qty.hint = QStringLiteral("1");
    qty.onChanged = [this](const QString &v) { _state.texts[F::qty] = v; };
    _fields[F::qty] = new ProductNumField(_state.texts[F::qty], qty);
    place(_fields[F::qty]);
    PvDateFieldOptions made;
    made.label = PV_TR_NOOP(QStringLiteral("Date de fabrication"));
    _made = new PvDateField(_state.made, [this](QDate d) { _state.made = d; _made->setValue(d); }, made);
    place(_made);
    PvDateFieldOptions expiry;
    expiry.label = PV_TR_NOOP(QStringLiteral("Date d'expiration"));
    _expiry = new PvDateField(_state.expiry, [this](QDate d) { _state.expiry = d; _expiry->setValue(d); }, expiry);
    place(_expiry);
    place(text(F::location, PV_TR_NOOP(QStringLiteral("Emplacement"))));
    place(text(F::supplierRef, PV_TR_NOOP(QStringLiteral("Référence fournisseur"))));
    ProductNumFieldOptions price;
    price.label = PV_TR_NOOP(QStringLiteral("Prix d'achat"));
    price.hint = QStringLiteral("0,00");
    price.suffix = QStringLiteral("€");
    price.onChanged = [this](const QString &v) { _state.texts[F::price] = v; };
    _fields[F::price] = new ProductNumField(_state.texts[F::price], price);
    place(_fields[F::price]);
    std::vector<PvSelectItem> items;
    for (const QString &status : statuses)
        items.push_back(PvSelectItem{status, batchStatusLabel(status)});
    PvSelectOptions status;
    status.label = PV_TR_NOOP(QStringLiteral("Statut"));
    place(new PvSelect(items, QVariant(_state.status), [this](std::optional<QVariant> v) {
        _state.status = v ? v->toString() : QStringLiteral("active");
    }, status));
    PvTextAreaOptions notes;
    notes.label = PV_TR_NOOP(QStringLiteral("Notes"));
    notes.minLines = 2;
    notes.maxLines = 8;
    notes.initialValue = _state.texts[F::notes];
    notes.onChanged = [this](const QString &v) { _state.texts[F::notes] = v; };
    place(new PvTextArea(notes), true);
    for (int c = 0; c < columns; ++c)
        grid->setColumnStretch(c, 1);
    column->addLayout(grid);
    QPointer<BatchForm> guard(this);
    _footer = (catalogDialogFooter(this, PV_TR_NOOP(QStringLiteral("Enregistrer")), CatalogIcons::save, [guard] {
        if (guard)
            detach(guard->submit(), QStringLiteral("catalog dialog save"));
    }, &_save));
}

QCoro::Task<void> BatchForm::pickDate(bool expiry)
{
    // The field's own picker opens on its date (or today) within 2000–2100.
    (expiry ? _expiry : _made)->open();
    co_return;
}

QCoro::Task<void> BatchForm::submit()
{
    if (_saving)
        co_return;
    const auto errors = _state.errors();
    for (BatchFormState::Field f : {BatchFormState::qty, BatchFormState::price}) {
        const auto it = errors.find(f);
        _fields[f]->setError(it == errors.end() ? QString() : it->second);
    }
    if (!errors.empty())
        co_return;
    _saving = true;
    _save->setLoading(true);
    QPointer<BatchForm> alive(this);
    std::exception_ptr error;
    ProductBatch saved;
    try {
        auto pending = _state.batchId ? _repos->products->updateBatch(_productId, *_state.batchId, _state.payload())
                                      : _repos->products->createBatch(_productId, _state.payload());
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

QCoro::Task<std::optional<ProductBatch>> showBatchDialog(QWidget *context, Repositories *repos,
                                                         std::optional<ProductBatch> batch, qint64 productId,
                                                         QStringList statuses)
{
    auto result = std::make_shared<std::optional<ProductBatch>>();
    PvModalOptions options;
    options.title = batch ? PV_TR_NOOP(QStringLiteral("Modifier le lot")) : PV_TR_NOOP(QStringLiteral("Nouveau lot / numéro de série"));
    options.icon = CatalogIcons::layers;
    options.size = PvModalSize::md;
    auto *form = new BatchForm(repos, productId, batch, std::move(statuses), catalogDialogNarrow(context), result);
    options.footer = form->footer();
    auto dialog = showPvModal(context, form, options);
    co_await std::move(dialog);
    co_return *result;
}

} // namespace pv::catalog
