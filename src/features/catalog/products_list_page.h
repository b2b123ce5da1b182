#pragma once

// The products list of tablet and desktop widths: views, kind tabs, search,
// the table of one page, the pager, CSV export, selection actions.

#include "features/catalog/products_bulk.h"
#include "features/catalog/products_list_model.h"

#include "ui/components/popover.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace pv {
class PvDataTable;
class PvPagination;
class PvTabs;
class PvChipGroup;
class PvLabel;
class Repositories;
} // namespace pv

namespace pv::tags {
class TagsAwareState;
class TagFilterButton;
} // namespace pv::tags

namespace pv::catalog {

class ProductsListPage : public QWidget
{
    Q_OBJECT
public:
    using Go = std::function<void(const QString &)>;
    ProductsListPage(Repositories *repos, Go go, QWidget *parent = nullptr);

    ProductsListModel &model() { return _model; }
    QCoro::Task<void> reload();
    // The CSV of the filtered products (every page, current sort), or of the selection.
    QString csv(bool selectionOnly) const;
    QCoro::Task<void> bulk(BulkAction action);
    // Saves the CSV of the filtered products or of the selection ("Aucune ligne à exporter." when none).
    QCoro::Task<void> exportCsv(bool selectionOnly);
    QCoro::Task<void> exportTemplate();
    // The entries of the export button's menu.
    PvMenuEntries exportMenu();
    bool loading() const { return _loading; }
    // Keeps the rows carrying every chosen tag (none: all rows).
    void setTagFilter(QSet<qint64> tagIds);
    // The row menu of one product: open, quick edit, duplicate, (de)activate, copies, delete.
    PvMenuEntries rowMenu(const Product &product);
    QCoro::Task<void> toggleActive(qint64 id, bool active);
    QCoro::Task<void> deleteOne(qint64 id);
    QCoro::Task<void> duplicateOne(qint64 id);
    const std::optional<QString> &error() const { return _error; }

private:
    void refresh();
    QWidget *buildHeader();
    QWidget *buildViews();
    void openQuickEdit(qint64 id);
    QCoro::Task<void> saveCsv(QString text, QString fileName, int count);

    Repositories *_repos;
    Go _go;
    ProductsListModel _model;
    QList<ProductCategory> _categories;
    QString _search;
    bool _loading = true;
    bool _local = false;
    std::optional<QString> _error;
    QSet<qint64> _busy; // products whose activation change runs
    tags::TagsAwareState *_tags = nullptr;
    tags::TagFilterButton *_tagFilter = nullptr;
    quint64 _generation = 0;
    PvDataTable *_table = nullptr;
    PvPagination *_pager = nullptr;
    PvTabs *_tabs = nullptr;
    PvChipGroup *_views = nullptr;
    PvLabel *_status = nullptr;
    QWidget *_selectionBar = nullptr;
    PvLabel *_selectionCount = nullptr;
    QWidget *_empty = nullptr;
    QWidget *_offlineNote = nullptr;
};

} // namespace pv::catalog
