#include "features/customers/listing/customer_listing_view.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/links/url_launcher.h"
#include "core/json/json_helpers.h"
#include "features/customers/listing/customer_listing_controller.h"
#include "features/common/party/contacts_format.h"
#include "features/common/party/layout_reset.h"
#include "features/common/party/list/list_chrome.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/empty_state.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"
#include "ui/components/popover.h"
#include "ui/views/bars/search_bars.h"
#include "ui/views/bars/toolbar_button.h"
#include "ui/views/cards/card.h"
#include "ui/views/cards/summary_cards.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pv::customers {
using namespace pv::party;

namespace customer_listing_view {

constexpr PvIconData kDocIcon{0xE873};
constexpr PvIconData kGlobeIcon{0xE80B};

// A line of the table: a tinted head or footer strip, or a row with a rule
// under it that reports taps.
class ListingLine : public QWidget
{
public:
    enum class Kind { head, row, detail, footer };
    ListingLine(Kind kind, std::function<void()> onTap = {}) : _kind(kind), _onTap(std::move(onTap))
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(kind == Kind::detail ? PvSpace::s10 : PvSpace::s4, PvSpace::s2, PvSpace::s4, PvSpace::s2);
        row->setSpacing(PvSpace::s2);
        setMinimumHeight(kind == Kind::row ? 48 : 36);
        if (_onTap)
            setCursor(Qt::PointingHandCursor);
    }
    QHBoxLayout *row() const { return static_cast<QHBoxLayout *>(layout()); }
    QStringList texts;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const PvTheme &t = PvTheme::of(this);
        if (_kind == Kind::head || _kind == Kind::footer)
            p.fillRect(rect(), t.tableHeaderFill);
        else if (_kind == Kind::detail)
            p.fillRect(rect(), t.surfaceAlt);
        p.fillRect(QRect(0, height() - 1, width(), 1), t.divider);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            _onTap();
    }

private:
    Kind _kind;
    std::function<void()> _onTap;
};

PvLabel *cellLabel(const QString &text, bool strong = false, bool mono = false)
{
    auto *label = new PvLabel(text, [strong, mono](const PvTheme &t) {
        if (mono)
            return PvText::mono(t.textSecondary, 12);
        return strong ? PvText::sm(t.text, 600) : PvText::sm(t.textSecondary);
    });
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Places `child` in a slot of weight `flex`, right-aligned when asked.
void cell(ListingLine *line, QWidget *child, int flex = 2, bool right = false)
{
    auto *slot = new QWidget;
    auto *box = new QHBoxLayout(slot);
    box->setContentsMargins(0, 0, 0, 0);
    const Qt::Alignment side = right ? Qt::AlignRight : Qt::AlignLeft;
    if (auto *label = qobject_cast<QLabel *>(child)) {
        // Labels take the whole slot and cut their text; pills keep their size.
        label->setAlignment(side | Qt::AlignVCenter);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        box->addWidget(label, 1);
    } else {
        box->addWidget(child, 0, side | Qt::AlignVCenter);
    }
    slot->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    line->row()->addWidget(slot, flex);
}

// The room of the unfold chevron in the head and the footer (a widget, so
// that the layout's spacing follows it as it follows the chevron).
QWidget *chevronSlot()
{
    auto *slot = new QWidget;
    slot->setFixedSize(24, 1);
    return slot;
}

void textCell(ListingLine *line, const QString &text, int flex, bool right = false, bool strong = false, bool mono = false)
{
    line->texts << text;
    cell(line, cellLabel(text, strong, mono), flex, right);
}

// Opens a document's address in the external browser (http and https only).
QCoro::Task<void> openOutside(QString url)
{
    co_await UrlLauncher::open(QUrl(url));
}

QString orDash(const std::optional<QString> &text)
{
    const QString t = text.value_or(QString()).trimmed();
    return t.isEmpty() ? QStringLiteral("-") : t;
}

QString jsonText(const Json &map, const char *key)
{
    if (!map.is_object() || !map.contains(key) || map[key].is_null())
        return {};
    return asText(map[key]);
}

} // namespace customer_listing_view

using namespace customer_listing_view;

CustomerListingView::CustomerListingView(Repositories &repositories, bool intracom, int year,
                                         std::function<void()> onSwitch, QWidget *parent)
    : QWidget(parent)
    , _controller(new CustomerListingController(this, repositories, intracom, year))
    , _onSwitch(std::move(onSwitch))
{
    setObjectName(intracom ? QStringLiteral("pv-customer-listing-intracom") : QStringLiteral("pv-customer-listing-national"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(PvSpace::s4);
    _headerSlot = new QVBoxLayout;
    _figuresSlot = new QVBoxLayout;
    root->addLayout(_headerSlot);
    root->addLayout(_figuresSlot);

    auto *tableBox = new QWidget;
    auto *tableCol = new QVBoxLayout(tableBox);
    tableCol->setContentsMargins(0, 0, 0, 0);
    tableCol->setSpacing(PvSpace::s3);
    PvSearchBarOptions search;
    search.hint = PV_TR_NOOP(QStringLiteral("Filtrer par nom, TVA, code..."));
    search.onChanged = [this](const QString &text) { _controller->setQuery(text); };
    _search = new PvSearchBar(search);
    tableCol->addWidget(_search);
    _bodySlot = new QVBoxLayout;
    tableCol->addLayout(_bodySlot, 1);
    PvCardOptions card;
    card.padding = QMargins(PvSpace::s4, PvSpace::s4, PvSpace::s4, PvSpace::s4);
    root->addWidget(new PvCard(tableBox, card));
    root->addStretch(1);

    connect(_controller, &CustomerListingController::changed, this, &CustomerListingView::redraw);
    redraw();
    detach(_controller->load(), QStringLiteral("customer listing"));
}

QStringList CustomerListingView::shownLines() const { return _lines; }

QWidget *CustomerListingView::buildHeader()
{
    const bool intra = _controller->intracom();
    auto *box = new QWidget;
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(PvSpace::s3);
    auto *top = new QHBoxLayout;
    top->setSpacing(PvSpace::s3);
    auto *tile = new PvIconButton(intra ? kGlobeIcon : kDocIcon, {}, {.size = 40, .primary = true, .round = false});
    top->addWidget(tile);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(PvLabel::translated(intra ? QStringLiteral("Listing Intracommunautaire") : QStringLiteral("Listing TVA National"),
                                          [](const PvTheme &t) { return PvText::lg(t.text); }));
    auto *count = new PvLabel(listingCountText(_controller->section().items.size(), _controller->year()),
                              [](const PvTheme &t) { return PvText::sm(t.textSecondary); });
    count->setObjectName(QStringLiteral("pv-listing-count"));
    titles->addWidget(count);
    top->addLayout(titles, 1);

    const int current = QDate::currentDate().year();
    const int shown = _controller->year();
    QPointer<CustomerListingController> controller(_controller);
    auto *years = new PvDropdownMenu(
        [shown](PvDropdownMenu *, std::function<void()> open) -> QWidget * {
            ToolbarButtonOptions o;
            o.label = QString::number(shown);
            o.icon = PvIconData{0xE916};
            o.dropdown = true;
            o.onTap = std::move(open);
            return new ToolbarButton(o);
        },
        [controller, current, shown]() {
            PvMenuEntries entries;
            for (int y = current; y > current - 7; --y) {
                PvMenuItem item;
                item.label = QString::number(y);
                item.selected = y == shown;
                item.onTap = [controller, y] {
                    if (controller)
                        controller->setYear(y);
                };
                entries.push_back(item);
            }
            return entries;
        },
        PvDropdownOptions{.alignRight = true, .width = 120});
    top->addWidget(years);
    ToolbarButtonOptions other;
    other.label = intra ? PV_TR_NOOP(QStringLiteral("National")) : QStringLiteral("Intracom");
    other.icon = intra ? kDocIcon : kGlobeIcon;
    other.onTap = _onSwitch;
    top->addWidget(new ToolbarButton(other));
    col->addLayout(top);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(PvSpace::s2);
    const bool idle = !_controller->busy() && !_controller->loading();
    auto action = [&](const QString &label, PvIconData icon, std::function<void()> run) {
        ToolbarButtonOptions o;
        o.label = label;
        o.icon = icon;
        if (idle)
            o.onTap = std::move(run);
        actions->addWidget(new ToolbarButton(o));
    };
    action(QStringLiteral("Excel"), PvIconData{0xE2C4}, [controller] {
        if (controller)
            detach(controller->exportAs(QStringLiteral("xlsx")), QStringLiteral("listing export"));
    });
    action(intra ? QStringLiteral("XML Intervat") : QStringLiteral("XML"), PvIconData{0xE86F}, [controller] {
        if (controller)
            detach(controller->exportAs(QStringLiteral("xml")), QStringLiteral("listing export"));
    });
    action(QStringLiteral("Envoyer par e-mail (CSV)"), PvIconData{0xE158}, [controller] {
        if (controller)
            detach(controller->sendByEmail(), QStringLiteral("listing e-mail"));
    });
    if (_controller->busy())
        actions->addWidget(new PvSpinner(16));
    actions->addStretch(1);
    col->addLayout(actions);
    PvCardOptions card;
    card.padding = QMargins(PvSpace::s4, PvSpace::s4, PvSpace::s4, PvSpace::s4);
    return new PvCard(box, card);
}

QWidget *CustomerListingView::buildTable()
{
    const bool intra = _controller->intracom();
    auto *table = new QWidget;
    table->setMinimumWidth(kTableMinWidth);
    auto *col = new QVBoxLayout(table);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto *head = new ListingLine(ListingLine::Kind::head);
    head->row()->addWidget(chevronSlot());
    auto headCell = [head](const char *text, int flex, bool right = false) {
        auto *label = PvLabel::translated(QString::fromUtf8(text), [](const PvTheme &t) { return PvText::upper(t.tableHeaderText, 11); });
        cell(head, label, flex, right);
    };
    headCell("CODE", 2);
    if (intra) {
        headCell("PAYS", 1);
        headCell("CLIENT", 4);
    } else {
        headCell("CLIENT", 4);
        headCell("PAYS", 1);
    }
    headCell("N° TVA", 3);
    headCell("PEPPOL", 3);
    headCell("TOTAL HT", 2, true);
    if (!intra)
        headCell("TOTAL TVA", 2, true);
    col->addWidget(head);

    const QList<CustomerListingRow> rows = _controller->rows();
    _lines.clear();
    if (rows.isEmpty()) {
        PvEmptyStateOptions o;
        o.message = intra ? PV_TR_NOOP(QStringLiteral("Aucun client intracommunautaire trouvé pour {year}."))
                          : QStringLiteral("Aucun client national trouvé pour {year}.");
        o.message = pv::tr(o.message, {{QStringLiteral("year"), QString::number(_controller->year())}});
        o.illustration = QStringLiteral("assets/empty/customers.svg");
        o.compact = true;
        col->addWidget(new PvEmptyState(PvIconData{0xE8B6}, QString(), o));
    }
    QPointer<CustomerListingController> controller(_controller);
    for (const CustomerListingRow &r : rows) {
        const qint64 id = r.customerId;
        const bool open = _controller->expanded().contains(id);
        auto *line = new ListingLine(ListingLine::Kind::row, [controller, id] {
            if (controller)
                controller->toggle(id);
        });
        auto *chevron = new PvIconButton(PvIconData{open ? char16_t(0xE5CF) : char16_t(0xE5CC)}, {}, {.size = 24});
        chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        chevron->setFixedSize(24, 24);
        line->row()->addWidget(chevron);
        const QString code = r.customerCode.value_or(QString());
        const QString country = r.country.value_or(QString());
        const Json &raw = r.raw.get();
        const QString peppol = jsonText(raw, "peppol").trimmed();
        auto nameCell = [&] {
            auto *box = new QWidget;
            auto *h = new QHBoxLayout(box);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(PvSpace::s2);
            auto *name = cellLabel(r.customerName, true);
            // The badge follows the name; a long name gives way and is cut.
            name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            name->setMaximumWidth(name->fontMetrics().horizontalAdvance(r.customerName) + 4);
            h->addWidget(name, 1);
            h->addWidget(new PvBadge(QString::number(r.docCount), {.variant = PvBadgeVariant::neutral}));
            h->addStretch(0);
            line->texts << r.customerName;
            line->row()->addWidget(box, 4);
        };
        textCell(line, code, 2, false, false, true);
        if (intra) {
            textCell(line, country, 1);
            nameCell();
        } else {
            nameCell();
            textCell(line, country, 1);
        }
        textCell(line, orDash(r.vatNumber), 3, false, false, true);
        if (peppol.isEmpty()) {
            textCell(line, QStringLiteral("-"), 3);
        } else {
            line->texts << peppol;
            cell(line, new PvBadge(peppol, {.variant = PvBadgeVariant::info}), 3);
        }
        textCell(line, formatMoneyBe(r.totalHt), 2, true, true);
        if (!intra)
            textCell(line, formatMoneyBe(r.totalTva), 2, true);
        _lines << line->texts.join(QStringLiteral(" | "));
        col->addWidget(line);
        if (!open)
            continue;
        for (const Json &doc : r.documents) {
            auto *detail = new ListingLine(ListingLine::Kind::detail);
            auto *icon = new PvIconButton(kDocIcon, {}, {.size = 24});
            icon->setAttribute(Qt::WA_TransparentForMouseEvents);
            icon->setFixedSize(24, 24);
            detail->row()->addWidget(icon);
            textCell(detail, jsonText(doc, "document_number"), 3, false, true);
            textCell(detail, jsonText(doc, "date"), 2);
            textCell(detail, formatMoneyBe(listingDocumentAmount(doc.value("total_ht", Json()))), 2, true);
            if (!intra)
                textCell(detail, formatMoneyBe(listingDocumentAmount(doc.value("total_tva", Json()))), 2, true);
            const QString url = jsonText(doc, "download_url").trimmed();
            auto *slot = new QWidget;
            slot->setFixedWidth(32);
            if (!url.isEmpty()) {
                auto *h = new QHBoxLayout(slot);
                h->setContentsMargins(0, 0, 0, 0);
                h->addWidget(new PvIconButton(PvIconData{0xE2C4}, [url] { detach(openOutside(url), QStringLiteral("listing download")); },
                                              {.size = 28, .tooltip = PV_TR_NOOP(QStringLiteral("Télécharger"))}));
            }
            detail->row()->addWidget(slot);
            _lines << QStringLiteral("  ") + detail->texts.join(QStringLiteral(" | "));
            col->addWidget(detail);
        }
    }
    const CustomerListingSection section = _controller->section();
    auto *footer = new ListingLine(ListingLine::Kind::footer);
    const qint64 count = section.items.size();
    footer->row()->addWidget(chevronSlot());
    textCell(footer, pv::tr(QStringLiteral("Total ({itemsCount} client{s})"),
                            {{QStringLiteral("itemsCount"), QString::number(count)},
                             {QStringLiteral("s"), count >= 2 ? QStringLiteral("s") : QString()}}),
             13, false, true);
    textCell(footer, formatMoneyBe(section.totalHt), 2, true, true);
    if (!intra)
        textCell(footer, formatMoneyBe(section.totalTva), 2, true, true);
    _lines << footer->texts.join(QStringLiteral(" | "));
    col->addWidget(footer);
    col->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    table->setAutoFillBackground(false);
    scroll->setWidget(table);
    scroll->setMinimumHeight(table->sizeHint().height() + 16);
    return scroll;
}

void CustomerListingView::redraw()
{
    resetLayout(_headerSlot);
    _headerSlot->addWidget(buildHeader());

    const CustomerListingSection section = _controller->section();
    const bool intra = _controller->intracom();
    auto item = [this](const QString &label, PvIconData icon, const QString &value, QColor accent) {
        PvSummaryItem i;
        i.label = label;
        i.icon = icon;
        i.value = value;
        i.tint = PvSummaryTone::readable(PvTheme::of(this), accent);
        return i;
    };
    const PvTheme &t = PvTheme::of(this);
    QList<PvSummaryItem> items;
    items << item(pv::tr(QStringLiteral("Clients")), PvIconData{0xE7FD}, QString::number(section.items.size()), t.accent);
    items << item(pv::tr(QStringLiteral("CA HT")), PvIconData{0xEA15}, formatMoneyBe(section.totalHt), t.positive);
    if (intra) {
        items << item(pv::tr(QStringLiteral("Déclarable")), PvIconData{0xE873}, formatMoneyBe(section.totalHt), t.accent);
        items << item(pv::tr(QStringLiteral("TVA (auto-liq.)")), PvIconData{0xEB58}, formatMoneyBe(0), t.textSecondary);
    } else {
        items << item(QStringLiteral("TVA"), PvIconData{0xEB58}, formatMoneyBe(section.totalTva), t.negative);
        items << item(pv::tr(QStringLiteral("Total HTVA")), PvIconData{0xEA5F}, formatMoneyBe(section.totalHt), t.accent);
    }
    resetLayout(_figuresSlot);
    _figuresSlot->addWidget(new PvSummaryCards(items, {.minTileWidth = 190}));

    resetLayout(_bodySlot);
    _lines.clear();
    if (_controller->loading()) {
        auto *box = new QWidget;
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(0, PvSpace::s8, 0, PvSpace::s8);
        h->addStretch(1);
        h->addWidget(new PvSpinner(28));
        h->addStretch(1);
        _bodySlot->addWidget(box);
    } else if (_controller->error()) {
        QPointer<CustomerListingController> controller(_controller);
        _bodySlot->addWidget(new ListErrorState(*_controller->error(), PV_TR_NOOP(QStringLiteral("Chargement impossible")), [controller] {
            if (controller)
                detach(controller->load(), QStringLiteral("customer listing"));
        }, {}));
    } else {
        _bodySlot->addWidget(buildTable());
    }
}

} // namespace pv::customers
