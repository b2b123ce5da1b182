#include "features/listings/listing_detail_page.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/common/rows/tap_row.h"
#include "features/listings/listing_actions.h"
#include "features/listings/listing_detail_controller.h"
#include "features/listings/listing_formats.h"
#include "features/listings/listings_api.h"
#include "features/listings/listings_row.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/empty_state.h"
#include "ui/components/fa_icons.h"
#include "ui/components/label.h"
#include "ui/components/paint_utils.h"
#include "ui/components/popover.h"
#include "ui/components/tabs.h"
#include "ui/views/bars/search_bars.h"
#include "ui/views/cards/card.h"
#include "ui/views/layout/flow_layout.h"
#include "ui/views/ops/ops_shared.h"
#include "ui/views/phone/mobile_bars.h"
#include "ui/views/table/data_table.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pv::listings {

namespace {

// A clickable alert: its icon, title, message and pill; a tap opens its tab.
class AlertRow : public TapRow
{
public:
    AlertRow(const QString &title, const QString &message, ListingTonePill *pill, std::function<void()> onTap)
        : TapRow(std::move(onTap))
    {
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(14, 10, 14, 10);
        h->setSpacing(14);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(new PvLabel(title, [](const PvTheme &t) { return PvText::sm(t.text, 600); }));
        texts->addWidget(new PvLabel(message, [](const PvTheme &t) { return PvText::xs(t.textMuted); }, 2));
        h->addLayout(texts, 1);
        h->addWidget(pill);
    }
};

QString numText(qint64 value) { return QString::number(value); }

// One client of the phone list: name over its VAT line on the left, the
// amount over its second line on the right, a rule under it.
class PhoneListingRow : public QWidget
{
public:
    PhoneListingRow(const QString &name, QWidget *under, const QString &amount, QWidget *second, bool boldAmount)
    {
        setObjectName(QStringLiteral("listing-phone-row"));
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(16, 12, 16, 12);
        h->setSpacing(PvSpace::s3);
        auto *left = new QVBoxLayout;
        left->setSpacing(2);
        auto *title = new PvLabel(name, [](const PvTheme &t) { return PvText::sm(t.text, 600); });
        title->setTextFormat(Qt::PlainText);
        left->addWidget(title);
        left->addWidget(under);
        h->addLayout(left, 1);
        auto *right = new QVBoxLayout;
        right->setSpacing(2);
        auto *money = new PvLabel(amount, [boldAmount](const PvTheme &t) {
            return boldAmount ? PvText::sm(t.text, 700) : PvText::sm(t.textSecondary, 600);
        });
        money->setAlignment(Qt::AlignRight | Qt::AlignTop);
        right->addWidget(money);
        right->addWidget(second, 0, Qt::AlignRight);
        h->addLayout(right);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(QRectF(16, height() - 1, width() - 16, 1), PvTheme::of(this).divider);
    }
};

PvLabel *secondaryLine(const QString &text, bool tertiary = false)
{
    auto *label = new PvLabel(text, [tertiary](const PvTheme &t) { return PvText::xs(tertiary ? t.textMuted : t.textSecondary); });
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

ListingDetailPage::ListingDetailPage(ApiClient &api, qint64 id, std::function<void()> back, QWidget *parent)
    : QWidget(parent), _api(std::make_unique<ListingsApi>(api)), _back(std::move(back))
{
    _controller = new ListingDetailController(*_api, id, this, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    _body = new QVBoxLayout(content);
    _body->setContentsMargins(PvSpace::s6, PvSpace::s6, PvSpace::s6, PvSpace::s6);
    _body->setSpacing(PvSpace::s4);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    connect(_controller, &ListingDetailController::changed, this, &ListingDetailPage::_refresh);
    _refresh();
    detach(_controller->load(), QStringLiteral("listing load"));
}

ListingDetailPage::~ListingDetailPage() = default;

QWidget *ListingDetailPage::_header()
{
    auto *card = new QWidget;
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(PvSpace::s3);
    auto *top = new QHBoxLayout;
    top->setSpacing(PvSpace::s3);
    PvIconButtonOptions backLook;
    backLook.tooltip = PV_TR_NOOP(QStringLiteral("Retour"));
    top->addWidget(new PvIconButton(listingIcon("arrow-left"), [this] {
        if (_back)
            _back();
    }, backLook));
    auto *titles = new QVBoxLayout;
    auto *title = new PvLabel(_controller->title(), [](const PvTheme &t) { return PvText::xl(t.text); }, 2);
    title->setWordWrap(true);
    title->setTextFormat(Qt::PlainText);
    titles->addWidget(title);
    const auto &detail = _controller->detail();
    auto *hint = new PvLabel(detail ? listingTypeHint(detail->listing.type) : pv::tr(QStringLiteral("Listings")),
                             [](const PvTheme &t) { return PvText::sm(t.textSecondary); }, 2);
    hint->setWordWrap(true);
    titles->addWidget(hint);
    top->addLayout(titles, 1);
    if (detail)
        top->addWidget(listingStatusPill(detail->listing.status), 0, Qt::AlignTop);
    column->addLayout(top);
    if (!detail)
        return new PvCard(card);

    const bool busy = _controller->busy();
    const ListingSummary summary = detail->listing;
    auto *actions = new QWidget;
    auto *flow = new PvFlowLayout(actions, PvSpace::s2, PvSpace::s2);
    const auto action = [busy](std::function<void()> run) { return busy ? std::function<void()>() : std::move(run); };
    PvButtonOptions look{PvButtonVariant::secondary, PvButtonSize::sm};
    look.icon = listingIcon("eye");
    auto *preview = new PvButton(PV_TR_NOOP(QStringLiteral("Aperçu PDF")), action([this, summary] {
        detach(_controller->run([this, summary]() { return previewListingPdf(this, *_api, summary); }), QStringLiteral("listing pdf"));
    }), look);
    preview->setObjectName(QStringLiteral("listing-preview"));
    flow->addWidget(preview);
    look.icon = listingIcon("file-code");
    auto *xml = new PvButton(PV_TR_NOOP(QStringLiteral("Export XML Intervat")), action([this] {
        detach(_controller->exportXml(), QStringLiteral("listing xml"));
    }), look);
    xml->setObjectName(QStringLiteral("listing-export-xml"));
    flow->addWidget(xml);
    if (summary.type == ListingType::national) {
        look.icon = listingIcon("earth-europe");
        flow->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Export Intracom")), action([this] {
            detach(_controller->exportIntracom(), QStringLiteral("listing intracom"));
        }), look));
    }
    look.icon = listingIcon("clock-rotate-left");
    const QString history = pv::tr(QStringLiteral("Historique")) + (summary.exportsCount > 0 ? QStringLiteral(" (") + numText(summary.exportsCount) + QLatin1Char(')') : QString());
    flow->addWidget(new PvButton(history, [this, summary] {
        detach(showListingHistory(this, *_api, summary), QStringLiteral("listing history"));
    }, look));
    const bool filed = summary.status == ListingStatus::filed;
    look.icon = listingIcon(filed ? "rotate-left" : "circle-check");
    auto *filing = new PvButton(filed ? PV_TR_NOOP(QStringLiteral("Annuler le dépôt")) : PV_TR_NOOP(QStringLiteral("Marquer comme déposé")),
                                action([this] { detach(_toggleFiled(), QStringLiteral("listing filing")); }), look);
    filing->setObjectName(QStringLiteral("listing-filed"));
    flow->addWidget(filing);
    PvButtonOptions primary{PvButtonVariant::primary, PvButtonSize::sm};
    primary.icon = listingIcon("arrows-rotate");
    primary.loading = busy;
    flow->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Actualiser")), action([this] {
        detach(_controller->regenerate(), QStringLiteral("listing refresh"));
    }), primary));
    column->addWidget(actions);
    return new PvCard(card);
}

QWidget *ListingDetailPage::_figures()
{
    const ListingDetail &detail = *_controller->detail();
    const ListingSummary &s = detail.listing;
    auto *card = new QWidget;
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    // Two figures a row on a phone, one column per figure otherwise.
    const bool compact = width() < 768;
    auto *row = new QGridLayout;
    row->setHorizontalSpacing(16);
    row->setVerticalSpacing(14);
    int placed = 0;
    const auto figure = [row, compact, &placed](const QString &label, const QString &value) {
        auto *box = new QVBoxLayout;
        box->addWidget(new PvLabel(label, [](const PvTheme &t) { return PvText::xs(t.textMuted); }));
        box->addWidget(new PvLabel(value, [compact](const PvTheme &t) { return PvText::sans(compact ? 18 : 20, t.text, {700}); }));
        row->addLayout(box, compact ? placed / 2 : 0, compact ? placed % 2 : placed);
        ++placed;
    };
    figure(pv::tr(QStringLiteral("Clients")), numText(s.customersCount.value_or(detail.lines.size())));
    figure(pv::tr(QStringLiteral("Total HT")), listingMoney(s.totalHt));
    if (s.type == ListingType::national)
        figure(pv::tr(QStringLiteral("TVA")), listingMoney(s.totalVat));
    figure(pv::tr(QStringLiteral("Exclus (< 250 €)")), numText(s.excludedCount.value_or(detail.excluded.size())));
    column->addLayout(row);
    // On a phone the status line sits beside the status pill above.
    if (!compact) {
        auto *status = new PvLabel(_controller->statusLine(), [](const PvTheme &t) { return PvText::xs(t.textMuted); }, 2);
        status->setTextFormat(Qt::PlainText);
        column->addWidget(status);
    }
    return new PvCard(card);
}

QWidget *ListingDetailPage::_alerts()
{
    const ListingDetail &detail = *_controller->detail();
    struct Alert
    {
        QString title;
        QString message;
        ListingTonePill *pill;
        ListingTab target;
    };
    QList<Alert> alerts;
    const auto plural = [](qint64 n, const QString &one, const QString &many) {
        return n == 1 ? pv::tr(one) : pv::tr(many, {{QStringLiteral("n"), n}});
    };
    if (detail.invalidVat > 0)
        alerts.append({plural(detail.invalidVat, PV_TR_NOOP(QStringLiteral("1 n° de TVA invalide")), PV_TR_NOOP(QStringLiteral("{n} n° de TVA invalides"))),
                       pv::tr(QStringLiteral("Corrigez la fiche de ces clients puis actualisez le listing avant l'export.")),
                       new ListingTonePill(pv::tr(QStringLiteral("À vérifier")), tones::amber), ListingTab::alerts});
    if (detail.missingVat > 0)
        alerts.append({plural(detail.missingVat, PV_TR_NOOP(QStringLiteral("1 client sans n° de TVA")), PV_TR_NOOP(QStringLiteral("{n} clients sans n° de TVA"))),
                       pv::tr(QStringLiteral("Ils ne sont pas repris dans le fichier XML Intervat.")),
                       new ListingTonePill(pv::tr(QStringLiteral("À compléter")), tones::amber), ListingTab::alerts});
    if (detail.belowThreshold > 0)
        alerts.append({plural(detail.belowThreshold, PV_TR_NOOP(QStringLiteral("1 client exclu sous le seuil de 250 €")),
                              PV_TR_NOOP(QStringLiteral("{n} clients exclus sous le seuil de 250 €"))),
                       pv::tr(QStringLiteral("Total annuel inférieur ou égal à 250 € HT : non repris dans le listing.")),
                       new ListingTonePill(pv::tr(QStringLiteral("Information")), tones::grey, true), ListingTab::excluded});
    if (alerts.isEmpty())
        return nullptr;
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(listingGroupLabel(pv::tr(QStringLiteral("Alertes")), QString()));
    auto *rows = new QWidget;
    auto *list = new QVBoxLayout(rows);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    for (int i = 0; i < alerts.size(); ++i) {
        const Alert &alert = alerts[i];
        const ListingTab target = alert.target;
        auto *row = new AlertRow(alert.title, alert.message, alert.pill, [this, target] { _controller->setTab(target); });
        row->setObjectName(QStringLiteral("listing-alert-") + (target == ListingTab::excluded ? QStringLiteral("excluded") : QStringLiteral("alerts"))
                           + QLatin1Char('-') + QString::number(i));
        list->addWidget(row);
    }
    PvCardOptions frame;
    frame.padding = QMargins(0, 4, 0, 4);
    column->addWidget(new PvCard(rows, frame));
    return box;
}

QWidget *ListingDetailPage::_table()
{
    const ListingDetail &detail = *_controller->detail();
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(PvSpace::s3);
    auto *bar = new QBoxLayout(width() < 768 ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    std::vector<PvTab> tabs{{pv::tr(QStringLiteral("Clients repris")) + QLatin1Char(' ') + numText(detail.lines.size())},
                            {pv::tr(QStringLiteral("Exclus")) + QLatin1Char(' ') + numText(detail.excluded.size())}};
    const qint64 alertCount = detail.invalidVat + detail.missingVat;
    if (alertCount > 0)
        tabs.push_back({pv::tr(QStringLiteral("Alertes")) + QLatin1Char(' ') + numText(alertCount)});
    const int selected = _controller->tab() == ListingTab::excluded ? 1 : _controller->tab() == ListingTab::alerts ? 2 : 0;
    bar->addWidget(new PvTabs(tabs, std::min<int>(selected, int(tabs.size()) - 1), [this](int index) {
        _controller->setTab(index == 1 ? ListingTab::excluded : index == 2 ? ListingTab::alerts : ListingTab::included);
    }), 0, Qt::AlignLeft);
    PvSearchBarOptions search;
    search.hint = PV_TR_NOOP(QStringLiteral("N° de TVA, nom du client…"));
    search.onChanged = [this](const QString &text) { _controller->setQuery(text); };
    auto *searchBar = new PvSearchBar(search);
    searchBar->setText(_controller->query());
    bar->addWidget(searchBar, 1);
    column->addLayout(bar);

    _tableColumn = column;
    _grid = _makeGrid();
    column->addWidget(_grid);
    return box;
}

QWidget *ListingDetailPage::_makeGrid()
{
    if (_compact)
        return _phoneRows();
    const ListingDetail &detail = *_controller->detail();
    const bool intracom = detail.listing.type == ListingType::intracom;
    PvDataTableOptions table;
    table.rowKey = [](const QVariant &row) { return row; };
    table.minWidth = 900;
    QList<PvColumn> columns;
    QVariantList rows;
    const auto text = [](const QString &label, qreal width, std::function<QString(int)> cell, bool numeric = false) {
        PvColumn c;
        c.label = label;
        c.width = width;
        c.numeric = numeric;
        if (numeric)
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        c.text = [cell](const QVariant &row) { return cell(row.toInt()); };
        return c;
    };
    const auto pill = [](QString label, QColor tone, bool muted) {
        PvColumn c;
        c.width = 190;
        c.widget = [label, tone, muted](const QVariant &) -> QWidget * { return new ListingTonePill(label, tone, muted); };
        return c;
    };
    if (_controller->tab() == ListingTab::excluded) {
        const QList<ListingExcluded> list = _controller->excluded();
        for (int i = 0; i < list.size(); ++i)
            rows.append(i);
        columns.append(text(PV_TR_NOOP(QStringLiteral("N° de TVA")), 190, [list](int i) { return listingVat(list[i].vatNumber); }));
        PvColumn name = text(PV_TR_NOOP(QStringLiteral("Client")), 0, [list](int i) { return list[i].name; });
        name.width.reset();
        name.flex = 3;
        name.minWidth = 220;
        columns.append(name);
        columns.append(text(PV_TR_NOOP(QStringLiteral("Montant HTVA")), 150, [list](int i) { return opsMoney(list[i].totalHt); }, true));
        columns.append(text(PV_TR_NOOP(QStringLiteral("TVA")), 130, [list](int i) { return opsMoney(list[i].totalVat); }, true));
        PvColumn motive = pill(pv::tr(QStringLiteral("Sous le seuil de 250 €")), tones::grey, true);
        motive.label = PV_TR_NOOP(QStringLiteral("Motif"));
        columns.append(motive);
    } else {
        const QList<ListingLine> list = _controller->lines();
        for (int i = 0; i < list.size(); ++i)
            rows.append(i);
        columns.append(text(PV_TR_NOOP(QStringLiteral("N° de TVA")), 190, [list](int i) {
            return list[i].missingVat() ? pv::tr(QStringLiteral("Sans n° de TVA")) : listingVat(list[i].vatNumber);
        }));
        PvColumn name = text(PV_TR_NOOP(QStringLiteral("Client")), 0, [list](int i) { return list[i].name; });
        name.width.reset();
        name.flex = 3;
        name.minWidth = 220;
        columns.append(name);
        if (intracom)
            columns.append(text(PV_TR_NOOP(QStringLiteral("Pays")), 80, [list](int i) { return list[i].country.value_or(QString()); }));
        columns.append(text(PV_TR_NOOP(QStringLiteral("Documents")), 100, [list](int i) { return numText(list[i].docCount); }, true));
        columns.append(text(PV_TR_NOOP(QStringLiteral("Montant HTVA")), 150, [list](int i) { return opsMoney(list[i].totalHt); }, true));
        if (!intracom)
            columns.append(text(PV_TR_NOOP(QStringLiteral("TVA")), 130, [list](int i) { return opsMoney(list[i].totalVat); }, true));
        PvColumn check;
        check.label = PV_TR_NOOP(QStringLiteral("Contrôle"));
        check.width = 170;
        check.widget = [list](const QVariant &row) -> QWidget * {
            const ListingLine &line = list[row.toInt()];
            if (!line.hasAlert())
                return new ListingTonePill(pv::tr(QStringLiteral("TVA valide")), tones::green);
            if (line.missingVat())
                return new ListingTonePill(pv::tr(QStringLiteral("Sans n° de TVA")), tones::amber);
            return new ListingTonePill(pv::tr(QStringLiteral("TVA invalide")), tones::red);
        };
        columns.append(check);
    }
    table.columns = columns;
    table.rows = rows;
    const bool searching = !_controller->query().trimmed().isEmpty();
    table.emptyTitle = searching ? PV_TR_NOOP(QStringLiteral("Aucun résultat"))
                       : _controller->tab() == ListingTab::excluded ? PV_TR_NOOP(QStringLiteral("Aucun client exclu"))
                       : _controller->tab() == ListingTab::alerts   ? PV_TR_NOOP(QStringLiteral("Aucune alerte"))
                                                                    : PV_TR_NOOP(QStringLiteral("Aucun client à déclarer"));
    auto *grid = new PvDataTable(table);
    grid->setMinimumHeight(int(40 + 49 * std::max<qsizetype>(3, rows.size()) + 4));
    return grid;
}

PvMenuEntries ListingDetailPage::_moreEntries()
{
    PvMenuEntries entries;
    const auto &detail = _controller->detail();
    if (!detail)
        return entries;
    const ListingSummary summary = detail->listing;
    QPointer<ListingDetailPage> self(this);
    const auto item = [](const QString &label, const char *icon, std::function<void()> run) {
        PvMenuItem entry;
        entry.label = label;
        entry.icon = listingIcon(icon);
        entry.onTap = std::move(run);
        return entry;
    };
    entries.push_back(item(PV_TR_NOOP(QStringLiteral("Actualiser le listing")), "arrows-rotate", [self] {
        if (self)
            detach(self->_controller->regenerate(), QStringLiteral("listing refresh"));
    }));
    if (summary.type == ListingType::national) {
        PvMenuItem intracom = item(QString(), "earth-europe", [self] {
            if (self)
                detach(self->_controller->exportIntracom(), QStringLiteral("listing intracom"));
        });
        intracom.label = pv::tr(QStringLiteral("Export Intracom {year}"), {{QStringLiteral("year"), summary.year}});
        entries.push_back(intracom);
    }
    entries.push_back(item(PV_TR_NOOP(QStringLiteral("Historique des exports")), "clock-rotate-left", [self, summary] {
        if (self)
            detach(showListingHistory(self, *self->_api, summary), QStringLiteral("listing history"));
    }));
    entries.push_back(PvMenuDivider{});
    const bool filed = summary.status == ListingStatus::filed;
    entries.push_back(item(filed ? PV_TR_NOOP(QStringLiteral("Annuler le dépôt")) : PV_TR_NOOP(QStringLiteral("Marquer comme déposé")),
                           filed ? "rotate-left" : "circle-check", [self] {
                               if (self)
                                   detach(self->_toggleFiled(), QStringLiteral("listing filing"));
                           }));
    return entries;
}

void ListingDetailPage::_phoneLayout()
{
    const auto &detail = _controller->detail();
    const bool shown = detail && !_controller->error();
    PvMobileListHeaderOptions head;
    head.title = _controller->title();
    head.showBack = true;
    head.onBack = [this] {
        if (_back)
            _back();
    };
    if (shown) {
        QPointer<ListingDetailPage> self(this);
        // The menu hangs under the button, known once it is made.
        auto anchor = std::make_shared<QPointer<QWidget>>();
        auto *more = new PvMobileBarButton(listingIcon("ellipsis"), [self, anchor] {
            if (!self || !*anchor)
                return;
            PvDropdownOptions options;
            options.width = 250;
            detach(PvDropdownMenu::show(*anchor, self->_moreEntries(), options), QStringLiteral("listing more"));
        }, pv::tr(QStringLiteral("Plus d'actions")));
        more->setObjectName(QStringLiteral("listing-more"));
        *anchor = more;
        head.actions = {more};
    }
    _body->addWidget(new PvMobileListHeader(head));
    _body->addSpacing(14 - _body->spacing());
    if (_controller->loading() && !detail) {
        _body->addWidget(PvLabel::translated(QStringLiteral("Chargement…"), [](const PvTheme &t) { return PvText::sm(t.textMuted); }));
        return;
    }
    if (!shown) {
        _body->addWidget(new OpsErrorState(_controller->error().value_or(pv::tr(QStringLiteral("Impossible de charger ce listing."))), [this] {
            detach(_controller->load(), QStringLiteral("listing retry"));
        }));
        return;
    }
    const ListingSummary summary = detail->listing;
    auto *statusRow = new QHBoxLayout;
    statusRow->setSpacing(PvSpace::s2);
    statusRow->addWidget(listingStatusPill(summary.status), 0, Qt::AlignTop);
    auto *status = new PvLabel(_controller->statusLine(), [](const PvTheme &t) { return PvText::xs(t.textMuted); }, 2);
    status->setTextFormat(Qt::PlainText);
    status->setWordWrap(true);
    statusRow->addWidget(status, 1);
    _body->addLayout(statusRow);
    _body->addWidget(_figures());

    const bool busy = _controller->busy();
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(PvSpace::s2);
    PvButtonOptions look{PvButtonVariant::secondary, PvButtonSize::md};
    look.icon = listingIcon("eye");
    look.fullWidth = true;
    // No callback while busy: the buttons are disabled.
    const auto action = [busy](std::function<void()> run) { return busy ? std::function<void()>() : std::move(run); };
    auto *preview = new PvButton(PV_TR_NOOP(QStringLiteral("Aperçu PDF")), action([this, summary] {
        detach(_controller->run([this, summary]() { return previewListingPdf(this, *_api, summary); }), QStringLiteral("listing pdf"));
    }), look);
    preview->setObjectName(QStringLiteral("listing-preview"));
    buttons->addWidget(preview, 1);
    PvButtonOptions primary{PvButtonVariant::primary, PvButtonSize::md};
    primary.icon = listingIcon("file-code");
    primary.loading = busy;
    primary.fullWidth = true;
    auto *xml = new PvButton(PV_TR_NOOP(QStringLiteral("Export XML")), action([this] {
        detach(_controller->exportXml(), QStringLiteral("listing xml"));
    }), primary);
    xml->setObjectName(QStringLiteral("listing-export-xml"));
    buttons->addWidget(xml, 1);
    _body->addLayout(buttons);
    if (QWidget *alerts = _alerts())
        _body->addWidget(alerts);

    const qint64 alertCount = detail->invalidVat + detail->missingVat;
    std::vector<PvTab> tabs{{pv::tr(QStringLiteral("Clients repris")) + QLatin1Char(' ') + numText(detail->lines.size())},
                            {pv::tr(QStringLiteral("Exclus")) + QLatin1Char(' ') + numText(detail->excluded.size())}};
    if (alertCount > 0)
        tabs.push_back({pv::tr(QStringLiteral("Alertes")) + QLatin1Char(' ') + numText(alertCount)});
    const int selected = _controller->tab() == ListingTab::excluded ? 1 : _controller->tab() == ListingTab::alerts ? 2 : 0;
    _body->addWidget(new PvTabs(tabs, std::min<int>(selected, int(tabs.size()) - 1), [this](int index) {
        _controller->setTab(index == 1 ? ListingTab::excluded : index == 2 ? ListingTab::alerts : ListingTab::included);
    }));
    PvMobileSearchBarOptions search;
    search.hint = pv::tr(QStringLiteral("N° de TVA, nom du client…"));
    search.onChanged = [this](const QString &text) { _controller->setQuery(text); };
    auto *searchBar = new PvMobileSearchBar(search);
    searchBar->input()->setText(_controller->query());
    _body->addWidget(searchBar);
    _tableColumn = _body;
    _grid = _phoneRows();
    _body->addWidget(_grid);
}

QWidget *ListingDetailPage::_phoneRows()
{
    const ListingDetail &detail = *_controller->detail();
    const bool intracom = detail.listing.type == ListingType::intracom;
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("listing-phone-rows"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    int count = 0;
    if (_controller->tab() == ListingTab::excluded) {
        for (const ListingExcluded &row : _controller->excluded()) {
            column->addWidget(new PhoneListingRow(row.name, secondaryLine(listingVat(row.vatNumber)), listingMoney(row.totalHt),
                                                  new ListingTonePill(pv::tr(QStringLiteral("Sous 250 €")), tones::grey, true), false));
            ++count;
        }
    } else {
        for (const ListingLine &line : _controller->lines()) {
            auto *under = new QWidget;
            auto *vat = new QHBoxLayout(under);
            vat->setContentsMargins(0, 0, 0, 0);
            vat->setSpacing(6);
            vat->addWidget(secondaryLine(line.missingVat() ? pv::tr(QStringLiteral("Sans n° de TVA")) : listingVat(line.vatNumber)));
            if (line.hasAlert())
                vat->addWidget(line.missingVat() ? new ListingTonePill(pv::tr(QStringLiteral("Sans n° de TVA")), tones::amber)
                                                 : new ListingTonePill(pv::tr(QStringLiteral("TVA invalide")), tones::red));
            vat->addStretch(1);
            const QString second = intracom ? pv::tr(QStringLiteral("HT"))
                                            : pv::tr(QStringLiteral("TVA")) + QLatin1Char(' ') + listingMoney(line.totalVat);
            auto *row = new PhoneListingRow(line.name, under, listingMoney(line.totalHt), secondaryLine(second, true), true);
            row->setObjectName(QStringLiteral("listing-line-") + QString::number(line.customerId));
            column->addWidget(row);
            ++count;
        }
    }
    if (count == 0) {
        const bool searching = !_controller->query().trimmed().isEmpty();
        const QString title = searching ? PV_TR_NOOP(QStringLiteral("Aucun résultat"))
                              : _controller->tab() == ListingTab::excluded ? PV_TR_NOOP(QStringLiteral("Aucun client exclu"))
                              : _controller->tab() == ListingTab::alerts   ? PV_TR_NOOP(QStringLiteral("Aucune alerte"))
                                                                           : PV_TR_NOOP(QStringLiteral("Aucun client à déclarer"));
        auto *empty = PvLabel::translated(title, [](const PvTheme &t) { return PvText::sm(t.textMuted); });
        empty->setAlignment(Qt::AlignCenter);
        empty->setContentsMargins(0, 24, 0, 24);
        column->addWidget(empty);
    }
    return new PvCard(box, PvCardOptions{.padding = QMargins(0, 0, 0, 0)});
}

void ListingDetailPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The figures and the tab bar take their phone form below 768 pixels.
    const bool compact = width() < 768;
    if (compact != _compact) {
        _compact = compact;
        _refresh();
    }
}

void ListingDetailPage::_refresh()
{
    // Typing in the search replaces the table only: the search field keeps
    // the keyboard.
    if (_grid && _tableColumn && _controller->query() != _shownQuery && _controller->detail()) {
        _shownQuery = _controller->query();
        QWidget *fresh = _makeGrid();
        _tableColumn->replaceWidget(_grid, fresh);
        _grid->deleteLater();
        _grid = fresh;
        return;
    }
    _shownQuery = _controller->query();
    _grid = nullptr;
    _tableColumn = nullptr;
    while (QLayoutItem *item = _body->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    if (_compact) {
        _body->setContentsMargins(16, 4, 16, 24);
        _phoneLayout();
        _body->addStretch(1);
        return;
    }
    _body->setContentsMargins(PvSpace::s6, PvSpace::s6, PvSpace::s6, PvSpace::s6);
    _body->addWidget(_header());
    if (_controller->loading() && !_controller->detail()) {
        _body->addWidget(PvLabel::translated(QStringLiteral("Chargement…"), [](const PvTheme &t) { return PvText::sm(t.textMuted); }));
    } else if (_controller->error() || !_controller->detail()) {
        _body->addWidget(new PvCard(new OpsErrorState(_controller->error().value_or(pv::tr(QStringLiteral("Impossible de charger ce listing."))), [this] {
            detach(_controller->load(), QStringLiteral("listing retry"));
        })));
    } else {
        _body->addWidget(_figures());
        if (QWidget *alerts = _alerts())
            _body->addWidget(alerts);
        _body->addWidget(_table());
    }
    _body->addStretch(1);
}

QCoro::Task<void> ListingDetailPage::_toggleFiled()
{
    QPointer<ListingDetailPage> self(this);
    if (!_controller->detail())
        co_return;
    if (_controller->detail()->listing.status == ListingStatus::filed) {
        co_await _controller->unmarkFiled();
        co_return;
    }
    auto asking = askFilingReference(this);
    const std::optional<QString> reference = co_await std::move(asking);
    if (!self)
        co_return;
    if (!reference) {
        co_await _controller->load();
        co_return;
    }
    co_await _controller->markFiled(*reference);
}

} // namespace pv::listings
