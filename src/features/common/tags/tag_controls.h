#pragma once

// The controls that choose tags: the "Tags" field of the edit forms and the
// "Tags" card of a record's page. Both open the tag panel in a popover and
// show the web notice while the server offers no tags.

#include "data/models/tags/tag.h"
#include "data/models/tags/taggable_type.h"

#include <QPointer>
#include <QSet>
#include <functional>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace pv {
class PvButton;
class TagSelection;
class TagsRepository;
} // namespace pv

namespace pv::tags {

// Edits the form's selection; the form saves it after the record.
class TagPicker : public QWidget
{
    Q_OBJECT
public:
    TagPicker(TagsRepository &repository, TagSelection *selection, QString label = {}, QString hint = {}, bool compact = false,
              QWidget *parent = nullptr);
    void setSelection(TagSelection *selection);
    // Opens the panel (only while tags are available).
    void openPanel();
    PvButton *addPill() const { return _add; }

private:
    void _refresh();

    TagsRepository &_repo;
    QPointer<TagSelection> _selection;
    QString _label;
    QString _hint;
    bool _compact;
    QWidget *_chips = nullptr;
    PvButton *_add = nullptr;
    QWidget *_note = nullptr;
    QVBoxLayout *_layout = nullptr;
};

// The tag filter button of a list: a tags square with a count badge; the page
// applies every change of the chosen ids at once.
class TagFilterButton : public QWidget
{
    Q_OBJECT
public:
    TagFilterButton(TagsRepository &repository, QSet<qint64> selected, std::function<void(QSet<qint64>)> onChanged,
                    QWidget *parent = nullptr);
    void setSelected(QSet<qint64> selected);
    const QSet<qint64> &selected() const { return _selected; }
    // "Filtrer par tags", the count when tags are chosen, the web hint when unavailable.
    QString tooltipText() const;
    void open();

private:
    void _refresh();

    TagsRepository &_repo;
    QSet<qint64> _selected;
    std::function<void(QSet<qint64>)> _onChanged;
    PvButton *_button = nullptr;
};

// Shows a record's tags and saves a change when its popover closes.
class EntityTagsCard : public QWidget
{
    Q_OBJECT
public:
    EntityTagsCard(TagsRepository &repository, TaggableType type, qint64 id, QList<Tag> tags, QWidget *parent = nullptr);
    TagSelection &selection() const { return *_selection; }
    bool saving() const { return _saving; }
    // Called when the panel closes: saves a changed selection.
    QCoro::Task<void> closeEditor();
    void edit();

private:
    void _refresh();
    QCoro::Task<void> _edit();

    TagsRepository &_repo;
    TaggableType _type;
    qint64 _id;
    TagSelection *_selection;
    bool _saving = false;
    QVBoxLayout *_layout = nullptr;
};

} // namespace pv::tags
