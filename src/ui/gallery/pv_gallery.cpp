#include "ui/gallery/pv_gallery.h"

#include "core/async/detach.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/auth.h"
#include "ui/components/avatar.h"
#include "ui/components/badge.h"
#include "ui/components/count_up.h"
#include "ui/components/empty_state.h"
#include "ui/components/loaders.h"
#include "ui/components/period_button.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"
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

struct Cell
{
    QString caption;
    QWidget *control;
};

// A page of captioned controls painted on the theme's background.
class Sheet : public QWidget
{
public:
    explicit Sheet(const QString &title)
    {
        setAutoFillBackground(false);
        _grid = new QGridLayout(this);
        _grid->setContentsMargins(24, 24, 24, 24);
        _grid->setHorizontalSpacing(20);
        _grid->setVerticalSpacing(14);
        _grid->addWidget(new PvLabel(title, [](const PvTheme &t) { return PvText::lg(t.text); }), 0, 0, 1, 4);
    }
    void add(const QString &caption, QWidget *control, int columns = 1)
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
    const QList<Cell> &cells() const { return _cells; }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), PvTheme::of(this).background); }

private:
    QGridLayout *_grid;
    QList<Cell> _cells;
    int _count = 0;
};

std::vector<PvSelectItem> sampleItems()
{
    return {{.id = 1, .name = QStringLiteral("Belgique"), .subtitle = QStringLiteral("BE")},
            {.id = 2, .name = QStringLiteral("Pays-Bas")},
            {.id = 3, .name = QStringLiteral("France"), .enabled = false}};
}

Sheet *buttonsSheet()
{
    auto *s = new Sheet(QStringLiteral("Boutons"));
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

Sheet *fieldsSheet()
{
    auto *s = new Sheet(QStringLiteral("Champs"));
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

Sheet *choicesSheet()
{
    auto *s = new Sheet(QStringLiteral("Choix"));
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

Sheet *badgesSheet()
{
    auto *s = new Sheet(QStringLiteral("Badges"));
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

Sheet *displaySheet()
{
    auto *s = new Sheet(QStringLiteral("Affichage"));
    s->add(QStringLiteral("avatar"), new PvAvatar({.name = QStringLiteral("Jean Dupont"), .size = 40}));
    s->add(QStringLiteral("avatar ring status"), new PvAvatar({.name = QStringLiteral("Marie"), .size = 40, .ring = true,
                                                              .statusColor = QColor::fromRgba(0xFF22C55E),
                                                              .backgroundColor = PvAvatar::colorFor(QStringLiteral("Marie"))}));
    s->add(QStringLiteral("avatar muted square"), new PvAvatar({.name = QStringLiteral("Atelier"), .size = 40, .muted = true, .square = true}));
    s->add(QStringLiteral("entity avatar flag"), new PvEntityAvatar(QStringLiteral("Boulangerie Lemaire"), 44, QStringLiteral("BE")));
    s->add(QStringLiteral("flag fallback"), new PvFlag(QStringLiteral("xyz"), 28));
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
    s->add(QStringLiteral("spinner ring"), new PvSpinner(28, {.value = 0.65, .backgroundColor = QColor::fromRgba(0x334F46E5)}));
    s->add(QStringLiteral("pulse"), new PvPulseDot(28, true));
    auto *rows = new QWidget;
    auto *rl = new QVBoxLayout(rows);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->setSpacing(0);
    for (int i = 0; i < 3; ++i) {
        auto *label = new PvLabel(QStringLiteral("Compte %1").arg(i + 1), [](const PvTheme &t) { return PvText::sm(t.text); });
        label->setContentsMargins(16, 12, 16, 12);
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

QWidget *authPage()
{
    auto *form = new QWidget;
    auto *v = new QVBoxLayout(form);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(14);
    v->addWidget(new AuthCardHeader(QStringLiteral("Bon retour"), QStringLiteral("Connectez-vous à votre espace.")));
    v->addWidget(new PvAuthTextField({.label = QStringLiteral("E-mail"), .hint = QStringLiteral("vous@exemple.be"),
                                      .icon = PvIcons::infoOutline}));
    v->addWidget(new PvAuthTextField({.label = QStringLiteral("Mot de passe"), .hint = QStringLiteral("••••••••"),
                                      .obscureText = true, .error = QStringLiteral("Mot de passe requis")}));
    v->addWidget(new AuthCheckbox(true, [](bool) {}, QStringLiteral("Se souvenir de moi")));
    v->addWidget(new PvAuthButton(QStringLiteral("Se connecter"), [] {}));
    v->addWidget(new PvAuthButton(QStringLiteral("Créer un compte"), [] {}, true));
    v->addWidget(new AuthCardFooter({{QStringLiteral("Pas encore de compte ?"), QStringLiteral("S'inscrire"), [] {}}}));
    auto *page = new PvAuthScaffold(form, {.kicker = QStringLiteral("Gestion d'entreprise"),
                                           .headline = QStringLiteral("Votre activité,\nau même endroit."),
                                           .coverSub = QStringLiteral("Factures, banque, caisse et paiements."),
                                           .chips = {QStringLiteral("Facturation"), QStringLiteral("Peppol"), QStringLiteral("Banque")}});
    page->resize(1200, 760);
    return page;
}

PvGallery::Page save(QWidget *page, const QList<Cell> &cells, const QString &folder, const QString &name,
                     const QString &theme)
{
    settle();
    // Pages show controls at rest, without a focus ring.
    if (QWidget *focused = QApplication::focusWidget(); focused && focused->window() == page->window()
        && !qobject_cast<QLineEdit *>(focused))
        focused->clearFocus();
    settle();
    const QImage image = page->grab().toImage();
    PvGallery::Page out;
    out.file = name + QLatin1Char('_') + theme + QStringLiteral(".png");
    out.theme = theme;
    image.save(QDir(folder).filePath(out.file));
    for (const Cell &cell : cells) {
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
PvGallery::Page overlayPage(const QString &folder, const QString &name, const QString &theme,
                            const std::function<void(QWidget *)> &open)
{
    QWidget window;
    window.resize(1100, 760);
    window.setAutoFillBackground(true);
    window.show();
    settle();
    open(&window);
    settle();
    QList<Cell> cells;
    if (PvOverlayEntry *top = PvOverlayHost::of(&window)->top())
        cells.append({name, top->content()});
    PvGallery::Page page = save(&window, cells, folder, name, theme);
    while (PvOverlayEntry *top = PvOverlayHost::of(&window)->top())
        top->pop();
    PvToast::discardAll();
    return page;
}

} // namespace

QList<PvGallery::Page> PvGallery::render(const QString &folder)
{
    QDir().mkpath(folder);
    PvFonts::loadBundled();
    const bool wasReduced = PvMotion::reduced();
    PvMotion::setReduced(true);
    const PvTheme *before = PvThemeHost::instance().applied();
    QList<Page> pages;
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        const std::pair<const char *, std::function<Sheet *()>> sheets[] = {
            {"buttons", buttonsSheet}, {"fields", fieldsSheet}, {"choices", choicesSheet}, {"badges", badgesSheet},
            {"display", displaySheet}};
        for (const auto &[name, make] : sheets) {
            std::unique_ptr<Sheet> sheet(make());
            sheet->resize(sheet->sizeHint());
            sheet->show();
            pages.append(save(sheet.get(), sheet->cells(), folder, QString::fromLatin1(name), theme));
        }
        if (!dark) { // the authentication page has one look of its own
            std::unique_ptr<QWidget> auth(authPage());
            auth->show();
            pages.append(save(auth.get(), {}, folder, QStringLiteral("auth"), theme));
        }
        pages.append(overlayPage(folder, QStringLiteral("modal"), theme, [](QWidget *w) {
            auto *cancel = PvButton::secondary(QStringLiteral("Annuler"), [] {});
            auto *save = new PvButton(QStringLiteral("Enregistrer"), [] {});
            PvModalOptions o;
            o.title = QStringLiteral("Nouveau client");
            o.subtitle = QStringLiteral("Coordonnées de facturation");
            o.icon = PvIcons::add;
            o.actions = {cancel, save};
            auto *body = new PvTextField({.label = QStringLiteral("Nom"), .hint = QStringLiteral("Atelier Dupont")});
            detach(showPvModal(w, body, o), QStringLiteral("gallery modal"));
        }));
        pages.append(overlayPage(folder, QStringLiteral("confirm"), theme, [](QWidget *w) {
            detach(showPvConfirm(w, QStringLiteral("Supprimer la facture ?"), {.danger = true}),
                   QStringLiteral("gallery confirm"));
        }));
        pages.append(overlayPage(folder, QStringLiteral("menu_toasts"), theme, [](QWidget *w) {
            auto *anchor = new PvButton(QStringLiteral("Actions"), [] {}, {.variant = PvButtonVariant::secondary}, w);
            anchor->move(60, 60);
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
        }));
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
