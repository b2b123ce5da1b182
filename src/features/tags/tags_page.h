#pragma once

// The desktop tags page ("/tags"): header with "Créer un tag", the web notice
// when the server offers no tags, search / usage / sort, the colour bar, and
// the table of tags (or the colour groups) with edit, delete and linked items.

#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

namespace pv {
class PvButton;
class PvDataTable;
class PvSearchBar;
class TagsRepository;
struct Tag;
} // namespace pv

class QBoxLayout;
class QLayout;
class QVBoxLayout;
class QStackedWidget;

namespace pv::tags {

class TagsPageController;

class TagsPage : public QWidget
{
    Q_OBJECT
public:
    TagsPage(TagsRepository &repository, bool openCreate = false, QWidget *parent = nullptr);
    TagsPageController &controller() const { return *_controller; }
    PvButton *createButton() const { return _createButton; }
    QWidget *banner() const { return _banner; }
    PvDataTable *table() const { return _table; }

    void create();
    void edit(const Tag &tag);
    void remove(const Tag &tag);
    void bulkRemove();
    void openItems(const Tag &tag);
    // How the page opens the universal search (the tours ask it to); none: not at all.
    void setOpenSearch(std::function<void()> open) { _openSearch = std::move(open); }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _refresh();
    void _rebuildColorBar();
    void _rebuildGroups();
    void _soon();
    QCoro::Task<void> _create(QString initialName = {});
    QCoro::Task<void> _edit(qint64 id);
    // Asks, deletes one tag or several, reports a failure; true when deleted.
    QCoro::Task<bool> _confirmedDelete(QString message, QList<qint64> ids, bool bulk);
    QCoro::Task<void> _remove(qint64 id, QString name);
    QCoro::Task<void> _bulkRemove();
    QCoro::Task<void> _openItems(qint64 id, QString name);

    TagsRepository &_repo;
    TagsPageController *_controller;
    bool _openCreate;
    bool _shownOnce = false;
    std::function<void()> _openSearch;
    PvButton *_createButton = nullptr;
    PvButton *_bulk = nullptr;
    QWidget *_banner = nullptr;
    PvSearchBar *_search = nullptr;
    QWidget *_colorBar = nullptr;
    QLayout *_colorRow = nullptr;
    QBoxLayout *_filterRow = nullptr;
    QStackedWidget *_stack = nullptr;
    QWidget *_errorHolder = nullptr;
    PvDataTable *_table = nullptr;
    QWidget *_groups = nullptr;
    QVBoxLayout *_groupsLayout = nullptr;
    QWidget *_pagerHolder = nullptr;
};

} // namespace pv::tags
