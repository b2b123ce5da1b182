#include "features/tags/mobile_tags_page.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/tags_repository.h"
#include "features/common/tags/tag_chips.h"
#include "features/common/tags/tag_kit.h"
#include "features/tags/tag_form_view.h"
#include "features/tags/tag_items_view.h"
#include "features/tags/tags_delete.h"
#include "features/tags/tags_page_controller.h"
#include "theme/pv_space.h"
#include "theme/pv_tag_palette.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/components/empty_state.h"
#include "ui/components/fa_icons.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/components/paint_utils.h"
#include "ui/components/toast.h"
#include "ui/views/layout/flow_layout.h"
#include "ui/views/ops/ops_shared.h"
#include "ui/views/phone/mobile_bars.h"
#include "ui/views/phone/mobile_controls.h"
#include "ui/views/phone/mobile_pages.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace pv::tags {

namespace {

PvIconData phoneGlyph(const char *name, const char *style = "solid")
{
    return FaIcons::byName(QLatin1String(name), QLatin1String(style)).value_or(FaIcons::kDefault);
}

// The 42-px tile tinted with the tag's colour, its tag glyph in that colour.
class TagTile : public QWidget
{
public:
    explicit TagTile(const QColor &color) : _color(color) { setFixedSize(42, 42); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(pvRoundedPath(rect(), 12), pvAlpha(_color, t.isDark ? 0.22 : 0.14));
        pvPaintIcon(p, QRectF(rect()), tagIcon(), 15, _color);
    }

private:
    QColor _color;
};

QString elementsWord() { return pv::tr(QStringLiteral("élément(s)")); }

} // namespace

MobileTagsPage::MobileTagsPage(TagsRepository &repository, bool openCreate, QWidget *parent)
    : QWidget(parent), _repo(repository), _controller(new TagsPageController(repository, this)), _openCreate(openCreate)
{
    auto *content = new QWidget;
    _content = new QVBoxLayout(content);
    _content->setContentsMargins(0, 0, 0, 0);
    _content->setSpacing(PvSpace::s3);

    auto *plus = new PvMobileBarButton(phoneGlyph("plus"), [this] { create(); },
                                       _repo.apiAvailable() ? pv::tr(QStringLiteral("Créer un tag")) : tagsSoonHint(), {}, 26);
    plus->setObjectName(QStringLiteral("pv-tags-create"));

    PvMobileListPageOptions options;
    options.title = pv::tr(QStringLiteral("Tags"));
    options.searchBar.hint = pv::tr(QStringLiteral("Rechercher un tag..."));
    options.searchBar.onChanged = [this](const QString &text) { _controller->setSearch(text); };
    options.searchBar.actions = {plus};
    options.onBack = [this] { opsGo(this, QStringLiteral("/products")); };
    options.onRefresh = [this] { detach(_controller->load(), QStringLiteral("phone tags load")); };
    options.children = {content};
    _page = new PvMobileListPage(options);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_page);

    connect(_controller, &TagsPageController::changed, this, &MobileTagsPage::_refresh);
    connect(&_repo, &TagsRepository::availableChanged, this, [this, plus] {
        plus->setToolTip(_repo.apiAvailable() ? pv::tr(QStringLiteral("Créer un tag")) : tagsSoonHint());
        _refresh();
    });
    _refresh();
    detach(_controller->load(true), QStringLiteral("phone tags load"));
}

void MobileTagsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (_shownOnce)
        return;
    _shownOnce = true;
    if (_openCreate)
        QMetaObject::invokeMethod(this, [this] { create(); }, Qt::QueuedConnection);
}

void MobileTagsPage::_soon()
{
    PvToastOptions o;
    o.type = PvToastType::info;
    PvToast::show(this, tagsSoonHint(), o);
}

void MobileTagsPage::create()
{
    if (!_repo.apiAvailable()) {
        _soon();
        return;
    }
    detach(_create(), QStringLiteral("phone tags create"));
}

void MobileTagsPage::edit(const Tag &tag) { detach(_edit(tag), QStringLiteral("phone tags edit")); }

void MobileTagsPage::remove(const Tag &tag)
{
    if (!_repo.apiAvailable()) {
        _soon();
        return;
    }
    detach(_remove(tag), QStringLiteral("phone tags delete"));
}

void MobileTagsPage::showActions(const Tag &tag) { detach(_actions(tag), QStringLiteral("phone tag actions")); }

QCoro::Task<void> MobileTagsPage::_create()
{
    QPointer<MobileTagsPage> self(this);
    auto modal = showTagFormModal(this, _repo);
    const std::optional<qint64> saved = co_await std::move(modal);
    if (self && saved)
        co_await _controller->load();
}

QCoro::Task<void> MobileTagsPage::_edit(Tag tag)
{
    QPointer<MobileTagsPage> self(this);
    auto modal = showTagFormModal(this, _repo, std::move(tag));
    const std::optional<qint64> saved = co_await std::move(modal);
    if (self && saved)
        co_await _controller->load();
}

QCoro::Task<void> MobileTagsPage::_remove(Tag tag)
{
    QPointer<MobileTagsPage> self(this);
    auto deleting = confirmAndDeleteTags(this, _repo, tagDeleteMessage(tag.name), {tag.id}, false);
    if (!co_await std::move(deleting) || !self)
        co_return;
    PvToastOptions o;
    o.type = PvToastType::success;
    PvToast::show(this, pv::tr(QStringLiteral("Tag supprimé avec succès")), o);
    co_await _controller->load();
}

QCoro::Task<void> MobileTagsPage::_actions(Tag tag)
{
    QPointer<MobileTagsPage> self(this);
    // The sheet answers which tile was chosen; the next step starts once it closed.
    auto *tiles = new QWidget;
    tiles->setObjectName(QStringLiteral("pv-tag-actions"));
    auto *column = new QVBoxLayout(tiles);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    QPointer<QWidget> sheet(tiles);
    const auto choose = [sheet](int choice) {
        return [sheet, choice] {
            if (sheet)
                PvOverlayEntry::popFrom(sheet, choice);
        };
    };
    const bool writable = _repo.apiAvailable();
    column->addWidget(new PvMobileActionTile(phoneGlyph("eye"), pv::tr(QStringLiteral("Éléments liés")), choose(0),
                                             QString::number(tag.totalCount()) + QLatin1Char(' ') + elementsWord()));
    column->addWidget(new PvMobileActionTile(phoneGlyph("pen"), pv::tr(QStringLiteral("Modifier")), choose(1),
                                             pv::tr(QStringLiteral("Modifier le tag")), QColor::fromRgba(0xFF4F46E5)));
    column->addWidget(new PvMobileActionTile(
        phoneGlyph("trash"), pv::tr(QStringLiteral("Supprimer")), choose(2),
        writable ? pv::tr(QStringLiteral("La suppression de ce tag le retirera de tous les éléments associés. Cette "
                                         "action est irréversible."))
                 : tagsSoonHint(),
        QColor::fromRgba(0xFFDC2626), writable));
    PvBottomSheetOptions options;
    // Names and descriptions are data: the sheet shows them as given.
    options.title = tag.name;
    options.subtitle = tag.description.value_or(QString());
    options.leading = new TagDot(tag, 18);
    auto showing = showPvBottomSheet(this, tiles, options);
    const std::optional<QVariant> choice = co_await std::move(showing);
    if (!self || !choice)
        co_return;
    switch (choice->toInt()) {
    case 0: {
        auto items = showTagItemsModal(this, _repo, tag.id, tag.name);
        co_await std::move(items);
        break;
    }
    case 1:
        co_await _edit(std::move(tag));
        break;
    case 2:
        remove(tag);
        break;
    default:
        break;
    }
}

QWidget *MobileTagsPage::_card(const Tag &tag, int position)
{
    const QColor color = QColor::fromRgba(tagColorFromHex(tag.color));
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(PvSpace::s3);
    row->addWidget(new TagTile(color), 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(PvSpace::s1);
    auto *line = new QHBoxLayout;
    line->setSpacing(6);
    line->addWidget(new TagDot(tag, 10));
    auto *name = new PvLabel(tag.name, [](const PvTheme &t) { return PvText::sm(t.text, 600); });
    name->setTextFormat(Qt::PlainText);
    line->addWidget(name, 1);
    texts->addLayout(line);
    const QString description = tag.description.value_or(QString()).trimmed();
    QString under = description;
    if (under.isEmpty()) {
        under = tag.updatedAt ? pv::tr(QStringLiteral("Mis à jour le")) + QLatin1Char(' ')
                                    + opsDateSlash(tag.updatedAt->toLocalTime().date())
                              : pv::tr(QStringLiteral("Date inconnue"));
    }
    auto *sub = new PvLabel(under, [](const PvTheme &t) { return PvText::xs(t.textSecondary); });
    sub->setTextFormat(Qt::PlainText);
    texts->addWidget(sub);
    auto *badges = new QWidget;
    auto *flow = new PvFlowLayout(badges, 6, 6);
    bool any = false;
    for (TaggableType type : kTaggableTypes) {
        const qint64 count = tag.countFor(type);
        if (count <= 0)
            continue;
        any = true;
        flow->addWidget(new PvMobileStatusBadge(QString::number(count) + QLatin1Char(' ') + taggableLabel(type).toLower(),
                                                taggableColor(type), taggableIcon(type)));
    }
    if (any)
        texts->addWidget(badges);
    else {
        delete badges;
        texts->addWidget(PvLabel::translated(QStringLiteral("Aucun élément"),
                                             [](const PvTheme &t) { return PvText::xs(t.textMuted); }));
    }
    row->addLayout(texts, 1);

    auto *figures = new QVBoxLayout;
    figures->setSpacing(0);
    auto *total = new PvLabel(QString::number(tag.totalCount()), [](const PvTheme &t) { return PvText::base(t.text, 700); });
    total->setAlignment(Qt::AlignRight);
    figures->addWidget(total);
    auto *word = new PvLabel(elementsWord(), [](const PvTheme &t) { return PvText::xs(t.textMuted); });
    word->setAlignment(Qt::AlignRight);
    figures->addWidget(word);
    auto *colorName = new PvLabel(tagColorOf(tag.color).displayLabel(),
                                  [color](const PvTheme &) { return PvText::xs(color, 600); });
    colorName->setAlignment(Qt::AlignRight);
    figures->addWidget(colorName);
    figures->addStretch(1);
    row->addLayout(figures);

    QPointer<MobileTagsPage> self(this);
    auto *card = new PvMobileListCard(
        body,
        [self, tag] {
            if (self)
                self->edit(tag);
        },
        [self, tag] {
            if (self)
                self->showActions(tag);
        });
    card->setObjectName(QStringLiteral("pv-tag-card"));
    return new PvMobileAppear(card, std::min(position * 25, 250));
}

void MobileTagsPage::_refresh()
{
    while (QLayoutItem *old = _content->takeAt(0)) {
        if (old->widget())
            old->widget()->deleteLater();
        delete old;
    }
    TagsPageController &c = *_controller;
    const QList<Tag> &all = c.tags();
    // A filter change is applied after the control's own tap has ended.
    QPointer<TagsPageController> later(_controller);
    const auto defer = [later](std::function<void(TagsPageController &)> apply) {
        QTimer::singleShot(0, later, [later, apply] {
            if (later)
                apply(*later);
        });
    };

    int used = 0;
    for (const Tag &tag : all)
        used += tag.totalCount() > 0 ? 1 : 0;
    auto *usage = new PvMobileSegmented(
        {PvMobileChip{QString(), pv::tr(QStringLiteral("Tous")), phoneGlyph("tags"), {}, int(all.size()), {}},
         PvMobileChip{QStringLiteral("with_items"), pv::tr(QStringLiteral("Utilisés")), phoneGlyph("link"), {}, used, {}},
         PvMobileChip{QStringLiteral("without_items"), pv::tr(QStringLiteral("Non utilisés")), phoneGlyph("link-slash"), {},
                      int(all.size()) - used, {}}},
        c.usage(), [defer](const QVariant &value) {
            const QString chosen = value.toString();
            defer([chosen](TagsPageController &controller) {
                if (controller.usage() != chosen)
                    controller.setUsage(chosen);
            });
        });
    usage->setObjectName(QStringLiteral("pv-tags-usage"));
    _content->addWidget(usage);

    QList<PvMobileChip> types;
    for (TaggableType type : kTaggableTypes)
        types.append(PvMobileChip{int(type), taggableLabel(type), taggableIcon(type), {}, c.typeCount(type), taggableColor(type)});
    std::optional<QVariant> typeChosen;
    if (c.typeFilter())
        typeChosen = int(*c.typeFilter());
    auto *typeChips = new PvMobileChips(types, typeChosen, [defer, typeChosen](const std::optional<QVariant> &value) {
        // Choosing the chosen chip again (or its clearing) clears the filter.
        const std::optional<QVariant> toggled = value ? value : typeChosen;
        if (!toggled)
            return;
        const auto type = TaggableType(toggled->toInt());
        defer([type](TagsPageController &controller) { controller.toggleType(type); });
    }, true);
    typeChips->setObjectName(QStringLiteral("pv-tags-types"));
    _content->addWidget(typeChips);

    if (!c.byUsage().isEmpty()) {
        const QList<int> counts = c.usageColorCounts();
        QList<PvMobileChip> colors;
        for (int i = 0; i < int(kTagPalette.size()); ++i) {
            const QString hex = kTagPalette[size_t(i)].hexText();
            if (counts[i] == 0 && c.colorFilter() != hex)
                continue;
            colors.append(PvMobileChip{hex, kTagPalette[size_t(i)].displayLabel(), phoneGlyph("circle"), {}, counts[i],
                                       QColor::fromRgba(tagColorFromHex(hex))});
        }
        std::optional<QVariant> colorChosen;
        if (c.colorFilter())
            colorChosen = *c.colorFilter();
        auto *colorChips = new PvMobileChips(colors, colorChosen, [defer](const std::optional<QVariant> &value) {
            const std::optional<QString> hex = value ? std::optional<QString>(value->toString()) : std::nullopt;
            defer([hex](TagsPageController &controller) {
                if (hex)
                    controller.toggleColor(*hex);
                else
                    controller.clearColor();
            });
        }, true);
        colorChips->setObjectName(QStringLiteral("pv-tags-colors"));
        _content->addWidget(colorChips);
    }

    if (_repo.available() == false) {
        PvBannerOptions look;
        look.message = tagsBannerMessage();
        look.icon = tagIcon();
        _content->addWidget(new PvBanner(tagsBannerTitle(), PvBannerVariant::indigo, look));
    }

    const QList<Tag> shown = c.filtered();
    if (c.error()) {
        QPointer<MobileTagsPage> self(this);
        _content->addWidget(new OpsErrorState(*c.error(), [self] {
            if (self)
                detach(self->_controller->load(true), QStringLiteral("phone tags load"));
        }));
    } else if (c.loading() && all.isEmpty()) {
        _content->addWidget(new PvMobileSkeletonList(5, 2));
    } else if (!shown.isEmpty()) {
        for (int i = 0; i < shown.size(); ++i)
            _content->addWidget(_card(shown[i], i));
    } else {
        PvEmptyIllustrationOptions empty;
        if (c.hasFilters() && !all.isEmpty()) {
            empty.message = pv::tr(QStringLiteral("Aucun tag ne correspond à ces filtres."));
        } else {
            empty.message = pv::tr(QStringLiteral("Créez des tags pour classer vos documents, produits, clients et "
                                                  "fournisseurs et les retrouver facilement."));
            if (_repo.apiAvailable()) {
                empty.actionLabel = pv::tr(QStringLiteral("Créer votre premier tag"));
                empty.onAction = [this] { create(); };
            }
        }
        _content->addWidget(new PvEmptyIllustration(QStringLiteral("assets/empty/catalog.svg"),
                                                    pv::tr(QStringLiteral("Aucun tag trouvé")), empty));
    }
    _content->addStretch(1);
}

} // namespace pv::tags
