#include "ui/views/views_gallery.h"

#include "core/async/detach.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_space.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/components/bank_marks.h"
#include "ui/charts/series_chart.h"
#include "ui/components/button.h"
#include "ui/components/text_field.h"
#include "ui/gallery/png_gallery.h"
#include "ui/views/api_docs/api_docs.h"
#include "ui/views/bars/search_bars.h"
#include "ui/views/calendar/range_calendar.h"
#include "ui/views/cards/card.h"
#include "ui/views/cards/dashboard_lists.h"
#include "ui/views/cards/payment_type_box.h"
#include "ui/views/cards/summary_cards.h"
#include "ui/views/date_range/date_range.h"
#include "ui/views/export/export_runner.h"
#include "ui/views/layout/layout_primitives.h"
#include "ui/views/page/page_header.h"
#include "ui/views/pagination/pagination.h"
#include "ui/views/phone/mobile_controls.h"
#include "ui/views/phone/mobile_pages.h"
#include "ui/views/phone/tile_grid.h"
#include "ui/views/selection/selection_bars.h"
#include "ui/views/table/column_options.h"
#include "ui/views/table/data_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace pv {

namespace {

QString euros(int cents)
{
    QString whole = QString::number(cents / 100);
    for (int i = int(whole.size()) - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(' '));
    return whole + QLatin1Char(',') + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0')) + QStringLiteral(" €");
}

QWidget *sized(QWidget *w, int width, int height = -1)
{
    if (height > 0)
        w->setFixedSize(width, height);
    else
        w->setFixedWidth(width);
    return w;
}

// A table of ten thousand invoices: selection, sort, row actions, pager.
PvDataTable *invoiceTable(int rows, bool loading = false)
{
    PvDataTableOptions o;
    PvColumn number;
    number.label = QStringLiteral("Numéro");
    number.id = QStringLiteral("number");
    number.width = 130;
    number.sortable = true;
    number.text = [](const QVariant &r) { return QStringLiteral("F-2025-%1").arg(r.toInt() + 1, 5, 10, QLatin1Char('0')); };
    PvColumn customer;
    customer.label = QStringLiteral("Client");
    customer.id = QStringLiteral("customer");
    customer.sortable = true;
    static const char *names[] = {"Atelier Dupont", "Boulangerie Lemaire", "Garage Peeters", "Studio Claes",
                                  "Maison Wouters"};
    customer.text = [](const QVariant &r) { return QString::fromUtf8(names[r.toInt() % 5]); };
    PvColumn status;
    status.label = QStringLiteral("Statut");
    status.id = QStringLiteral("status");
    status.width = 130;
    status.widget = [](const QVariant &r) {
        static const char *words[] = {"paid", "sent", "overdue"};
        return static_cast<QWidget *>(PvStatusBadge::create(QString::fromLatin1(words[r.toInt() % 3])));
    };
    PvColumn total;
    total.label = QStringLiteral("Total");
    total.id = QStringLiteral("total");
    total.width = 130;
    total.numeric = true;
    total.sortable = true;
    total.text = [](const QVariant &r) { return euros(12345 + r.toInt() * 731); };
    o.columns = {number, customer, status, total};
    for (int i = 0; i < rows; ++i)
        o.rows << i;
    o.selectable = true;
    o.selected = PvKeySet{1, 2, 4};
    o.onSelectionChanged = [](const PvKeySet &) {};
    o.sort = PvSort{QStringLiteral("Total"), false};
    o.onSort = [](const PvSort &) {};
    o.onRowTap = [](const QVariant &) {};
    o.actionsAlwaysVisible = true;
    o.rowActions = [](const QVariant &) {
        return QList<QWidget *>{PvIconButton::roundAction(PvIconData{0xE3C9}, QStringLiteral("Modifier"), [] {}),
                                PvIconButton::roundAction(PvIconData{0xE872}, QStringLiteral("Supprimer"), [] {})};
    };
    o.actionsWidth = 110;
    o.loading = loading;
    o.tableKey = QStringLiteral("gallery.invoices");
    PvPaginationOptions po;
    po.onPage = [](int) {};
    po.onPageSize = [](int) {};
    po.pageSizes = {25, 50, 100, 500};
    o.footer = new PvPagination(rows > 75 ? 3 : 1, 25, rows, po);
    return new PvDataTable(o);
}

PvGallerySheet *tableSheet()
{
    auto *s = new PvGallerySheet(QStringLiteral("Tableau de données"));
    s->add(QStringLiteral("10 000 rows, selected, sorted"), sized(invoiceTable(10000), 980, 470), 2);
    s->add(QStringLiteral("loading"), sized(invoiceTable(3, true), 980, 230), 2);
    PvDataTableOptions empty;
    PvColumn c;
    c.label = QStringLiteral("Client");
    c.text = [](const QVariant &) { return QString(); };
    empty.columns = {c};
    s->add(QStringLiteral("empty"), sized(new PvDataTable(empty), 480, 300));
    s->add(QStringLiteral("pagination card"), sized(new PaginationCard(5, 25, 480, [](int) {}, [](int) {}), 480));
    return s;
}

// The theme's focus ring, on the three things the keyboard lands on most.
PvGallerySheet *focusSheet(const QString &what)
{
    auto *s = new PvGallerySheet(QStringLiteral("Focus clavier"));
    QWidget *target = nullptr;
    if (what == QLatin1String("button")) {
        target = new PvButton(QStringLiteral("Enregistrer"), [] {});
        s->add(QStringLiteral("button, focused"), target);
    } else if (what == QLatin1String("field")) {
        auto *field = new PvTextField({.label = QStringLiteral("Nom"), .hint = QStringLiteral("Atelier Dupont")});
        field->setFixedWidth(320);
        s->add(QStringLiteral("field, focused"), field);
        target = field->input();
    } else {
        auto *table = invoiceTable(6);
        table->setFocusedRow(2);
        s->add(QStringLiteral("table, third row focused"), sized(table, 900, 380), 2);
        target = table;
    }
    s->focusOn(target);
    s->setMinimumSize(480, 240); // room around the ring
    return s;
}

PvGallerySheet *datesSheet()
{
    auto *s = new PvGallerySheet(QStringLiteral("Périodes et calendrier"));
    PvDateRangePickerOptions po;
    po.range = PvDateRange{QDate(2025, 10, 20), QDate(2025, 10, 29)};
    po.onApply = [](const PvDateRangeResult &) {};
    po.maxDate = QDate(2025, 11, 3);
    s->add(QStringLiteral("picker, October across the clock change"), sized(new PvDateRangePicker(po), 520), 2);
    PvCalendarInput in;
    in.month = QDate(2025, 10, 1);
    in.start = QDate(2025, 10, 8);
    in.hover = QDate(2025, 10, 14);
    in.today = QDate(2025, 10, 10);
    s->add(QStringLiteral("calendar hover preview"), sized(new PvRangeCalendar(in), 360));
    PvDateRangeButtonOptions compact;
    compact.compact = true;
    auto *buttons = new QWidget;
    auto *v = new QVBoxLayout(buttons);
    v->addWidget(new PvDateRangeButton(PvDateRange{QDate(2025, 1, 5), QDate(2025, 6, 30)}, [](PvOptionalRange, PvDatePreset) {}));
    v->addWidget(new PvDateRangeButton(std::nullopt, [](PvOptionalRange, PvDatePreset) {}, compact));
    s->add(QStringLiteral("buttons: full, compact"), sized(buttons, 320));
    return s;
}

PvGallerySheet *chartsSheet()
{
    auto *sheet = new PvGallerySheet(QStringLiteral("Graphiques"));
    const QList<QString> months{QStringLiteral("janv."), QStringLiteral("févr."), QStringLiteral("mars"),
                                QStringLiteral("avr."),  QStringLiteral("mai"),   QStringLiteral("juin"),
                                QStringLiteral("juil."), QStringLiteral("août"),  QStringLiteral("sept."),
                                QStringLiteral("oct."),  QStringLiteral("nov."),  QStringLiteral("déc.")};
    const QList<double> turnover{1200, 3400, 2800, 5100, 4700, 6100, 3900, 2200, 4800, 5600, 7300, 6900};
    auto euros = [](double value) { return QLocale(QLocale::French, QLocale::Belgium).toString(value, 'f', 0) + QStringLiteral(" €"); };

    auto *bars = new PvSeriesChart;
    bars->setSeries(months, turnover);
    bars->setValueText(euros);
    bars->setMinimumSize(480, 220);
    sheet->add(QStringLiteral("Barres, douze mois"), bars);

    auto *area = new PvSeriesChart;
    area->setKind(PvSeriesChart::Kind::area);
    area->setSeries(months, turnover);
    area->setValueText(euros);
    area->setMinimumSize(480, 220);
    sheet->add(QStringLiteral("Aire, douze mois"), area);

    auto *balance = new PvSeriesChart;
    balance->setSeries(months.mid(0, 6), {800, -450, 1200, -1600, 300, 2100});
    balance->setValueText(euros);
    balance->setMinimumSize(480, 220);
    sheet->add(QStringLiteral("Solde, valeurs négatives"), balance);

    auto *empty = new PvSeriesChart;
    empty->setSeries({}, {});
    empty->setMinimumSize(480, 220);
    sheet->add(QStringLiteral("Sans données"), empty);
    return sheet;
}

PvGallerySheet *cardsSheet()
{
    auto *s = new PvGallerySheet(QStringLiteral("Cartes et chiffres"));
    PvCardOptions co;
    co.title = QStringLiteral("Trésorerie");
    co.subtitle = QStringLiteral("Comptes bancaires synchronisés");
    co.icon = PvIconData{0xE84F};
    co.iconGradient = true;
    co.footer = new QLabel(QStringLiteral("Mis à jour il y a 5 min"));
    s->add(QStringLiteral("card with header and footer"), sized(new PvCard(new QLabel(QStringLiteral("Contenu")), co), 420));
    PvKpiCardOptions kpi;
    kpi.icon = PvIconData{0xE227};
    kpi.label = QStringLiteral("Chiffre d'affaires");
    kpi.subtitle = QStringLiteral("Ce mois");
    kpi.value = QStringLiteral("12 345,67 €");
    kpi.gradient = pvBoxGradient({PvFixed::color(PvFixed::indigo500), PvFixed::color(PvFixed::violet600)});
    kpi.badge = QStringLiteral("3 en retard");
    s->add(QStringLiteral("KPI card"), sized(new PvKpiCard(kpi), 360));
    QList<PvStatColumn> columns;
    for (const char *label : {"Ventes", "Achats", "Banque", "TVA"})
        columns << PvStatColumn{.icon = PvIconData{0xE227}, .label = QString::fromLatin1(label),
                                .value = QStringLiteral("8 420,00 €"),
                                .rows = {{.label = QStringLiteral("Payé"), .value = QStringLiteral("6 100,00 €")},
                                         {.label = QStringLiteral("Ouvert"), .value = QStringLiteral("2 320,00 €")}}};
    s->add(QStringLiteral("stat block at 700 px"), sized(new PvStatBlock(columns, 230), 700), 2);
    QList<PvSummaryItem> items{
        {.label = QStringLiteral("Encaissé"), .icon = PvIconData{0xE227}, .value = QStringLiteral("4 210,00 €"), .delta = 3.46},
        {.label = QStringLiteral("À encaisser"), .icon = PvIconData{0xE8B5}, .value = QStringLiteral("1 980,00 €"),
         .delta = -12.4, .selected = true},
        {.label = QStringLiteral("En retard"), .icon = PvIconData{0xE002}, .value = QStringLiteral("640,00 €"),
         .tint = PvFixed::color(PvFixed::red500), .progress = 0.4},
        {.label = QStringLiteral("Factures"), .icon = PvIconData{0xE873}, .value = QStringLiteral("128"),
         .sub = QStringLiteral("ce trimestre")}};
    s->add(QStringLiteral("summary strip"), sized(new PvSummaryCards(items), 980), 2);
    s->add(QStringLiteral("summary coloured"), sized(new PvSummaryCards(items, {.colored = true}), 980), 2);
    const auto money = [](double v) { return QString::number(v, 'f', 2) + QStringLiteral(" €"); };
    PvListCardOptions lo;
    lo.icon = PvIconData{0xF091, PvIconData::Font::faSolid};
    lo.title = QStringLiteral("Meilleurs clients");
    lo.linkLabel = QStringLiteral("Voir tout");
    lo.onMore = [] {};
    lo.items = {pvTopCustomerRow(0, QStringLiteral("Atelier Dupont"), std::nullopt, QStringLiteral("be"), 12, 4210, money),
                pvTopCustomerRow(1, QStringLiteral("Studio Claes"), std::nullopt, QStringLiteral("fr"), 1, 980, money),
                pvBestSellerRow(2, QStringLiteral("Pain de campagne"), 41, QStringLiteral("205,00 €"), std::nullopt,
                                new PvStockBar(60, 12, PvFixed::color(PvFixed::emerald500)))};
    s->add(QStringLiteral("list card"), sized(new PvListCard(lo), 460));
    s->add(QStringLiteral("list card placeholder"), sized(new PvListCardSkeleton(3, true), 460));
    PvListCardOptions recent;
    recent.icon = PvIconData{0xF362, PvIconData::Font::faSolid};
    recent.title = QStringLiteral("Transactions récentes");
    recent.items = {
        pvTransactionRow({.leading = new PvPaymentTypeBox(QStringLiteral("PayPal")), .label = QStringLiteral("FAC-2026-0142"),
                          .accountName = QStringLiteral("Compte courant"), .date = QStringLiteral("14/01/2026"),
                          .amount = 120.5, .formatter = money, .linked = true}),
        pvTransactionRow({.leading = new PvPaymentTypeBox(QStringLiteral("Virement"),
                                                          {.bankColor = PvBankColors::resolve(std::nullopt, QStringLiteral("KBC")), .bankName = QStringLiteral("KBC")}),
                          .label = QStringLiteral("Loyer"), .accountName = QStringLiteral("KBC Business"),
                          .date = QStringLiteral("12/01/2026"), .amount = 950, .formatter = money, .outgoing = true}),
        pvTransactionRow({.leading = new PvPaymentTypeBox(QStringLiteral("Carte")), .label = QStringLiteral("Fournitures"),
                          .date = QStringLiteral("10/01/2026"), .amount = 42.9, .formatter = money, .outgoing = true})};
    s->add(QStringLiteral("transactions with payment types"), sized(new PvListCard(recent), 460));
    auto *marks = new QWidget;
    auto *row = new QHBoxLayout(marks);
    row->setSpacing(PvSpace::s2_5);
    for (const char *bank : {"Belfius", "ING Belgique", "Argenta", "Banque locale", ""})
        row->addWidget(new PvBankAvatar({.name = QString::fromUtf8(bank), .size = 34}));
    for (const char *type : {"Stripe", "Mollie", "Paiement PayPal"})
        row->addWidget(new PvPaymentTypeBox(QString::fromUtf8(type)));
    row->addStretch(1);
    s->add(QStringLiteral("bank marks and payment brands"), sized(marks, 460));
    return s;
}

PvGallerySheet *chromeSheet()
{
    auto *s = new PvGallerySheet(QStringLiteral("En-têtes et barres"));
    auto *toolbar = new PvToolbar({new PvSearchBar({.hint = QStringLiteral("Rechercher..."), .height = 40}),
                                   new PvFilterButton({.count = 3, .height = 40})},
                                  new PvButton(QStringLiteral("Exporter"), [] {}, {.variant = PvButtonVariant::secondary}));
    s->add(QStringLiteral("page header with toolbar"),
           sized(new PvPageHeader(QStringLiteral("Clients"),
                                  {.subtitle = QStringLiteral("Vos clients et leurs documents"),
                                   .icon = PvIconData{0xE7FD},
                                   .actions = {new PvButton(QStringLiteral("Nouveau client"), [] {}, {.icon = PvIconData{0xE145}})},
                                   .toolbar = toolbar}),
                 980),
           2);
    s->add(QStringLiteral("search and filters"),
           sized(new PvSearchFilterBar(new PvSearchBar({.hint = QStringLiteral("Rechercher...")}),
                                       {new PvFilterButton({.count = 120})}, 46, 12, QStringLiteral("128 résultats")),
                 560));
    s->add(QStringLiteral("settings navigation"),
           sized(new PvSettingsNav({{QString(), QStringLiteral("Entreprise"), std::nullopt, std::nullopt, true},
                                    {QStringLiteral("identity"), QStringLiteral("Identité"), PvIconData{0xE7FD}},
                                    {QStringLiteral("bank"), QStringLiteral("Banque"), PvIconData{0xE84F}},
                                    {QStringLiteral("vat"), QStringLiteral("TVA"), PvIconData{0xE8B5}}},
                                   QStringLiteral("bank"), [](const QString &) {}),
                 260));
    auto *inline_ = new QWidget;
    auto *v = new QVBoxLayout(inline_);
    v->addWidget(new PvSectionTitle(QStringLiteral("Coordonnées"), PvIconData{0xE0C8}, QStringLiteral("Adresse du siège")));
    v->addWidget(new PvLink(QStringLiteral("Voir la documentation"), {.onTap = [] {}, .external = true}));
    v->addWidget(new PvKbd(QStringLiteral("⌘K")));
    v->addWidget(new PvDivider(QStringLiteral("ou")));
    v->addWidget(new PvSettingsRow(PvIconData{0xE897}, QStringLiteral("Sécurité"), [] {}));
    s->add(QStringLiteral("layout pieces"), sized(inline_, 420));
    auto *docsBody = new QWidget;
    auto *dv = new QVBoxLayout(docsBody);
    dv->addWidget(apiDocInfoTile(QStringLiteral("URL de base"), QStringLiteral("https://app.pelvaro.be/api/v1")));
    dv->addWidget(apiDocTip(QStringLiteral("Limitez vos requêtes à 60 par minute.")));
    s->add(QStringLiteral("API docs section"),
           sized(new ApiDocSection(PvIconData{0xE897}, QStringLiteral("Authentification"), QStringLiteral("Bearer · JSON"),
                                   docsBody, true),
                 420));
    return s;
}

PvGallerySheet *phoneSheet()
{
    auto *s = new PvGallerySheet(QStringLiteral("Pages mobiles (390 px)"));
    PvMobileListPageOptions lo;
    lo.title = QStringLiteral("Factures");
    lo.subtitle = QStringLiteral("128 documents");
    lo.searchBar.hint = QStringLiteral("Rechercher une facture");
    lo.fab = new PvMobileFab([] {}, PvIconData{0xE145}, QStringLiteral("Nouvelle"));
    auto *chips = new PvMobileChips({{QStringLiteral("all"), QStringLiteral("Toutes"), std::nullopt, {}, 128},
                                     {QStringLiteral("open"), QStringLiteral("Ouvertes"), std::nullopt, {}, 12},
                                     {QStringLiteral("late"), QStringLiteral("En retard")}},
                                    QVariant(QStringLiteral("all")), [](std::optional<QVariant>) {});
    lo.children << chips;
    for (int i = 0; i < 3; ++i) {
        auto *row = new QWidget;
        auto *h = new QVBoxLayout(row);
        h->setContentsMargins(QMargins());
        h->addWidget(new QLabel(QStringLiteral("F-2025-%1 · Atelier Dupont").arg(i + 1)));
        h->addWidget(new PvMobileStatusBadge(QStringLiteral("Payée"), PvFixed::color(PvFixed::green600)));
        lo.children << new PvMobileListCard(row, [] {});
    }
    s->add(QStringLiteral("list page"), sized(new PvMobileListPage(lo), 390, 560));
    auto *kit = new QWidget;
    auto *v = new QVBoxLayout(kit);
    v->addWidget(new PvSelectionHeader(2, [] {}, [] {}));
    v->addWidget(new PvMobileSegmented({{1, QStringLiteral("Jour")}, {2, QStringLiteral("Semaine"), std::nullopt, {}, 4}},
                                       1, [](QVariant) {}));
    v->addWidget(new PvMobileStatsGrid({new PvMobileStat(QStringLiteral("Encaissé"), QStringLiteral("4 210 €"), PvIconData{0xE227}),
                                        new PvMobileStat(QStringLiteral("Ouvert"), QStringLiteral("1 980 €"), PvIconData{0xE8B5}),
                                        new PvMobileStat(QStringLiteral("Retard"), QStringLiteral("640 €"), PvIconData{0xE002},
                                                         PvFixed::color(PvFixed::red500))}));
    v->addWidget(new PvMobileProgress(0.62));
    v->addWidget(new PvMobileTileGrid({{QStringLiteral("profile"), QStringLiteral("Profil"), PvIconData{0xE7FD}},
                                       {QStringLiteral("security"), QStringLiteral("Sécurité"), PvIconData{0xE897}}},
                                      [](const QString &) {}));
    v->addWidget(new PvSelectionActionBar({{QStringLiteral("print"), PvIconData{0xE8AD}, QStringLiteral("Imprimer"), [] {}},
                                           {QStringLiteral("email"), PvIconData{0xE0BE}, QStringLiteral("E-mail"), nullptr},
                                           {QStringLiteral("delete"), PvIconData{0xE872}, QStringLiteral("Supprimer"), [] {}, true}}));
    s->add(QStringLiteral("phone kit"), sized(kit, 390));
    return s;
}

QCoro::Task<PvExportResult> neverDone()
{
    // Keeps the dialog in its running view for the picture.
    throw PvExportBusy(30);
    co_return {};
}

} // namespace

QList<PvViewsGalleryPage> pvViewsGalleryPages()
{
    QList<PvViewsGalleryPage> pages;
    pages << PvViewsGalleryPage{QStringLiteral("views_table"), tableSheet, nullptr};
    pages << PvViewsGalleryPage{QStringLiteral("views_dates"), datesSheet, nullptr};
    for (const char *what : {"button", "field", "row"})
        pages << PvViewsGalleryPage{QStringLiteral("views_focus_") + QLatin1String(what),
                                    [what] { return focusSheet(QLatin1String(what)); }, nullptr};
    pages << PvViewsGalleryPage{QStringLiteral("views_cards"), cardsSheet, nullptr};
    pages << PvViewsGalleryPage{QStringLiteral("views_charts"), chartsSheet, nullptr};
    pages << PvViewsGalleryPage{QStringLiteral("views_chrome"), chromeSheet, nullptr};
    pages << PvViewsGalleryPage{QStringLiteral("views_phone"), phoneSheet, nullptr};
    pages << PvViewsGalleryPage{QStringLiteral("views_export"), nullptr, [](QWidget *window) {
                                    detach(runPvExport(window, neverDone, PvExportFormat::pdf,
                                                       {QStringLiteral("Le rapport reprend les mouvements de la période.")}),
                                           QStringLiteral("gallery export"));
                                }};
    pages << PvViewsGalleryPage{QStringLiteral("views_columns"), nullptr, [](QWidget *window) {
                                    const QList<PvColumnOption> options{
                                        {QStringLiteral("number"), QStringLiteral("Numéro"), false, true},
                                        {QStringLiteral("customer"), QStringLiteral("Client"), true, true},
                                        {QStringLiteral("status"), QStringLiteral("Statut"), true, false},
                                        {QStringLiteral("total"), QStringLiteral("Total"), true, true}};
                                    detach(showPvColumnOptions(window, options, std::nullopt), QStringLiteral("gallery columns"));
                                }};
    return pages;
}

void registerViewsGallery()
{
    for (const PvViewsGalleryPage &page : pvViewsGalleryPages()) {
        if (page.sheet)
            PvPngGallery::registerSheet(page.name, page.sheet);
        else
            PvPngGallery::registerWindowPage(page.name, page.open, page.windowSize);
    }
}

} // namespace pv
