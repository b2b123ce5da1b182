#include "features/tags/tags_page.h"
#include "features/tags/tags_demo_handles.h"
#include "features/tags/tags_delete.h"
#include "ui/navigation/tour_targets.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "data/models/api_ack.h"
#include "data/repositories/tags_repository.h"
#include "features/common/tags/tag_chips.h"
#include "features/common/tags/tag_kit.h"
#include "features/tags/tag_form_view.h"
#include "features/tags/tag_items_view.h"
#include "features/tags/tags_page_controller.h"
#include "theme/pv_space.h"
#include "theme/pv_tag_palette.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "theme/pv_tones.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/empty_state.h"
#include "ui/components/fa_icons.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/paint_utils.h"
#include "ui/components/popover.h"
#include "ui/components/select.h"
#include "ui/components/toast.h"
#include "ui/components/toggles.h"
#include "ui/views/bars/search_bars.h"
#include "ui/views/cards/card.h"
#include "ui/views/layout/flow_layout.h"
#include "ui/views/ops/ops_shared.h"
#include "ui/views/page/page_header.h"
#include "ui/views/pagination/pagination.h"
#include "ui/views/table/data_table.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace pv::tags {

namespace {

PvIconData faIcon(const char *name, const char *style = "solid")
{
    return FaIcons::byName(QLatin1String(name), QLatin1String(style)).value_or(FaIcons::kDefault);
}

QString dateSlash(const std::optional<QDateTime> &when)
{
    return when ? when->toLocalTime().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString secondLine(const Tag &tag)
{
    if (tag.description && !tag.description->trimmed().isEmpty())
        return *tag.description;
    if (tag.updatedAt)
        return pv::tr(QStringLiteral("Mis à jour le")) + QLatin1Char(' ') + dateSlash(tag.updatedAt);
    return pv::tr(QStringLiteral("Date inconnue"));
}

// One palette dot of the colour bar.
class ColorDot : public QAbstractButton
{
public:
    ColorDot(const TagColor &entry, int count, bool selected, QWidget *parent = nullptr)
        : QAbstractButton(parent), _color(QColor::fromRgba(tagColorFromHex(entry.hexText()))), _count(count), _selected(selected)
    {
        setFixedSize(28, 28);
        setCursor(Qt::PointingHandCursor);
        setToolTip(entry.displayLabel() + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')'));
        setAccessibleName(entry.displayLabel());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(_count == 0 && !_selected ? 0.35 : 1.0);
        const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
        if (_selected) {
            p.setPen(QPen(_color, 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(box.adjusted(0, 0, 0, 0));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(underMouse() ? _color.lighter(108) : _color);
        p.drawEllipse(box.adjusted(3, 3, -3, -3));
    }

private:
    QColor _color;
    int _count;
    bool _selected;
};

QWidget *nameCell(const Tag &tag)
{
    auto *cell = new QWidget;
    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(PvSpace::s2);
    row->addWidget(new TagDot(tag, 9));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *name = new PvLabel(tag.name, [](const PvTheme &t) { return PvText::sm(t.text, 600); });
    name->setTextFormat(Qt::PlainText);
    auto *second = new PvLabel(secondLine(tag), [](const PvTheme &t) { return PvText::xs(t.textSecondary); });
    second->setTextFormat(Qt::PlainText);
    texts->addWidget(name);
    texts->addWidget(second);
    row->addLayout(texts, 1);
    return cell;
}

} // namespace

TagsPage::TagsPage(TagsRepository &repository, bool openCreate, QWidget *parent)
    : QWidget(parent), _repo(repository), _controller(new TagsPageController(repository, this)), _openCreate(openCreate)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(PvSpace::s6, PvSpace::s6, PvSpace::s6, PvSpace::s6);
    outer->setSpacing(PvSpace::s4);

    // The guided tours open the form and the search through this handle.
    auto *handle = new TagsPageDemoHandle(this);
    handle->openTagForm = [this](const QString &name) { detach(_create(name), QStringLiteral("tags tour form")); };
    handle->openSearch = [this] {
        if (_openSearch)
            _openSearch();
    };
    handle->publish();

    PvButtonOptions createLook;
    createLook.icon = faIcon("plus");
    _createButton = new PvButton(PV_TR_NOOP(QStringLiteral("Créer un tag")), {}, createLook);
    _createButton->setObjectName(QStringLiteral("tags.create"));
    pvMarkTourTarget(_createButton, QStringLiteral("tags.create"));

    _bulk = PvButton::secondary(PV_TR_NOOP(QStringLiteral("Sélection multiple")), [this] {
        PvMenuEntries entries;
        entries.push_back(PvMenuSection{PV_TR_NOOP(QStringLiteral("Sélection rapide"))});
        PvMenuItem all;
        all.label = PV_TR_NOOP(QStringLiteral("Tout sélectionner"));
        all.onTap = [this] { _controller->selectAllFiltered(); };
        entries.push_back(all);
        PvMenuItem reset;
        reset.label = PV_TR_NOOP(QStringLiteral("Réinitialiser"));
        reset.onTap = [this] { _controller->setSelection({}); };
        entries.push_back(reset);
        entries.push_back(PvMenuDivider{});
        entries.push_back(PvMenuSection{PV_TR_NOOP(QStringLiteral("Actions"))});
        PvMenuItem remove;
        remove.label = PV_TR_NOOP(QStringLiteral("Supprimer"));
        remove.icon = faIcon("trash");
        remove.danger = true;
        remove.enabled = _controller->writable() && !_controller->selection().isEmpty();
        if (!_controller->writable())
            remove.hint = tagsSoonHint();
        remove.onTap = [this] { bulkRemove(); };
        entries.push_back(remove);
        PvDropdownOptions o;
        o.width = 256;
        detach(PvDropdownMenu::show(_bulk, std::move(entries), o), QStringLiteral("tags bulk menu"));
    }, PvButtonOptions{PvButtonVariant::secondary, PvButtonSize::sm, faIcon("list-check"), faIcon("chevron-down")});

    PvPageHeaderOptions header;
    header.subtitle = PV_TR_NOOP(QStringLiteral("Gérez les tags pour organiser vos documents, produits, clients et fournisseurs"));
    header.icon = tagIcon();
    QLinearGradient gradient(0, 0, 1, 1);
    gradient.setColorAt(0, QColor::fromRgba(0xFF6366F1));
    gradient.setColorAt(1, QColor::fromRgba(0xFF7C3AED));
    header.gradient = gradient;
    header.actions = QList<QWidget *>{_createButton};
    header.toolbar = _bulk;
    outer->addWidget(new PvPageHeader(PV_TR_NOOP(QStringLiteral("Tags")), header));

    PvBannerOptions bannerLook;
    bannerLook.message = tagsBannerMessage();
    bannerLook.icon = tagIcon();
    _banner = new PvBanner(tagsBannerTitle(), PvBannerVariant::indigo, bannerLook);
    _banner->setVisible(false);
    outer->addWidget(_banner);

    // Filter bar: search 6, usage 3, sort 3.
    auto *filters = new QWidget;
    filters->setObjectName(QStringLiteral("tags.filters"));
    pvMarkTourTarget(filters, QStringLiteral("tags.filters"));
    auto *filterRow = new QBoxLayout(QBoxLayout::LeftToRight, filters);
    _filterRow = filterRow;
    filterRow->setContentsMargins(0, 0, 0, 0);
    filterRow->setSpacing(PvSpace::s3);
    PvSearchBarOptions search;
    search.hint = PV_TR_NOOP(QStringLiteral("Rechercher un tag..."));
    search.height = 40;
    search.onChanged = [this](const QString &text) { _controller->setSearch(text); };
    _search = new PvSearchBar(search);
    filterRow->addWidget(_search, 6);
    std::vector<PvSelectItem> usage{{QString(), pv::tr(QStringLiteral("Tous"))},
                                    {QStringLiteral("with_items"), pv::tr(QStringLiteral("Utilisés"))},
                                    {QStringLiteral("without_items"), pv::tr(QStringLiteral("Non utilisés"))}};
    for (TaggableType type : kTaggableTypes) {
        PvSelectItem item{QStringLiteral("type:") + taggableTypeApiName(type),
                          pv::tr(QStringLiteral("Avec")) + QLatin1Char(' ') + taggableLabel(type).toLower()};
        item.icon = taggableIcon(type);
        usage.push_back(item);
    }
    PvSelectOptions selectLook;
    selectLook.searchable = true;
    selectLook.dense = true;
    filterRow->addWidget(new PvSelect(usage, QVariant(QString()), [this](std::optional<QVariant> v) {
        _controller->setUsage(v ? v->toString() : QString());
    }, selectLook), 3);
    const std::vector<PvSelectItem> sorts{{QStringLiteral("name_asc"), pv::tr(QStringLiteral("Nom (A-Z)"))},
                                          {QStringLiteral("name_desc"), pv::tr(QStringLiteral("Nom (Z-A)"))},
                                          {QStringLiteral("usage_desc"), pv::tr(QStringLiteral("Utilisation (+ au -)"))},
                                          {QStringLiteral("usage_asc"), pv::tr(QStringLiteral("Utilisation (- au +)"))},
                                          {QStringLiteral("created_at_desc"), pv::tr(QStringLiteral("Plus récent"))},
                                          {QStringLiteral("created_at_asc"), pv::tr(QStringLiteral("Plus ancien"))},
                                          {QStringLiteral("color"), pv::tr(QStringLiteral("Couleur"))}};
    filterRow->addWidget(new PvSelect(sorts, QVariant(QStringLiteral("name_asc")), [this](std::optional<QVariant> v) {
        _controller->setSort(v ? v->toString() : QString());
    }, selectLook), 3);
    outer->addWidget(filters);

    _colorBar = new QWidget;
    // Wraps on narrow windows.
    _colorRow = new PvFlowLayout(_colorBar, PvSpace::s1, PvSpace::s1);
    outer->addWidget(_colorBar);

    _stack = new QStackedWidget;
    _errorHolder = new QWidget;
    new QVBoxLayout(_errorHolder);
    _stack->addWidget(_errorHolder);

    PvDataTableOptions table;
    table.rowKey = [](const QVariant &row) { return QVariant(row.value<qint64>()); };
    table.selectable = true;
    table.rowHeight = 58;
    table.minWidth = 1040;
    table.actionsWidth = 112;
    table.actionsAlwaysVisible = true;
    table.skeletonRows = 5;
    table.onSelectionChanged = [this](const PvKeySet &keys) {
        QSet<qint64> ids;
        for (const QVariant &key : keys.values())
            ids.insert(key.toLongLong());
        _controller->setSelection(ids);
    };
    const auto tagOf = [this](const QVariant &row) -> Tag {
        const qint64 id = row.value<qint64>();
        for (const Tag &tag : _controller->tags()) {
            if (tag.id == id)
                return tag;
        }
        return Tag();
    };
    table.onRowTap = [this, tagOf](const QVariant &row) { edit(tagOf(row)); };
    table.rowActions = [this, tagOf](const QVariant &row) {
        const Tag tag = tagOf(row);
        PvIconButtonOptions small;
        small.size = 28;
        small.iconSize = 12;
        small.tooltip = PV_TR_NOOP(QStringLiteral("Éléments liés"));
        auto *items = new PvIconButton(faIcon("eye", "regular"), [this, tag] { openItems(tag); }, small);
        small.tooltip = PV_TR_NOOP(QStringLiteral("Modifier"));
        auto *pen = new PvIconButton(faIcon("pen"), [this, tag] { edit(tag); }, small);
        small.tooltip = PV_TR_NOOP(QStringLiteral("Supprimer"));
        small.hoverColor = QColor::fromRgba(0xFFDC2626);
        const bool writable = _controller->writable();
        auto *trash = new PvIconButton(faIcon("trash"), writable ? std::function<void()>([this, tag] { remove(tag); }) : std::function<void()>(), small);
        if (!writable)
            trash->setToolTip(pv::tr(QStringLiteral("Supprimer")) + QStringLiteral(" : ") + tagsSoonHint());
        return QList<QWidget *>{items, pen, trash};
    };
    PvColumn name;
    name.label = PV_TR_NOOP(QStringLiteral("Nom"));
    name.flex = 3;
    name.minWidth = 220;
    name.widget = [tagOf](const QVariant &row) { return nameCell(tagOf(row)); };
    table.columns.append(name);
    for (TaggableType type : kTaggableTypes) {
        PvColumn column;
        column.label = taggableLabel(type);
        column.width = type == TaggableType::cloudFile ? 130 : type == TaggableType::supplier ? 120 : 105;
        column.paint = [tagOf, type](QPainter &p, const QRectF &box, const QVariant &row, const PvCellContext &context) {
            const qint64 count = tagOf(row).countFor(type);
            const PvTheme &t = *context.theme;
            if (count == 0) {
                pvDrawText(p, box, PvText::sm(t.textMuted), QStringLiteral("-"));
                return;
            }
            const QColor color = taggableColor(type);
            const PvTextStyle style = PvText::xs(color, 600);
            const QString text = QString::number(count);
            const qreal w = pvTextWidth(style, text) + 16;
            const QRectF pill(box.left(), box.center().y() - 11, w, 22);
            p.fillPath(pvRoundedPath(pill, 11), pvAlpha(color, t.isDark ? 0.2 : 0.08));
            pvDrawText(p, pill, style, text, Qt::AlignCenter);
        };
        table.columns.append(column);
    }
    PvColumn created;
    created.label = PV_TR_NOOP(QStringLiteral("Date de création"));
    created.width = 140;
    created.text = [tagOf](const QVariant &row) {
        const Tag tag = tagOf(row);
        return tag.createdAt ? tag.createdAt->toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QStringLiteral("-");
    };
    table.columns.append(created);
    table.empty = [this]() -> QWidget * {
        PvEmptyStateOptions o;
        if (_controller->hasFilters() && !_controller->loading()) {
            o.message = PV_TR_NOOP(QStringLiteral("Aucun tag ne correspond à ces filtres."));
        } else {
            o.message = PV_TR_NOOP(QStringLiteral("Créez des tags pour classer vos documents, produits, clients et fournisseurs et les retrouver facilement."));
            PvButtonOptions first;
            first.icon = faIcon("plus");
            o.action = new PvButton(PV_TR_NOOP(QStringLiteral("Créer votre premier tag")),
                                    _controller->writable() ? std::function<void()>([this] { create(); }) : std::function<void()>(), first);
        }
        return new PvEmptyState(tagIcon(), PV_TR_NOOP(QStringLiteral("Aucun tag trouvé")), o);
    };
    _table = new PvDataTable(table);
    _table->setObjectName(QStringLiteral("tags.list"));
    pvMarkTourTarget(_table, QStringLiteral("tags.list"));
    _stack->addWidget(_table);

    auto *groupScroll = new QScrollArea;
    groupScroll->setWidgetResizable(true);
    groupScroll->setFrameShape(QFrame::NoFrame);
    _groups = new QWidget;
    _groupsLayout = new QVBoxLayout(_groups);
    _groupsLayout->setContentsMargins(0, 0, 0, 0);
    _groupsLayout->setSpacing(12);
    groupScroll->setWidget(_groups);
    _stack->addWidget(groupScroll);
    outer->addWidget(_stack, 1);

    _pagerHolder = new QWidget;
    new QVBoxLayout(_pagerHolder);
    _pagerHolder->layout()->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_pagerHolder);

    connect(_controller, &TagsPageController::changed, this, &TagsPage::_refresh);
    connect(&_repo, &TagsRepository::availableChanged, this, &TagsPage::_refresh);
    _refresh();
    detach(_controller->load(true), QStringLiteral("tags page load"));
}

void TagsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (_shownOnce)
        return;
    _shownOnce = true;
    if (_openCreate)
        QMetaObject::invokeMethod(this, [this] { create(); }, Qt::QueuedConnection);
}

void TagsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The filter controls stack under each other on a narrow window.
    _filterRow->setDirection(width() < 720 ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void TagsPage::_refresh()
{
    const bool writable = _controller->writable();
    _createButton->setOnPressed(writable ? std::function<void()>([this] { create(); }) : std::function<void()>());
    _createButton->setEnabled(writable);
    _createButton->setToolTip(writable ? QString() : tagsSoonHint());
    _banner->setVisible(_repo.available() == false);
    const int selected = int(_controller->selection().size());
    _bulk->setLabel(selected > 0 ? pv::tr(QStringLiteral("Sélection multiple")) + QStringLiteral(" (") + QString::number(selected) + QLatin1Char(')')
                                 : QStringLiteral("Sélection multiple"));
    _rebuildColorBar();

    if (_controller->error()) {
        QLayout *layout = _errorHolder->layout();
        while (QLayoutItem *item = layout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        layout->addWidget(new PvCard(new OpsErrorState(*_controller->error(), [this] {
            detach(_controller->load(true), QStringLiteral("tags page retry"));
        })));
        _stack->setCurrentIndex(0);
    } else if (_controller->groupByColor()) {
        _rebuildGroups();
        _stack->setCurrentIndex(2);
    } else {
        QVariantList rows;
        for (const Tag &tag : _controller->pageRows())
            rows.append(QVariant::fromValue(tag.id));
        _table->setLoading(_controller->loading() && _controller->tags().isEmpty());
        _table->setRows(rows);
        PvKeySet keys;
        for (qint64 id : _controller->selection())
            keys.insert(QVariant(id));
        _table->setSelected(keys);
        _stack->setCurrentIndex(1);
    }

    QLayout *pager = _pagerHolder->layout();
    while (QLayoutItem *item = pager->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const int total = int(_controller->filtered().size());
    if (!_controller->groupByColor() && !_controller->error() && total > TagsPageController::kPagerThreshold) {
        PvPaginationOptions o;
        o.pageSizes = {25, 50, 100, 500};
        o.onPage = [this](int page) { _controller->setPage(page); };
        o.onPageSize = [this](int size) { _controller->setPageSize(size); };
        pager->addWidget(new PvPagination(_controller->page(), _controller->pageSize(), total, o));
    }
}

void TagsPage::_rebuildColorBar()
{
    while (QLayoutItem *item = _colorRow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    _colorRow->addWidget(new PvLabel(pv::tr(QStringLiteral("Couleur")), [](const PvTheme &t) { return PvText::sm(t.textSecondary, 600); }));
    const QList<int> counts = _controller->colorCounts();
    for (int i = 0; i < int(kTagPalette.size()); ++i) {
        const TagColor &entry = kTagPalette[std::size_t(i)];
        const QString hex = entry.hexText();
        auto *dot = new ColorDot(entry, counts[i], _controller->colorFilter() == hex);
        connect(dot, &QAbstractButton::clicked, this, [this, hex] { _controller->toggleColor(hex); });
        _colorRow->addWidget(dot);
    }
    if (_controller->colorFilter()) {
        _colorRow->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Toutes les couleurs")), [this] { _controller->clearColor(); },
                                          PvButtonOptions{PvButtonVariant::ghost, PvButtonSize::sm}));
    }
    _colorRow->addWidget(new PvLabel(pv::tr(QStringLiteral("Grouper par couleur")), [](const PvTheme &t) { return PvText::sm(t.textSecondary); }));
    _colorRow->addWidget(new PvSwitch(_controller->groupByColor(), [this](bool on) { _controller->setGroupByColor(on); }));
}

void TagsPage::_rebuildGroups()
{
    while (QLayoutItem *item = _groupsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<Tag> tags = _controller->filtered();
    if (tags.isEmpty()) {
        _groupsLayout->addWidget(_table->options().empty());
        _groupsLayout->addStretch(1);
        return;
    }
    for (int i = 0; i < int(kTagPalette.size()); ++i) {
        QList<Tag> group;
        for (const Tag &tag : tags) {
            if (tagColorIndex(tag.color) == i)
                group.append(tag);
        }
        if (group.isEmpty())
            continue;
        qint64 items = 0;
        for (const Tag &tag : group)
            items += tag.totalCount();
        auto *body = new QWidget;
        auto *rows = new QVBoxLayout(body);
        rows->setSpacing(PvSpace::s2);
        for (const Tag &tag : group) {
            auto *line = new QWidget;
            auto *row = new QHBoxLayout(line);
            row->setContentsMargins(0, 0, 0, 0);
            row->addWidget(nameCell(tag), 1);
            QStringList usage;
            for (TaggableType type : kTaggableTypes) {
                if (tag.countFor(type) > 0)
                    usage.append(QString::number(tag.countFor(type)) + QLatin1Char(' ') + taggableLabel(type).toLower());
            }
            auto *counts = new PvLabel(usage.isEmpty() ? pv::tr(QStringLiteral("Aucun élément")) : usage.join(QStringLiteral(" · ")),
                                       [](const PvTheme &t) { return PvText::xs(t.textSecondary); });
            row->addWidget(counts);
            auto *pen = new PvIconButton(faIcon("pen"), [this, tag] { edit(tag); }, PvIconButtonOptions{28, 12, PV_TR_NOOP(QStringLiteral("Modifier"))});
            row->addWidget(pen);
            rows->addWidget(line);
        }
        PvCardOptions card;
        card.title = kTagPalette[std::size_t(i)].displayLabel();
        card.subtitle = QString::number(group.size()) + QLatin1Char(' ') + pv::tr(QStringLiteral("tag(s)")) + QStringLiteral(" · ")
                        + QString::number(items) + QLatin1Char(' ') + pv::tr(QStringLiteral("élément(s)"));
        _groupsLayout->addWidget(new PvCard(body, card));
    }
    _groupsLayout->addStretch(1);
}

void TagsPage::_soon()
{
    PvToastOptions o;
    o.type = PvToastType::info;
    PvToast::show(this, tagsSoonHint(), o);
}

void TagsPage::create()
{
    if (!_controller->writable()) {
        _soon();
        return;
    }
    detach(_create(), QStringLiteral("tags create"));
}

void TagsPage::edit(const Tag &tag) { detach(_edit(tag.id), QStringLiteral("tags edit")); }

void TagsPage::remove(const Tag &tag)
{
    if (!_controller->writable()) {
        _soon();
        return;
    }
    detach(_remove(tag.id, tag.name), QStringLiteral("tags delete"));
}

void TagsPage::bulkRemove()
{
    if (!_controller->writable()) {
        _soon();
        return;
    }
    if (_controller->selection().isEmpty()) {
        PvToastOptions o;
        o.type = PvToastType::warning;
        PvToast::show(this, pv::tr(QStringLiteral("Veuillez sélectionner au moins un tag")), o);
        return;
    }
    detach(_bulkRemove(), QStringLiteral("tags bulk delete"));
}

void TagsPage::openItems(const Tag &tag) { detach(_openItems(tag.id, tag.name), QStringLiteral("tag items")); }

QCoro::Task<void> TagsPage::_create(QString initialName)
{
    QPointer<TagsPage> self(this);
    auto modal = showTagFormModal(this, _repo, std::nullopt, std::move(initialName));
    const std::optional<qint64> saved = co_await std::move(modal);
    if (self && saved)
        co_await _controller->load();
}

QCoro::Task<void> TagsPage::_edit(qint64 id)
{
    QPointer<TagsPage> self(this);
    std::optional<Tag> tag;
    for (const Tag &held : _controller->tags()) {
        if (held.id == id)
            tag = held;
    }
    if (!tag)
        co_return;
    auto modal = showTagFormModal(this, _repo, tag);
    const std::optional<qint64> saved = co_await std::move(modal);
    if (self && saved)
        co_await _controller->load();
}

QCoro::Task<bool> TagsPage::_confirmedDelete(QString message, QList<qint64> ids, bool bulk)
{
    auto deleting = confirmAndDeleteTags(this, _repo, std::move(message), std::move(ids), bulk);
    co_return co_await std::move(deleting);
}

QCoro::Task<void> TagsPage::_remove(qint64 id, QString name)
{
    QPointer<TagsPage> self(this);
    auto deleting = _confirmedDelete(tagDeleteMessage(name), {id}, false);
    if (!co_await std::move(deleting) || !self)
        co_return;
    PvToastOptions o;
    o.type = PvToastType::success;
    PvToast::show(this, pv::tr(QStringLiteral("Tag supprimé avec succès")), o);
    co_await _controller->load();
}

QCoro::Task<void> TagsPage::_bulkRemove()
{
    QPointer<TagsPage> self(this);
    const QList<qint64> ids(_controller->selection().begin(), _controller->selection().end());
    const QString count = QString::number(ids.size());
    auto deleting = _confirmedDelete(
        pv::tr(QStringLiteral("Êtes-vous sûr de vouloir supprimer :count tag(s) ?")).replace(QStringLiteral(":count"), count), ids, true);
    if (!co_await std::move(deleting) || !self)
        co_return;
    PvToastOptions o;
    o.type = PvToastType::success;
    PvToast::show(this, pv::tr(QStringLiteral(":count tag(s) supprimé(s) avec succès")).replace(QStringLiteral(":count"), count), o);
    _controller->setSelection({});
    co_await _controller->load();
}

QCoro::Task<void> TagsPage::_openItems(qint64 id, QString name)
{
    auto modal = showTagItemsModal(this, _repo, id, name);
    co_await std::move(modal);
}

} // namespace pv::tags
