#include "features/common/tags/tag_controls.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/tag_selection.h"
#include "data/repositories/tags_repository.h"
#include "features/common/tags/tag_chips.h"
#include "features/common/tags/tag_kit.h"
#include "features/common/tags/tag_select_panel.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/fa_icons.h"
#include "ui/components/label.h"
#include "ui/components/popover.h"
#include "ui/components/text_field.h"
#include "ui/components/toast.h"
#include "ui/views/cards/card.h"
#include "ui/views/layout/flow_layout.h"

#include <QPointer>
#include <QVBoxLayout>

namespace pv::tags {

namespace {

void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
}

PvIconData controlIcon(const char *name)
{
    return FaIcons::byName(QLatin1String(name)).value_or(FaIcons::kDefault);
}

// The panel over `anchor` that toggles the selection's tags as they are tapped.
QCoro::Task<std::optional<QVariant>> showSelectionPanel(QWidget *anchor, TagsRepository *repo, QPointer<TagSelection> selection,
                                                        bool alignRight)
{
    PvPopoverOptions options;
    options.width = 300;
    options.maxHeight = 380;
    options.alignRight = alignRight;
    return showPvPopover(anchor, [repo, selection]() -> QWidget * {
        TagSelectPanelOptions panel;
        const QList<qint64> ids = selection ? selection->ids() : QList<qint64>();
        panel.selected = QSet<qint64>(ids.begin(), ids.end());
        panel.onToggle = [selection](const Tag &tag) {
            if (selection)
                selection->toggle(tag);
        };
        panel.allowCreate = true;
        return new PvPopoverPanel(new TagSelectPanel(*repo, panel));
    }, options);
}

} // namespace

TagPicker::TagPicker(TagsRepository &repository, TagSelection *selection, QString label, QString hint, bool compact, QWidget *parent)
    : QWidget(parent), _repo(repository), _label(std::move(label)), _hint(std::move(hint)), _compact(compact)
{
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(PvSpace::s1_5);
    connect(&_repo, &TagsRepository::availableChanged, this, &TagPicker::_refresh);
    setSelection(selection);
    // The first tag read settles whether the server offers tags.
    if (!_repo.available())
        detach(_repo.probe(), QStringLiteral("tag picker probe"));
}

void TagPicker::setSelection(TagSelection *selection)
{
    if (_selection)
        disconnect(_selection, nullptr, this, nullptr);
    _selection = selection;
    if (_selection)
        connect(_selection, &TagSelection::changed, this, &TagPicker::_refresh);
    _refresh();
}

void TagPicker::openPanel()
{
    if (!_repo.apiAvailable() || !_selection)
        return;
    detach(showSelectionPanel(_add, &_repo, _selection, false), QStringLiteral("tag picker panel"));
}

void TagPicker::_refresh()
{
    clearLayout(_layout);
    const bool available = _repo.apiAvailable();
    _layout->addWidget(new PvFieldLabel(_label.isEmpty() ? pv::tr(QStringLiteral("Tags")) : _label));
    auto *box = new QWidget;
    box->setMinimumHeight(_compact ? 36 : 42);
    auto *flow = new PvFlowLayout(box, 6, 6);
    flow->setContentsMargins(PvSpace::s2, PvSpace::s1_5, PvSpace::s2, PvSpace::s1_5);
    if (_selection) {
        for (const Tag &tag : _selection->tags()) {
            QPointer<TagSelection> selection = _selection;
            std::function<void()> remove;
            if (available)
                remove = [selection, tag] {
                    if (selection)
                        selection->toggle(tag);
                };
            flow->addWidget(new TagChip(tag, false, remove));
        }
    }
    PvButtonOptions pill{PvButtonVariant::outline, PvButtonSize::sm};
    pill.pill = true;
    pill.icon = controlIcon(available ? "plus" : "lock");
    _add = new PvButton(available ? pv::tr(QStringLiteral("Ajouter un tag")) : tagsSoonHint(),
                        available ? std::function<void()>([this] { openPanel(); }) : std::function<void()>(), pill);
    if (!available)
        _add->setToolTip(tagsSoonHint());
    flow->addWidget(_add);
    _layout->addWidget(box);
    const QString note = available ? _hint : tagsPickerNotice();
    if (!note.isEmpty())
        _layout->addWidget(new PvLabel(note, [](const PvTheme &t) { return PvText::xs(t.textSecondary); }, 2));
}

TagFilterButton::TagFilterButton(TagsRepository &repository, QSet<qint64> selected, std::function<void(QSet<qint64>)> onChanged,
                                 QWidget *parent)
    : QWidget(parent), _repo(repository), _selected(std::move(selected)), _onChanged(std::move(onChanged))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PvButtonOptions look{PvButtonVariant::outline, PvButtonSize::md};
    look.icon = tagIcon();
    look.iconOnly = true;
    _button = new PvButton(PV_TR_NOOP(QStringLiteral("Filtrer par tags")), {}, look);
    _button->setAccessibleName(pv::tr(QStringLiteral("Filtrer par tags")));
    layout->addWidget(_button);
    connect(&_repo, &TagsRepository::availableChanged, this, &TagFilterButton::_refresh);
    if (!_repo.available())
        detach(_repo.probe(), QStringLiteral("tag filter probe"));
    _refresh();
}

void TagFilterButton::setSelected(QSet<qint64> selected)
{
    _selected = std::move(selected);
    _refresh();
}

QString TagFilterButton::tooltipText() const
{
    const QString base = pv::tr(QStringLiteral("Filtrer par tags"));
    if (!_repo.apiAvailable())
        return base + QStringLiteral(" : ") + tagsSoonHint();
    return _selected.isEmpty() ? base : base + QStringLiteral(" (") + QString::number(_selected.size()) + QLatin1Char(')');
}

void TagFilterButton::open()
{
    if (!_repo.apiAvailable())
        return;
    QPointer<TagFilterButton> self(this);
    TagsRepository *repo = &_repo;
    PvPopoverOptions options;
    options.width = 280;
    options.maxHeight = 380;
    options.alignRight = true;
    detach(showPvPopover(_button, [self, repo]() -> QWidget * {
        TagSelectPanelOptions panel;
        panel.selected = self ? self->_selected : QSet<qint64>();
        // A working copy: each tap reports the whole new set at once.
        panel.onToggle = [self](const Tag &tag) {
            if (!self)
                return;
            QSet<qint64> next = self->_selected;
            if (next.contains(tag.id))
                next.remove(tag.id);
            else
                next.insert(tag.id);
            self->setSelected(next);
            if (self->_onChanged)
                self->_onChanged(next);
        };
        panel.onClear = [self] {
            if (!self)
                return;
            self->setSelected({});
            if (self->_onChanged)
                self->_onChanged({});
        };
        return new PvPopoverPanel(new TagSelectPanel(*repo, panel));
    }, options), QStringLiteral("tag filter panel"));
}

void TagFilterButton::_refresh()
{
    const bool available = _repo.apiAvailable();
    _button->setOnPressed(available ? std::function<void()>([this] { open(); }) : std::function<void()>());
    _button->setToolTip(tooltipText());
    _button->setLabel(_selected.isEmpty() ? QStringLiteral("Filtrer par tags") : QString::number(_selected.size()));
}

EntityTagsCard::EntityTagsCard(TagsRepository &repository, TaggableType type, qint64 id, QList<Tag> tags, QWidget *parent)
    : QWidget(parent), _repo(repository), _type(type), _id(id), _selection(new TagSelection(this))
{
    _selection->reset(tags);
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    connect(_selection, &TagSelection::changed, this, &EntityTagsCard::_refresh);
    connect(&_repo, &TagsRepository::availableChanged, this, &EntityTagsCard::_refresh);
    detach(_repo.probe(), QStringLiteral("tags card probe"));
    // A record that came without its tags still shows them.
    if (tags.isEmpty())
        detach(_selection->loadFrom(this, _type, _id), QStringLiteral("tags card load"));
    _refresh();
}

void EntityTagsCard::edit() { detach(_edit(), QStringLiteral("tags card edit")); }

QCoro::Task<void> EntityTagsCard::_edit()
{
    if (!_repo.apiAvailable() || _saving)
        co_return;
    QPointer<EntityTagsCard> self(this);
    auto popover = showSelectionPanel(this, &_repo, _selection, true);
    co_await std::move(popover);
    if (self)
        co_await closeEditor();
}

QCoro::Task<void> EntityTagsCard::closeEditor()
{
    if (!_selection->dirty() || _saving)
        co_return;
    QPointer<EntityTagsCard> self(this);
    _saving = true;
    _refresh();
    auto saving = _selection->save(&_repo, _type, _id);
    const bool saved = co_await std::move(saving);
    if (!self)
        co_return;
    _saving = false;
    _refresh();
    PvToastOptions o;
    o.type = saved ? PvToastType::success : PvToastType::error;
    PvToast::show(this, saved ? pv::tr(QStringLiteral("Tags mis à jour")) : pv::tr(QStringLiteral("Impossible de mettre à jour les tags.")), o);
}

void EntityTagsCard::_refresh()
{
    clearLayout(_layout);
    const bool available = _repo.apiAvailable();
    QWidget *body = nullptr;
    if (_selection->tags().isEmpty()) {
        const QString empty = available ? pv::tr(QStringLiteral("Aucun tag")) : pv::tr(QStringLiteral("Aucun tag")) + QStringLiteral(" · ") + tagsSoonHint();
        body = new PvLabel(empty, [](const PvTheme &t) { return PvText::sm(t.textSecondary); }, 2);
    } else {
        body = new TagChips(_selection->tags());
    }
    PvIconButtonOptions look;
    look.size = 28;
    look.iconSize = 12;
    auto *button = new PvIconButton(controlIcon(_saving ? "spinner" : "pen"),
                                    available && !_saving ? std::function<void()>([this] { edit(); }) : std::function<void()>(), look);
    button->setToolTip(available ? pv::tr(QStringLiteral("Modifier les tags")) : tagsSoonHint());
    PvCardOptions card;
    card.title = PV_TR_NOOP(QStringLiteral("Tags"));
    card.icon = tagIcon();
    card.trailing = button;
    _layout->addWidget(new PvCard(body, card));
}

} // namespace pv::tags
