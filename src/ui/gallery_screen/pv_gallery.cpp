#include "ui/gallery_screen/pv_gallery.h"

#include "core/async/detach.h"
#include "core/links/web_addresses.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_controller.h"
#include "ui/components/auth.h"
#include "ui/components/avatar.h"
#include "ui/components/badge.h"
#include "ui/components/bank/bank_visuals.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/select.h"
#include "ui/components/text_field.h"
#include "ui/components/toast.h"
#include "ui/components/toggles.h"
#include "ui/gallery_screen/gallery_kit.h"
#include "ui/gallery_screen/gallery_layout.h"
#include "ui/gallery_screen/gallery_money.h"
#include "ui/views/bars/search_bars.h"
#include "ui/views/cards/card.h"
#include "ui/views/layout/layout_primitives.h"
#include "ui/views/page/page_header.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace pv {

using namespace showcase;

const QStringList &PvGallery::sectionTitles()
{
    static const QStringList titles{
        QStringLiteral("Buttons"),
        QStringLiteral("Icon buttons & badges"),
        QStringLiteral("Text fields & selects"),
        QStringLiteral("Toggles & select cards"),
        QStringLiteral("Page header, toolbar, search"),
        QStringLiteral("Banners & floating notice"),
        QStringLiteral("KPI cards & stat block"),
        QStringLiteral("Bank cards (Liaison bancaire)"),
        QStringLiteral("Dashboard lists (transactions, meilleures ventes, meilleurs clients, zones)"),
        QStringLiteral("Cards"),
        QStringLiteral("Tabs"),
        QStringLiteral("Data table & pagination"),
        QStringLiteral("Dropdown menus"),
        QStringLiteral("Modals & toasts"),
        QStringLiteral("States, avatars, flags"),
        QStringLiteral("Date range"),
        QStringLiteral("Settings nav, section title, form grid"),
        QStringLiteral("Auth (zeltra)"),
    };
    return titles;
}

PvGallery::PvGallery(PvThemeController &theme, QWidget *parent) : QWidget(parent), _theme(theme)
{
    _state.dateRange = PvDatePresetLabel::range(PvDatePreset::last30);
    setAutoFillBackground(true);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    _scroll = new QScrollArea;
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    _list = new QVBoxLayout(content);
    _list->setSpacing(0);
    _list->addWidget(header());
    _list->addSpacing(24);
    for (int i = 0; i < sectionTitles().size(); ++i) {
        auto *holder = new QWidget;
        auto *v = new QVBoxLayout(holder);
        v->setContentsMargins(0, 0, 0, 0);
        QWidget *built = build(i);
        v->addWidget(built);
        _holders << holder;
        _contents << built;
        _list->addWidget(pvGallerySection(sectionTitles()[i], holder));
    }
    _list->addSpacing(80);
    _list->addStretch(1);
    _scroll->setWidget(content);
    root->addWidget(_scroll);

    PvFloatingNoticeOptions n;
    n.eyebrow = QStringLiteral("Compte bancaire");
    n.title = QStringLiteral("Compte bancaire manquant");
    n.message = QStringLiteral("Ajoutez un compte bancaire par défaut pour lier vos paiements et activer Peppol.");
    n.icon = faSolid(0xF19C);
    n.primaryLabel = QStringLiteral("Configurer");
    n.onPrimary = [this] { PvToast::show(this, QStringLiteral("Configurer"), {.type = PvToastType::info}); };
    n.secondaryLabel = QStringLiteral("Plus tard");
    n.secondaryIcon = kVisibilityOff;
    const auto dismiss = [this] { update([](PvGalleryState &s) { s.noticeShown = false; }, {}); };
    n.onSecondary = dismiss;
    n.onClose = dismiss;
    n.gradient = diagonal(PvFixed::noticeFrom, PvFixed::noticeTo);
    n.width = 360;
    _notice = PvFloatingNotice::positioned(new PvFloatingNotice(n), this);
    connect(&_theme, &PvThemeController::changed, this, [this] {
        if (_darkSwitch)
            _darkSwitch->setValue(_theme.mode() == PvThemeMode::dark);
    });
    placeNotice();
}

PvGallery::~PvGallery() = default;

QWidget *PvGallery::sectionContent(int index) const { return _contents.value(index); }

PvFloatingNotice *PvGallery::notice() const { return _notice; }

int PvGallery::sidePadding() const { return PvBreakpoint::of(this) == PvBreakpoint::mobile ? 16 : 32; }

void PvGallery::resizeEvent(QResizeEvent *)
{
    const int side = sidePadding();
    _list->setContentsMargins(side, 24, side, 24);
    placeNotice();
}

void PvGallery::placeNotice()
{
    if (!_notice)
        return;
    const bool show = _state.noticeShown && PvBreakpoint::of(this) != PvBreakpoint::mobile;
    _notice->setVisible(show);
    if (show)
        _notice->raise();
}

void PvGallery::update(const std::function<void(PvGalleryState &)> &change, QList<int> sections)
{
    change(_state);
    placeNotice();
    for (int s : sections)
        _dirty.insert(s);
    if (sections.isEmpty())
        return;
    QTimer::singleShot(0, this, [this] {
        const QList<int> dirty = _dirty.values();
        _dirty.clear();
        for (int s : dirty)
            rebuild(s);
    });
}

void PvGallery::rebuild(int index)
{
    QWidget *holder = _holders.value(index);
    if (!holder)
        return;
    if (QWidget *old = _contents[index]) {
        old->hide();
        old->deleteLater();
    }
    QWidget *built = build(index);
    holder->layout()->addWidget(built);
    _contents[index] = built;
}

QWidget *PvGallery::build(int index)
{
    using Builder = QWidget *(PvGallery::*)();
    static constexpr Builder builders[] = {
        &PvGallery::buttons,  &PvGallery::iconsAndBadges, &PvGallery::fields,   &PvGallery::toggles,
        &PvGallery::headerAndSearch, &PvGallery::banners, &PvGallery::kpis,     &PvGallery::bankCards,
        &PvGallery::dashboardLists, &PvGallery::cards,    &PvGallery::tabs,     &PvGallery::table,
        &PvGallery::menus,    &PvGallery::modals,         &PvGallery::states,   &PvGallery::dates,
        &PvGallery::settings, &PvGallery::auth};
    return (this->*builders[index])();
}

QWidget *PvGallery::header()
{
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    h->addWidget(new PvBrandWordmark(36, 12, !PvTheme::of().isDark, 20));
    h->addSpacing(16);
    h->addWidget(new PvLabel(QStringLiteral("Design system gallery"), [](const PvTheme &t) { return PvText::lg(t.text); }),
                 1);
    QPointer<PvGallery> self(this);
    _darkSwitch = new PvSwitch(_theme.mode() == PvThemeMode::dark,
                               [self](bool) {
                                   if (self)
                                       detach(self->_theme.toggle(), QStringLiteral("showcase theme"));
                               },
                               {.label = QStringLiteral("Mode sombre")});
    _darkSwitch->setObjectName(QStringLiteral("darkMode"));
    h->addWidget(_darkSwitch);
    return row;
}

// ---- 1 Buttons ---------------------------------------------------------------

QWidget *PvGallery::buttons()
{
    const PvButtonVariant primary = PvButtonVariant::primary, secondary = PvButtonVariant::secondary;
    auto *first = pvGalleryWrap({
        button(QStringLiteral("Créer"), {.variant = primary, .icon = kAdd}),
        button(QStringLiteral("Connecter un compte bancaire"), {.variant = PvButtonVariant::gradient, .icon = kLink, .pill = true}),
        button(QStringLiteral("Scanner"), {.variant = PvButtonVariant::gradient, .icon = faSolid(0xE2CA), .pill = true,
                                           .gradient = pvBoxGradient({fixed(PvFixed::indigo600), fixed(PvFixed::indigo400)}, false)}),
        button(QStringLiteral("Exporter CSV"), {.variant = secondary, .icon = kDownload, .trailingIcon = kChevronDown}),
        button(QStringLiteral("Retour"), {.variant = secondary, .icon = kBack}),
        button(QStringLiteral("Personnaliser"), {.variant = PvButtonVariant::outline, .icon = kCustomise}),
        button(QStringLiteral("Ghost"), {.variant = PvButtonVariant::ghost}),
        button(QStringLiteral("Supprimer"), {.variant = PvButtonVariant::danger, .icon = faSolid(0xF1F8)}),
        button(QStringLiteral("Ajouter un email"), {.variant = PvButtonVariant::link, .icon = kAdd}),
        button(QStringLiteral("Tous"), {.variant = PvButtonVariant::dark}),
    });
    auto *second = pvGalleryWrap({
        button(QStringLiteral("Small"), {.size = PvButtonSize::sm}),
        button(QStringLiteral("Medium"), {}),
        button(QStringLiteral("Large"), {.size = PvButtonSize::lg}),
        button(QStringLiteral("Disabled"), {}, nullptr),
        button(QStringLiteral("Chargement"), {.loading = true}, nullptr),
        button(QStringLiteral("Loading"), {.variant = secondary, .loading = true}),
        button(QStringLiteral("Enregistrer"), {.icon = faRegular(0xF0C7), .pill = true, .color = fixed(PvFixed::deepPurple)}),
    });
    auto *bank = button(QStringLiteral("Connecter ma banque"),
                        {.variant = PvButtonVariant::gradient, .size = PvButtonSize::lg, .icon = faSolid(0xF19C),
                         .fullWidth = true});
    auto *third = new QWidget;
    auto *tl = new QHBoxLayout(third);
    tl->setContentsMargins(0, 0, 0, 0);
    bank->setMaximumWidth(320);
    tl->addWidget(narrowable(bank));
    tl->addStretch(1);
    return pvGalleryCard(pvGalleryColumn({first, second, third}, 14));
}

// ---- 2 Icon buttons & badges -------------------------------------------------------

QWidget *PvGallery::iconsAndBadges()
{
    auto *bell = new PvIconButton(kBell, [] {}, {.size = 40, .outlined = true});
    bell->setBadge(new PvCountBadge(2, {.color = fixed(PvFixed::red500), .size = 18, .max = 99, .ring = true}));
    auto *icons = pvGalleryWrap({
        new PvIconButton(faRegular(0xF0E0), [] {}, {.size = 36, .tooltip = QStringLiteral("Envoyer")}),
        new PvIconButton(faRegular(0xF06E), [] {}, {.size = 36, .tooltip = QStringLiteral("Voir")}),
        new PvIconButton(faSolid(0xF019), [] {}, {.size = 36, .tooltip = QStringLiteral("Télécharger")}),
        new PvIconButton(faSolid(0xF304), [] {}, {.size = 32}),
        new PvIconButton(faSolid(0xF1F8), [] {}, {.size = 32, .hoverColor = fixed(PvFixed::red600)}),
        new PvIconButton(faSolid(0xF142), [] {}, {.size = 40, .outlined = true}),
        bell,
        new PvIconButton(kAdd, [] {}, {.size = 36, .primary = true}),
        new PvIconButton(kClose, [] {}, {.size = 36, .primary = true, .color = fixed(PvFixed::gray600),
                                         .fill = fixed(PvFixed::gray100), .round = true}),
        new PvIconButton(faSolid(0xF00C), nullptr, {.size = 36}),
    });
    QList<QWidget *> variants;
    const char *names[] = {"success", "danger", "warning", "info", "neutral", "indigo", "purple", "dark", "outline"};
    for (int i = 0; i < 9; ++i)
        variants << new PvBadge(QString::fromLatin1(names[i]), {.variant = PvBadgeVariant(i), .size = PvBadgeSize::sm});
    QList<QWidget *> statuses;
    for (const char *word : {"paid", "overdue", "draft", "sent", "cancelled", "partial", "pending", "validated"})
        statuses << PvStatusBadge::create(QString::fromLatin1(word), PvBadgeSize::md, true);
    auto *active = PvStatusBadge::create(QStringLiteral("active"), PvBadgeSize::sm, false, kCheckCircle);
    statuses << active;
    statuses << new PvBadge(QStringLiteral("Nouveau"), {.variant = PvBadgeVariant::indigo, .size = PvBadgeSize::sm,
                                                        .dot = true, .uppercase = true});
    statuses << new PvBadge(QStringLiteral("BETA"), {.variant = PvBadgeVariant::warning, .size = PvBadgeSize::sm,
                                                     .uppercase = true});
    statuses << new PvBadge(QStringLiteral("Factures"), {.variant = PvBadgeVariant::success, .size = PvBadgeSize::sm,
                                                         .icon = faSolid(0xF570)});
    statuses << new PvBadge(QStringLiteral("Achats"), {.variant = PvBadgeVariant::warning, .size = PvBadgeSize::sm,
                                                       .icon = faSolid(0xF07A)});
    statuses << new PvBadge(QStringLiteral("7 En retard"), {.variant = PvBadgeVariant::danger, .size = PvBadgeSize::lg,
                                                            .icon = kClock});
    statuses << new PvCountBadge(2, {.color = fixed(PvFixed::red500), .size = 18, .max = 99, .ring = true});
    statuses << new PvCountBadge(12, {.color = fixed(PvFixed::blue500), .size = 18, .max = 99, .ring = true});
    statuses << new PvCountBadge(120, {.color = fixed(PvFixed::red500), .size = 18, .max = 99, .ring = true, .soft = true});
    auto *column = new QWidget;
    auto *v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(icons);
    v->addSpacing(16);
    v->addWidget(pvGalleryWrap(variants));
    v->addSpacing(10);
    v->addWidget(pvGalleryWrap(statuses));
    return pvGalleryCard(column);
}

// ---- 3 Text fields & selects ---------------------------------------------------------

QWidget *PvGallery::fields()
{
    QPointer<PvGallery> self(this);
    std::vector<PvSelectItem> countries;
    const std::pair<const char *, const char *> names[] = {{"be", "Belgique"},  {"fr", "France"},    {"lu", "Luxembourg"},
                                                           {"nl", "Pays-Bas"},  {"de", "Allemagne"}, {"gb", "Royaume-Uni"},
                                                           {"us", "États-Unis"}};
    for (const auto &[code, name] : names) {
        const QString c = QString::fromLatin1(code);
        countries.push_back({.id = c, .name = QString::fromUtf8(name),
                             .leading = [c] { return static_cast<QWidget *>(new PvFlag(c, 20, std::nullopt, 3)); }});
    }
    auto *country = new PvSelect(countries, QVariant(_state.country),
                                 [self](std::optional<QVariant> v) {
                                     if (self && v)
                                         self->update([v](PvGalleryState &s) { s.country = v->toString(); }, {});
                                 },
                                 {.label = QStringLiteral("Pays"), .searchable = true, .menuMaxHeight = 320});
    std::vector<PvSelectItem> forms{
        {.id = QStringLiteral("srl"), .name = QStringLiteral("SRL"), .subtitle = QStringLiteral("Société à responsabilité limitée")},
        {.id = QStringLiteral("sa"), .name = QStringLiteral("SA")},
        {.id = QStringLiteral("indep"), .name = QStringLiteral("Indépendant")}};
    auto *form = new PvSelect(forms, _state.legalForm ? std::optional<QVariant>(*_state.legalForm) : std::nullopt,
                              [self](std::optional<QVariant> v) {
                                  if (self)
                                      self->update([v](PvGalleryState &s) {
                                          s.legalForm = v ? std::optional<QString>(v->toString()) : std::nullopt;
                                      }, {});
                              },
                              {.label = QStringLiteral("Forme juridique"),
                               .placeholder = QStringLiteral("Sélectionner une forme juridique"), .clearable = true,
                               .menuMaxHeight = 320});
    auto *disabled = new PvSelect({}, std::nullopt, nullptr,
                                  {.label = QStringLiteral("Désactivé"), .placeholder = QStringLiteral("Aucun"),
                                   .enabled = false});
    auto *euro = new PvLabel(QStringLiteral("€"), [](const PvTheme &t) { return PvText::sm(t.textMuted); });
    QList<QWidget *> children{
        new PvTextField({.label = QStringLiteral("Nom commercial"), .required = true,
                         .initialValue = QStringLiteral("My Company"), .prefixIcon = faSolid(0xF54E)}),
        new PvTextField({.label = QStringLiteral("Nom de l'entreprise"), .hint = QStringLiteral("Entrez un nom"),
                         .prefixIcon = faRegular(0xF1AD)}),
        new PvTextField({.label = QStringLiteral("Prix de vente HT"), .required = true, .hint = QStringLiteral("0,00"),
                         .suffix = euro}),
        new PvTextField({.label = QStringLiteral("Capital social"), .hint = QStringLiteral("Ex: 10 000 €"),
                         .prefixIcon = faSolid(0xF153), .helper = QStringLiteral("Montant indicatif.")}),
        new PvTextField({.label = QStringLiteral("Email"), .hint = QStringLiteral("contact@exemple.be"),
                         .prefixIcon = kMail, .error = QStringLiteral("Adresse invalide.")}),
        new PvTextField({.label = QStringLiteral("Mot de passe"), .hint = QStringLiteral("Mot de passe"),
                         .prefixIcon = kLock, .obscureText = true, .passwordToggle = true}),
        new PvTextField({.label = QStringLiteral("Dense"), .hint = QStringLiteral("Compact"), .dense = true}),
        new PvTextField({.label = QStringLiteral("Lecture seule"), .initialValue = QStringLiteral("BE0123456749"),
                         .prefixIcon = faRegular(0xF15C), .readOnly = true}),
        new PvTextField({.label = QStringLiteral("Désactivé"), .initialValue = QStringLiteral("Indisponible"),
                         .enabled = false}),
        country,
        form,
        disabled,
        new PvFormSpan(new PvTextArea({.label = QStringLiteral("Description de l'activité"),
                                       .hint = QStringLiteral("Description détaillée de votre activité..."),
                                       .minLines = 3, .maxLines = 8})),
    };
    return pvGalleryCard(new PvFormGrid(children, {.columns = 2}));
}

// ---- 4 Toggles & select cards --------------------------------------------------------

QWidget *PvGallery::toggles()
{
    QPointer<PvGallery> self(this);
    auto set = [self](std::function<void(PvGalleryState &)> change) {
        if (self)
            self->update(change, {3});
    };
    // The two live switches always stand in opposite positions.
    auto *simplified = new PvSwitch(_state.simplifiedMode,
                                    [set](bool v) { set([v](PvGalleryState &s) { s.simplifiedMode = v; }); },
                                    {.label = QStringLiteral("Mode simplifié")});
    simplified->setObjectName(QStringLiteral("simplified"));
    auto *opposite = new PvSwitch(!_state.simplifiedMode,
                                  [set](bool v) { set([v](PvGalleryState &s) { s.simplifiedMode = !v; }); }, {.large = true});
    opposite->setObjectName(QStringLiteral("simplified"));
    auto *checks = pvGalleryWrap(
        {new PvCheckbox(_state.emailNotifications,
                        [set](std::optional<bool> v) { set([v](PvGalleryState &s) { s.emailNotifications = v.value_or(false); }); },
                        {.label = QStringLiteral("Recevoir les notifications par email"), .size = 16}),
         new PvCheckbox(std::nullopt, nullptr, {.label = QStringLiteral("Indéterminé"), .size = 16, .tristate = true}),
         new PvCheckbox(true, nullptr, {.label = QStringLiteral("Désactivé"), .size = 16}),
         simplified,
         opposite,
         new PvSwitch(true, nullptr, {.label = QStringLiteral("Désactivé")})},
        20);
    auto chooseRadio = [set](QVariant v) { set([v](PvGalleryState &s) { s.radio = v.toString(); }); };
    auto *radios = pvGalleryWrap({new PvRadio(QStringLiteral("a"), QVariant(_state.radio), chooseRadio,
                                              QStringLiteral("TVA applicable")),
                                  new PvRadio(QStringLiteral("b"), QVariant(_state.radio), chooseRadio,
                                              QStringLiteral("Franchisé"), QStringLiteral("TVA non applicable"))},
                                 20);
    struct Card
    {
        const char *title;
        const char *description;
        char32_t glyph;
        bool horizontal;
    };
    const Card specs[] = {{"Facture", "Document de vente standard", 0xF570, true},
                          {"Devis", "Proposition commerciale", 0xF573, true},
                          {"Note de crédit", "Avoir", 0xF543, false}};
    QList<QWidget *> cards;
    for (int i = 0; i < 3; ++i)
        cards << new PvSelectCard(QString::fromUtf8(specs[i].title), _state.documentCard == i,
                                  {.onTap = [set, i] { set([i](PvGalleryState &s) { s.documentCard = i; }); },
                                   .icon = faSolid(specs[i].glyph), .description = QString::fromUtf8(specs[i].description),
                                   .horizontal = specs[i].horizontal});
    auto *column = new QWidget;
    auto *v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(checks);
    v->addSpacing(14);
    v->addWidget(radios);
    v->addSpacing(16);
    v->addWidget(new PvFormGrid(cards, {.columns = 3}));
    return pvGalleryCard(column);
}

// ---- 5 Page header, toolbar, search ---------------------------------------------------

QWidget *PvGallery::headerAndSearch()
{
    QPointer<PvGallery> self(this);
    const QLinearGradient indigo = diagonal(PvFixed::indigo500, PvFixed::violet500);
    const PvButtonVariant secondary = PvButtonVariant::secondary;
    auto *actions = pvGalleryWrap({button(QStringLiteral("Listing TVA des clients"), {.variant = secondary, .icon = faRegular(0xF15C)}),
                                   button(QStringLiteral("Importer"), {.variant = secondary, .icon = kUpload, .trailingIcon = kChevronDown}),
                                   button(QStringLiteral("Exporter CSV"), {.variant = secondary, .icon = kDownload, .trailingIcon = kChevronDown}),
                                   button(QStringLiteral("Sélection multiple"), {.variant = secondary, .trailingIcon = kChevronDown, .pill = true})},
                                  8);
    auto *toolbar = new PvToolbar({button(QStringLiteral("Créer"), {.icon = kAdd, .pill = true, .color = fixed(PvFixed::deepPurple)})},
                                  actions, 8);
    auto *clients = new PvPageHeader(QStringLiteral("Clients"), {.subtitle = QStringLiteral("Gérez votre base de clients"),
                                                                 .icon = faRegular(0xF2BB), .toolbar = toolbar, .gradient = indigo});
    auto *range = new PvDateRangeButton(
        _state.dateRange,
        [self](PvOptionalRange r, PvDatePreset) {
            if (self)
                self->update([r](PvGalleryState &s) { s.dateRange = r; }, {4, 15});
        },
        {.label = QStringLiteral("Période"), .presets = presets(), .height = 58});
    auto *dashboard = new PvPageHeader(
        QStringLiteral("Tableau de Bord"),
        {.subtitle = QStringLiteral("06-09-2026 - 05-10-2026"), .icon = faSolid(0xF200),
         .actions = {button(QStringLiteral("Personnaliser"), {.variant = secondary, .icon = kCustomise}), range},
         .gradient = indigo});
    auto *product = new PvPageHeader(
        QStringLiteral("Nouveau produit"),
        {.subtitle = QStringLiteral("Mode simplifié · les informations essentielles"), .icon = faSolid(0xF02B),
         .actions = {new PvIconButton(kBack, [] {}, {.size = 40, .outlined = true, .round = true})},
         .gradient = indigo, .embedded = true});
    auto *search = new QWidget;
    auto *sh = new QHBoxLayout(search);
    sh->setContentsMargins(0, 0, 0, 0);
    sh->setSpacing(12);
    sh->addWidget(new PvSearchBar({.hint = QStringLiteral("Rechercher un client..."), .onChanged = [](const QString &) {},
                                   .height = 46}),
                  1);
    sh->addWidget(new PvFilterButton({.onTap = [] {}, .label = QStringLiteral("Filtres"), .count = 2, .height = 46}));
    auto *small = new QWidget;
    auto *smh = new QHBoxLayout(small);
    smh->setContentsMargins(0, 0, 0, 0);
    smh->addWidget(withWidth(new PvSearchBar({.hint = QStringLiteral("Rechercher..."), .onChanged = [](const QString &) {},
                                               .height = 40, .filled = true}),
                              280));
    smh->addStretch(1);
    return pvGalleryColumn({clients, dashboard, product, search, small}, 12);
}

// ---- 6 Banners & floating notice ------------------------------------------------------

QWidget *PvGallery::banners()
{
    QWidget *column = pvGalleryColumn(
        {new PvBanner(QStringLiteral("Compte bancaire manquant"), PvBannerVariant::warning,
                      {.message = QStringLiteral("Connectez votre compte bancaire pour que vos factures soient conformes (IBAN, BIC) et pour activer les paiements et Peppol."),
                       .icon = faSolid(0xF19C),
                       .action = button(QStringLiteral("Connecter un compte bancaire"),
                                        {.variant = PvButtonVariant::gradient, .icon = kLink, .pill = true})}),
         new PvBanner(QStringLiteral("Information"), PvBannerVariant::info,
                      {.message = QStringLiteral("Votre dossier est synchronisé avec votre comptable."), .icon = kInfo,
                       .onClose = [] {}}),
         new PvBanner(QStringLiteral("Peppol activé"), PvBannerVariant::success,
                      {.message = QStringLiteral("Vous pouvez recevoir des factures électroniques."), .icon = kCheckCircle}),
         new PvBanner(QStringLiteral("Synchronisation bancaire interrompue"), PvBannerVariant::danger,
                      {.message = QStringLiteral("Reconnectez votre banque pour reprendre l'import des transactions."),
                       .icon = kWarning,
                       .action = button(QStringLiteral("Reconnecter"),
                                        {.variant = PvButtonVariant::secondary, .color = fixed(PvFixed::red700)})})},
        10);
    // Banners wrap their texts on a phone rather than widen the page.
    for (PvBanner *banner : column->findChildren<PvBanner *>())
        narrowable(banner);
    return column;
}

// ---- 7 KPI cards & stat block ------------------------------------------------------------

namespace {

QWidget *showcaseKpiLine(PvIconData icon, const QString &label, const QString &value)
{
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    h->addWidget(new PvIcon(icon, 14, PvFixed::withOpacity(PvFixed::white, 0.8)));
    h->addWidget(new PvLabel(label, [](const PvTheme &) { return PvText::sm(PvFixed::withOpacity(PvFixed::white, 0.85)); }), 1);
    h->addWidget(new PvLabel(value, [](const PvTheme &) { return PvText::lg(QColor(Qt::white), 700); }));
    return row;
}

} // namespace

QWidget *PvGallery::kpis()
{
    auto *footer = pvGalleryColumn({showcaseKpiLine(kInbox, QStringLiteral("Entrants"), QStringLiteral("12")),
                                    showcaseKpiLine(kSend, QStringLiteral("Sortants"), QStringLiteral("9"))},
                                   6);
    QList<QWidget *> cards{
        new PvKpiCard({.icon = faSolid(0xF555), .label = QStringLiteral("Chiffre d'affaires"),
                       .subtitle = QStringLiteral("13,900.00 € Total HT"), .value = QStringLiteral("16 819,00 €"),
                       .gradient = diagonal(PvFixed::indigo500, PvFixed::violet600)}),
        new PvKpiCard({.icon = faSolid(0x0025), .label = QStringLiteral("Total TVA"), .value = QStringLiteral("2 919,00 €"),
                       .gradient = diagonal(PvFixed::indigo600, 0xFF6D4AED)}),
        new PvKpiCard({.icon = faRegular(0xF15C), .label = QStringLiteral("Documents"),
                       .subtitle = QStringLiteral("Documents filtrés"), .value = QStringLiteral("14"),
                       .gradient = diagonal(PvFixed::violet600, PvFixed::purple600), .badge = QStringLiteral("7 En retard"),
                       .badgeIcon = kClock}),
        new PvKpiCard({.icon = faSolid(0xF1B3), .label = QStringLiteral("Peppol"), .value = QStringLiteral("2026"),
                       .gradient = diagonal(0xFF6D28D9, 0xFF7E22CE), .footer = footer}),
    };
    const QColor gold = fixed(PvFixed::amber400);
    const QColor teal = fixed(PvFixed::teal400);
    QList<PvStatColumn> columns{
        {.icon = faSolid(0xF555), .label = QStringLiteral("Chiffre d'affaires"), .value = QStringLiteral("0,00 €"),
         .rows = {{.label = QStringLiteral("Net (HT)"), .value = QStringLiteral("0,00 €")},
                  {.label = QStringLiteral("Aujourd'hui (TTC)"), .value = QStringLiteral("0,00 €"), .icon = kBolt, .color = gold},
                  {.label = QStringLiteral("Ventes totales"), .value = QStringLiteral("0")}}},
        {.icon = faSolid(0x0025), .label = QStringLiteral("TVA due à l'état"), .value = QStringLiteral("0,00 €"),
         .rows = {{.label = QStringLiteral("TVA collectée"), .value = QStringLiteral("0,00 €")},
                  {.label = QStringLiteral("TVA déductible"), .value = QStringLiteral("0,00 €")},
                  {.label = QStringLiteral("Solde restant non réglé"), .value = QStringLiteral("0,00 €"), .color = teal}}},
        {.icon = faSolid(0xE528), .label = QStringLiteral("Transactions"), .value = QStringLiteral("0,00 €"),
         .rows = {{.label = QStringLiteral("Factures impayées"), .value = QStringLiteral("3 799,40 €"), .color = gold}}},
        {.icon = faSolid(0xF201), .label = QStringLiteral("Bénéfice"), .value = QStringLiteral("0,00 €"),
         .rows = {{.label = QStringLiteral("Marge"), .value = QStringLiteral("0,0%")},
                  {.label = QStringLiteral("Évolution"), .value = QStringLiteral("↓ 100,0%")}},
         .valueColor = teal, .sub = QStringLiteral("comparé à 07/08/2026 - 05/09/2026")},
    };
    auto *column = new QWidget;
    auto *v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(16);
    v->addWidget(new PvFormGrid(cards, {.columns = 4, .collapseBelow = 700}));
    v->addWidget(new PvStatBlock(columns, 240));
    return column;
}

// ---- 8 Bank cards -----------------------------------------------------------------------

QWidget *PvGallery::bankCards()
{
    const QString web = WebAddresses::webBase().toString();
    auto card = [](PvBankCardOptions o) {
        o.format = pvGalleryMoney;
        o.onTap = [] {};
        return static_cast<QWidget *>(new PvBankCard(o));
    };
    QList<QWidget *> cards{
        card({.color = fixed(0xFFCA0A45), .title = bankOne(), .subtitle = QStringLiteral("…9923"),
              .balance = 254.92, .share = 4, .badgeCount = 1, .logoUrl = web + QStringLiteral("/images/banks/horizon.svg")}),
        card({.color = fixed(0xFF019EE1), .title = bankTwo(), .subtitle = QStringLiteral("…0755"),
              .balance = 6024.26, .share = 93, .logoUrl = web + QStringLiteral("/images/banks/littoral.svg"),
              .driftPhase = 0.33}),
        card({.color = fixed(PvFixed::emerald500), .title = QStringLiteral("Caisse"), .subtitle = QStringLiteral("Espèces"),
              .balance = 211.04, .share = 3, .icon = faSolid(0xF555), .driftPhase = 0.66}),
        card({.color = fixed(PvFixed::indigo600), .title = QStringLiteral("Trésorerie totale"),
              .subtitle = QStringLiteral("2 compte(s) + caisse"), .balance = 6490.22, .icon = faSolid(0xE2C5),
              .actionLabel = QStringLiteral("Voir les transactions"), .highlighted = true, .driftPhase = 0.5}),
    };
    return new PvBankCardsGrid(cards, 12);
}

} // namespace pv
