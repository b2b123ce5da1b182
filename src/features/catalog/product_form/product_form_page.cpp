#include "features/catalog/product_form/product_form_page.h"

#include "core/async/detach.h"
#include "core/formats/quantity.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "core/process/process_state.h"
#include "core/session/app_session.h"
#include "core/store/device_scoped_prefs.h"
#include "features/catalog/catalog_widgets.h"
#include "features/catalog/product_form/component_search.h"
#include "features/catalog/product_form/product_gallery.h"
#include "features/catalog/product_form/product_sub_forms.h"
#include "features/common/documents/doc_formats.h"
#include "features/common/products/product_num_field.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/rich_text/pv_rich_text_controller.h"
#include "ui/rich_text/pv_rich_text_editor.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/views/bars/search_bars.h"
#include "data/repositories/products_repository.h"
#include "data/repositories/repositories.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/select.h"
#include "ui/components/text_field.h"
#include "ui/components/toast.h"
#include "ui/components/toggles.h"
#include "ui/views/layout/flow_layout.h"
#include "ui/views/page/page_header.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QSettings>
#include <QVBoxLayout>

namespace pv::catalog {

namespace {

QSettings *gFormPrefs = nullptr;
const ProcessReset gFormPrefsReset("catalog::ProductFormPage::prefs", [] { gFormPrefs = nullptr; });

QSettings &formPrefs()
{
    if (gFormPrefs)
        return *gFormPrefs;
    static QSettings fallback;
    return fallback;
}

QWidget *gridOf(const QList<QWidget *> &cells, int columns)
{
    auto *holder = new QWidget;
    auto *g = new QGridLayout(holder);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(PvSpace::s4);
    g->setVerticalSpacing(PvSpace::s3);
    for (int i = 0; i < cells.size(); ++i)
        g->addWidget(cells[i], i / columns, i % columns);
    for (int c = 0; c < columns; ++c)
        g->setColumnStretch(c, 1);
    return holder;
}

QWidget *stack(const QList<QWidget *> &rows)
{
    auto *holder = new QWidget;
    auto *v = new QVBoxLayout(holder);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(PvSpace::s3);
    for (QWidget *w : rows)
        v->addWidget(w);
    return holder;
}

PvLabel *muted(const QString &text)
{
    auto *label = new PvLabel(text, [](const PvTheme &t) { return PvText::sm(t.textSecondary); }, 3);
    label->setWordWrap(true);
    return label;
}

} // namespace

QWidget *ProductFormPage::cellsGrid(const QList<QWidget *> &cells) const
{
    return gridOf(cells, _narrow ? 1 : 2);
}

void ProductFormPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if ((PvBreakpoint::of(this) == PvBreakpoint::mobile) != _narrow)
        rebuild();
}

void ProductFormPage::setPreferenceStore(QSettings *store)
{
    gFormPrefs = store;
}

ProductFormPage::ProductFormPage(Repositories *repos, std::optional<qint64> productId, Go go, QWidget *parent)
    : QWidget(parent), _repos(repos), _go(std::move(go)), _controller(new ProductFormController(productId, this))
{
    ProductFormState &s = _controller->state();
    s.fullMode = DeviceScopedPrefs::getBool(formPrefs(), QString::fromLatin1(kModeKey)).value_or(false);
    if (AppSession *session = AppSession::of(this))
        s.defaultShopId = asIntOrNull(pv::field(session->user(), "default_shop_id"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(PvSpace::s6, PvSpace::s6, PvSpace::s6, PvSpace::s6);
    column->setSpacing(PvSpace::s4);
    PvPageHeaderOptions header;
    header.icon = CatalogIcons::box;
    header.subtitle = productId ? PV_TR_NOOP(QStringLiteral("Modifiez les informations du produit"))
                                : PV_TR_NOOP(QStringLiteral("Ajoutez un produit ou un service au catalogue"));
    _mode = new ProductModeToggle(s.fullMode, [this](bool full) { setFullMode(full); });
    header.actions << _mode;
    PvButtonOptions back;
    back.variant = PvButtonVariant::secondary;
    back.size = PvButtonSize::sm;
    back.icon = CatalogIcons::back;
    header.actions << new PvButton(PV_TR_NOOP(QStringLiteral("Retour")), [this] { if (_go) _go(QStringLiteral("/products")); }, back);
    PvButtonOptions saveOptions;
    saveOptions.size = PvButtonSize::sm;
    saveOptions.icon = CatalogIcons::save;
    _saveButton = new PvButton(PV_TR_NOOP(QStringLiteral("Enregistrer")), [this] { detach(save(), QStringLiteral("product save")); },
                               saveOptions);
    header.actions << _saveButton;
    column->addWidget(new PvPageHeader(productId ? PV_TR_NOOP(QStringLiteral("Modifier le produit"))
                                                 : PV_TR_NOOP(QStringLiteral("Nouveau produit")),
                                       header));
    _scroll = new QScrollArea;
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    makeScrollSeeThrough(_scroll);
    column->addWidget(_scroll, 1);

    // Programmatic writes (a price pair, a fill) reach the fields shown.
    connect(&s, &ProductFormState::textChanged, this, [this](PF f) {
        const auto it = _fields.find(f);
        if (it != _fields.end() && it->second->text() != _controller->state().text(f))
            it->second->setText(_controller->state().text(f));
    });
    rebuild();
    detach(load(), QStringLiteral("product form load"));
}

QCoro::Task<void> ProductFormPage::load()
{
    QPointer<ProductFormPage> alive(this);
    co_await _controller->load(_repos);
    if (!alive)
        co_return;
    if (_controller->state().fullMode && !_controller->state().loadError)
        loadAccounts();
    if (_controller->state().sessionExpired) {
        // A 401: the session's expiry takes the user away.
        if (AppSession *session = AppSession::of(this))
            detach(session->expire(), QStringLiteral("AppSession::expire"));
    }
    rebuild();
}

void ProductFormPage::setFullMode(bool full)
{
    _controller->state().fullMode = full;
    if (full && !_controller->state().loading)
        loadAccounts();
    DeviceScopedPrefs::setBool(formPrefs(), QString::fromLatin1(kModeKey), full);
    _mode->setFull(full);
    rebuild();
}

void ProductFormPage::loadAccounts()
{
    if (_controller->state().accountingCodes && _controller->state().units)
        return;
    detach([](QPointer<ProductFormPage> page, Repositories *repos) -> QCoro::Task<void> {
        auto accounts = page->_controller->loadAccountingCodes(repos);
        co_await std::move(accounts);
        if (!page)
            co_return;
        auto units = page->_controller->loadUnits(repos);
        co_await std::move(units);
        if (page)
            page->rebuild();
    }(this, _repos), QStringLiteral("accounting codes and units"));
}

QCoro::Task<void> ProductFormPage::save()
{
    QPointer<ProductFormPage> alive(this);
    _saveButton->setLoading(true);
    const ProductSaveOutcome outcome = co_await _controller->save(_repos);
    if (!alive)
        co_return;
    _saveButton->setLoading(false);
    using K = ProductSaveOutcome::Kind;
    switch (outcome.kind) {
    case K::invalid:
        showFieldErrors(_controller->state().validate());
        if (!outcome.message.isEmpty())
            PvToast::show(this, outcome.message, PvToastOptions{PvToastType::warning});
        break;
    case K::refused:
        PvToast::show(this, outcome.message, PvToastOptions{PvToastType::error});
        break;
    case K::failed: {
        PvToastOptions o{PvToastType::error};
        o.durationMs = 6000;
        PvToast::show(this, outcome.message, o);
        break;
    }
    case K::expired:
        if (AppSession *session = AppSession::of(this))
            detach(session->expire(), QStringLiteral("AppSession::expire"));
        break;
    case K::savedOffline: {
        PvToastOptions o{PvToastType::info};
        o.durationMs = 5000;
        PvToast::show(this, outcome.message, o);
        if (_go)
            _go(QStringLiteral("/products"));
        break;
    }
    case K::saved:
        if (!outcome.warning.isEmpty())
            PvToast::show(this, outcome.warning, PvToastOptions{PvToastType::warning});
        if (outcome.imagesFailed) {
            PvToastOptions o{PvToastType::warning};
            o.durationMs = 5000;
            PvToast::show(this, pv::tr(QStringLiteral("Produit enregistré, mais certaines images n'ont pas pu être mises à jour.")), o);
        }
        PvToast::show(this, outcome.message);
        if (_go)
            _go(QStringLiteral("/products"));
        break;
    }
}

void ProductFormPage::showFieldErrors(const ProductFormCheck &check)
{
    for (auto &[f, widget] : _fields) {
        const auto it = check.fieldErrors.find(f);
        widget->setError(it == check.fieldErrors.end() ? QString() : it->second);
    }
    for (auto &[id, widget] : _warehouseFields) {
        const auto it = check.warehouseErrors.find(id);
        widget->setError(it == check.warehouseErrors.end() ? QString() : it->second);
    }
    for (auto &[id, pair] : _groupFields) {
        const auto price = check.groupPriceErrors.find(id);
        pair.first->setError(price == check.groupPriceErrors.end() ? QString() : price->second);
        const auto discount = check.groupDiscountErrors.find(id);
        pair.second->setError(discount == check.groupDiscountErrors.end() ? QString() : discount->second);
    }
}

PvTextField *ProductFormPage::field(PF f, const QString &label, bool numeric, bool required, const QString &suffix)
{
    ProductFormState &s = _controller->state();
    PvTextField *widget = nullptr;
    const auto onChanged = [this, f](const QString &value) { _controller->state().setText(f, value); };
    if (numeric) {
        ProductNumFieldOptions o;
        o.label = label;
        o.required = required;
        o.suffix = suffix;
        o.hint = QStringLiteral("0");
        o.onChanged = onChanged;
        widget = new ProductNumField(s.text(f), o);
    } else {
        PvTextFieldOptions o;
        o.label = label;
        o.required = required;
        o.initialValue = s.text(f);
        o.suffixText = suffix;
        o.onChanged = onChanged;
        widget = new PvTextField(o);
    }
    _fields[f] = widget;
    return widget;
}

void ProductFormPage::rebuild()
{
    _fields.clear();
    _warehouseFields.clear();
    _groupFields.clear();
    _narrow = PvBreakpoint::of(this) == PvBreakpoint::mobile;
    layout()->setContentsMargins(_narrow ? QMargins(PvSpace::s3, PvSpace::s3, PvSpace::s3, PvSpace::s3)
                                         : QMargins(PvSpace::s6, PvSpace::s6, PvSpace::s6, PvSpace::s6));
    const ProductFormState &s = _controller->state();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, PvSpace::s2, 0);
    column->setSpacing(PvSpace::s4);
    _saveButton->setEnabled(!s.loading);
    if (s.loadError) {
        column->addWidget(muted(*s.loadError));
        PvButtonOptions retry;
        retry.variant = PvButtonVariant::secondary;
        column->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Réessayer")), [this] { detach(load(), QStringLiteral("product form retry")); },
                                       retry),
                          0, Qt::AlignLeft);
    } else if (s.loading) {
        column->addWidget(muted(pv::tr(QStringLiteral("Chargement..."))));
    } else if (!s.fullMode) {
        column->addWidget(simpleCard());
    } else {
        auto *columns = _narrow ? static_cast<QBoxLayout *>(new QVBoxLayout) : new QHBoxLayout;
        columns->setSpacing(PvSpace::s4);
        auto *left = new QVBoxLayout;
        left->setSpacing(PvSpace::s4);
        auto *right = new QVBoxLayout;
        right->setSpacing(PvSpace::s4);
        left->addWidget(generalSection());
        left->addWidget(pricingSection());
        if (!s.kind.service())
            left->addWidget(stockSection());
        left->addWidget(attributesSection());
        right->addWidget(imagesSection());
        if (QWidget *tags = tagsSection())
            right->addWidget(tags);
        right->addWidget(visibilitySection());
        right->addWidget(accountingSection());
        if (s.flags().catalogAdvanced && s.online())
            right->addWidget(translationsSection());
        if (!s.kind.service() && s.online())
            right->addWidget(variantsSection());
        if (!s.kind.service() && s.online())
            right->addWidget(bundleSection());
        left->addStretch();
        right->addStretch();
        columns->addLayout(left, 3);
        columns->addLayout(right, 2);
        column->addLayout(columns);
    }
    column->addStretch();
    delete _scroll->takeWidget();
    _scroll->setWidget(body);
    body->setAutoFillBackground(false); // setWidget turned it on
}

QWidget *ProductFormPage::kindSwitches()
{
    ProductFormState &s = _controller->state();
    auto *row = new QWidget;
    QBoxLayout *line = _narrow ? static_cast<QBoxLayout *>(new QVBoxLayout(row)) : new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new PvSwitch(s.kind.service(), [this](bool on) {
        _controller->state().setKind(_controller->state().kind.withService(on));
        rebuild();
    }, PvSwitchOptions{PV_TR_NOOP(QStringLiteral("Service")), PV_TR_NOOP(QStringLiteral("Jamais stocké ni compté dans l'inventaire."))}));
    if ((s.meta && s.meta->sparePartsAllowed) || s.loadedAsSpare)
        line->addWidget(new PvSwitch(s.kind.sparePart(), [this](bool on) {
            _controller->state().setKind(_controller->state().kind.withSpare(on));
            rebuild();
        }, PvSwitchOptions{PV_TR_NOOP(QStringLiteral("Pièce détachée")), PV_TR_NOOP(QStringLiteral("Stock suivi et compté dans l'inventaire."))}));
    return row;
}

namespace {

std::vector<PvSelectItem> taxItems(const ProductFormState &s)
{
    std::vector<PvSelectItem> items;
    if (s.meta)
        for (const ProductTaxOption &t : s.meta->taxes)
            items.push_back(PvSelectItem{t.id, t.name});
    return items;
}

std::vector<PvSelectItem> categoryItems(const ProductFormState &s)
{
    std::vector<PvSelectItem> items;
    if (s.meta)
        for (const ProductCategoryOption &c : s.meta->categories)
            items.push_back(PvSelectItem{c.id, QString(int(c.depth) * 3, QChar(0x00A0)) + c.name});
    return items;
}

std::optional<QVariant> optId(const std::optional<qint64> &id)
{
    return id ? std::optional<QVariant>(*id) : std::nullopt;
}

std::optional<qint64> idOf(const std::optional<QVariant> &v)
{
    return v ? std::optional<qint64>(v->toLongLong()) : std::nullopt;
}

} // namespace

QWidget *ProductFormPage::simpleCard()
{
    ProductFormState &s = _controller->state();
    PvSelectOptions tax;
    tax.label = PV_TR_NOOP(QStringLiteral("Taxe"));
    tax.required = true;
    tax.placeholder = PV_TR_NOOP(QStringLiteral("Sélectionner une taxe"));
    PvSelectOptions category;
    category.label = PV_TR_NOOP(QStringLiteral("Catégorie"));
    category.clearable = true;
    QList<QWidget *> cells{
        field(PF::name, PV_TR_NOOP(QStringLiteral("Nom du produit")), false, true),
        field(PF::reference, PV_TR_NOOP(QStringLiteral("Référence"))),
        field(PF::priceHt, PV_TR_NOOP(QStringLiteral("Prix de vente HT")), true, true, QStringLiteral("€")),
        field(PF::priceTtc, PV_TR_NOOP(QStringLiteral("Prix de vente TTC")), true, false, QStringLiteral("€")),
        new PvSelect(taxItems(s), optId(s.selTax), [this](std::optional<QVariant> v) { _controller->state().setTax(idOf(v)); }, tax),
        new PvSelect(categoryItems(s), optId(s.selCategory),
                     [this](std::optional<QVariant> v) { _controller->state().selCategory = idOf(v); }, category)};
    if (s.swStock)
        cells << field(PF::stockQty, PV_TR_NOOP(QStringLiteral("Stock")), true, false, s.qtySuffix());
    QWidget *primary = nullptr;
    if (const auto url = s.primaryUrl())
        primary = productThumb(url, 72);
    else if (!s.pendingImages.isEmpty())
        primary = new BytesThumb(s.pendingImages.front().bytes, 72);
    auto *photo = new QWidget;
    auto *photoLine = new QHBoxLayout(photo);
    photoLine->setContentsMargins(0, 0, 0, 0);
    if (primary)
        photoLine->addWidget(primary);
    PvButtonOptions pick;
    pick.variant = PvButtonVariant::secondary;
    pick.size = PvButtonSize::sm;
    pick.icon = CatalogIcons::addPhoto;
    photoLine->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Choisir une photo")), [this] {
        PickedImages picked = pickProductImages(this, false);
        if (picked.images.isEmpty())
            return;
        ProductFormState &st = _controller->state();
        st.pendingImages = {picked.images.front()};
        st.pendingPrimaryIndex = 0;
        rebuild();
    }, pick));
    photoLine->addStretch();
    return catalogSection(PV_TR_NOOP(QStringLiteral("Produit")), PV_TR_NOOP(QStringLiteral("L'essentiel pour vendre ce produit")),
                          CatalogIcons::box, stack({photo, kindSwitches(), cellsGrid(cells)}));
}

QWidget *ProductFormPage::generalSection()
{
    ProductFormState &s = _controller->state();
    PvSelectOptions category;
    category.label = PV_TR_NOOP(QStringLiteral("Catégorie"));
    category.clearable = true;
    QList<QWidget *> cells{field(PF::name, PV_TR_NOOP(QStringLiteral("Nom du produit")), false, true),
                           field(PF::reference, PV_TR_NOOP(QStringLiteral("Référence"))),
                           new PvSelect(categoryItems(s), optId(s.selCategory),
                                        [this](std::optional<QVariant> v) { _controller->state().selCategory = idOf(v); }, category)};
    if (s.productId) {
        PvTextFieldOptions code;
        code.label = PV_TR_NOOP(QStringLiteral("Code produit"));
        code.initialValue = s.text(PF::code);
        code.readOnly = true;
        cells << new PvTextField(code);
    }
    if (s.flags().catalogAdvanced) {
        std::vector<PvSelectItem> brands;
        for (const NamedId &b : s.meta->brands)
            brands.push_back(PvSelectItem{b.id, b.name});
        PvSelectOptions brand;
        brand.label = PV_TR_NOOP(QStringLiteral("Marque"));
        brand.clearable = true;
        brand.searchable = true;
        brand.helper = PV_TR_NOOP(QStringLiteral("Une marque créée ici est visible uniquement par votre shop."));
        brand.createLabel = [](const QString &name) {
            return pv::tr(QStringLiteral("Créer la marque « {name} »"), {{QStringLiteral("name"), name}});
        };
        QPointer<ProductFormPage> self(this);
        brand.onCreate = [self](QString name) -> QCoro::Task<std::optional<QVariant>> {
            if (!self)
                co_return std::nullopt;
            auto creating = self->createBrand(name);
            const std::optional<qint64> id = co_await std::move(creating);
            co_return id ? std::optional<QVariant>(*id) : std::nullopt;
        };
        cells << new PvSelect(brands, optId(s.selBrand), [this](std::optional<QVariant> v) { _controller->state().selBrand = idOf(v); }, brand);
        PvSelectOptions age;
        age.label = PV_TR_NOOP(QStringLiteral("Âge minimum"));
        age.helper = PV_TR_NOOP(QStringLiteral("Produits interdits aux mineurs (alcool…)."));
        cells << new PvSelect({PvSelectItem{qint64(0), pv::tr(QStringLiteral("Aucun"))}, PvSelectItem{qint64(16), pv::tr(QStringLiteral("16 ans"))},
                               PvSelectItem{qint64(18), pv::tr(QStringLiteral("18 ans"))}},
                              QVariant(s.minimumAge),
                              [this](std::optional<QVariant> v) { _controller->state().minimumAge = v ? v->toLongLong() : 0; }, age);
        cells << field(PF::sellerRef, PV_TR_NOOP(QStringLiteral("Référence vendeur")));
    }
    QWidget *warranty = nullptr;
    if (!s.kind.service()) {
        auto *holder = new QWidget;
        auto *v = new QVBoxLayout(holder);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(PvSpace::s1);
        v->addWidget(new PvFieldLabel(PV_TR_NOOP(QStringLiteral("Garantie"))));
        auto *line = new QHBoxLayout;
        line->setSpacing(PvSpace::s2);
        ProductNumFieldOptions amount;
        amount.integer = true;
        amount.hint = QStringLiteral("0");
        auto *label = new PvLabel(warrantyLabel(s.warrantyDays()), [](const PvTheme &t) { return PvText::xs(t.textSecondary); });
        QPointer<PvLabel> labelGuard(label);
        amount.onChanged = [this, labelGuard](const QString &value) {
            _controller->state().setText(PF::warranty, value);
            if (labelGuard)
                labelGuard->setText(warrantyLabel(_controller->state().warrantyDays()));
        };
        auto *number = new ProductNumField(s.text(PF::warranty), amount);
        _fields[PF::warranty] = number;
        line->addWidget(number, 1);
        PvSelectOptions unit;
        unit.width = 130;
        line->addWidget(new PvSelect({PvSelectItem{int(WarrantyUnit::days), pv::tr(QStringLiteral("jours"))},
                                      PvSelectItem{int(WarrantyUnit::months), pv::tr(QStringLiteral("mois"))},
                                      PvSelectItem{int(WarrantyUnit::years), pv::tr(QStringLiteral("années"))}},
                                     QVariant(int(s.warrantyUnit)),
                                     [this, labelGuard](std::optional<QVariant> v) {
                                         _controller->state().warrantyUnit = WarrantyUnit(v ? v->toInt() : 0);
                                         if (labelGuard)
                                             labelGuard->setText(warrantyLabel(_controller->state().warrantyDays()));
                                     },
                                     unit));
        v->addLayout(line);
        v->addWidget(label);
        warranty = holder;
        cells << warranty;
    }
    const auto rich = [this, &s](PF f, const QString &label, const QString &hint, int minLines, bool compact) {
        auto *controller = new PvRichTextController(s.text(f));
        PvRichTextEditorOptions o;
        o.label = label;
        o.hint = hint;
        o.minLines = minLines;
        o.maxLines = 12;
        o.compactToolbar = compact;
        o.onChanged = [this, f](const QString &html) { _controller->state().setText(f, html); };
        auto *editor = new PvRichTextEditor(controller, o);
        controller->setParent(editor); // the text lives in the state; the controller goes with its editor
        return editor;
    };
    QList<QWidget *> rows{kindSwitches(), cellsGrid(cells),
                          rich(PF::shortDesc, PV_TR_NOOP(QStringLiteral("Description courte")),
                               PV_TR_NOOP(QStringLiteral("Résumé affiché dans les listes et la boutique")), 2, true),
                          rich(PF::desc, PV_TR_NOOP(QStringLiteral("Description complète")),
                               PV_TR_NOOP(QStringLiteral("Description détaillée (documents, boutique)")), 4, false)};
    if (s.online() && (s.flags().ecommerceActive || s.flags().marketplaceActive)) {
        // Web tags typed comma-separated; repeats (ignoring case) are dropped.
        PvTextFieldOptions tags;
        tags.label = PV_TR_NOOP(QStringLiteral("Tags produit (web)"));
        tags.hint = PV_TR_NOOP(QStringLiteral("Séparés par des virgules"));
        tags.helper = PV_TR_NOOP(QStringLiteral("Tags affichés sur le site / la boutique (table tags du web)."));
        tags.initialValue = s.shopTags.join(QStringLiteral(", "));
        tags.onChanged = [this](const QString &v) { _controller->state().shopTags = keywordList(v); };
        auto *field = new PvTextField(tags);
        field->setObjectName(QStringLiteral("shopTags"));
        rows << field;
    }
    return catalogSection(PV_TR_NOOP(QStringLiteral("Général")), PV_TR_NOOP(QStringLiteral("Nom, référence, catégorie et type")),
                          CatalogIcons::box, stack(rows));
}

QWidget *ProductFormPage::pricingSection()
{
    ProductFormState &s = _controller->state();
    PvSelectOptions tax;
    tax.label = PV_TR_NOOP(QStringLiteral("Taxe"));
    tax.required = true;
    tax.placeholder = PV_TR_NOOP(QStringLiteral("Sélectionner une taxe"));
    QList<QWidget *> cells{field(PF::priceHt, PV_TR_NOOP(QStringLiteral("Prix de vente HT")), true, true, QStringLiteral("€")),
                           field(PF::priceTtc, PV_TR_NOOP(QStringLiteral("Prix de vente TTC")), true, false, QStringLiteral("€")),
                           new PvSelect(taxItems(s), optId(s.selTax), [this](std::optional<QVariant> v) { _controller->state().setTax(idOf(v)); }, tax),
                           field(PF::buyPrice, PV_TR_NOOP(QStringLiteral("Prix d'achat HT")), true, false, QStringLiteral("€")),
                           marginField()};
    if (s.online() && s.flags().ecommerceActive) {
        cells << field(PF::marketHt, PV_TR_NOOP(QStringLiteral("Prix marketplace HT")), true, false, QStringLiteral("€"));
        cells << field(PF::destockHt, PV_TR_NOOP(QStringLiteral("Prix déstockage HT")), true, false, QStringLiteral("€"));
    }
    return catalogSection(PV_TR_NOOP(QStringLiteral("Prix")), PV_TR_NOOP(QStringLiteral("Prix de vente, TVA et prix d'achat")),
                          CatalogIcons::sell, stack({cellsGrid(cells), new CatalogRule, groupPricesBlock()}));
}

QWidget *ProductFormPage::imagesSection()
{
    ProductFormState &s = _controller->state();
    auto *tiles = new QWidget;
    auto *flow = new PvFlowLayout(tiles, 10, 10);
    const GalleryValue value{s.images, s.pendingImages, s.primaryImageId, s.pendingPrimaryIndex};
    const std::optional<GalleryTile> primary = galleryPrimary(value);
    const auto apply = [this](const GalleryValue &next) {
        ProductFormState &st = _controller->state();
        st.images = next.images;
        st.pendingImages = next.pending;
        st.primaryImageId = next.primaryId;
        st.pendingPrimaryIndex = next.pendingPrimary;
        rebuild();
    };
    const auto tile = [&](GalleryTile t, QWidget *picture, int count) {
        auto *box = new QWidget;
        box->setFixedWidth(112);
        auto *v = new QVBoxLayout(box);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(2);
        v->addWidget(picture);
        auto *bar = new QHBoxLayout;
        bar->setSpacing(0);
        PvIconButtonOptions o;
        o.size = 24;
        const bool isPrimary = primary == t;
        const auto button = [&](PvIconData icon, const char *tip, bool enabled, std::function<void()> act) {
            PvIconButtonOptions b = o;
            b.tooltip = QString::fromUtf8(tip);
            auto *btn = new PvIconButton(icon, enabled ? std::move(act) : std::function<void()>(), b);
            bar->addWidget(btn);
        };
        button(CatalogIcons::chevronLeft, PV_TR_NOOP("Avancer"), t.index > 0, [=] { apply(galleryMove(value, t, -1)); });
        button(isPrimary ? CatalogIcons::star : CatalogIcons::starOutline, PV_TR_NOOP("Définir comme image principale"), !isPrimary,
               [=] { apply(galleryMakePrimary(value, t)); });
        button(CatalogIcons::chevronRight, PV_TR_NOOP("Reculer"), t.index < count - 1, [=] { apply(galleryMove(value, t, 1)); });
        button(CatalogIcons::remove, PV_TR_NOOP("Retirer"), true, [=] { apply(galleryRemove(value, t)); });
        v->addLayout(bar);
        if (isPrimary)
            v->addWidget(new PvBadge(pv::tr(QStringLiteral("Principale")), PvBadgeOptions{PvBadgeVariant::indigo}), 0, Qt::AlignLeft);
        else if (t.pending)
            v->addWidget(new PvBadge(pv::tr(QStringLiteral("À envoyer")), PvBadgeOptions{PvBadgeVariant::warning}), 0, Qt::AlignLeft);
        flow->addWidget(box);
    };
    for (int i = 0; i < s.images.size(); ++i)
        tile({false, i}, productThumb(s.images[i].thumbnailUrl ? s.images[i].thumbnailUrl : s.images[i].url, 96), int(s.images.size()));
    for (int i = 0; i < s.pendingImages.size(); ++i)
        tile({true, i}, new BytesThumb(s.pendingImages[i].bytes, 96), int(s.pendingImages.size()));
    PvButtonOptions add;
    add.variant = PvButtonVariant::outline;
    add.icon = CatalogIcons::addPhoto;
    flow->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Ajouter")), [this] {
        PickedImages picked = pickProductImages(this, _controller->state().fullMode);
        if (picked.images.isEmpty())
            return;
        _controller->state().pendingImages.append(picked.images);
        rebuild();
    }, add));
    return catalogSection(PV_TR_NOOP(QStringLiteral("Images")),
                          PV_TR_NOOP(QStringLiteral("JPG, PNG, WebP, HEIC · 8 Mo max · converties en WebP (1200 px + miniature). Les changements sont appliqués à l'enregistrement.")),
                          CatalogIcons::image, tiles);
}

namespace {

QString bundleModeLabel(const QString &mode)
{
    if (mode == QLatin1String("track_components"))
        return pv::tr(QStringLiteral("Suivre le stock des composants"));
    if (mode == QLatin1String("track_bundle"))
        return pv::tr(QStringLiteral("Suivre le stock du pack"));
    if (mode == QLatin1String("both"))
        return pv::tr(QStringLiteral("Les deux"));
    return mode;
}

// The picker of a bundle's component: a search over the catalogue (no
// bundles, no variants, not the product itself nor its listed components).
class ComponentPicker : public QWidget
{
public:
    ComponentPicker(Repositories *repos, ComponentSearch *search) : _repos(repos), _search(search)
    {
        search->setParent(this);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        PvSearchBarOptions o;
        o.hint = PV_TR_NOOP(QStringLiteral("Nom, référence, code…"));
        o.autofocus = true;
        o.onChanged = [this](const QString &text) { detach(_search->run(_repos->products.get(), text), QStringLiteral("component search")); };
        column->addWidget(new PvSearchBar(o));
        auto *area = catalogRowsArea(&_rows, 0);
        area->setFixedHeight(320);
        column->addWidget(area);
        connect(search, &ComponentSearch::changed, this, [this] { refresh(); });
        detach(_search->run(_repos->products.get(), QString()), QStringLiteral("component search"));
    }

private:
    void refresh()
    {
        clearCatalogRows(_rows);
        auto *rows = static_cast<QVBoxLayout *>(_rows->layout());
        if (!_search->error().isEmpty())
            PvToast::show(this, _search->error(), PvToastOptions{PvToastType::error});
        for (const ProductBundleComponent &c : _search->results()) {
            QStringList sub;
            for (const auto &part : {c.reference, c.productCode})
                if (part && !part->isEmpty())
                    sub << *part;
            PvButtonOptions o;
            o.variant = PvButtonVariant::ghost;
            o.fullWidth = true;
            const QString label = c.name + (sub.isEmpty() ? QString() : QStringLiteral(" · ") + sub.join(QStringLiteral(" · ")))
                                  + QStringLiteral(" — ") + fmtMoney(c.salePrice.value_or(0.0));
            // The picker is deleted once closed: the component travels as the result.
            const Json picked{{"id", c.id}, {"name", c.name.toStdString()},
                              {"reference", c.reference ? Json(c.reference->toStdString()) : Json()},
                              {"product_code", c.productCode ? Json(c.productCode->toStdString()) : Json()},
                              {"sale_price", c.salePrice ? Json(*c.salePrice) : Json()}, {"quantity", c.quantity}};
            rows->addWidget(new PvButton(label, [this, picked] {
                PvOverlayEntry::popFrom(this, QVariant(QString::fromStdString(picked.dump())));
            }, o));
        }
        if (_search->results().isEmpty() && !_search->loading())
            rows->addWidget(muted(pv::tr(QStringLiteral("Aucun produit trouvé"))));
        rows->addStretch();
    }

    Repositories *_repos;
    ComponentSearch *_search;
    QWidget *_rows = nullptr;
};

} // namespace

QWidget *ProductFormPage::bundleSection()
{
    ProductFormState &s = _controller->state();
    QList<QWidget *> rows;
    // The switch draws its lines unwrapped: on a phone the explanation goes under it, wrapped.
    const QString bundleNote = PV_TR_NOOP(QStringLiteral("Vendu comme un ensemble d'autres produits du catalogue."));
    rows << new PvSwitch(s.swBundle, [this](bool on) {
        _controller->state().swBundle = on;
        rebuild();
    }, PvSwitchOptions{PV_TR_NOOP(QStringLiteral("Ce produit est un bundle / pack")), _narrow ? QString() : bundleNote});
    if (_narrow)
        rows << muted(pv::tr(bundleNote));
    if (s.swBundle) {
        std::vector<PvSelectItem> modes;
        for (const QString &mode : s.meta ? s.meta->bundleStockModes : QStringList())
            modes.push_back(PvSelectItem{mode, bundleModeLabel(mode)});
        PvSelectOptions mode;
        mode.label = PV_TR_NOOP(QStringLiteral("Mode de stock"));
        rows << new PvSelect(modes, QVariant(s.bundleMode), [this](std::optional<QVariant> v) {
            _controller->state().bundleMode = v ? v->toString() : QStringLiteral("track_components");
        }, mode);
        for (const ProductBundleComponent &c : s.components) {
            auto *line = new QWidget;
            auto *h = new QHBoxLayout(line);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(new PvLabel(c.name, [](const PvTheme &t) { return PvText::sm(t.text, 600); }), 1);
            const qint64 id = c.id;
            const auto setQty = [this, id](double qty) {
                for (ProductBundleComponent &entry : _controller->state().components)
                    if (entry.id == id)
                        entry.quantity = roundQty(qty);
                rebuild();
            };
            PvIconButtonOptions small;
            small.size = 28;
            h->addWidget(new PvIconButton(PvIconData{0xE15B}, c.quantity > 1 ? std::function<void()>([setQty, q = c.quantity] { setQty(q - 1); })
                                                                             : std::function<void()>(), small));
            ProductNumFieldOptions qo;
            qo.decimals = 3;
            qo.onChanged = [this, id](const QString &typed) {
                if (const auto q = typedComponentQty(typed))
                    for (ProductBundleComponent &entry : _controller->state().components)
                        if (entry.id == id)
                            entry.quantity = *q;
            };
            auto *qty = new ProductNumField(qtyEditText(c.quantity), qo);
            qty->setFixedWidth(90);
            h->addWidget(qty);
            h->addWidget(new PvIconButton(CatalogIcons::add, [setQty, q = c.quantity] { setQty(q + 1); }, small));
            small.tooltip = PV_TR_NOOP(QStringLiteral("Retirer"));
            h->addWidget(new PvIconButton(CatalogIcons::remove, [this, id] {
                auto &list = _controller->state().components;
                list.erase(std::remove_if(list.begin(), list.end(), [id](const ProductBundleComponent &e) { return e.id == id; }), list.end());
                rebuild();
            }, small));
            rows << line;
        }
        if (s.components.isEmpty())
            rows << muted(pv::tr(QStringLiteral("Aucun composant.")));
        PvButtonOptions add;
        add.variant = PvButtonVariant::outline;
        add.size = PvButtonSize::sm;
        add.icon = CatalogIcons::add;
        rows << new PvButton(PV_TR_NOOP(QStringLiteral("Ajouter")), [this] {
            detach([](QPointer<ProductFormPage> page, Repositories *repos) -> QCoro::Task<void> {
                const ProductFormState &st = page->controller().state();
                QSet<qint64> listed;
                for (const ProductBundleComponent &c : st.components)
                    listed.insert(c.id);
                auto *search = new ComponentSearch(listed, st.productId, st.shopId());
                PvModalOptions options;
                options.title = PV_TR_NOOP(QStringLiteral("Ajouter un composant"));
                options.subtitle = PV_TR_NOOP(QStringLiteral("Recherchez un produit du catalogue (hors bundles et variantes)."));
                options.icon = CatalogIcons::layers;
                const std::optional<QVariant> picked = co_await showPvModal(page, new ComponentPicker(repos, search), options);
                if (!page || !picked)
                    co_return;
                const Json row = Json::parse(picked->toString().toStdString(), nullptr, false);
                if (!row.is_object())
                    co_return;
                page->controller().state().components.append(ProductBundleComponent::fromJson(row));
                page->rebuild();
            }(this, _repos), QStringLiteral("component picker"));
        }, add);
    }
    return catalogSection(PV_TR_NOOP(QStringLiteral("Bundle / pack")), QString(), CatalogIcons::layers, stack(rows));
}

QWidget *ProductFormPage::attributesSection()
{
    const ProductFormState &s = _controller->state();
    QList<QWidget *> cells{field(PF::barcode, PV_TR_NOOP(QStringLiteral("Code-barres"))),
                           field(PF::ean, PV_TR_NOOP(QStringLiteral("EAN"))),
                           field(PF::upc, PV_TR_NOOP(QStringLiteral("UPC"))),
                           field(PF::length, PV_TR_NOOP(QStringLiteral("Longueur")), true, false, QStringLiteral("cm")),
                           field(PF::width, PV_TR_NOOP(QStringLiteral("Largeur")), true, false, QStringLiteral("cm")),
                           field(PF::height, PV_TR_NOOP(QStringLiteral("Hauteur")), true, false, QStringLiteral("cm")),
                           field(PF::weight, PV_TR_NOOP(QStringLiteral("Poids")), true, false, QStringLiteral("kg"))};
    if (s.online()) {
        PvTextField *origin = field(PF::origin, PV_TR_NOOP(QStringLiteral("Pays d'origine")));
        origin->input()->setMaxLength(2);
        origin->setHelper(PV_TR_NOOP(QStringLiteral("Code ISO à 2 lettres.")));
        cells << origin;
    }
    QList<QWidget *> rows{cellsGrid(cells)};
    if (s.flags().horecaEnabled)
        rows << horecaBlock();
    return catalogSection(PV_TR_NOOP(QStringLiteral("Attributs")), PV_TR_NOOP(QStringLiteral("Codes, dimensions et poids")),
                          CatalogIcons::tune, stack(rows));
}

} // namespace pv::catalog
