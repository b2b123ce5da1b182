#include "features/listings/listings_page.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/listings/listing_actions.h"
#include "features/listings/listing_formats.h"
#include "features/listings/listings_api.h"
#include "features/listings/listings_page_controller.h"
#include "features/listings/listings_row.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/empty_state.h"
#include "ui/components/fa_icons.h"
#include "ui/components/label.h"
#include "ui/views/bars/search_bars.h"
#include "ui/views/cards/card.h"
#include "ui/views/layout/flow_layout.h"
#include "ui/views/ops/ops_shared.h"
#include "ui/views/page/page_header.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pv::listings {

ListingsPage::ListingsPage(ApiClient &api, std::function<void(const QString &)> go, int currentYear, QWidget *parent)
    : QWidget(parent), _api(std::make_unique<ListingsApi>(api)), _go(std::move(go)), _currentYear(currentYear)
{
    _controller = new ListingsPageController(*_api, this, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(PvSpace::s6, PvSpace::s6, PvSpace::s6, PvSpace::s6);
    outer->setSpacing(PvSpace::s4);

    PvButtonOptions exportLook{PvButtonVariant::secondary, PvButtonSize::md};
    exportLook.icon = listingIcon("earth-europe");
    _exportButton = new PvButton(pv::tr(QStringLiteral("Export Intracom {year}"), {{QStringLiteral("year"), _currentYear}}), {}, exportLook);
    PvButtonOptions generateLook;
    generateLook.icon = listingIcon("plus");
    _generateButton = new PvButton(PV_TR_NOOP(QStringLiteral("Générer")), {}, generateLook);
    _generateButton->setObjectName(QStringLiteral("listings-generate"));
    PvPageHeaderOptions header;
    header.subtitle = PV_TR_NOOP(QStringLiteral("Listing annuel des clients assujettis et relevé intracommunautaire, prêts pour Intervat"));
    header.icon = listingIcon("list-check");
    header.actions = QList<QWidget *>{_exportButton, _generateButton};
    outer->addWidget(new PvPageHeader(PV_TR_NOOP(QStringLiteral("Listings")), header));

    PvSearchBarOptions search;
    search.hint = PV_TR_NOOP(QStringLiteral("Rechercher un listing…"));
    search.onChanged = [this](const QString &text) { _controller->setQuery(text); };
    outer->addWidget(new PvSearchBar(search));
    _filters = new QWidget;
    new PvFlowLayout(_filters, PvSpace::s2, PvSpace::s2);
    outer->addWidget(_filters);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    _body = new QVBoxLayout(content);
    _body->setContentsMargins(0, 0, 0, 0);
    _body->setSpacing(PvSpace::s2);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    connect(_controller, &ListingsPageController::changed, this, &ListingsPage::_refresh);
    _refresh();
    detach(_controller->load(), QStringLiteral("listings load"));
}

ListingsPage::~ListingsPage() = default;

void ListingsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Rows take their phone form below the phone width.
    const bool compact = width() < 768;
    if (compact != _compact) {
        _compact = compact;
        _refresh();
    }
}

void ListingsPage::_refresh()
{
    const bool loading = _controller->loading();
    _generateButton->setOnPressed(loading ? std::function<void()>() : std::function<void()>([this] { askGenerate(); }));
    _exportButton->setOnPressed(loading ? std::function<void()>()
                                        : std::function<void()>([this] { detach(_exportIntracom(), QStringLiteral("intracom export")); }));

    QLayout *filterRow = _filters->layout();
    while (QLayoutItem *item = filterRow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    struct Option
    {
        const char *key;
        QString value;
        QString label;
    };
    const QList<Option> options = {{"type", QStringLiteral("national"), listingTypeLabel(ListingType::national)},
                                   {"type", QStringLiteral("intracom"), listingTypeLabel(ListingType::intracom)},
                                   {"status", QStringLiteral("draft"), listingStatusLabel(ListingStatus::draft)},
                                   {"status", QStringLiteral("generated"), listingStatusLabel(ListingStatus::generated)},
                                   {"status", QStringLiteral("exported"), listingStatusLabel(ListingStatus::exported)},
                                   {"status", QStringLiteral("filed"), listingStatusLabel(ListingStatus::filed)}};
    for (const Option &option : options) {
        const QString key = QString::fromLatin1(option.key);
        const bool chosen = _controller->filters().value(key).contains(option.value);
        filterRow->addWidget(new PvButton(option.label, [this, key, value = option.value] {
            QMap<QString, QSet<QString>> next = _controller->filters();
            QSet<QString> &values = next[key];
            if (values.contains(value))
                values.remove(value);
            else
                values.insert(value);
            _controller->setFilters(next);
        }, PvButtonOptions{chosen ? PvButtonVariant::primary : PvButtonVariant::outline, PvButtonSize::sm}));
    }

    while (QLayoutItem *item = _body->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    if (loading && !_controller->index()) {
        _body->addWidget(PvLabel::translated(QStringLiteral("Chargement…"), [](const PvTheme &t) { return PvText::sm(t.textMuted); }));
    } else if (_controller->error()) {
        _body->addWidget(new PvCard(new OpsErrorState(*_controller->error(), [this] {
            detach(_controller->load(), QStringLiteral("listings retry"));
        })));
    } else {
        const QList<ListingGroup> groups = _controller->groups();
        if (groups.isEmpty()) {
            PvEmptyStateOptions o;
            if (_controller->hasSearchOrFilter()) {
                o.message = PV_TR_NOOP(QStringLiteral("Aucun listing ne correspond à votre recherche."));
                _body->addWidget(new PvEmptyState(listingIcon("list-check"), PV_TR_NOOP(QStringLiteral("Aucun résultat")), o));
            } else {
                o.message = PV_TR_NOOP(QStringLiteral("Générez votre premier listing à partir de vos factures de l'année."));
                o.action = new PvButton(PV_TR_NOOP(QStringLiteral("Générer un listing")), [this] { askGenerate(); });
                _body->addWidget(new PvEmptyState(listingIcon("list-check"), PV_TR_NOOP(QStringLiteral("Aucun listing")), o));
            }
        }
        for (const ListingGroup &group : groups) {
            _body->addWidget(listingGroupLabel(QString::number(group.year), group.hasNational ? listingDeadline(group.year) : QString()));
            auto *card = new QWidget;
            auto *rows = new QVBoxLayout(card);
            rows->setContentsMargins(0, 0, 0, 0);
            rows->setSpacing(0);
            for (const ListingSummary &item : group.items) {
                const bool busy = _controller->busyKey() == item.key();
                auto *row = new ListingRow(item, busy, _controller->busyKey() ? std::function<void()>() : std::function<void()>([this, item] { open(item); }),
                                      _compact);
                row->setObjectName(QStringLiteral("listing-row-") + item.key());
                rows->addWidget(row);
            }
            PvCardOptions frame;
            frame.padding = QMargins(0, 4, 0, 4);
            _body->addWidget(new PvCard(card, frame));
            _body->addSpacing(PvSpace::s3);
        }
    }
    _body->addStretch(1);
}

void ListingsPage::askGenerate() { detach(_askGenerate(), QStringLiteral("listing generate")); }

QCoro::Task<void> ListingsPage::_askGenerate()
{
    QPointer<ListingsPage> self(this);
    auto picking = showListingGenerateModal(this, _controller->nationalAllowed(), _controller->generateYears(_currentYear), _currentYear);
    const auto chosen = co_await std::move(picking);
    if (!self || !chosen)
        co_return;
    co_await _generate(chosen->first, int(chosen->second));
}

QCoro::Task<void> ListingsPage::_generate(int year, int type)
{
    QPointer<ListingsPage> self(this);
    auto generating = _controller->generate(year, ListingType(type));
    const std::optional<qint64> id = co_await std::move(generating);
    if (self && id && _go)
        _go(QStringLiteral("/listings/") + QString::number(*id));
}

void ListingsPage::open(const ListingSummary &summary)
{
    if (_controller->busyKey())
        return;
    if (!summary.id) {
        detach(_generate(summary.year, int(summary.type)), QStringLiteral("listing generate"));
        return;
    }
    if (_go)
        _go(QStringLiteral("/listings/") + QString::number(*summary.id));
}

QCoro::Task<void> ListingsPage::_exportIntracom()
{
    QPointer<ListingsPage> self(this);
    try {
        auto pending = _api->exportIntracom(_currentYear);
        QByteArray bytes = co_await std::move(pending);
        if (!self)
            co_return;
        co_await saveListingFile(this, std::move(bytes), listingXmlFileName(_currentYear, ListingType::intracom));
        if (self)
            co_await _controller->load();
    } catch (...) {
        if (self)
            opsReportError(this, std::current_exception());
    }
}

} // namespace pv::listings
