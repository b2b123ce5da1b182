#pragma once

#include <QMap>
#include <QPointer>
#include "ui/views/date_range/date_range.h"
#include "ui/views/selection/selection_bars.h"

#include <QWidget>
#include <functional>
#include <memory>

class QScrollArea;
class QVBoxLayout;

namespace pv {
class ListColumnsButton;
class PvButton;
class PvLabel;
class PvListAlertSlot;
class PvSelectionActionBar;
class PvSelectionHeader;
class PvDataTable;
class PvPeriodButton;
class PvPagination;
class PvSearchBar;
class PvSummaryCards;
} // namespace pv

namespace pv::tags {
class TagFilterButton;
class TagsAwareState;
} // namespace pv::tags

namespace pv::documents {

class DocumentTypeMeta;
class DocumentsFilterBar;
class DocumentsListState;
class DocumentsMobileList;
class DocumentsTypeBar;

// The list screen of one document type: header and bulk actions, key
// figures, search, filter bar, table (or trash) and pager on wide windows;
// the phone list below 768 px. The state holds everything; the views update
// in place when it changes.
class DocumentsListPage : public QWidget
{
    Q_OBJECT
public:
    DocumentsListPage(const DocumentTypeMeta &type, QMap<QString, QString> route = {},
                      std::function<void(QString)> go = {}, QWidget *parent = nullptr);
    ~DocumentsListPage() override;

    DocumentsListState &state() { return *_state; }
    PvSummaryCards *kpis() const { return _kpis; }
    PvDataTable *table() const { return _table; }
    PvDataTable *trashTable() const { return _trashTable; }
    DocumentsMobileList *mobileList() const { return _mobile; }
    DocumentsFilterBar *filterBar() const { return _bar; }
    PvLabel *footer() const { return _footer; }
    ListColumnsButton *columnsButton() const { return _columnsButton; }
    PvButton *printButton() const { return _printButton; }
    PvSelectionHeader *selectionHeader() const { return _selectionHeader; }
    PvSelectionActionBar *selectionBar() const { return _selectionBar; }
    bool phoneLayout() const { return _phone; }
    // Opens the filter panel.
    void openFilters();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void build();
    QWidget *header();
    QWidget *searchRow();
    QWidget *mobileHeader();
    void sync();
    void syncKpis();
    void placeVeil();
    void rebuildColumns();
    void syncPhoneChrome();
    void placeChrome();

    std::unique_ptr<DocumentsListState> _state;
    std::function<void(QString)> _go;
    bool _started = false;
    bool _phone = false;

    QScrollArea *_scroll = nullptr;
    QVBoxLayout *_column = nullptr;
    QWidget *_header = nullptr;
    QWidget *_mobileHeader = nullptr;
    QWidget *_offlineNote = nullptr;
    QWidget *_kpiHolder = nullptr;
    PvSummaryCards *_kpis = nullptr;
    QString _kpiSignature;
    QWidget *_search = nullptr;
    PvSearchBar *_searchBar = nullptr;
    QWidget *_filterButtonHolder = nullptr;
    int _filterCount = -1;
    DocumentsFilterBar *_bar = nullptr;
    QWidget *_barTarget = nullptr;
    PvDataTable *_table = nullptr;
    PvDataTable *_trashTable = nullptr;
    DocumentsMobileList *_mobile = nullptr;
    QWidget *_errorHolder = nullptr;
    QString _errorShown;
    QWidget *_pagerCard = nullptr;
    PvPagination *_pager = nullptr;
    QWidget *_veil = nullptr;
    tags::TagsAwareState *_tags = nullptr;
    tags::TagFilterButton *_tagButton = nullptr;
    PvListAlertSlot *_alertSlot = nullptr;
    PvLabel *_footer = nullptr;
    ListColumnsButton *_columnsButton = nullptr;
    PvButton *_printButton = nullptr;
    PvButton *_downloadButton = nullptr;
    QWidget *_phoneHeaderHolder = nullptr;
    DocumentsTypeBar *_typeBar = nullptr;
    QString _chromeKey;
    QPointer<PvSelectionHeader> _selectionHeader;
    QPointer<PvSelectionActionBar> _selectionBar;
    QWidget *_bulkButton = nullptr;
    PvPeriodButton *_period = nullptr;
    std::optional<PvDateRange> _shownRange;
};

} // namespace pv::documents
