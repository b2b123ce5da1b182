#include "ui/gallery/png_gallery.h"

#include "core/async/detach.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_fonts.h"
#include "theme/pv_space.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/auth.h"
#include "ui/components/avatar.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/count_up.h"
#include "ui/components/empty_state.h"
#include "ui/components/full_window_modal.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"
#include "ui/components/markers.h"
#include "ui/components/modal.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"
#include "ui/components/period_button.h"
#include "ui/components/popover.h"
#include "ui/components/select.h"
#include "ui/components/tabs.h"
#include "ui/components/text_field.h"
#include "ui/components/toast.h"
#include "ui/components/toggles.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPointer>
#include <functional>
#include <memory>

namespace pv {

namespace {

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Puts a control under the pointer's hover look.
template<typename W>
W *hovered(W *w)
{
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(w, &enter);
    return w;
}

std::vector<PvSelectItem> sampleItems()
{
    return {{.id = 1, .name = QStringLiteral("Belgique"), .subtitle = QStringLiteral("BE")},
            {.id = 2, .name = QStringLiteral("Pays-Bas")},
            {.id = 3, .name = QStringLiteral("France"), .enabled = false}};
}

PvGallerySheet *buttonsSheet()
{
    auto *s = new PvGallerySheet(QStringLiteral("Boutons"));
    const std::pair<const char *, PvButtonVariant> variants[] = {
        {"primary", PvButtonVariant::primary}, {"gradient", PvButtonVariant::gradient},
        {"secondary", PvButtonVariant::secondary}, {"outline", PvButtonVariant::outline},
        {"ghost", PvButtonVariant::ghost}, {"danger", PvButtonVariant::danger},
        {"link", PvButtonVariant::link}, {"dark", PvButtonVariant::dark}};
    for (const auto &[name, variant] : variants) {
        s->add(QString::fromLatin1(name), new PvButton(QStringLiteral("Enregistrer"), [] {}, {.variant = variant}));
        s->add(QString::fromLatin1(name) + QStringLiteral(" hover"),
               hovered(new PvButton(QStringLiteral("Enregistrer"), [] {}, {.variant = variant})));
        s->add(QString::fromLatin1(name) + QStringLiteral(" disabled"),
               new PvButton(QStringLiteral("Enregistrer"), nullptr, {.variant = variant}));
    }
    s->add(QStringLiteral("loading"), new PvButton(QStringLiteral("Envoi"), [] {}, {.loading = true}));
    s->add(QStringLiteral("icon sm"), new PvButton(QStringLiteral("Ajouter"), [] {},
                                                   {.size = PvButtonSize::sm, .icon = PvIcons::add}));
    s->add(QStringLiteral("lg pill"), new PvButton(QStringLiteral("Continuer"), [] {},
                                                   {.size = PvButtonSize::lg, .trailingIcon = PvIcons::chevronRight, .pill = true}));
    s->add(QStringLiteral("icon button"), new PvIconButton(PvIcons::search, [] {}, {.tooltip = QStringLiteral("Rechercher...")}));
    s->add(QStringLiteral("icon outlined"), new PvIconButton(PvIcons::add, [] {}, {.outlined = true, .round = true}));
    s->add(QStringLiteral("icon primary"), new PvIconButton(PvIcons::check, [] {}, {.primary = true}));
    s->add(QStringLiteral("icon disabled"), new PvIconButton(PvIcons::close, nullptr));
    return s;
}

PvGallerySheet *fieldsSheet()
{
    auto *s = new PvGallerySheet(QStringLiteral("Champs"));
    auto sized = [](QWidget *w) {
        w->setFixedWidth(280);
        return w;
    };
    s->add(QStringLiteral("hint"), sized(new PvTextField({.label = QStringLiteral("Nom"), .required = true,
                                                          .hint = QStringLiteral("Rechercher...")})));
    s->add(QStringLiteral("filled"), sized(new PvTextField({.label = QStringLiteral("Nom"), .initialValue = QStringLiteral("Atelier Dupont"),
                                                            .helper = QStringLiteral("Aide")})));
    s->add(QStringLiteral("error"), sized(new PvTextField({.initialValue = QStringLiteral("abc"), .error = QStringLiteral("Champ requis")})));
    s->add(QStringLiteral("disabled"), sized(new PvTextField({.initialValue = QStringLiteral("Verrouillé"), .enabled = false})));
    s->add(QStringLiteral("password"), sized(new PvTextField({.initialValue = QStringLiteral("secret"), .passwordToggle = true})));
    s->add(QStringLiteral("prefix"), sized(new PvTextField({.hint = QStringLiteral("Rechercher..."), .prefixIcon = PvIcons::search})));
    auto onChanged = [](std::optional<QVariant>) {};
    s->add(QStringLiteral("select empty"), sized(new PvSelect(sampleItems(), std::nullopt, onChanged, {.label = QStringLiteral("Pays")})));
    s->add(QStringLiteral("select chosen"), sized(new PvSelect(sampleItems(), QVariant(1), onChanged, {.clearable = true})));
    s->add(QStringLiteral("select error"), sized(new PvSelect(sampleItems(), std::nullopt, onChanged, {.error = QStringLiteral("Champ requis")})));
    s->add(QStringLiteral("select disabled"), sized(new PvSelect(sampleItems(), QVariant(2), onChanged, {.enabled = false})));
    return s;
}

PvGallerySheet *choicesSheet()
{
    auto *s = new PvGallerySheet(QStringLiteral("Choix"));
    std::vector<PvTab> tabs{{QStringLiteral("Factures")}, {QStringLiteral("Devis"), {}, 12}, {QStringLiteral("Notes")}};
    s->add(QStringLiteral("tabs"), new PvTabs(tabs, 0, [](int) {}, {.size = PvTabsSize::md}), 3);
    s->add(QStringLiteral("tabs pill"), new PvTabs(tabs, 1, [](int) {}, {.pill = true, .size = PvTabsSize::sm}), 3);
    s->add(QStringLiteral("tabs compact"), new PvTabs(tabs, 2, [](int) {}, {.compact = true, .size = PvTabsSize::sm}), 3);
    std::vector<PvChipOption> chips{{QStringLiteral("d"), QStringLiteral("Jour")}, {QStringLiteral("m"), QStringLiteral("Mois")},
                                    {QStringLiteral("y"), QStringLiteral("Année")}};
    s->add(QStringLiteral("chips"), new PvChipGroup(chips, QVariant(QStringLiteral("m")), [](QVariant) {}), 3);
    s->add(QStringLiteral("segmented"), new PvChipGroup(chips, QVariant(QStringLiteral("d")), [](QVariant) {}, true), 3);
    s->add(QStringLiteral("switch off"), new PvSwitch(false, [](bool) {}));
    s->add(QStringLiteral("switch on"), new PvSwitch(true, [](bool) {}));
    s->add(QStringLiteral("switch large"), new PvSwitch(true, [](bool) {}, {.large = true}));
    s->add(QStringLiteral("switch label"), new PvSwitch(false, [](bool) {}, {.label = QStringLiteral("Notifications"),
                                                                            .description = QStringLiteral("Par e-mail")}));
    s->add(QStringLiteral("switch disabled"), new PvSwitch(true, nullptr));
    s->add(QStringLiteral("checkbox"), new PvCheckbox(false, [](std::optional<bool>) {}));
    s->add(QStringLiteral("checkbox on"), new PvCheckbox(true, [](std::optional<bool>) {}, {.label = QStringLiteral("Accepter")}));
    s->add(QStringLiteral("checkbox mixed"), new PvCheckbox(std::nullopt, [](std::optional<bool>) {}, {.tristate = true}));
    s->add(QStringLiteral("radio"), new PvRadio(1, QVariant(2), [](QVariant) {}, QStringLiteral("Mensuel")));
    s->add(QStringLiteral("radio on"), new PvRadio(2, QVariant(2), [](QVariant) {}, QStringLiteral("Annuel")));
    return s;
}

PvGallerySheet *badgesSheet()
{
    auto *s = new PvGallerySheet(QStringLiteral("Badges"));
    const char *names[] = {"success", "danger", "warning", "info", "neutral", "indigo", "purple", "dark", "outline"};
    for (int i = 0; i < 9; ++i) {
        const auto v = PvBadgeVariant(i);
        s->add(QString::fromLatin1(names[i]), new PvBadge(QString::fromLatin1(names[i]), {.variant = v, .dot = i == 0}));
        s->add(QString::fromLatin1(names[i]) + QStringLiteral(" solid"),
               new PvBadge(QString::fromLatin1(names[i]), {.variant = v, .size = PvBadgeSize::md, .solid = true}));
    }
    s->add(QStringLiteral("status paid"), PvStatusBadge::create(QStringLiteral(" Paid ")));
    s->add(QStringLiteral("status other"), PvStatusBadge::create(QStringLiteral("custom")));
    s->add(QStringLiteral("count"), new PvCountBadge(120, {.color = PvFixed::color(PvFixed::red500), .ring = true}));
    s->add(QStringLiteral("count soft"), new PvCountBadge(7, {.color = PvFixed::color(PvFixed::indigo500), .soft = true}));
    const char *banners[] = {"warning", "info", "success", "danger", "indigo"};
    for (int i = 0; i < 5; ++i) {
        auto *b = new PvBanner(QStringLiteral("Compte bancaire manquant"), PvBannerVariant(i),
                               {.message = QStringLiteral("Ajoutez un compte pour recevoir les paiements."),
                                .icon = PvIcons::infoOutline, .onClose = [] {}, .solid = i == 4});
        b->setFixedWidth(460);
        s->add(QStringLiteral("banner ") + QString::fromLatin1(banners[i]), b, 3);
    }
    return s;
}

PvGallerySheet *displaySheet()
{
    auto *s = new PvGallerySheet(QStringLiteral("Affichage"));
    s->add(QStringLiteral("avatar"), new PvAvatar({.name = QStringLiteral("Jean Dupont"), .size = 40}));
    s->add(QStringLiteral("avatar ring status"), new PvAvatar({.name = QStringLiteral("Marie"), .size = 40, .ring = true,
                                                              .statusColor = PvFixed::color(PvFixed::green500),
                                                              .backgroundColor = PvAvatar::colorFor(QStringLiteral("Marie"))}));
    s->add(QStringLiteral("avatar muted square"), new PvAvatar({.name = QStringLiteral("Atelier"), .size = 40, .muted = true, .square = true}));
    s->add(QStringLiteral("entity avatar flag"), new PvEntityAvatar(QStringLiteral("Boulangerie Lemaire"), 44, QStringLiteral("BE")));
    s->add(QStringLiteral("entity avatar flag from vat"),
           new PvEntityAvatar(QStringLiteral("Atelier Müller"), 44,
                              PvEntityAvatar::flagCodeFor(QString(), QStringLiteral("DE123456789")).value_or(QString())));
    s->add(QStringLiteral("flag"), new PvFlag(QStringLiteral("be"), 28));
    s->add(QStringLiteral("flag fallback"), new PvFlag(QStringLiteral("xyz"), 28));
    s->add(QStringLiteral("country flag 4:3"), new PvCountryFlag(QStringLiteral("gb-sct"), 21));
    s->add(QStringLiteral("square icon button"), new PvSquareIconButton(PvIcons::search, QStringLiteral("Rechercher..."), [] {}, 58));
    s->add(QStringLiteral("count up"), new PvCountUp(1234.5, [](double v) { return QString::number(v, 'f', 2) + QStringLiteral(" €"); },
                                                    PvText::statValue(PvTheme::of(nullptr).text), 900));
    s->add(QStringLiteral("select card"), new PvSelectCard(QStringLiteral("Facture"), true,
                                                           {.onTap = [] {}, .icon = PvIcons::checkCircleOutline,
                                                            .description = QStringLiteral("Document de vente")}));
    s->add(QStringLiteral("select card off"), new PvSelectCard(QStringLiteral("Devis"), false,
                                                               {.onTap = [] {}, .icon = PvIcons::infoOutline,
                                                                .description = QStringLiteral("Offre de prix")}));
    s->add(QStringLiteral("skeleton"), new PvSkeleton({.width = 180, .height = 14}));
    s->add(QStringLiteral("skeleton circle"), new PvSkeleton({.height = 36, .circle = true}));
    s->add(QStringLiteral("dots"), new PvDotsLoader());
    s->add(QStringLiteral("spinner ring"), new PvSpinner(28, {.value = 0.65, .backgroundColor = PvFixed::withOpacity(PvFixed::indigo600, 0.2)}));
    s->add(QStringLiteral("pulse"), new PvPulseDot(28, true));
    auto *rows = new QWidget;
    auto *rl = new QVBoxLayout(rows);
    rl->setContentsMargins(QMargins());
    rl->setSpacing(PvSpace::none);
    for (int i = 0; i < 3; ++i) {
        auto *label = new PvLabel(QStringLiteral("Compte %1").arg(i + 1), [](const PvTheme &t) { return PvText::sm(t.text); });
        label->setContentsMargins(PvSpace::s4, PvSpace::s3, PvSpace::s4, PvSpace::s3);
        rl->addWidget(new PvGroupedRowFrame(label, i == 0, i == 2));
    }
    rows->setFixedWidth(260);
    s->add(QStringLiteral("grouped rows"), rows, 3);
    auto *empty = new PvEmptyState(PvIcons::search, QStringLiteral("Aucun résultat"),
                                   {.message = QStringLiteral("Essayez une autre recherche."),
                                    .action = new PvButton(QStringLiteral("Réinitialiser"), [] {}, {.variant = PvButtonVariant::secondary})});
    empty->setFixedSize(360, 240);
    s->add(QStringLiteral("empty state"), empty, 3);
    return s;
}

QWidget *authForm()
{
    auto *form = new QWidget;
    auto *v = new QVBoxLayout(form);
    v->setContentsMargins(QMargins());
    v->setSpacing(PvSpace::s3_5);
    v->addWidget(new AuthCardHeader(QStringLiteral("Bon retour"), QStringLiteral("Connectez-vous à votre espace.")));
    v->addWidget(new PvAuthTextField({.label = QStringLiteral("E-mail"), .hint = QStringLiteral("vous@exemple.be"),
                                      .icon = PvIcons::infoOutline}));
    v->addWidget(new PvAuthTextField({.label = QStringLiteral("Mot de passe"), .hint = QStringLiteral("••••••••"),
                                      .obscureText = true, .error = QStringLiteral("Mot de passe requis")}));
    v->addWidget(new AuthCheckbox(true, [](bool) {}, QStringLiteral("Se souvenir de moi")));
    v->addWidget(new PvAuthButton(QStringLiteral("Se connecter"), [] {}));
    v->addWidget(new PvAuthButton(QStringLiteral("Créer un compte"), [] {}, true));
    v->addWidget(new AuthCardFooter({{QStringLiteral("Pas encore de compte ?"), QStringLiteral("S'inscrire"), [] {}}}));
    return form;
}

// The authentication page fills the window it is shown in.
void showAuth(QWidget *window, bool cover)
{
    auto *page = new PvAuthScaffold(authForm(), {.showCover = cover,
                                                 .kicker = QStringLiteral("Gestion d'entreprise"),
                                                 .headline = QStringLiteral("Votre activité,\nau même endroit."),
                                                 .coverSub = QStringLiteral("Factures, banque, caisse et paiements."),
                                                 .chips = {QStringLiteral("Facturation"), QStringLiteral("Peppol"),
                                                           QStringLiteral("Banque")}},
                                    window);
    page->setGeometry(window->rect());
    page->show();
}
void authWindow(QWidget *window) { showAuth(window, true); }

// The phone page: a header above the card and the support button at the top.
void authPhoneWindow(QWidget *window)
{
    PvIconButtonOptions help;
    help.size = 36;
    help.round = true;
    help.primary = true;
    help.fill = PvFixed::withOpacity(PvFixed::white, 0.16);
    help.tooltip = QStringLiteral("Aide");
    auto *page = new PvAuthScaffold(authForm(), {.outsideHeader = new AuthOutsideHeader(QStringLiteral("Créer un compte"),
                                                                                        QStringLiteral("Quelques secondes suffisent.")),
                                                 .floating = new PvIconButton(PvIcons::infoOutline, [] {}, help)},
                                    window);
    page->setGeometry(window->rect());
    page->show();
}

// A little page under the overlays, so that the backdrop shows what it covers.
void pageUnder(QWidget *window)
{
    auto *page = new PvGallerySheet(QStringLiteral("Factures"), window);
    page->add(QStringLiteral("client"), new PvTextField({.initialValue = QStringLiteral("Atelier Dupont")}));
    page->add(QStringLiteral("statut"), PvStatusBadge::create(QStringLiteral("paid")));
    page->setGeometry(window->rect());
    page->show();
}

void openModal(QWidget *w)
{
    pageUnder(w);
    auto *cancel = PvButton::secondary(QStringLiteral("Annuler"), [] {});
    auto *save = new PvButton(QStringLiteral("Enregistrer"), [] {});
    PvModalOptions o;
    o.title = QStringLiteral("Nouveau client");
    o.subtitle = QStringLiteral("Coordonnées de facturation");
    o.icon = PvIcons::add;
    o.actions = {cancel, save};
    auto *body = new PvTextField({.label = QStringLiteral("Nom"), .hint = QStringLiteral("Atelier Dupont")});
    detach(showPvModal(w, body, o), QStringLiteral("gallery modal"));
}

void openConfirm(QWidget *w)
{
    pageUnder(w);
    detach(showPvConfirm(w, QStringLiteral("Supprimer la facture ?"), {.danger = true}), QStringLiteral("gallery confirm"));
}

void openPhoneSheet(QWidget *w)
{
    pageUnder(w);
    PvModalOptions o;
    o.title = QStringLiteral("Nouveau client");
    o.icon = PvIcons::add;
    o.actions = {PvButton::secondary(QStringLiteral("Annuler"), [] {}), new PvButton(QStringLiteral("Enregistrer"), [] {})};
    detach(showPvModal(w, new PvTextField({.label = QStringLiteral("Nom")}), o), QStringLiteral("gallery sheet"));
}

void openHero(QWidget *w)
{
    pageUnder(w);
    PvHeroModalOptions o;
    o.icon = PvIcons::infoOutline;
    o.title = QStringLiteral("Connectez votre banque");
    o.text = QStringLiteral("Vos transactions arrivent chaque jour.");
    o.features = {{PvIcons::checkCircleOutline, QStringLiteral("Synchronisation"), QStringLiteral("Chaque matin.")},
                  {PvIcons::infoOutline, QStringLiteral("Lecture seule"), QStringLiteral("Aucun paiement possible."),
                   PvFixed::color(PvFixed::emerald500)}};
    o.primaryLabel = QStringLiteral("Continuer");
    o.secondaryLabel = QStringLiteral("Plus tard");
    o.dismissLabel = QStringLiteral("Fermer");
    detach(PvHeroModal::show(w, o), QStringLiteral("gallery hero"));
}

void openFullWindow(QWidget *w)
{
    pageUnder(w);
    detach(showPvFullWindowModal(w, [] {
               auto *s = new PvGallerySheet(QStringLiteral("Aperçu du document"));
               s->add(QStringLiteral("total"), new PvBadge(QStringLiteral("1 250,00 €"), {.variant = PvBadgeVariant::indigo}));
               return s;
           }, QStringLiteral("document-preview")),
           QStringLiteral("gallery full window"));
}

void openMenuAndToasts(QWidget *w)
{
    pageUnder(w);
    auto *anchor = new PvButton(QStringLiteral("Actions"), [] {}, {.variant = PvButtonVariant::secondary}, w);
    anchor->move(60, 120);
    anchor->show();
    PvMenuEntries entries{PvMenuSection{QStringLiteral("Document")},
                          PvMenuItem{.label = QStringLiteral("Modifier"), .icon = PvIcons::add, .onTap = [] {}},
                          PvMenuItem{.label = QStringLiteral("Dupliquer"), .onTap = [] {}, .hint = QStringLiteral("Ctrl+D"), .selected = true},
                          PvMenuItem{.label = QStringLiteral("Archiver"), .onTap = [] {}, .enabled = false},
                          PvMenuDivider{},
                          PvMenuItem{.label = QStringLiteral("Supprimer"), .onTap = [] {}, .danger = true}};
    detach(PvDropdownMenu::show(anchor, entries), QStringLiteral("gallery menu"));
    PvToast::show(w, QStringLiteral("Facture enregistrée"));
    PvToast::show(w, QStringLiteral("Le serveur ne répond pas."), {.type = PvToastType::error, .title = QStringLiteral("Erreur")});
    PvToast::show(w, QStringLiteral("Synchronisation en cours"),
                  {.type = PvToastType::info, .actionLabel = QStringLiteral("Annuler"), .onAction = [] {}});
}

void openContextAndSelect(QWidget *w)
{
    pageUnder(w);
    auto *select = new PvSelect(sampleItems(), QVariant(1), [](std::optional<QVariant>) {},
                                {.label = QStringLiteral("Pays"), .searchable = true}, w);
    select->setGeometry(600, 80, 300, 70);
    select->show();
    settle();
    select->open();
    settle();
    PvMenuEntries entries{PvMenuItem{.label = QStringLiteral("Ouvrir"), .onTap = [] {}},
                          PvMenuItem{.label = QStringLiteral("Marquer payé"), .onTap = [] {}, .success = true},
                          PvMenuDivider{},
                          PvMenuItem{.label = QStringLiteral("Supprimer"), .onTap = [] {}, .danger = true}};
    detach(showPvContextMenu(w, w->mapToGlobal(QPoint(w->width() - 60, w->height() - 80)), entries),
           QStringLiteral("gallery context menu"));
}

void openPhoneToasts(QWidget *w)
{
    pageUnder(w);
    PvToast::show(w, QStringLiteral("Client enregistré"));
    PvToast::show(w, QStringLiteral("Connexion perdue"), {.type = PvToastType::warning, .title = QStringLiteral("Attention")});
    PvToast::show(w, QStringLiteral("Nouvelle notification"), {.type = PvToastType::light});
}

// Controls inside a phone form: the marker property switches their look.
QWidget *phoneForm()
{
    auto *form = new QWidget;
    form->setProperty("pvMobileFormStyle", true);
    auto *v = new QVBoxLayout(form);
    v->setContentsMargins(QMargins());
    v->setSpacing(PvSpace::s2_5);
    v->addWidget(new PvTextField({.label = QStringLiteral("Nom"), .initialValue = QStringLiteral("Atelier Dupont")}));
    v->addWidget(new PvSelect(sampleItems(), QVariant(2), [](std::optional<QVariant>) {}, {.label = QStringLiteral("Pays")}));
    v->addWidget(new PvSwitch(true, [](bool) {}, {.label = QStringLiteral("Notifications"), .description = QStringLiteral("Par e-mail")}));
    v->addWidget(new PvSwitch(false, nullptr, {.label = QStringLiteral("Rappels")}));
    form->setFixedWidth(340);
    return form;
}

PvGallerySheet *noticesSheet()
{
    auto *s = new PvGallerySheet(QStringLiteral("Avis"));
    PvFloatingNoticeOptions notice;
    notice.eyebrow = QStringLiteral("Banque");
    notice.title = QStringLiteral("Compte bancaire manquant");
    notice.message = QStringLiteral("Ajoutez un compte pour recevoir les paiements.");
    notice.icon = PvIcons::infoOutline;
    notice.primaryLabel = QStringLiteral("Ajouter");
    notice.onPrimary = [] {};
    notice.secondaryLabel = QStringLiteral("Plus tard");
    notice.onSecondary = [] {};
    notice.onClose = [] {};
    s->add(QStringLiteral("floating notice"), new PvFloatingNotice(notice), 3);
    s->add(QStringLiteral("phone form"), phoneForm(), 3);
    auto *labels = new QWidget;
    auto *lv = new QVBoxLayout(labels);
    lv->setContentsMargins(QMargins());
    lv->addWidget(new PvFieldLabel(QStringLiteral("Adresse de facturation complète de la société"), true));
    lv->addWidget(new PvFieldLabelWrap(new PvFieldLabel(QStringLiteral("Adresse de facturation complète de la société"), true)));
    labels->setFixedWidth(200);
    s->add(QStringLiteral("label cut / wrapped"), labels, 3);
    auto *row = new QWidget;
    auto *rh = new QHBoxLayout(row);
    rh->setContentsMargins(QMargins());
    rh->addWidget(new PvButton(QStringLiteral("Enregistrer"), [] {}, {.icon = PvIcons::check}));
    rh->addWidget(PvButton::secondary(QStringLiteral("Rechercher..."), [] {}, {.icon = PvIcons::search}));
    s->add(QStringLiteral("icon-only row"), new PvButtonIconOnly(true, row));
    s->add(QStringLiteral("page loader"), new PvPageLoader(QStringLiteral("Chargement...")));
    s->add(QStringLiteral("loading state"), new PvLoadingState(QStringLiteral("Chargement...")));
    auto *illustration = new PvEmptyIllustration(QStringLiteral("assets/empty/customers.svg"), QStringLiteral("Aucun client"),
                                                 {.message = QStringLiteral("Ajoutez votre premier client."),
                                                  .actionLabel = QStringLiteral("Nouveau client"), .onAction = [] {}});
    illustration->setFixedSize(360, 350);
    s->add(QStringLiteral("empty illustration"), illustration, 3);
    s->add(QStringLiteral("floating art"), new PvFloatingArt(QStringLiteral("assets/empty/vadave.svg"), 150));
    auto *compact = new PvEmptyState(PvIconData{0xF086, PvIconData::Font::faRegular}, QStringLiteral("Aucun message"),
                                     {.message = QStringLiteral("Vos conversations apparaîtront ici."),
                                      .illustration = QStringLiteral("assets/empty/messages.svg")});
    compact->setFixedSize(360, 300);
    s->add(QStringLiteral("empty state illustration"), compact, 3);
    return s;
}

using Cell = PvGallerySheet::Cell;

PvPngGallery::Page save(QWidget *page, const QList<Cell> &cells, const QString &folder, const QString &name,
                     const QString &theme)
{
    settle();
    auto *sheet = qobject_cast<PvGallerySheet *>(page);
    if (QWidget *target = sheet ? sheet->focusTarget() : nullptr) {
        // A focus page: its control shows the theme's focus ring.
        QApplication::setActiveWindow(page->window());
        target->setFocus(Qt::TabFocusReason);
    } else if (QWidget *focused = QApplication::focusWidget(); focused && focused->window() == page->window()
               && !qobject_cast<QLineEdit *>(focused)) {
        // Pages show controls at rest, without a focus ring.
        focused->clearFocus();
    }
    settle();
    const QImage image = page->grab().toImage();
    PvPngGallery::Page out;
    out.file = name + QLatin1Char('_') + theme + QStringLiteral(".png");
    out.theme = theme;
    image.save(QDir(folder).filePath(out.file));
    for (const Cell &cell : cells) {
        if (!cell.control)
            continue;
        // The fill just inside the top edge, and the centre (label or glyph).
        const QRect r = cell.control->rect();
        const QPoint fill = cell.control->mapTo(page, QPoint(r.center().x(), std::min(3, r.height() / 2)));
        const QPoint centre = cell.control->mapTo(page, r.center());
        out.probes.append({cell.caption + QStringLiteral(" fill"), fill, image.pixelColor(fill * image.devicePixelRatio())});
        out.probes.append({cell.caption + QStringLiteral(" centre"), centre, image.pixelColor(centre * image.devicePixelRatio())});
    }
    return out;
}

// An overlay opened on a window, grabbed, then closed.
PvPngGallery::Page overlayPage(const QString &folder, const QString &name, const QString &theme, QSize size,
                            const std::function<void(QWidget *)> &open)
{
    QWidget window;
    window.resize(size);
    window.setAutoFillBackground(true);
    window.show();
    settle();
    open(&window);
    settle();
    QList<Cell> cells;
    if (PvOverlayEntry *top = PvOverlayHost::of(&window)->top())
        cells.append({name, top->content()});
    else if (QWidget *toasts = PvToast::layer())
        cells.append({name + QStringLiteral(" toasts"), toasts});
    PvPngGallery::Page page = save(&window, cells, folder, name, theme);
    while (PvOverlayEntry *top = PvOverlayHost::of(&window)->top())
        top->pop();
    PvToast::discardAll();
    settle();
    return page;
}

struct Registered
{
    QString name;
    std::function<PvGallerySheet *()> sheet; // a sheet page, or
    std::function<void(QWidget *)> open;     // a window page
    QSize windowSize;
    bool lightOnly = false;
};

std::vector<Registered> &registry()
{
    static std::vector<Registered> pages;
    return pages;
}

void put(Registered page)
{
    auto &pages = registry();
    for (auto &p : pages)
        if (p.name == page.name) {
            p = std::move(page);
            return;
        }
    pages.push_back(std::move(page));
}

void registerOwnPages()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The controls' own pages come first, whatever was registered before.
    std::vector<Registered> others = std::move(registry());
    registry().clear();
    put({QStringLiteral("buttons"), buttonsSheet, {}, {}});
    put({QStringLiteral("fields"), fieldsSheet, {}, {}});
    put({QStringLiteral("choices"), choicesSheet, {}, {}});
    put({QStringLiteral("badges"), badgesSheet, {}, {}});
    put({QStringLiteral("display"), displaySheet, {}, {}});
    put({QStringLiteral("notices"), noticesSheet, {}, {}});
    // The authentication screens have one look of their own, whatever the theme.
    put({QStringLiteral("auth"), {}, authWindow, QSize(1200, 760), true});
    put({QStringLiteral("auth_phone"), {}, authPhoneWindow, QSize(420, 760), true});
    put({QStringLiteral("modal"), {}, openModal, QSize(1100, 760)});
    put({QStringLiteral("confirm"), {}, openConfirm, QSize(1100, 760)});
    put({QStringLiteral("sheet_phone"), {}, openPhoneSheet, QSize(420, 760)});
    put({QStringLiteral("hero"), {}, openHero, QSize(1100, 860)});
    put({QStringLiteral("full_window"), {}, openFullWindow, QSize(1100, 760)});
    put({QStringLiteral("menu_toasts"), {}, openMenuAndToasts, QSize(1100, 760)});
    put({QStringLiteral("context_select"), {}, openContextAndSelect, QSize(1100, 760)});
    put({QStringLiteral("toasts_phone"), {}, openPhoneToasts, QSize(420, 760)});
    for (auto &p : others)
        put(std::move(p));
}

} // namespace

PvGallerySheet::PvGallerySheet(const QString &title, QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(false);
    _grid = new QGridLayout(this);
    _grid->setContentsMargins(PvSpace::s6, PvSpace::s6, PvSpace::s6, PvSpace::s6);
    _grid->setHorizontalSpacing(PvSpace::s5);
    _grid->setVerticalSpacing(PvSpace::s3_5);
    _grid->addWidget(new PvLabel(title, [](const PvTheme &t) { return PvText::lg(t.text); }), 0, 0, 1, 4);
}

void PvGallerySheet::add(const QString &caption, QWidget *control, int columns)
{
    const int index = _count++;
    const int row = 1 + index / 2, col = (index % 2) * 2;
    _grid->addWidget(new PvLabel(caption, [](const PvTheme &t) { return PvText::xs(t.textMuted); }), row, col,
                     Qt::AlignRight | Qt::AlignVCenter);
    _grid->addWidget(control, row, col + 1, 1, columns, Qt::AlignLeft | Qt::AlignVCenter);
    _cells.append({caption, control});
    if (columns > 1)
        ++_count;
}

void PvGallerySheet::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), PvTheme::of(this).background); }

void PvPngGallery::registerSheet(const QString &name, std::function<PvGallerySheet *()> make)
{
    put({name, std::move(make), {}, {}});
}

void PvPngGallery::registerWindowPage(const QString &name, std::function<void(QWidget *)> open, QSize windowSize)
{
    put({name, {}, std::move(open), windowSize});
}

QStringList PvPngGallery::pageNames()
{
    registerOwnPages();
    QStringList names;
    for (const auto &p : registry())
        names << p.name;
    return names;
}

PvGallerySheet *PvPngGallery::makeSheet(const QString &name)
{
    registerOwnPages();
    for (const auto &p : registry())
        if (p.name == name)
            return p.sheet ? p.sheet() : nullptr;
    return nullptr;
}

std::pair<std::function<void(QWidget *)>, QSize> PvPngGallery::windowPage(const QString &name)
{
    registerOwnPages();
    for (const auto &p : registry())
        if (p.name == name)
            return {p.open, p.windowSize};
    return {};
}

QList<PvPngGallery::Page> PvPngGallery::render(const QString &folder)
{
    registerOwnPages();
    QDir().mkpath(folder);
    PvFonts::loadBundled();
    const bool wasReduced = PvMotion::reduced();
    PvMotion::setReduced(true);
    const PvTheme *before = PvThemeHost::instance().applied();
    QList<Page> pages;
    const std::vector<Registered> list = registry();
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        for (const Registered &r : list) {
            if (dark && r.lightOnly)
                continue;
            if (r.sheet) {
                std::unique_ptr<PvGallerySheet> sheet(r.sheet());
                sheet->resize(sheet->sizeHint());
                sheet->show();
                pages.append(save(sheet.get(), sheet->cells(), folder, r.name, theme));
            } else if (r.open) {
                pages.append(overlayPage(folder, r.name, theme, r.windowSize, r.open));
            }
            settle();
        }
    }
    if (before)
        PvThemeHost::instance().apply(before->isDark);
    PvMotion::setReduced(wasReduced);

    QJsonArray files;
    for (const Page &page : pages) {
        QJsonArray probes;
        for (const Probe &p : page.probes)
            probes.append(QJsonObject{{QStringLiteral("what"), p.what},
                                      {QStringLiteral("x"), p.at.x()},
                                      {QStringLiteral("y"), p.at.y()},
                                      {QStringLiteral("color"), p.color.name(QColor::HexArgb)}});
        files.append(QJsonObject{{QStringLiteral("file"), page.file}, {QStringLiteral("theme"), page.theme},
                                 {QStringLiteral("probes"), probes}});
    }
    QFile manifest(QDir(folder).filePath(QStringLiteral("manifest.json")));
    if (manifest.open(QIODevice::WriteOnly | QIODevice::Truncate))
        manifest.write(QJsonDocument(QJsonObject{{QStringLiteral("files"), files}}).toJson());
    return pages;
}

} // namespace pv
