#pragma once

// "/listings/:id": one listing with its figures, alerts, included and
// excluded clients, and its actions (PDF, XML exports, history, filing mark,
// refresh).

#include "ui/components/popover.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace pv {
class ApiClient;
class PvDataTable;
} // namespace pv

namespace pv::listings {

class ListingsApi;
class ListingDetailController;

class ListingDetailPage : public QWidget
{
    Q_OBJECT
public:
    // `back` leaves the page (the listings page when nothing is below).
    ListingDetailPage(ApiClient &api, qint64 id, std::function<void()> back = {}, QWidget *parent = nullptr);
    ~ListingDetailPage() override;
    ListingDetailController &controller() const { return *_controller; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _refresh();
    QWidget *_header();
    QWidget *_figures();
    QWidget *_alerts();
    QWidget *_table();
    QWidget *_makeGrid();
    // The phone layout: header with the "more" menu, status, figures, the two
    // main buttons, alerts, tabs, search and the clients as rows.
    void _phoneLayout();
    QWidget *_phoneRows();
    PvMenuEntries _moreEntries();
    QCoro::Task<void> _toggleFiled();

    std::unique_ptr<ListingsApi> _api;
    ListingDetailController *_controller;
    std::function<void()> _back;
    QVBoxLayout *_body = nullptr;
    bool _compact = false;
    QString _shownQuery;
    QPointer<QWidget> _grid;
    QPointer<QVBoxLayout> _tableColumn;
};

} // namespace pv::listings
