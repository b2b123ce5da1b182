#pragma once

#include "core/i18n/pv_i18n.h"

#include <QList>
#include <QMargins>
#include <QWidget>
#include <functional>

namespace pv {

class PvSelect;

// The numbers a pager shows. A page size below 1 counts as 1 (a size of 0
// would divide by zero), a page below 1 as page 1.
struct PvPageMath
{
    int page = 1;
    int pageSize = 1;
    int total = 0;

    PvPageMath(int page, int pageSize, int total);
    int from() const; // first row shown, 0 when there is none
    int to() const;   // last row shown
    int pageCount() const;
};

// The page window: page 1, the last page and the pages within 2 of `page`,
// a lone missing page filled in, longer runs shown as a gap (0).
QList<int> pvPageWindow(int page, int pageCount);

struct PvPaginationOptions
{
    std::function<void(int)> onPage;
    std::function<void(int)> onPageSize;
    QList<int> pageSizes{25, 50, 100};
    QString showLabel = PV_TR_NOOP(QStringLiteral("Afficher"));
    QString perPageLabel = PV_TR_NOOP(QStringLiteral("par page"));
    QMargins padding{16, 10, 16, 10};
};

// The pager bar of paged lists: "Afficher [size] par page", the rows shown,
// and the page buttons (or "Page unique"). It keeps nothing: the owner holds
// page, size and total and sets them again after a change.
class PvPagination : public QWidget
{
    Q_OBJECT
public:
    PvPagination(int page, int pageSize, int total, PvPaginationOptions options = {}, QWidget *parent = nullptr);

    void setState(int page, int pageSize, int total);
    const PvPageMath &math() const { return _math; }
    int to() const { return _math.to(); }
    // "Affichage de 126 à 137 sur 137 résultats" as shown.
    QString rangeText() const;
    // The buttons of the navigation row: tooltips of the four arrows, page
    // numbers as text; hidden when there is a single page.
    QWidget *navigation() const { return _nav; }
    PvSelect *sizeSelect() const { return _size; }
    QWidget *singlePageLabel() const { return _single; }

private:
    void rebuildNavigation();

    PvPageMath _math;
    PvPaginationOptions _o;
    PvSelect *_size = nullptr;
    QWidget *_range = nullptr;
    QWidget *_nav = nullptr;
    QWidget *_single = nullptr;
};

// The pager of the party and product lists in its own card; nothing when the
// list is empty. Page sizes 10, 25, 50 and 100.
class PaginationCard : public QWidget
{
    Q_OBJECT
public:
    PaginationCard(int page, int perPage, int total, std::function<void(int)> onPage,
                   std::function<void(int)> onPerPage, QWidget *parent = nullptr);
    PvPagination *pagination() const { return _pager; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    PvPagination *_pager = nullptr;
};

} // namespace pv
