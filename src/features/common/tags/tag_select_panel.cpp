#include "features/common/tags/tag_select_panel.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/tags_repository.h"
#include "features/common/tags/tag_chips.h"
#include "features/common/tags/tag_kit.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/toast.h"
#include "ui/views/bars/search_bars.h"
#include "ui/views/ops/ops_shared.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace pv::tags {

TagSelectPanel::TagSelectPanel(TagsRepository &repository, TagSelectPanelOptions options, QWidget *parent)
    : QWidget(parent), _repo(repository), _options(std::move(options)), _selected(_options.selected)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(PvSpace::s2, PvSpace::s2, PvSpace::s2, PvSpace::s2);
    layout->setSpacing(PvSpace::s2);
    PvSearchBarOptions search;
    search.hint = PV_TR_NOOP(QStringLiteral("Rechercher un tag..."));
    search.height = 36;
    search.autofocus = true;
    search.debounce = std::chrono::milliseconds(0);
    search.onInput = [this](const QString &text) { setSearch(text); };
    search.onSubmitted = [this](const QString &) {
        if (_options.allowCreate && offersCreate())
            detach(create(), QStringLiteral("tag panel create"));
    };
    _searchBar = new PvSearchBar(search);
    layout->addWidget(_searchBar);
    _rows = new QVBoxLayout;
    _rows->setSpacing(2);
    layout->addLayout(_rows);
    layout->addStretch(1);
    _rebuild();
    detach(_load(), QStringLiteral("tag panel load"));
}

QCoro::Task<void> TagSelectPanel::_load()
{
    QPointer<TagSelectPanel> self(this);
    QList<Tag> loaded;
    try {
        auto pending = _repo.all();
        loaded = co_await std::move(pending);
    } catch (...) {
        // An empty list: the panel still offers to create.
    }
    if (!self)
        co_return;
    _tags = std::move(loaded);
    _loading = false;
    _rebuild();
}

QList<Tag> TagSelectPanel::visibleTags() const
{
    const QString query = _search.trimmed().toLower();
    QList<Tag> shown;
    for (const Tag &tag : _tags) {
        if (query.isEmpty() || tag.name.toLower().contains(query))
            shown.append(tag);
    }
    return shown;
}

bool TagSelectPanel::offersCreate() const
{
    const QString query = _search.trimmed().toLower();
    if (!_options.allowCreate || query.isEmpty())
        return false;
    for (const Tag &tag : _tags) {
        if (tag.name.toLower() == query)
            return false;
    }
    return true;
}

void TagSelectPanel::setSearch(const QString &text)
{
    _search = text;
    _rebuild();
}

void TagSelectPanel::tap(const Tag &tag)
{
    if (_selected.contains(tag.id))
        _selected.remove(tag.id);
    else
        _selected.insert(tag.id);
    if (_options.onToggle)
        _options.onToggle(tag);
    _rebuild();
}

QCoro::Task<void> TagSelectPanel::create()
{
    const QString name = _search.trimmed();
    if (name.isEmpty() || _creating)
        co_return;
    _creating = true;
    _rebuild();
    QPointer<TagSelectPanel> self(this);
    std::optional<Tag> created;
    QString failure;
    try {
        auto pending = _repo.create(name, _color.value_or(nextTagColor(_tags)));
        created = co_await std::move(pending);
    } catch (const ApiException &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    _creating = false;
    if (!created) {
        pvErrorToast(this, failure);
        _rebuild();
        co_return;
    }
    _tags.append(*created);
    _selected.insert(created->id);
    _search.clear();
    _searchBar->clear();
    _color.reset();
    if (_options.onToggle)
        _options.onToggle(*created);
    _rebuild();
}

void TagSelectPanel::_rebuild()
{
    while (QLayoutItem *item = _rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (_loading) {
        _rows->addWidget(new PvLabel(QStringLiteral("…"), [](const PvTheme &t) { return PvText::sm(t.textMuted); }));
        emit changed();
        return;
    }
    const bool available = _repo.apiAvailable();
    const QList<Tag> shown = visibleTags();
    for (const Tag &tag : shown) {
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(PvSpace::s1, 2, PvSpace::s1, 2);
        auto *box = new QCheckBox;
        box->setChecked(_selected.contains(tag.id));
        connect(box, &QCheckBox::clicked, this, [this, tag] { tap(tag); });
        line->addWidget(box);
        line->addWidget(new TagDot(tag, 10));
        auto *name = new PvLabel(tag.name, [](const PvTheme &t) { return PvText::sm(t.text); });
        name->setTextFormat(Qt::PlainText);
        line->addWidget(name, 1);
        if (tag.totalCount() > 0)
            line->addWidget(new PvLabel(QString::number(tag.totalCount()), [](const PvTheme &t) { return PvText::xs(t.textSecondary); }));
        _rows->addWidget(row);
    }
    const bool offer = offersCreate();
    if (shown.isEmpty() && !offer)
        _rows->addWidget(PvLabel::translated(QStringLiteral("Aucun tag trouvé"), [](const PvTheme &t) { return PvText::sm(t.textMuted); }));
    if (offer) {
        const QString color = _color.value_or(nextTagColor(_tags));
        if (available)
            _rows->addWidget(new TagColorPicker(color, 22, 4, [this](const QString &hex) {
                _color = hex;
                _rebuild();
            }));
        const QString label = pv::tr(QStringLiteral("Créer le tag « {name} »"), {{QStringLiteral("name"), _search.trimmed()}});
        auto *button = new PvButton(label, available && !_creating ? std::function<void()>([this] {
            detach(create(), QStringLiteral("tag panel create"));
        }) : std::function<void()>(), PvButtonOptions{PvButtonVariant::ghost, PvButtonSize::sm});
        button->setLoading(_creating);
        _rows->addWidget(button);
    }
    if (_options.onClear && !_selected.isEmpty()) {
        _rows->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Réinitialiser")), [this] {
            _selected.clear();
            _options.onClear();
            _rebuild();
        }, PvButtonOptions{PvButtonVariant::ghost, PvButtonSize::sm}));
    }
    emit changed();
}

} // namespace pv::tags
