// Sections 9 to 18 of the showcase page: lists, cards, tabs, the data
// table, menus, overlays, states, dates, settings and the sign-in frame.
#include "ui/gallery_screen/pv_gallery.h"

#include "core/async/detach.h"
#include "core/links/web_addresses.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/auth.h"
#include "ui/components/avatar.h"
#include "ui/components/badge.h"
#include "ui/components/bank/bank_visuals.h"
#include "ui/components/empty_state.h"
#include "ui/components/full_window_modal.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/components/paint_utils.h"
#include "ui/components/popover.h"
#include "ui/components/tabs.h"
#include "ui/components/text_field.h"
#include "ui/components/toast.h"
#include "ui/components/toggles.h"
#include "ui/gallery_screen/gallery_kit.h"
#include "ui/gallery_screen/gallery_layout.h"
#include "ui/gallery_screen/gallery_money.h"
#include "ui/views/cards/dashboard_lists.h"
#include "ui/views/cards/payment_type_box.h"
#include "ui/views/layout/layout_primitives.h"
#include "ui/views/pagination/pagination.h"
#include "ui/views/table/data_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pv {

using namespace showcase;

namespace {

// The sample invoice behind the first data table.
struct SampleInvoice
{
    QString number, customer, issued, due, total, net, status;
};

const QList<SampleInvoice> &sampleInvoices()
{
    static const QList<SampleInvoice> rows{
        {QStringLiteral("F2026-0014"), garage(), QStringLiteral("21-06-2026"), QStringLiteral("21-06-2026"),
         QStringLiteral("387.20 €"), QStringLiteral("320.00 € HT"), QStringLiteral("overdue")},
        {QStringLiteral("F2026-0013"), bakery(), QStringLiteral("21-06-2026"), QStringLiteral("06-07-2026"),
         QStringLiteral("181.50 €"), QStringLiteral("150.00 € HT"), QStringLiteral("paid")},
        {QStringLiteral("F2026-0012"), techFirm(), QStringLiteral("20-06-2026"), QStringLiteral("05-07-2026"),
         QStringLiteral("1,306.80 €"), QStringLiteral("1,080.00 € HT"), QStringLiteral("paid")},
        {QStringLiteral("F2026-0011"), practice(), QStringLiteral("20-06-2026"), QStringLiteral("20-06-2026"),
         QStringLiteral("387.20 €"), QStringLiteral("320.00 € HT"), QStringLiteral("overdue")},
        {QStringLiteral("F2026-0010"), florist(), QStringLiteral("19-06-2026"), QStringLiteral("19-06-2026"),
         QStringLiteral("1,076.90 €"), QStringLiteral("890.00 € HT"), QStringLiteral("draft")},
        {QStringLiteral("F2026-0009"), restaurant(), QStringLiteral("18-06-2026"), QStringLiteral("18-07-2026"),
         QStringLiteral("242.00 €"), QStringLiteral("200.00 € HT"), QStringLiteral("sent")},
    };
    return rows;
}

const SampleInvoice &invoiceAt(const QVariant &row) { return sampleInvoices().at(row.toInt()); }

QString showcaseWeb(const QString &path) { return WebAddresses::webBase().toString() + path; }

QWidget *showcaseRow(const QList<QWidget *> &children, int spacing, bool stretch = false)
{
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(spacing);
    for (QWidget *child : children)
        h->addWidget(child, stretch ? 1 : 0);
    if (!stretch)
        h->addStretch(1);
    return row;
}

QWidget *showcaseText(const QString &text, PvLabel::StyleFn style, int lines = 1)
{
    return new PvLabel(text, std::move(style), lines);
}

// A bar wider than a phone scrolls sideways instead of widening the page.
QWidget *sideways(QWidget *bar)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(false);
    scroll->setWidget(bar);
    bar->adjustSize();
    scroll->setFixedHeight(bar->sizeHint().height());
    scroll->setMinimumWidth(0);
    scroll->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    scroll->setMaximumWidth(bar->sizeHint().width());
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setAutoFillBackground(false);
    bar->setAutoFillBackground(false);
    return scroll;
}

PvMenuEntries userMenuEntries()
{
    auto padded = [](QWidget *w) {
        w->setContentsMargins(8, 6, 8, 6);
        return w;
    };
    return {PvMenuItem{.label = QStringLiteral("Profil utilisateur"), .icon = faRegular(0xF007), .onTap = [] {}},
            PvMenuItem{.label = QStringLiteral("Paramètres"), .icon = faSolid(0xF013), .onTap = [] {}},
            PvMenuDivider{},
            PvMenuSection{QStringLiteral("Support")},
            PvMenuItem{.label = QStringLiteral("Tickets"), .icon = faSolid(0xF145), .onTap = [] {}},
            PvMenuItem{.label = QStringLiteral("Donnez votre avis"), .icon = faRegular(0xF118), .onTap = [] {}},
            PvMenuItem{.label = QStringLiteral("Parrainer un ami"), .icon = faSolid(0xF06B), .onTap = [] {}},
            PvMenuDivider{},
            PvMenuCustom{[padded] {
                return padded(showcaseRow({new PvFlag(QStringLiteral("be"), 16, std::nullopt, 3),
                                    showcaseText(QStringLiteral("81.246.12.7"),
                                                 [](const PvTheme &t) { return PvText::mono(t.textMuted, 11); })},
                                   8));
            }},
            PvMenuDivider{},
            PvMenuItem{.label = QStringLiteral("Déconnexion"), .icon = faSolid(0xF2F5), .onTap = [] {}, .danger = true},
            PvMenuDivider{},
            PvMenuItem{.label = QStringLiteral("Mode simplifié"), .icon = faSolid(0xE2CA), .onTap = [] {},
                       .trailing = [] { return static_cast<QWidget *>(new PvSwitch(true, nullptr)); }, .closeOnTap = false},
            PvMenuItem{.label = QStringLiteral("Mode sombre"), .icon = faRegular(0xF186), .onTap = [] {},
                       .trailing = [] { return static_cast<QWidget *>(new PvSwitch(false, nullptr)); }, .closeOnTap = false},
            PvMenuDivider{},
            PvMenuSection{QStringLiteral("Langue")},
            PvMenuCustom{[padded] {
                return padded(showcaseRow({new PvFlag(QStringLiteral("fr"), 22, std::nullopt, 3),
                                    new PvFlag(QStringLiteral("nl"), 22, std::nullopt, 3),
                                    new PvFlag(QStringLiteral("us"), 22, std::nullopt, 3)},
                                   10));
            }}};
}

PvMenuEntries shopEntries()
{
    auto avatar = [](QString name) {
        return [name] { return static_cast<QWidget *>(new PvAvatar({.name = name, .size = 28, .muted = true, .square = true})); };
    };
    return {PvMenuSection{QStringLiteral("Sélectionner un magasin")},
            PvMenuItem{.label = QStringLiteral("My Company"), .onTap = [] {}, .selected = true,
                       .leading = avatar(QStringLiteral("My Company"))},
            PvMenuItem{.label = QStringLiteral("Second Shop"), .onTap = [] {}, .leading = avatar(QStringLiteral("Second Shop"))},
            PvMenuDivider{},
            PvMenuItem{.label = QStringLiteral("Nouvelle entreprise"), .icon = faSolid(0xF055), .onTap = [] {}, .success = true},
            PvMenuItem{.label = QStringLiteral("Paramètres de l'entreprise"), .icon = faSolid(0xF013), .onTap = [] {}}};
}

} // namespace

// ---- 9 Dashboard lists ----------------------------------------------------------------

QWidget *PvGallery::dashboardLists()
{
    const QString bankOneLogo = showcaseWeb(QStringLiteral("/images/banks/horizon.svg"));
    const QString bankTwoLogo = showcaseWeb(QStringLiteral("/images/banks/littoral.svg"));
    const QString transfer = showcaseWeb(QStringLiteral("/storage/images/icons/payments/bank-transfert.svg"));
    const QString firmLogo = showcaseWeb(QStringLiteral("/storage/images/enterprises/claes-it.png"));
    auto circle = [](QRgb color, const QString &logo) {
        return static_cast<QWidget *>(new PvBankCircle(fixed(color), logo, QString(), 28, 16));
    };
    auto tx = [](QWidget *leading, const QString &label, const QString &account, const QString &date, double amount,
                 bool linked, bool outgoing, bool tappable) {
        return static_cast<QWidget *>(pvTransactionRow({.leading = leading, .label = label, .accountName = account,
                                                        .date = date, .amount = amount, .formatter = pvGalleryMoney,
                                                        .linked = linked, .outgoing = outgoing,
                                                        .onTap = tappable ? std::function<void()>([] {}) : nullptr}));
    };
    auto *transactions = new PvListCard(
        {.icon = faSolid(0xE528), .title = QStringLiteral("Dernières transactions"), .linkLabel = QStringLiteral("Voir tout"),
         .onMore = [] {},
         .items = {tx(circle(0xFFCA0A45, bankOneLogo), QStringLiteral("F2026-0014"), bankOne(), QStringLiteral("05 oct. 2026"), 387.2, true, false, true),
                   tx(circle(0xFF019EE1, bankTwoLogo), QStringLiteral("A2026-0006"), bankTwo(), QStringLiteral("04 oct. 2026"), 169.4, true, true, true),
                   tx(new PvPaymentTypeBox(transfer), QStringLiteral("F2026-0013"), QStringLiteral("Virement Bancaire"), QStringLiteral("03 oct. 2026"), 181.5, true, false, true),
                   tx(new PvPaymentTypeBox(transfer, {.bankColor = fixed(0xFF019EE1), .bankLogoUrl = bankTwoLogo}),
                      QStringLiteral("F2026-0012"), QStringLiteral("Virement Bancaire"), QStringLiteral("02 oct. 2026"), 1306.8, true, false, true),
                   tx(new PvPaymentTypeBox(QString()), QStringLiteral("Dépôt caisse"), QStringLiteral("Espèces"), QStringLiteral("01 oct. 2026"), 150, false, true, false),
                   tx(circle(0xFFCA0A45, bankOneLogo), QStringLiteral("Inconnu"), bankOne(), QStringLiteral("30 sept. 2026"), 42.1, false, false, false)}});
    auto *sellers = new PvListCard(
        {.icon = faSolid(0xF091), .title = QStringLiteral("Meilleures ventes"), .linkLabel = QStringLiteral("Voir tout"),
         .onMore = [] {},
         .items = {pvBestSellerRow(0, QStringLiteral("Prestation de service"), 65, QStringLiteral("15,50 €"), std::nullopt,
                                   new PvStockBar(80, 24, fixed(PvFixed::emerald500)), [] {}),
                   pvBestSellerRow(1, QStringLiteral("Vente de produits"), 32, QStringLiteral("270,00 €"), firmLogo,
                                   new PvStockBar(35, 7, fixed(PvFixed::amber400)), [] {}),
                   pvBestSellerRow(2, QStringLiteral("Abonnement mensuel"), 12, QStringLiteral("49,00 €"), std::nullopt,
                                   new PvStockBar(0, 0, fixed(PvFixed::red400)), [] {}),
                   pvBestSellerRow(3, QStringLiteral("Frais de déplacement"), 1, QStringLiteral("0,50 €"), std::nullopt,
                                   new PvStockBar(0, 0)),
                   pvBestSellerRow(4, QStringLiteral("Produit sans stock, nom très long qui doit être tronqué proprement"), 1,
                                   QStringLiteral("12,00 €"), std::nullopt)}});
    auto *customers = new PvListCard(
        {.icon = faSolid(0xE561), .title = QStringLiteral("Meilleurs clients"), .linkLabel = QStringLiteral("Voir tout"),
         .onMore = [] {},
         .items = {pvTopCustomerRow(0, garage(), std::nullopt, QStringLiteral("be"), 3, 5287.7, pvGalleryMoneyInt, [] {}),
                   pvTopCustomerRow(1, practice(), std::nullopt, QStringLiteral("fr"), 2, 4924.7, pvGalleryMoneyInt, [] {}),
                   pvTopCustomerRow(2, techFirm(), firmLogo, QStringLiteral("nl"), 2, 1560.9, pvGalleryMoneyInt, [] {}),
                   pvTopCustomerRow(3, restaurant(), std::nullopt, QStringLiteral("it"), 1, 254.1, pvGalleryMoneyInt, [] {}),
                   pvTopCustomerRow(4, QStringLiteral("Client sans pays"), std::nullopt, QString(), 1, 193, pvGalleryMoneyInt)}});
    auto *zones = new PvListCard(
        {.icon = faSolid(0xF3C5), .title = QStringLiteral("Top zones géographiques"),
         .items = {pvTopZoneRow(0, QStringLiteral("2560"), QStringLiteral("Nijlen"), QStringLiteral("be"), 1, 1, 193, pvGalleryMoneyInt),
                   pvTopZoneRow(1, QStringLiteral("4000"), QStringLiteral("Liège"), QStringLiteral("be"), 2, 5, 5287.7, pvGalleryMoneyInt),
                   pvTopZoneRow(2, QStringLiteral("75011"), QStringLiteral("Paris"), QStringLiteral("fr"), 1, 2, 1250, pvGalleryMoneyInt),
                   pvTopZoneRow(3, QStringLiteral("1000"), QString(), QStringLiteral("lu"), 1, 1, 80, pvGalleryMoneyInt)}});
    // The three cards of the row are 300 high; the zones card keeps its
    // rows' height (a forced height would only open a gap under its title).
    for (QWidget *card : {static_cast<QWidget *>(transactions), static_cast<QWidget *>(sellers),
                          static_cast<QWidget *>(customers)})
        card->setFixedHeight(300);
    auto *content = new PvGalleryListsBlock({sellers, transactions, customers}, zones,
                                            showcaseRow({new PvListCardSkeleton(3, true),
                                                  new PvListEmpty(faSolid(0xF091), QStringLiteral("Aucune vente"),
                                                                  fixed(PvFixed::amber400), fixed(0xFFFEFCE8))},
                                                 20, true));
    for (QWidget *card : {static_cast<QWidget *>(transactions), static_cast<QWidget *>(sellers),
                          static_cast<QWidget *>(customers), static_cast<QWidget *>(zones)})
        narrowable(card);
    for (QWidget *half : content->findChildren<PvListCardSkeleton *>())
        narrowable(half);
    for (QWidget *half : content->findChildren<PvListEmpty *>())
        narrowable(half);
    return content;
}

// ---- 10 Cards ------------------------------------------------------------------------------

QWidget *PvGallery::cards()
{
    auto *info = new PvCard(showcaseText(QStringLiteral("Contenu de la carte avec en-tête icône + titre."),
                                         [](const PvTheme &t) { return PvText::sm(t.textSecondary); }, 0),
                            {.title = QStringLiteral("Informations générales"), .icon = faRegular(0xF007)});
    auto *footer = showcaseRow({}, 8);
    static_cast<QHBoxLayout *>(footer->layout())->addWidget(button(QStringLiteral("Annuler"), {.variant = PvButtonVariant::secondary}));
    static_cast<QHBoxLayout *>(footer->layout())->addWidget(button(QStringLiteral("Enregistrer"), {}));
    auto *stats = new PvCard(PvSkeleton::lines(12, 3),
                             {.title = QStringLiteral("Statistiques du mois"), .subtitle = QStringLiteral("Mise à jour chaque nuit"),
                              .icon = faSolid(0xF5FD), .iconGradient = true,
                              .trailing = button(QStringLiteral("Voir tout"), {.variant = PvButtonVariant::link}),
                              .footer = footer});
    auto *bellRow = new QWidget;
    auto *bh = new QHBoxLayout(bellRow);
    bh->setContentsMargins(0, 0, 0, 0);
    bh->setSpacing(14);
    bh->addWidget(new PvIconBox(kBell, 48, {.iconSize = 22, .background = PvFixed::withOpacity(PvFixed::white, 0.2),
                                           .tint = QColor(Qt::white), .circle = true}));
    bh->addWidget(pvGalleryColumn({showcaseText(QStringLiteral("Notifications"),
                                                [](const PvTheme &) { return PvText::xxl(QColor(Qt::white)); }),
                                   showcaseText(QStringLiteral("Restez informé de toute l'activité de votre compte"),
                                                [](const PvTheme &) { return PvText::sm(PvFixed::withOpacity(PvFixed::white, 0.9)); }, 0)},
                                  0),
                  1);
    auto *gradient = new PvGradientCard(
        bellRow, {.gradient = pvBoxGradient({fixed(PvFixed::indigo600), fixed(PvFixed::violet600), fixed(PvFixed::purple600)}, false)});
    return new PvFormGrid({info, stats, gradient}, {.columns = 3});
}

// ---- 11 Tabs -------------------------------------------------------------------------------

QWidget *PvGallery::tabs()
{
    QPointer<PvGallery> self(this);
    auto store = [self](std::function<void(PvGalleryState &, int)> set) {
        return [self, set](int index) {
            if (self)
                self->update([set, index](PvGalleryState &s) { set(s, index); }, {10});
        };
    };
    auto *sources = new PvTabs({{QStringLiteral("Toutes les sources"), faRegular(0xF07B)},
                                {QStringLiteral("Interne"), faSolid(0xF304)},
                                {QStringLiteral("Sync bancaire"), faSolid(0xF19C)},
                                {QStringLiteral("Stripe"), faRegular(0xF09D)},
                                {QStringLiteral("Mollie"), faRegular(0xF09D)}},
                               _state.sourceTab, store([](PvGalleryState &s, int i) { s.sourceTab = i; }),
                               {.size = PvTabsSize::md});
    auto *compact = new PvTabs({{QStringLiteral("Tous")}, {QStringLiteral("Non lu")}, {QStringLiteral("Support"), faSolid(0xF590)}},
                               _state.compactTab, store([](PvGalleryState &s, int i) { s.compactTab = i; }),
                               {.compact = true, .size = PvTabsSize::md});
    auto *pills = new PvTabs({{QStringLiteral("Toutes"), std::nullopt, 8},
                              {QStringLiteral("Non lues"), std::nullopt, 2},
                              {QStringLiteral("Lues"), std::nullopt, 6}},
                             _state.pillTab, store([](PvGalleryState &s, int i) { s.pillTab = i; }),
                             {.pill = true, .size = PvTabsSize::md});
    auto *underline = new PvUnderlineTabs({{QStringLiteral("Général")},
                                           {QStringLiteral("Facturation"), std::nullopt, 3},
                                           {QStringLiteral("Sécurité"), kLock}},
                                          _state.underlineTab, store([](PvGalleryState &s, int i) { s.underlineTab = i; }));
    auto *column = new QWidget;
    auto *v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(14);
    for (QWidget *bar : {static_cast<QWidget *>(sources), static_cast<QWidget *>(compact), static_cast<QWidget *>(pills)})
        v->addWidget(sideways(bar));
    v->addWidget(underline);
    return pvGalleryCard(column);
}

// ---- 12 Data table & pagination ------------------------------------------------------------

QWidget *PvGallery::table()
{
    QPointer<PvGallery> self(this);
    auto column = [](const QString &label, std::optional<qreal> width, bool sortable = true) {
        PvColumn c;
        c.label = label;
        c.id = label;
        c.width = width;
        c.sortable = sortable;
        return c;
    };
    PvColumn number = column(QStringLiteral("N° Facture"), 130);
    number.paint = [](QPainter &p, const QRectF &r, const QVariant &row, const PvCellContext &) {
        pvDrawText(p, r, PvText::s13(fixed(PvFixed::indigo600), 600), invoiceAt(row).number);
    };
    PvColumn customer = column(QStringLiteral("Client"), std::nullopt);
    customer.flex = 2;
    customer.minWidth = 180;
    customer.widget = [](const QVariant &row) {
        const QString name = invoiceAt(row).customer;
        auto *cell = new QWidget;
        auto *h = new QHBoxLayout(cell);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(10);
        h->addWidget(new PvAvatar({.name = name, .size = 28, .muted = true, .square = true}));
        h->addWidget(showcaseText(name, [](const PvTheme &t) { return PvText::s13(t.text); }), 1);
        return cell;
    };
    PvColumn issued = column(QStringLiteral("Date d'émission"), 120);
    issued.text = [](const QVariant &row) { return invoiceAt(row).issued; };
    PvColumn due = column(QStringLiteral("Date d'échéance"), 120);
    due.text = [](const QVariant &row) { return invoiceAt(row).due; };
    PvColumn amount = column(QStringLiteral("Montant"), 120);
    amount.paint = [](QPainter &p, const QRectF &r, const QVariant &row, const PvCellContext &) {
        const PvTheme &t = PvTheme::of();
        const SampleInvoice &inv = invoiceAt(row);
        const PvTextStyle total = PvText::s13(t.text, 700);
        const qreal w = pvTextWidth(total, inv.total);
        const QRectF top(r.left(), r.center().y() - 16, r.width(), 18);
        pvDrawText(p, top, total, inv.total);
        pvDrawText(p, QRectF(top.left() + w + 2, top.top(), r.width() - w - 2, 18), PvText::xxs(t.textMuted),
                   QStringLiteral(" TTC"));
        pvDrawText(p, QRectF(r.left(), r.center().y() + 2, r.width(), 14), PvText::tiny(t.textMuted), inv.net);
    };
    PvColumn status = column(QStringLiteral("Statut"), 110);
    status.widget = [](const QVariant &row) {
        return static_cast<QWidget *>(PvStatusBadge::create(invoiceAt(row).status, PvBadgeSize::md, true));
    };
    PvDataTableOptions first;
    first.columns = {number, customer, issued, due, amount, status};
    for (int i = 0; i < sampleInvoices().size(); ++i)
        first.rows << i;
    first.rowKey = [](const QVariant &row) { return QVariant(invoiceAt(row).number); };
    first.selectable = true;
    first.selected = _state.selectedRows;
    first.onSelectionChanged = [self](const PvKeySet &keys) {
        if (self)
            self->update([keys](PvGalleryState &s) { s.selectedRows = keys; }, {11});
    };
    first.sort = _state.tableSort;
    first.onSort = [self](const PvSort &sort) {
        if (self)
            self->update([sort](PvGalleryState &s) { s.tableSort = sort; }, {11});
    };
    first.onRowTap = [self](const QVariant &row) {
        if (self)
            PvToast::show(self, QStringLiteral("Ouvrir ") + invoiceAt(row).number, {.type = PvToastType::info});
    };
    first.actionsAlwaysVisible = true;
    first.actionsWidth = 150;
    first.rowActions = [](const QVariant &) {
        auto *menu = new PvDropdownMenu(
            [](PvDropdownMenu *, std::function<void()> open) {
                return static_cast<QWidget *>(new PvIconButton(faSolid(0xF142), open, {.size = 32}));
            },
            [] {
                return PvMenuEntries{PvMenuItem{.label = QStringLiteral("Modifier"), .icon = faSolid(0xF304), .onTap = [] {}},
                                     PvMenuItem{.label = QStringLiteral("Dupliquer"), .icon = faRegular(0xF0C5), .onTap = [] {}},
                                     PvMenuDivider{},
                                     PvMenuItem{.label = QStringLiteral("Supprimer"), .icon = faSolid(0xF1F8), .onTap = [] {},
                                                .danger = true}};
            },
            {.alignRight = true, .width = 220});
        return QList<QWidget *>{new PvIconButton(faRegular(0xF0E0), [] {}, {.size = 32}),
                                new PvIconButton(faRegular(0xF06E), [] {}, {.size = 32}),
                                new PvIconButton(faSolid(0xF019), [] {}, {.size = 32}), menu};
    };
    first.emptyTitle = QStringLiteral("Aucun résultat");
    first.footer = new PvPagination(
        _state.tablePage, _state.tablePageSize, 137,
        {.onPage =
             [self](int page) {
                 if (self)
                     self->update([page](PvGalleryState &s) { s.tablePage = page; }, {11});
             },
         .onPageSize =
             [self](int size) {
                 if (self)
                     self->update([size](PvGalleryState &s) {
                         s.tablePageSize = size;
                         s.tablePage = 1;
                     }, {11});
             },
         .pageSizes = {25, 50, 100, 500}});
    auto *invoices = new PvDataTable(first);
    invoices->setObjectName(QStringLiteral("invoices"));
    invoices->setFixedHeight(40 + 6 * 49 + 64);

    auto emptyColumns = [] {
        PvColumn name;
        name.label = QStringLiteral("Nom");
        name.text = [](const QVariant &) { return QString(); };
        PvColumn email = name;
        email.label = QStringLiteral("Email");
        return QList<PvColumn>{name, email};
    };
    PvDataTableOptions loading;
    loading.columns = emptyColumns();
    loading.loading = true;
    loading.skeletonRows = 3;
    loading.actionsWidth = 160;
    loading.rowActions = [](const QVariant &) { return QList<QWidget *>{}; };
    auto *second = new PvDataTable(loading);
    second->setFixedHeight(40 + 3 * 49 + 8);
    PvDataTableOptions empty;
    empty.columns = emptyColumns();
    empty.actionsWidth = 160;
    empty.rowActions = [](const QVariant &) { return QList<QWidget *>{}; };
    empty.footer = new PvPagination(1, 25, 7, {.pageSizes = {25, 50, 100, 500}});
    auto *third = new PvDataTable(empty);
    third->setFixedHeight(300);
    return pvGalleryColumn({invoices, second, third}, 12);
}

// ---- 13 Dropdown menus ---------------------------------------------------------------------

QWidget *PvGallery::menus()
{
    const PvButtonVariant secondary = PvButtonVariant::secondary;
    auto *user = new PvDropdownMenu(
        [](PvDropdownMenu *, std::function<void()> open) {
            return static_cast<QWidget *>(button(QStringLiteral("Menu utilisateur (ouvre vers le bas)"),
                                                 {.variant = PvButtonVariant::secondary, .trailingIcon = kChevronDown}, open));
        },
        userMenuEntries, {.width = 230});
    auto *shops = new PvDropdownMenu(
        [](PvDropdownMenu *, std::function<void()> open) {
            return static_cast<QWidget *>(button(QStringLiteral("Sélecteur de magasin (vers le haut)"),
                                                 {.variant = PvButtonVariant::secondary, .trailingIcon = kChevronUp}, open));
        },
        shopEntries, {.placement = PvPopoverPlacement::above, .width = 230});
    PvButton *viaShow = nullptr;
    viaShow = button(QStringLiteral("Via PvDropdownMenu.show"), {.variant = secondary});
    QPointer<PvButton> anchor(viaShow);
    viaShow->setOnPressed([anchor] {
        if (anchor)
            detach(PvDropdownMenu::show(anchor, userMenuEntries(), {.width = 230}), QStringLiteral("showcase menu"));
    });
    auto *panel = new PvMenuPanel(shopEntries());
    panel->setFixedWidth(240);
    return pvGalleryCard(pvGalleryWrap({user, shops, viaShow, panel}, 16));
}

// ---- 14 Modals & toasts ---------------------------------------------------------------------

QWidget *PvGallery::modals()
{
    QPointer<PvGallery> self(this);
    const PvButtonVariant secondary = PvButtonVariant::secondary, outline = PvButtonVariant::outline;
    auto standard = [self] {
        if (!self)
            return;
        auto *grid = new PvFormGrid({new PvTextField({.label = QStringLiteral("Prénom")}),
                                     new PvTextField({.label = QStringLiteral("Nom")}),
                                     new PvFormSpan(new PvTextField({.label = QStringLiteral("Email"), .prefixIcon = kMail}))},
                                    {.columns = 2});
        QPointer<QWidget> body(grid);
        auto close = [body] {
            if (body)
                PvOverlayEntry::popFrom(body, std::nullopt);
        };
        PvModalOptions o;
        o.title = QStringLiteral("Nouveau client");
        o.subtitle = QStringLiteral("Formulaire pour créer un nouveau client.");
        o.icon = faSolid(0xF234);
        o.size = PvModalSize::lg;
        o.actions = {button(QStringLiteral("Annuler"), {.variant = PvButtonVariant::secondary}, close),
                     button(QStringLiteral("Enregistrer"), {.icon = faRegular(0xF0C7)}, close)};
        detach(showPvModal(self, grid, o), QStringLiteral("showcase modal"));
    };
    auto danger = [self] {
        if (self)
            detach(self->confirmDanger(), QStringLiteral("showcase confirm"));
    };
    auto info = [self] {
        if (self)
            detach(showPvConfirm(self, QStringLiteral("Envoyer la facture ?"),
                                 {.message = QStringLiteral("Un e-mail sera envoyé au client."), .type = PvConfirmType::info}),
                   QStringLiteral("showcase confirm"));
    };
    auto warning = [self] {
        if (self)
            detach(showPvConfirm(self, QStringLiteral("Quitter sans enregistrer ?"), {.type = PvConfirmType::warning}),
                   QStringLiteral("showcase confirm"));
    };
    auto hero = [self] {
        if (!self)
            return;
        PvHeroModalOptions o;
        o.icon = faSolid(0xF19C);
        o.title = QStringLiteral("Reliez votre compte bancaire");
        o.text = QStringLiteral("Connectez votre banque pour lier vos paiements à vos factures et garder des documents de facturation parfaitement conformes.");
        o.primaryLabel = QStringLiteral("Connecter ma banque");
        o.primaryIcon = faSolid(0xF19C);
        o.secondaryLabel = QStringLiteral("Continuer sur mon smartphone");
        o.secondaryIcon = kQrCode;
        o.dismissLabel = QStringLiteral("Plus tard");
        o.gradient = diagonal(PvFixed::indigo500, PvFixed::violet600);
        o.features = {{kLink, QStringLiteral("Chaque paiement lié"), QStringLiteral("Rapprochez automatiquement vos transactions et vos factures.")},
                      {faSolid(0xF3ED), QStringLiteral("Documents conformes"),
                       QStringLiteral("Vos justificatifs de paiement rendent votre comptabilité irréprochable."), fixed(PvFixed::emerald500)},
                      {faSolid(0xF1E0), QStringLiteral("Fichier CODA pour votre comptable"),
                       QStringLiteral("Un fichier CODA de vos mouvements bancaires est partagé automatiquement avec votre comptable."),
                       fixed(PvFixed::emerald500)},
                      {faSolid(0xF023), QStringLiteral("100 % sécurisé"),
                       QStringLiteral("Connexion via un prestataire agréé, en lecture seule. Vos identifiants ne sont jamais stockés."),
                       fixed(PvFixed::purple600)}};
        detach(PvHeroModal::show(self, o), QStringLiteral("showcase hero"));
    };
    auto sheet = [self] {
        if (!self)
            return;
        auto *body = new PvTextField({.label = QStringLiteral("Statut")});
        QPointer<QWidget> guard(body);
        PvBottomSheetOptions o;
        o.title = QStringLiteral("Filtres");
        o.icon = kTune;
        o.actions = {button(QStringLiteral("Appliquer"), {.fullWidth = true}, [guard] {
            if (guard)
                PvOverlayEntry::popFrom(guard, std::nullopt);
        })};
        detach(showPvBottomSheet(self, body, o), QStringLiteral("showcase sheet"));
    };
    auto toast = [self](QString message, PvToastOptions o) {
        return [self, message, o] {
            if (self)
                PvToast::show(self, message, o);
        };
    };
    return pvGalleryCard(pvGalleryWrap({
        button(QStringLiteral("Modal standard"), {}, standard),
        button(QStringLiteral("Confirm danger"), {.variant = PvButtonVariant::danger}, danger),
        button(QStringLiteral("Confirm info"), {.variant = secondary}, info),
        button(QStringLiteral("Confirm warning"), {.variant = secondary}, warning),
        button(QStringLiteral("Hero modal"), {.variant = PvButtonVariant::gradient, .pill = true}, hero),
        button(QStringLiteral("Bottom sheet"), {.variant = secondary}, sheet),
        button(QStringLiteral("Toast success"), {.variant = outline}, toast(QStringLiteral("Client enregistré avec succès."), {})),
        button(QStringLiteral("Toast error"), {.variant = outline},
               toast(QStringLiteral("Une erreur est survenue."), {.type = PvToastType::error})),
        button(QStringLiteral("Toast info"), {.variant = outline},
               toast(QStringLiteral("Synchronisation en cours..."), {.type = PvToastType::info})),
        button(QStringLiteral("Toast warning"), {.variant = outline},
               toast(QStringLiteral("Votre session expire dans 5 minutes."),
                     {.type = PvToastType::warning, .title = QStringLiteral("Attention")})),
        button(QStringLiteral("Toast light"), {.variant = outline},
               toast(QStringLiteral("Nouveau message reçu."), {.type = PvToastType::light})),
    }));
}

QCoro::Task<void> PvGallery::confirmDanger()
{
    QPointer<PvGallery> self(this);
    const std::optional<bool> answer =
        co_await showPvConfirm(this, QStringLiteral("Supprimer ce client ?"),
                               {.message = QStringLiteral("Cette action est irréversible. Les documents liés seront conservés."),
                                .confirmLabel = QStringLiteral("Supprimer"), .danger = true});
    if (!self)
        co_return;
    if (answer == true)
        PvToast::show(self, QStringLiteral("Supprimé"));
    else
        PvToast::show(self, QStringLiteral("Annulé"), {.type = PvToastType::light});
}

// ---- 15 States, avatars, flags ---------------------------------------------------------------

QWidget *PvGallery::states()
{
    auto *conversation = new PvEmptyState(
        faRegular(0xF086), QStringLiteral("Sélectionnez une conversation"),
        {.message = QStringLiteral("Choisissez une conversation pour commencer à discuter"),
         .action = button(QStringLiteral("Nouvelle conversation"), {.icon = kAdd})});
    auto *noResult = new PvEmptyState(kInbox, QStringLiteral("Aucun résultat"),
                                      {.message = QStringLiteral("Essayez de modifier vos filtres."), .compact = true});
    auto *block1 = new PvFormGrid({conversation, noResult, new PvLoadingState(QStringLiteral("Chargement..."))}, {.columns = 3});
    auto *lines = PvSkeleton::lines();
    lines->setFixedWidth(200);
    auto *block2 = pvGalleryWrap({new PvSpinner(24, {.strokeWidth = 2.5}),
                                  new PvSpinner(32, {.color = fixed(PvFixed::violet500), .strokeWidth = 2.5}),
                                  new PvDotsLoader(12, 7),
                                  new PvSkeleton({.width = 120, .height = 14, .radius = 8}),
                                  new PvSkeleton({.height = 40, .circle = true}), lines},
                                 20);
    const QString person = QStringLiteral("Sophie Janssens");
    auto *block3 = pvGalleryWrap(
        {new PvAvatar({.name = person, .size = 24}),
         new PvAvatar({.name = person, .size = 36, .ring = true}),
         new PvAvatar({.name = bakery(), .size = 32, .muted = true}),
         new PvAvatar({.name = garage(), .size = 40, .backgroundColor = PvAvatar::colorFor(garage())}),
         new PvAvatar({.name = QStringLiteral("Fiduciaire Martens"), .size = 44, .statusColor = fixed(PvFixed::green500),
                       .gradient = diagonal(PvFixed::emerald500, PvFixed::emerald600), .square = true}),
         new PvAvatar({.name = QStringLiteral("Support"), .size = 48,
                       .gradient = diagonal(PvFixed::violet600, PvFixed::purple600), .square = true}),
         new PvAvatar({.name = QStringLiteral("Zumi"), .imageUrl = QStringLiteral(":/assets/brand/avatar_zumi.jpg"),
                       .size = 56, .ring = true, .statusColor = fixed(PvFixed::green500)}),
         new PvAvatar({.name = person, .size = 64, .ring = true, .ringColor = fixed(PvFixed::indigo400)})},
        14);
    QList<QWidget *> flags;
    for (const char *code : {"be", "fr", "lu", "nl", "de", "gb", "us", "it"})
        flags << new PvFlag(QString::fromLatin1(code), 28, std::nullopt, 3);
    auto *column = new QWidget;
    auto *v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(20);
    v->addWidget(block1);
    v->addWidget(block2);
    v->addWidget(block3);
    v->addWidget(pvGalleryWrap(flags, 12));
    return pvGalleryCard(column);
}

// ---- 16 Date range -------------------------------------------------------------------------

QWidget *PvGallery::dates()
{
    QPointer<PvGallery> self(this);
    auto store = [self](PvOptionalRange range) {
        if (self)
            self->update([range](PvGalleryState &s) { s.dateRange = range; }, {4, 15});
    };
    auto changed = [store](PvOptionalRange range, PvDatePreset) { store(range); };
    const PvDateRangeButtonOptions o{.label = QStringLiteral("Période"), .presets = presets(), .height = 58};
    PvDateRangeButtonOptions compact = o;
    compact.compact = true;
    PvDateRangePickerOptions po;
    po.range = _state.dateRange;
    po.presets = presets();
    po.maxDate = QDate::currentDate();
    po.title = QStringLiteral("Période");
    po.applyLabel = QStringLiteral("Appliquer");
    po.onApply = [store](const PvDateRangeResult &result) { store(result.range); };
    auto *picker = new PvDateRangePicker(po);
    picker->setMaximumWidth(520);
    auto *first = new PvDateRangeButton(_state.dateRange, changed, o);
    first->setObjectName(QStringLiteral("boundRange"));
    auto *second = new PvDateRangeButton(_state.dateRange, changed, o);
    second->setObjectName(QStringLiteral("boundRange"));
    // The picker (520 px at most) takes the line after the buttons, where the
    // wrap would put it, and narrows with a phone-width page.
    auto *column = new QWidget;
    auto *v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(16);
    v->addWidget(pvGalleryWrap({first, second, new PvDateRangeButton(std::nullopt, changed, compact)}, 16));
    v->addWidget(picker, 0, Qt::AlignLeft);
    return pvGalleryCard(column);
}

// ---- 17 Settings nav, section title, form grid --------------------------------------------------

QWidget *PvGallery::settings()
{
    QPointer<PvGallery> self(this);
    auto *navHeader = showcaseRow({new PvAvatar({.name = QStringLiteral("My Company"), .size = 56, .ring = true, .muted = true}),
                            pvGalleryColumn({showcaseText(QStringLiteral("My Company"),
                                                          [](const PvTheme &t) { return PvText::base(t.text, 700); }),
                                             showcaseText(QStringLiteral("contact@mycompany.be"),
                                                          [](const PvTheme &t) { return PvText::s13(t.textMuted); })},
                                            0)},
                           14);
    const QList<PvSettingsNavEntry> entries{
        {QString(), QStringLiteral("Entreprise"), std::nullopt, std::nullopt, true},
        {QStringLiteral("general"), QStringLiteral("Informations générales"), faRegular(0xF1AD)},
        {QStringLiteral("bce"), QStringLiteral("Fiche BCE"), faRegular(0xF15C)},
        {QStringLiteral("ubo"), QStringLiteral("Bénéficiaires (UBO)"), faSolid(0xF505)},
        {QStringLiteral("identity"), QStringLiteral("Identité"), faSolid(0xF53F)},
        {QString(), QStringLiteral("Business"), std::nullopt, std::nullopt, true},
        {QStringLiteral("docs"), QStringLiteral("Documents"), faSolid(0xF570)},
        {QString(), QStringLiteral("Intégrations"), std::nullopt, std::nullopt, true},
        {QStringLiteral("peppol"), QStringLiteral("Peppol"), faSolid(0xF1B3), fixed(PvFixed::indigo500)},
        {QStringLiteral("wallet"), QStringLiteral("Wallet"), faSolid(0xF555)},
    };
    auto *nav = new PvSettingsNav(entries, _state.settingsEntry,
                                  [self](const QString &id) {
                                      // The wallet entry cannot be chosen.
                                      if (self && id != QLatin1String("wallet"))
                                          self->update([id](PvGalleryState &s) { s.settingsEntry = id; }, {16});
                                  },
                                  navHeader, QMargins(12, 12, 12, 12));
    nav->setObjectName(QStringLiteral("settingsNav"));
    auto *navCard = new PvCard(nav, {.padding = QMargins()});
    auto *formGrid = new PvFormGrid(
        {new PvTextField({.label = QStringLiteral("Nom commercial"), .required = true,
                          .initialValue = QStringLiteral("My Company"), .prefixIcon = faSolid(0xF54E)}),
         new PvTextField({.label = QStringLiteral("Nom de l'entreprise"), .initialValue = QStringLiteral("My Company"),
                          .prefixIcon = faRegular(0xF1AD)}),
         new PvFormSpan(new PvTextField(
             {.label = QStringLiteral("Régime TVA"), .initialValue = QStringLiteral("Franchisé (TVA non applicable)"),
              .helper = QStringLiteral("Franchise = pas de TVA facturée (petits CA). Réel = TVA applicable (taux normaux).")}))},
        {.columns = 2});
    const PvTextSpan link = PvLink::span();
    auto *terms = new QLabel;
    terms->setTextFormat(Qt::RichText);
    terms->setText(QStringLiteral("<span style=\"color:%1\">J'accepte les </span>%2<span style=\"color:%1\">.</span>")
                       .arg(PvTheme::of().textSecondary.name(), link.html()));
    terms->setFont(PvText::xs().font());
    auto *links = pvGalleryWrap({new PvKbd(QStringLiteral("⌘K")), new PvKbd(QStringLiteral("Esc")),
                                 new PvLink(QStringLiteral("Voir la fiche client"), {.onTap = [] {}, .icon = kOpenInNew}),
                                 new PvLink(QStringLiteral("Lire les CGV"), {.onTap = [] {}, .external = true}), terms},
                                16);
    auto *formColumn = new QWidget;
    auto *fv = new QVBoxLayout(formColumn);
    fv->setContentsMargins(0, 0, 0, 0);
    fv->setSpacing(0);
    fv->addWidget(new PvSectionTitle(QStringLiteral("Informations générales"), faRegular(0xF1AD),
                                     QStringLiteral("Informations principales de votre entreprise."), nullptr,
                                     QMargins(0, 0, 0, 16)));
    fv->addWidget(formGrid);
    fv->addSpacing(16);
    fv->addWidget(new PvDivider(QStringLiteral("ou")));
    fv->addSpacing(16);
    fv->addWidget(links);
    return new PvFormGrid({navCard, new PvFormSpan(pvGalleryCard(formColumn))}, {.columns = 3});
}

// ---- 18 Auth ---------------------------------------------------------------------------------

QWidget *PvGallery::auth()
{
    auto *body = new QWidget;
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(showcaseText(QStringLiteral("Connectez-vous"), [](const PvTheme &) {
        return PvText::poppins({.color = QColor(Qt::white), .size = 20, .weight = 700});
    }));
    v->addSpacing(4);
    v->addWidget(showcaseText(QStringLiteral("Connectez-vous à votre espace Pelvaro."), [](const PvTheme &) {
        return PvText::poppins({.color = PvFixed::withOpacity(PvFixed::white, 0.6), .size = 13});
    }));
    v->addSpacing(20);
    v->addWidget(new PvAuthTextField({.label = QStringLiteral("Email"), .hint = QStringLiteral("Entrez votre email"),
                                      .icon = kMail}));
    v->addSpacing(14);
    v->addWidget(new PvAuthTextField({.label = QStringLiteral("Mot de passe"), .hint = QStringLiteral("Mot de passe"),
                                      .obscureText = true}));
    v->addSpacing(18);
    v->addWidget(new PvAuthButton(QStringLiteral("Connectez-vous"), [] {}, false, std::nullopt, 48));
    v->addSpacing(14);
    v->addWidget(new PvDivider(QStringLiteral("OU"), QColor::fromRgba(0x33FFFFFF)));
    v->addSpacing(14);
    v->addWidget(new PvAuthButton(QStringLiteral("Continuer avec Apple"), [] {}, true, kApple, 48));
    PvIconButtonOptions help;
    help.size = 52;
    help.iconSize = 22;
    help.primary = true;
    help.round = true;
    help.fill = fixed(PvFixed::indigo600);
    auto *scaffold = new PvAuthScaffold(
        body, {.kicker = QStringLiteral("Pour les indépendants et les petites entreprises"),
               .headline = QStringLiteral("Fin de trimestre.\nVotre comptable a\ndéjà tout."),
               .coverSub = QStringLiteral("La plateforme tout-en-un qui reconnecte\nl'indépendant et son comptable."),
               .chips = {QStringLiteral("Facturation"), QStringLiteral("Peppol"), QStringLiteral("Banque"),
                         QStringLiteral("Caisse"), QStringLiteral("Paiements"), QStringLiteral("IA")},
               .cardWidth = 448, .padding = QMargins(28, 28, 28, 28),
               .floating = new PvIconButton(kHelp, [] {}, help)});
    return new PvGalleryClip(scaffold, 640, PvRadius::rXl);
}

} // namespace pv
