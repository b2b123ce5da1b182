// The complete form's prices per customer group, margin, accounting,
// visibility with the search-engine fields, translations and allergens.
#include "features/catalog/product_form/product_form_page.h"

#include "core/api/api_exception.h"
#include "core/formats/money.h"
#include "core/i18n/pv_i18n.h"
#include "features/catalog/catalog_widgets.h"
#include "features/catalog/product_form/product_sub_forms.h"
#include "features/common/documents/doc_formats.h"
#include "data/repositories/products_repository.h"
#include "data/repositories/repositories.h"
#include "data/repositories/tags_repository.h"
#include "features/common/products/product_num_field.h"
#include "features/common/tags/tag_controls.h"
#include "platform/launcher/url_launcher.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/select.h"
#include "ui/components/tabs.h"
#include "ui/components/text_field.h"
#include "ui/components/toast.h"
#include "ui/components/toggles.h"
#include "ui/views/layout/flow_layout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace pv::catalog {

namespace {

QWidget *extraColumn(const QList<QWidget *> &rows, int spacing = PvSpace::s3)
{
    auto *holder = new QWidget;
    auto *v = new QVBoxLayout(holder);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(spacing);
    for (QWidget *w : rows)
        v->addWidget(w);
    return holder;
}

PvLabel *extraHeading(const QString &text)
{
    return new PvLabel(text, [](const PvTheme &t) { return PvText::sm(t.text, 600); });
}

PvLabel *extraHint(const QString &text)
{
    auto *label = new PvLabel(text, [](const PvTheme &t) { return PvText::sm(t.textSecondary); }, 0);
    label->setWordWrap(true);
    return label;
}

QString marginText(double margin)
{
    return margin == 0 ? QString() : formatBelgianNumber(margin, 1, QString()) + QStringLiteral(" %");
}

std::vector<PvSelectItem> taxChoices(const ProductFormState &s, const QString &noneLabel)
{
    std::vector<PvSelectItem> items{PvSelectItem{qint64(0), noneLabel}};
    if (s.meta)
        for (const ProductTaxOption &t : s.meta->taxes)
            items.push_back(PvSelectItem{t.id, t.name});
    return items;
}

} // namespace

QWidget *ProductFormPage::marginField()
{
    ProductFormState &s = _controller->state();
    PvTextFieldOptions o;
    o.label = PV_TR_NOOP(QStringLiteral("Marge"));
    o.hint = PV_TR_NOOP(QStringLiteral("Calculée automatiquement"));
    o.readOnly = true;
    o.suffixText = QString();
    auto *margin = new PvTextField(o);
    QPointer<PvTextField> guard(margin);
    // The margin follows the two prices as they are typed, without a rebuild.
    const auto refresh = [this, guard] {
        if (!guard)
            return;
        const ProductFormState &st = _controller->state();
        guard->setText(marginText(st.marginPercent()));
        const double buy = readNumber(st.text(PF::buyPrice)).value_or(0.0);
        const double sale = readNumber(st.text(PF::priceHt)).value_or(0.0);
        guard->setHelper(buy > 0 ? pv::tr(QStringLiteral("Bénéfice : {text}"), {{QStringLiteral("text"), fmtMoney(sale - buy)}})
                                 : QString());
    };
    connect(&s, &ProductFormState::textChanged, margin, [refresh](PF f) {
        if (f == PF::priceHt || f == PF::buyPrice)
            refresh();
    });
    refresh();
    return margin;
}

QWidget *ProductFormPage::groupPricesBlock()
{
    ProductFormState &s = _controller->state();
    QList<QWidget *> rows{extraHeading(pv::tr(QStringLiteral("Prix par groupe de clients"))),
                          extraHint(pv::tr(QStringLiteral("Prix fixe ou remise en % pour les clients du groupe (TVA optionnelle).")))};
    const QList<NamedId> groups = s.meta ? s.meta->customerGroups : QList<NamedId>();
    if (groups.isEmpty()) {
        PvButtonOptions link;
        link.variant = PvButtonVariant::link;
        link.size = PvButtonSize::sm;
        PvBannerOptions notice;
        notice.action = new PvButton(PV_TR_NOOP(QStringLiteral("Gérer")), [this] { if (_go) _go(QStringLiteral("/customer-groups")); }, link);
        rows << new PvBanner(PV_TR_NOOP(QStringLiteral("Aucun groupe de clients actif.")), PvBannerVariant::info, notice);
    }
    for (const NamedId &group : groups) {
        const qint64 id = group.id;
        GroupPriceRow &row = s.groupRow(id);
        auto *box = new QWidget;
        auto *v = new QVBoxLayout(box);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(PvSpace::s2);
        v->addWidget(new PvSwitch(row.enabled, [this, id](bool on) {
            _controller->state().groupRow(id).enabled = on;
            rebuild();
        }, PvSwitchOptions{group.name}));
        if (row.enabled) {
            ProductNumFieldOptions price;
            price.label = PV_TR_NOOP(QStringLiteral("Prix HT"));
            price.hint = QStringLiteral("0,00");
            price.suffix = QStringLiteral("€");
            price.onChanged = [this, id](const QString &t) { _controller->state().groupRow(id).price = t; };
            auto *priceField = new ProductNumField(row.price, price);
            ProductNumFieldOptions discount;
            discount.label = PV_TR_NOOP(QStringLiteral("Remise"));
            discount.hint = QStringLiteral("0,00");
            discount.suffix = QStringLiteral("%");
            discount.onChanged = [this, id](const QString &t) { _controller->state().groupRow(id).discount = t; };
            auto *discountField = new ProductNumField(row.discount, discount);
            priceField->setObjectName(QStringLiteral("groupPrice-%1").arg(id));
            discountField->setObjectName(QStringLiteral("groupDiscount-%1").arg(id));
            _groupFields[id] = {priceField, discountField};
            PvSelectOptions tax;
            tax.label = PV_TR_NOOP(QStringLiteral("Taxe"));
            auto *taxSelect = new PvSelect(taxChoices(s, pv::tr(QStringLiteral("Celle du produit"))), QVariant(row.taxId.value_or(0)),
                                           [this, id](std::optional<QVariant> v) {
                                               const qint64 chosen = v ? v->toLongLong() : 0;
                                               _controller->state().groupRow(id).taxId = chosen ? std::optional(chosen) : std::nullopt;
                                           },
                                           tax);
            auto *grid = new QWidget;
            auto *g = new QGridLayout(grid);
            g->setContentsMargins(0, 0, 0, 0);
            g->setSpacing(10);
            const QList<QWidget *> cells{priceField, discountField, taxSelect};
            const int columns = _narrow ? 1 : 3;
            for (int i = 0; i < cells.size(); ++i) {
                g->addWidget(cells[i], i / columns, i % columns, Qt::AlignTop);
                g->setColumnStretch(i % columns, 1);
            }
            v->addWidget(grid);
        }
        rows << box;
    }
    return extraColumn(rows);
}

QWidget *ProductFormPage::accountingSection()
{
    ProductFormState &s = _controller->state();
    QList<QWidget *> rows;
    if (!s.accountingCodes) {
        rows << extraHint(pv::tr(QStringLiteral("Chargement du plan comptable…")));
    } else {
        std::vector<PvSelectItem> items{PvSelectItem{qint64(0), pv::tr(QStringLiteral("Compte par défaut du shop"))}};
        bool listed = false;
        for (const NamedId &code : *s.accountingCodes)
            listed = listed || (s.selAccountingCode && code.id == *s.selAccountingCode);
        // A saved account missing from the chart stays visible under its own label.
        if (s.selAccountingCode && !listed && s.product && s.product->accountingCodeLabel)
            items.push_back(PvSelectItem{*s.selAccountingCode, *s.product->accountingCodeLabel});
        for (const NamedId &code : *s.accountingCodes)
            items.push_back(PvSelectItem{code.id, code.name});
        PvSelectOptions o;
        o.label = PV_TR_NOOP(QStringLiteral("Compte comptable (ventes)"));
        o.searchable = true;
        o.helper = PV_TR_NOOP(QStringLiteral("Imputation des lignes de vente de ce produit."));
        rows << new PvSelect(items, QVariant(s.selAccountingCode.value_or(0)), [this](std::optional<QVariant> v) {
            const qint64 chosen = v ? v->toLongLong() : 0;
            _controller->state().selAccountingCode = chosen ? std::optional(chosen) : std::nullopt;
        }, o);
    }
    if (s.online()) {
        PvTextField *code = field(PF::intrastat, PV_TR_NOOP(QStringLiteral("Code intrastat (NC8)")));
        code->input()->setMaxLength(8);
        code->input()->setPlaceholderText(QStringLiteral("84713000"));
        code->setHelper(PV_TR_NOOP(QStringLiteral("Nomenclature combinée à 8 chiffres (échanges intra-UE).")));
        rows << code;
    }
    return catalogSection(s.online() ? PV_TR_NOOP(QStringLiteral("Comptabilité & douane")) : PV_TR_NOOP(QStringLiteral("Comptabilité")),
                          QString(), CatalogIcons::sell, extraColumn(rows));
}

QWidget *ProductFormPage::visibilitySection()
{
    ProductFormState &s = _controller->state();
    const ProductFormFlags &f = s.flags();
    const bool shop = s.online() && (f.ecommerceActive || f.marketplaceActive);
    const bool market = s.online() && f.marketplaceActive;
    const auto sw = [this](bool value, const QString &label, const QString &line, bool ProductFormState::*member) {
        return new PvSwitch(value, [this, member](bool on) { _controller->state().*member = on; }, PvSwitchOptions{label, line});
    };
    QList<QWidget *> rows{
        sw(s.swActive, PV_TR_NOOP(QStringLiteral("Produit actif")), PV_TR_NOOP(QStringLiteral("Proposé dans les documents.")),
           &ProductFormState::swActive),
        sw(s.swCatalog, PV_TR_NOOP(QStringLiteral("Visible dans le catalogue")),
           _narrow ? QString() : PV_TR_NOOP(QStringLiteral("Affiché dans la liste des produits et le catalogue public.")),
           &ProductFormState::swCatalog),
        sw(s.swPos, PV_TR_NOOP(QStringLiteral("Visible en caisse (POS)")), PV_TR_NOOP(QStringLiteral("Proposé dans la caisse.")),
           &ProductFormState::swPos)};
    if (shop)
        rows << sw(s.swWeb, PV_TR_NOOP(QStringLiteral("Visible sur le site / e-shop")),
                   PV_TR_NOOP(QStringLiteral("Synchronisé vers la boutique en ligne.")), &ProductFormState::swWeb);
    rows << sw(s.swWidget, PV_TR_NOOP(QStringLiteral("Visible dans le widget")), PV_TR_NOOP(QStringLiteral("Widget de commande intégrable.")),
               &ProductFormState::swWidget);
    if (market) {
        rows << sw(s.swMarketplace, PV_TR_NOOP(QStringLiteral("Visible sur la marketplace")),
                   PV_TR_NOOP(QStringLiteral("Vitrine publique de la marketplace.")), &ProductFormState::swMarketplace);
        rows << sw(s.swDestockage, PV_TR_NOOP(QStringLiteral("Visible en déstockage")),
                   _narrow ? QString() : PV_TR_NOOP(QStringLiteral("Section promos / déstockage de la vitrine.")),
                   &ProductFormState::swDestockage);
        rows << new CatalogRule << extraHeading(pv::tr(QStringLiteral("Référencement (SEO)")));
        PvButtonOptions open;
        open.variant = PvButtonVariant::link;
        open.size = PvButtonSize::sm;
        open.trailingIcon = PvIconData{0xE89E};
        // Only an http(s) address leaves the application (the shared opener checks it).
        auto *openLink = new PvButton(PV_TR_NOOP(QStringLiteral("Ouvrir")), [this] { openWebAddress(_controller->state().publicUrl()); }, open);
        PvTextField *slug = field(PF::slug, PV_TR_NOOP(QStringLiteral("Slug (URL)")));
        slug->input()->setPlaceholderText(pv::tr(QStringLiteral("généré depuis le nom si vide")));
        slug->setHelper(s.publicUrl());
        QPointer<PvTextField> slugGuard(slug);
        connect(&s, &ProductFormState::textChanged, slug, [this, slugGuard](PF changed) {
            if (changed == PF::slug && slugGuard)
                slugGuard->setHelper(_controller->state().publicUrl());
        });
        auto *slugRow = new QWidget;
        auto *slugLine = new QHBoxLayout(slugRow);
        slugLine->setContentsMargins(0, 0, 0, 0);
        slugLine->addWidget(slug, 1);
        slugLine->addWidget(openLink, 0, Qt::AlignTop);
        rows << slugRow;
        PvTextField *title = field(PF::metaTitle, PV_TR_NOOP(QStringLiteral("Meta titre")));
        title->input()->setMaxLength(191);
        title->input()->setPlaceholderText(pv::tr(QStringLiteral("Titre affiché par les moteurs de recherche")));
        rows << title;
        PvTextAreaOptions desc;
        desc.label = PV_TR_NOOP(QStringLiteral("Meta description"));
        desc.hint = PV_TR_NOOP(QStringLiteral("Résumé affiché par les moteurs de recherche"));
        desc.minLines = 2;
        desc.maxLines = 8;
        desc.initialValue = s.text(PF::metaDesc);
        desc.onChanged = [this](const QString &v) { _controller->state().setText(PF::metaDesc, v); };
        rows << new PvTextArea(desc);
        PvTextFieldOptions keywords;
        keywords.label = PV_TR_NOOP(QStringLiteral("Mots-clés SEO"));
        keywords.hint = PV_TR_NOOP(QStringLiteral("Séparés par des virgules"));
        keywords.initialValue = s.seoKeywords.join(QStringLiteral(", "));
        keywords.onChanged = [this](const QString &v) { _controller->state().seoKeywords = keywordList(v); };
        rows << new PvTextField(keywords);
    }
    rows << sw(s.swArchived, PV_TR_NOOP(QStringLiteral("Archivé")), PV_TR_NOOP(QStringLiteral("Masqué des listes et des documents.")),
               &ProductFormState::swArchived);
    return catalogSection(PV_TR_NOOP(QStringLiteral("Visibilité")), QString(), CatalogIcons::tune, extraColumn(rows));
}

QWidget *ProductFormPage::translationsSection()
{
    ProductFormState &s = _controller->state();
    const QList<NamedId> languages = s.meta ? s.meta->languages : QList<NamedId>();
    if (languages.isEmpty())
        return catalogSection(PV_TR_NOOP(QStringLiteral("Traductions")), QString(), CatalogIcons::tune,
                              extraHint(pv::tr(QStringLiteral("Aucune langue active."))));
    const QString lang = s.trLang.value_or(QString::number(languages.front().id));
    std::vector<PvChipOption> chips;
    for (const NamedId &l : languages)
        chips.push_back(PvChipOption{QString::number(l.id), l.code.value_or(QString()).toUpper() + QStringLiteral(" · ") + l.name});
    QList<QWidget *> rows{new PvChipGroup(chips, QVariant(lang), [this](QVariant v) {
        _controller->state().trLang = v.toString();
        rebuild();
    })};
    const auto text = [this, lang](const QString &key, const QString &label, const QString &hint) {
        PvTextFieldOptions o;
        o.label = label;
        o.hint = hint;
        const auto &fields = _controller->state().translations[lang];
        const auto it = fields.find(key);
        o.initialValue = it == fields.end() ? QString() : it->second;
        o.onChanged = [this, lang, key](const QString &v) { _controller->state().translations[lang][key] = v; };
        auto *f = new PvTextField(o);
        f->setObjectName(QStringLiteral("translation-") + key);
        return f;
    };
    const auto area = [this, lang](const QString &key, const QString &label, int minLines) {
        PvTextAreaOptions o;
        o.label = label;
        o.minLines = minLines;
        o.maxLines = 8;
        const auto &fields = _controller->state().translations[lang];
        const auto it = fields.find(key);
        o.initialValue = it == fields.end() ? QString() : it->second;
        o.onChanged = [this, lang, key](const QString &v) { _controller->state().translations[lang][key] = v; };
        return new PvTextArea(o);
    };
    rows << text(QStringLiteral("name"), PV_TR_NOOP(QStringLiteral("Nom du produit")), s.text(PF::name))
         << area(QStringLiteral("short_description"), PV_TR_NOOP(QStringLiteral("Description courte")), 2)
         << area(QStringLiteral("description"), PV_TR_NOOP(QStringLiteral("Description complète")), 3)
         << cellsGrid({text(QStringLiteral("meta_title"), PV_TR_NOOP(QStringLiteral("Meta titre (SEO)")), QString()),
                       text(QStringLiteral("meta_description"), PV_TR_NOOP(QStringLiteral("Meta description (SEO)")), QString())});
    return catalogSection(PV_TR_NOOP(QStringLiteral("Traductions")), QString(), CatalogIcons::tune, extraColumn(rows));
}

QWidget *ProductFormPage::tagsSection()
{
    const ProductFormState &s = _controller->state();
    if (!s.productId || !s.product || !_repos || !_repos->tags)
        return nullptr;
    if (!_tagsSection) {
        const QList<Tag> known = _repos->tags->tagsOf(TaggableType::product, *s.productId, s.product->raw.get());
        auto *card = new tags::EntityTagsCard(*_repos->tags, TaggableType::product, *s.productId, known);
        card->setObjectName(QStringLiteral("productTags"));
        _tagsSection = card; // already a titled card of its own
    }
    return _tagsSection;
}

QCoro::Task<std::optional<qint64>> ProductFormPage::createBrand(QString name)
{
    QPointer<ProductFormPage> alive(this);
    CreatedBrand created;
    try {
        auto pending = _repos->products->createBrand(name, _controller->state().shopId());
        created = co_await std::move(pending);
    } catch (const ApiException &e) {
        if (alive)
            PvToast::show(this, e.message(), PvToastOptions{PvToastType::error});
        co_return std::nullopt;
    }
    if (!alive || created.id == 0)
        co_return std::nullopt;
    ProductFormState &s = _controller->state();
    if (s.meta) {
        bool listed = false;
        for (const NamedId &b : s.meta->brands)
            listed = listed || b.id == created.id;
        if (!listed) {
            NamedId brand;
            brand.id = created.id;
            brand.name = created.name;
            s.meta->brands.append(brand);
            std::sort(s.meta->brands.begin(), s.meta->brands.end(),
                      [](const NamedId &a, const NamedId &b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
        }
    }
    s.selBrand = created.id;
    PvToast::show(this, created.existing
                            ? pv::tr(QStringLiteral("Marque « {name} » déjà existante : sélectionnée"), {{QStringLiteral("name"), created.name}})
                            : pv::tr(QStringLiteral("Marque « {name} » créée"), {{QStringLiteral("name"), created.name}}));
    co_return created.id;
}

QWidget *ProductFormPage::horecaBlock()
{
    ProductFormState &s = _controller->state();
    QList<QWidget *> rows{new PvSwitch(s.swHoreca, [this](bool on) {
        _controller->state().swHoreca = on;
        rebuild();
    }, PvSwitchOptions{PV_TR_NOOP(QStringLiteral("Produit Horeca")), PV_TR_NOOP(QStringLiteral("Carte / menu : allergènes et régimes."))})};
    // Switched off, the chips hide but the chosen allergens stay in the form.
    if (s.swHoreca && s.meta) {
        auto *chips = new QWidget;
        auto *flow = new PvFlowLayout(chips, 8, 8);
        for (const ProductAllergenOption &a : s.meta->allergens) {
            const qint64 id = a.id;
            const QString label = (a.icon.value_or(QString()) + QLatin1Char(' ') + a.name).trimmed();
            flow->addWidget(new PvCheckbox(s.allergenIds.contains(id), [this, id](std::optional<bool> on) {
                if (on.value_or(false))
                    _controller->state().allergenIds.insert(id);
                else
                    _controller->state().allergenIds.remove(id);
            }, PvCheckboxOptions{label}));
        }
        rows << chips;
    }
    return extraColumn(rows);
}

} // namespace pv::catalog
