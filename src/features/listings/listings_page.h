#pragma once

// "/listings": the company's yearly client listings grouped by year, with a
// search, type and status filters, the generation of a listing and the
// export of this year's intra-community statement.

#include <QWidget>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace pv {
class ApiClient;
class PvButton;
} // namespace pv

namespace pv::listings {

class ListingsApi;
class ListingsPageController;
struct ListingSummary;

class ListingsPage : public QWidget
{
    Q_OBJECT
public:
    // `go` opens a location ("/listings/{id}"); `currentYear` comes from the clock.
    ListingsPage(ApiClient &api, std::function<void(const QString &)> go, int currentYear, QWidget *parent = nullptr);
    ~ListingsPage() override;
    ListingsPageController &controller() const { return *_controller; }

    void askGenerate();
    void open(const ListingSummary &summary);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _refresh();
    QCoro::Task<void> _askGenerate();
    QCoro::Task<void> _generate(int year, int type);
    QCoro::Task<void> _exportIntracom();

    std::unique_ptr<ListingsApi> _api;
    ListingsPageController *_controller;
    std::function<void(const QString &)> _go;
    int _currentYear;
    bool _compact = false;
    PvButton *_generateButton = nullptr;
    PvButton *_exportButton = nullptr;
    QWidget *_filters = nullptr;
    QVBoxLayout *_body = nullptr;
};

} // namespace pv::listings
