// The product form's stock section (warehouse rows with their adjustment,
// minimum, alert, location, lots) and its variants section.
#include "features/catalog/product_form/product_form_page.h"

#include "core/async/detach.h"
#include "core/formats/quantity.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/products_repository.h"
#include "data/repositories/repositories.h"
#include "features/catalog/catalog_errors.h"
#include "features/catalog/catalog_widgets.h"
#include "features/catalog/product_form/product_form_dialogs.h"
#include "features/common/documents/doc_formats.h"
#include "features/common/products/product_num_field.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/select.h"
#include "ui/components/toast.h"
#include "ui/components/toggles.h"
#include "ui/views/cards/card.h"
#include "ui/views/layout/flow_layout.h"
#include "ui/views/layout/layout_primitives.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace pv::catalog {

namespace {

QWidget *stockColumn(const QList<QWidget *> &rows, int spacing = PvSpace::s3)
{
    auto *holder = new QWidget;
    auto *v = new QVBoxLayout(holder);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(spacing);
    for (QWidget *w : rows)
        v->addWidget(w);
    return holder;
}

PvLabel *stockHint(const QString &text)
{
    auto *label = new PvLabel(text, [](const PvTheme &t) { return PvText::sm(t.textSecondary); }, 3);
    label->setWordWrap(true);
    return label;
}

// A bordered card holding one row of a list.
QWidget *stockRowCard(QLayout *content)
{
    PvCardFrame::Look look;
    look.radius = 12;
    look.shadow = false;
    auto *frame = new PvCardFrame(look);
    content->setContentsMargins(PvSpace::s3, PvSpace::s2, PvSpace::s2, PvSpace::s2);
    frame->content()->setLayout(content);
    return frame;
}

// "Label : value" of a row's detail line.
PvLabel *stockPair(const QString &label, const QString &value)
{
    return new PvLabel(label + QStringLiteral(" : ") + value, [](const PvTheme &t) { return PvText::xs(t.textSecondary); });
}

// A title row with its line under it and, at its right, an "Ajouter" button.
QWidget *stockHeading(const QString &title, const QString &line, const QString &addName, std::function<void()> onAdd)
{
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new PvLabel(title, [](const PvTheme &t) { return PvText::sm(t.text, 600); }));
    texts->addWidget(stockHint(line));
    h->addLayout(texts, 1);
    if (onAdd) {
        PvButtonOptions add;
        add.variant = PvButtonVariant::outline;
        add.size = PvButtonSize::sm;
        add.icon = CatalogIcons::add;
        auto *button = new PvButton(PV_TR_NOOP(QStringLiteral("Ajouter")), std::move(onAdd), add);
        button->setObjectName(addName);
        h->addWidget(button, 0, Qt::AlignTop);
    }
    return row;
}

// A row's icon action, named "<what>-<id>" so that it can be found.
PvIconButton *rowAction(const QString &name, PvIconData icon, const char *tip, std::function<void()> act,
                        std::optional<QColor> color = {})
{
    PvIconButtonOptions o;
    o.size = 30;
    o.tooltip = QString::fromUtf8(tip);
    o.color = color;
    auto *button = new PvIconButton(icon, std::move(act), o);
    button->setObjectName(name);
    return button;
}

inline constexpr PvIconData kAdjustIcon{0xE3C9};   // edit
inline constexpr PvIconData kOpenIcon{0xE89E};     // open_in_new

} // namespace

QWidget *ProductFormPage::stockSection()
{
    ProductFormState &s = _controller->state();
    QList<QWidget *> rows;
    rows << new PvSwitch(s.swStock, [this](bool on) {
        _controller->state().swStock = on;
        rebuild();
    }, PvSwitchOptions{PV_TR_NOOP(QStringLiteral("Suivre le stock")), PV_TR_NOOP(QStringLiteral("Le stock est suivi et compté dans l'inventaire."))});
    if (s.swStock) {
        std::vector<PvSelectItem> units;
        for (const auto &[id, label] : s.unitChoices())
            units.push_back(PvSelectItem{id, label});
        PvSelectOptions unit;
        unit.label = PV_TR_NOOP(QStringLiteral("Unité de stock"));
        unit.searchable = s.units && s.units->size() > 8;
        unit.helper = isPieceUnit(s.unitLabel)
                          ? pv::tr(QStringLiteral("Quantités entières (pièces)."))
                          : pv::tr(QStringLiteral("Quantités décimales (3 décimales) en {unit}."), {{QStringLiteral("unit"), *s.unitLabel}});
        auto *unitSelect = new PvSelect(units, QVariant(s.selUnit.value_or(0)), [this](std::optional<QVariant> v) {
            _controller->state().chooseUnit(v ? std::optional(v->toLongLong()) : std::nullopt);
            rebuild(); // quantities take their decimals and suffix from the unit
        }, unit);
        unitSelect->setObjectName(QStringLiteral("stockUnit"));
        rows << unitSelect;
        auto *title = new QWidget;
        auto *titleLine = new QHBoxLayout(title);
        titleLine->setContentsMargins(0, 0, 0, 0);
        titleLine->addWidget(new PvLabel(pv::tr(QStringLiteral("Stock par entrepôt")),
                                         [](const PvTheme &t) { return PvText::sm(t.text, 600); }), 1);
        if (s.productId) {
            double total = 0;
            for (const ProductWarehouseStock &row : s.whStock)
                total += row.quantity;
            titleLine->addWidget(new PvLabel(pv::tr(QStringLiteral("Total : {qty}"), {{QStringLiteral("qty"), fmtQty(total, s.unitLabel)}}),
                                             [](const PvTheme &t) { return PvText::sm(t.textSecondary, 600); }));
        }
        rows << title;
        QList<ProductWarehouseOption> warehouses = s.meta ? s.meta->warehouses : QList<ProductWarehouseOption>();
        if (warehouses.isEmpty()) {
            PvButtonOptions link;
            link.variant = PvButtonVariant::link;
            link.size = PvButtonSize::sm;
            PvBannerOptions notice;
            notice.action = new PvButton(PV_TR_NOOP(QStringLiteral("Entrepôts")), [this] { if (_go) _go(QStringLiteral("/warehouses")); }, link);
            rows << new PvBanner(PV_TR_NOOP(QStringLiteral("Aucun entrepôt : créez-en un dans Entrepôts.")), PvBannerVariant::info, notice);
        }
        for (const ProductWarehouseOption &w : warehouses)
            rows << warehouseRow(w);
        rows << stockHint(s.productId ? pv::tr(QStringLiteral("Modifier une quantité crée un mouvement d'ajustement à l'enregistrement."))
                                      : pv::tr(QStringLiteral("Stock initial par entrepôt.")));
        std::vector<PvSelectItem> locations{PvSelectItem{qint64(0), pv::tr(QStringLiteral("Aucun"))}};
        if (s.meta)
            for (const NamedId &l : s.meta->locations)
                locations.push_back(PvSelectItem{l.id, l.name});
        PvSelectOptions location;
        location.label = PV_TR_NOOP(QStringLiteral("Emplacement"));
        auto *minField = field(PF::minQty, PV_TR_NOOP(QStringLiteral("Quantité minimale")), true, false, s.qtySuffix());
        minField->setHelper(PV_TR_NOOP(QStringLiteral("Quantité minimale de commande.")));
        auto *alertField = field(PF::alertQty, PV_TR_NOOP(QStringLiteral("Seuil d'alerte")), true, false, s.qtySuffix());
        alertField->setHelper(PV_TR_NOOP(QStringLiteral("Alerte de stock bas.")));
        auto *grid = new QWidget;
        auto *g = new QGridLayout(grid);
        g->setContentsMargins(0, 0, 0, 0);
        g->setSpacing(PvSpace::s4);
        const QList<QWidget *> cells{minField, alertField,
                                     new PvSelect(locations, QVariant(s.selLocation.value_or(0)), [this](std::optional<QVariant> v) {
                                         const qint64 id = v ? v->toLongLong() : 0;
                                         // "Aucun" clears the location rather than storing 0.
                                         _controller->state().selLocation = id ? std::optional(id) : std::nullopt;
                                     }, location)};
        const int columns = _narrow ? 1 : 3;
        for (int i = 0; i < cells.size(); ++i) {
            g->addWidget(cells[i], i / columns, i % columns, Qt::AlignTop);
            g->setColumnStretch(i % columns, 1);
        }
        rows << grid;
        rows << new CatalogRule;
        rows << lotsBlock();
    }
    return catalogSection(PV_TR_NOOP(QStringLiteral("Stock")), PV_TR_NOOP(QStringLiteral("Quantités par entrepôt")),
                          CatalogIcons::warehouse, stockColumn(rows));
}

QWidget *ProductFormPage::warehouseRow(const ProductWarehouseOption &warehouse)
{
    ProductFormState &s = _controller->state();
    auto *line = new QHBoxLayout;
    line->setSpacing(PvSpace::s3);
    line->addWidget(new PvIcon(CatalogIcons::warehouse, 20, PvTheme::of(this).accent));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *name = new PvLabel(warehouse.name, [](const PvTheme &t) { return PvText::sm(t.text, 600); });
    // Long names give way (cut with an ellipsis) before the quantity field does.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(name);
    QStringList second;
    if (warehouse.code && !warehouse.code->isEmpty())
        second << *warehouse.code;
    if (warehouse.isDefault)
        second << pv::tr(QStringLiteral("Par défaut"));
    if (!second.isEmpty())
        texts->addWidget(new PvLabel(second.join(QStringLiteral(" · ")), [](const PvTheme &t) { return PvText::xs(t.textSecondary); }));
    line->addLayout(texts, 1);
    ProductNumFieldOptions o;
    o.hint = QStringLiteral("0");
    o.suffix = s.qtySuffix();
    o.decimals = s.qtyDecimals();
    const qint64 id = warehouse.id;
    o.onChanged = [this, id](const QString &v) { _controller->state().setWarehouseQty(id, v); };
    const auto typed = s.whQty.find(id);
    auto *qty = new ProductNumField(typed == s.whQty.end() ? QString() : typed->second, o);
    qty->setFixedWidth(_narrow ? 104 : 130);
    _warehouseFields[id] = qty;
    line->addWidget(qty);
    if (s.productId)
        line->addWidget(rowAction(QStringLiteral("warehouseAdjust-%1").arg(id), kAdjustIcon, PV_TR_NOOP("Ajuster avec un motif"), [this, id] {
            detach(adjustWarehouse(id), QStringLiteral("warehouse adjustment"));
        }));
    return stockRowCard(line);
}

QCoro::Task<void> ProductFormPage::adjustWarehouse(qint64 warehouseId)
{
    QPointer<ProductFormPage> alive(this);
    const ProductFormState &s = _controller->state();
    if (!s.productId)
        co_return;
    std::optional<ProductWarehouseStock> entry;
    for (const ProductWarehouseStock &row : s.whStock)
        if (row.warehouseId == warehouseId)
            entry = row;
    if (!entry && s.meta)
        for (const ProductWarehouseOption &w : s.meta->warehouses)
            if (w.id == warehouseId) {
                entry = ProductWarehouseStock{w.id, w.name, w.code, w.isDefault, 0.0};
            }
    if (!entry)
        co_return;
    auto dialog = showWarehouseAdjustDialog(this, _repos, s.qtyDecimals(), *s.productId, *entry, s.unitLabel);
    const auto answer = co_await std::move(dialog);
    if (!alive || !answer)
        co_return;
    _controller->state().applyAdjustedStock(*answer);
    rebuild();
}

QWidget *ProductFormPage::lotsBlock()
{
    const ProductFormState &s = _controller->state();
    QList<QWidget *> rows;
    std::function<void()> onAdd;
    if (s.productId)
        onAdd = [this] { detach(editBatch(std::nullopt), QStringLiteral("lot dialog")); };
    rows << stockHeading(pv::tr(QStringLiteral("Lots / numéros de série")),
                         pv::tr(QStringLiteral("Traçabilité : lot, série, dates de fabrication et d'expiration.")),
                         QStringLiteral("lotsAdd"), onAdd);
    if (!s.productId)
        rows << new PvBanner(PV_TR_NOOP(QStringLiteral("Enregistrez d'abord le produit pour gérer ses lots.")), PvBannerVariant::info);
    else if (s.batches.isEmpty())
        rows << stockHint(pv::tr(QStringLiteral("Aucun lot.")));
    else
        for (const ProductBatch &b : s.batches)
            rows << batchRow(b);
    return stockColumn(rows, PvSpace::s2);
}

QWidget *ProductFormPage::batchRow(const ProductBatch &batch)
{
    auto *line = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(PvSpace::s1);
    auto *first = new QHBoxLayout;
    first->setSpacing(PvSpace::s2);
    const QString title = batch.title().isEmpty() ? pv::tr(QStringLiteral("Lot #{id}"), {{QStringLiteral("id"), batch.id}}) : batch.title();
    auto *name = new PvLabel(title, [](const PvTheme &t) { return PvText::sm(t.text, 600); });
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    first->addWidget(name, 1);
    first->addWidget(new PvBadge(batchStatusLabel(batch.status), PvBadgeOptions{batchStatusTone(batch.status)}));
    texts->addLayout(first);
    auto *pairs = new QWidget;
    auto *flow = new PvFlowLayout(pairs, PvSpace::s3, 2);
    flow->addWidget(stockPair(pv::tr(QStringLiteral("Qté")), QString::number(batch.quantity)));
    if (batch.expiryDate)
        flow->addWidget(stockPair(pv::tr(QStringLiteral("Expire")), fmtDate(batch.expiryDate)));
    if (batch.manufactureDate)
        flow->addWidget(stockPair(pv::tr(QStringLiteral("Fabriqué")), fmtDate(batch.manufactureDate)));
    if (batch.location && !batch.location->isEmpty())
        flow->addWidget(stockPair(pv::tr(QStringLiteral("Empl.")), *batch.location));
    if (batch.purchasePrice)
        flow->addWidget(stockPair(pv::tr(QStringLiteral("Achat")), fmtMoney(*batch.purchasePrice)));
    texts->addWidget(pairs);
    line->addLayout(texts, 1);
    line->addWidget(rowAction(QStringLiteral("lotEdit-%1").arg(batch.id), CatalogIcons::edit, PV_TR_NOOP("Modifier"), [this, batch] {
        detach(editBatch(batch), QStringLiteral("lot dialog"));
    }), 0, Qt::AlignTop);
    const qint64 id = batch.id;
    line->addWidget(rowAction(QStringLiteral("lotDelete-%1").arg(id), CatalogIcons::remove, PV_TR_NOOP("Supprimer"), [this, id] {
        detach(deleteBatch(id), QStringLiteral("lot delete"));
    }, PvTheme::of(this).negative), 0, Qt::AlignTop);
    return stockRowCard(line);
}

QCoro::Task<void> ProductFormPage::editBatch(std::optional<ProductBatch> batch)
{
    QPointer<ProductFormPage> alive(this);
    const ProductFormState &s = _controller->state();
    if (!s.productId)
        co_return;
    const QStringList statuses = s.meta ? s.meta->batchStatuses : ProductFormMeta().batchStatuses;
    auto dialog = showBatchDialog(this, _repos, std::move(batch), *s.productId, statuses);
    const auto saved = co_await std::move(dialog);
    if (!alive || !saved)
        co_return;
    _controller->state().putBatch(*saved);
    rebuild();
}

QCoro::Task<void> ProductFormPage::deleteBatch(qint64 batchId)
{
    QPointer<ProductFormPage> alive(this);
    PvConfirmOptions o;
    o.message = PV_TR_NOOP(QStringLiteral("Supprimer ce lot / numéro de série ?"));
    o.confirmLabel = PV_TR_NOOP(QStringLiteral("Supprimer"));
    o.danger = true;
    o.type = PvConfirmType::danger;
    auto confirm = showPvConfirm(this, PV_TR_NOOP(QStringLiteral("Supprimer le lot")), o);
    const std::optional<bool> confirmed = co_await std::move(confirm);
    if (!alive || !confirmed || !*confirmed || !_controller->state().productId)
        co_return;
    std::exception_ptr error;
    ApiAck ack;
    try {
        auto pending = _repos->products->deleteBatch(*_controller->state().productId, batchId);
        ack = co_await std::move(pending);
    } catch (...) {
        error = std::current_exception();
    }
    if (!alive)
        co_return;
    if (error || !ack.success) {
        const QString message = error ? catalogFailure(error).message : ack.message;
        if (!message.isEmpty())
            PvToast::show(this, message, PvToastOptions{PvToastType::error});
        co_return;
    }
    QList<ProductBatch> &list = _controller->state().batches;
    list.erase(std::remove_if(list.begin(), list.end(), [batchId](const ProductBatch &b) { return b.id == batchId; }), list.end());
    rebuild();
}

QWidget *ProductFormPage::variantsSection()
{
    const ProductFormState &s = _controller->state();
    QList<QWidget *> rows;
    if (s.product && s.product->isVariant) {
        const qint64 baseId = s.product->baseProductId.value_or(0);
        const QString name = s.product->baseProductName && !s.product->baseProductName->isEmpty()
                                 ? *s.product->baseProductName
                                 : QStringLiteral("#") + QString::number(baseId);
        PvBannerOptions notice;
        if (baseId) {
            PvButtonOptions link;
            link.variant = PvButtonVariant::link;
            link.size = PvButtonSize::sm;
            notice.action = new PvButton(PV_TR_NOOP(QStringLiteral("Ouvrir le produit de base")), [this, baseId] {
                if (_go)
                    _go(QStringLiteral("/products/%1/edit").arg(baseId));
            }, link);
        }
        rows << new PvBanner(pv::tr(QStringLiteral("Ce produit est une variante de « {name} »."), {{QStringLiteral("name"), name}}),
                             PvBannerVariant::info, notice);
    } else {
        std::function<void()> onAdd;
        if (s.productId)
            onAdd = [this] { detach(editVariant(std::nullopt), QStringLiteral("variant dialog")); };
        rows << stockHeading(pv::tr(QStringLiteral("Variantes / déclinaisons")),
                             pv::tr(QStringLiteral("Couleur, taille… chaque variante a sa référence, son prix et son stock.")),
                             QStringLiteral("variantsAdd"), onAdd);
        if (!s.productId)
            rows << new PvBanner(PV_TR_NOOP(QStringLiteral("Enregistrez d'abord le produit pour créer ses variantes.")),
                                 PvBannerVariant::info);
        else if (s.variants.isEmpty())
            rows << stockHint(pv::tr(QStringLiteral("Aucune variante.")));
        else
            for (const ProductVariant &v : s.variants)
                rows << variantRow(v);
    }
    return catalogSection(PV_TR_NOOP(QStringLiteral("Variantes")), QString(), CatalogIcons::layers, stockColumn(rows, PvSpace::s2));
}

QWidget *ProductFormPage::variantRow(const ProductVariant &variant)
{
    auto *line = new QHBoxLayout;
    line->setSpacing(PvSpace::s3);
    line->addWidget(variant.thumbnailUrl ? productThumb(variant.thumbnailUrl, 40) : static_cast<QWidget *>(new PvIcon(CatalogIcons::layers, 24)),
                    0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(PvSpace::s1);
    auto *first = new QHBoxLayout;
    first->setSpacing(PvSpace::s2);
    auto *name = new PvLabel(variant.name, [](const PvTheme &t) { return PvText::sm(t.text, 600); });
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    first->addWidget(name, 1);
    if (!variant.isActive)
        first->addWidget(new PvBadge(pv::tr(QStringLiteral("Inactive")), PvBadgeOptions{PvBadgeVariant::neutral}));
    texts->addLayout(first);
    auto *pairs = new QWidget;
    auto *flow = new PvFlowLayout(pairs, PvSpace::s3, 2);
    for (const ProductVariantOption &o : variant.optionList) {
        if (o.colorHex && o.colorHex->size() == 7) {
            bool ok = false;
            const uint rgb = o.colorHex->mid(1).toUInt(&ok, 16);
            auto *dot = new PvIcon(PvIconData{0xE061}, 10, ok ? QColor::fromRgb(rgb) : QColor::fromRgb(0x888888)); // circle
            flow->addWidget(dot);
        }
        flow->addWidget(stockPair(o.type, o.value));
    }
    if (variant.reference && !variant.reference->isEmpty())
        flow->addWidget(stockPair(pv::tr(QStringLiteral("Réf.")), *variant.reference));
    flow->addWidget(stockPair(pv::tr(QStringLiteral("Prix HT")), fmtMoney(variant.salePrice.value_or(0.0))));
    if (variant.currentStock)
        flow->addWidget(stockPair(pv::tr(QStringLiteral("Stock")), amountFieldText(*variant.currentStock)));
    texts->addWidget(pairs);
    line->addLayout(texts, 1);
    line->addWidget(rowAction(QStringLiteral("variantEdit-%1").arg(variant.id), CatalogIcons::edit, PV_TR_NOOP("Modifier"), [this, variant] {
        detach(editVariant(variant), QStringLiteral("variant dialog"));
    }), 0, Qt::AlignTop);
    const qint64 id = variant.id;
    line->addWidget(rowAction(QStringLiteral("variantOpen-%1").arg(id), kOpenIcon, PV_TR_NOOP("Fiche complète"), [this, id] {
        if (_go)
            _go(QStringLiteral("/products/%1/edit").arg(id));
    }), 0, Qt::AlignTop);
    line->addWidget(rowAction(QStringLiteral("variantDelete-%1").arg(id), CatalogIcons::remove, PV_TR_NOOP("Supprimer"), [this, variant] {
        detach(deleteVariant(variant), QStringLiteral("variant delete"));
    }, PvTheme::of(this).negative), 0, Qt::AlignTop);
    return stockRowCard(line);
}

QCoro::Task<void> ProductFormPage::editVariant(std::optional<ProductVariant> variant)
{
    QPointer<ProductFormPage> alive(this);
    const ProductFormState &s = _controller->state();
    if (!s.productId)
        co_return;
    const bool created = !variant;
    const auto onTypes = [alive](const QList<ProductOptionType> &types) {
        // Types made in the dialog stay with the form even when the variant is not saved.
        if (alive && alive->_controller->state().meta)
            alive->_controller->state().meta->optionTypes = types;
    };
    auto dialog = showVariantDialog(this, _repos, std::move(variant), onTypes,
                                    s.meta ? s.meta->optionTypes : QList<ProductOptionType>(), *s.productId, s.shopId(),
                                    readNumber(s.text(PF::priceHt)).value_or(0.0));
    const auto saved = co_await std::move(dialog);
    if (!alive || !saved)
        co_return;
    _controller->state().putVariant(*saved);
    rebuild();
    PvToast::show(this, created ? pv::tr(QStringLiteral("Variante créée.")) : pv::tr(QStringLiteral("Variante mise à jour.")));
}

QCoro::Task<void> ProductFormPage::deleteVariant(ProductVariant variant)
{
    QPointer<ProductFormPage> alive(this);
    PvConfirmOptions o;
    o.message = pv::tr(QStringLiteral("Supprimer « {name} » ? Si elle a déjà été vendue, elle sera archivée."),
                       {{QStringLiteral("name"), variant.name}});
    o.confirmLabel = PV_TR_NOOP(QStringLiteral("Supprimer"));
    o.danger = true;
    o.type = PvConfirmType::danger;
    auto confirm = showPvConfirm(this, PV_TR_NOOP(QStringLiteral("Supprimer la variante")), o);
    const std::optional<bool> confirmed = co_await std::move(confirm);
    if (!alive || !confirmed || !*confirmed || !_controller->state().productId)
        co_return;
    std::exception_ptr error;
    ApiAck ack;
    try {
        auto pending = _repos->products->deleteVariant(*_controller->state().productId, variant.id);
        ack = co_await std::move(pending);
    } catch (...) {
        error = std::current_exception();
    }
    if (!alive)
        co_return;
    // A refusal with success false is a failure too, never a removal.
    if (error || !ack.success) {
        const QString message = error ? catalogFailure(error).message : ack.message;
        if (!message.isEmpty())
            PvToast::show(this, message, PvToastOptions{PvToastType::error});
        co_return;
    }
    QList<ProductVariant> &list = _controller->state().variants;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const ProductVariant &v) { return v.id == variant.id; }), list.end());
    rebuild();
    const QString done = ack.message;
    PvToast::show(this, done.isEmpty() ? pv::tr(QStringLiteral("Variante supprimée.")) : done);
}

} // namespace pv::catalog
