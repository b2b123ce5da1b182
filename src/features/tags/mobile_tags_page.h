#pragma once

// The tags page of phones: the tags as cards, filtered by usage, type,
// colour and text; a card opens the form, a long press its action sheet.

#include "data/models/tags/tag.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace pv {
class PvMobileListPage;
class TagsRepository;
} // namespace pv

namespace pv::tags {

class TagsPageController;

class MobileTagsPage : public QWidget
{
    Q_OBJECT
public:
    MobileTagsPage(TagsRepository &repository, bool openCreate = false, QWidget *parent = nullptr);
    TagsPageController &controller() const { return *_controller; }

    void create();
    void edit(const Tag &tag);
    void remove(const Tag &tag);
    // The action sheet of a tag (linked items, edit, delete).
    void showActions(const Tag &tag);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void _refresh();
    void _soon();
    QWidget *_card(const Tag &tag, int position);
    QCoro::Task<void> _create();
    QCoro::Task<void> _edit(Tag tag);
    QCoro::Task<void> _remove(Tag tag);
    QCoro::Task<void> _actions(Tag tag);

    TagsRepository &_repo;
    TagsPageController *_controller;
    PvMobileListPage *_page = nullptr;
    QVBoxLayout *_content = nullptr;
    bool _openCreate;
    bool _shownOnce = false;
};

} // namespace pv::tags
