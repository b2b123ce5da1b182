#pragma once

// State of one listing's page: the detail, the loading and busy flags, the
// search and the tab, and the actions (refresh, filing mark, exports), one
// at a time through `run`.

#include "features/listings/listing_records.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv::listings {

class ListingsApi;

enum class ListingTab { included, excluded, alerts };

class ListingDetailController : public QObject
{
    Q_OBJECT
public:
    // `screen` shows the toasts and error reports; none in tests without a screen.
    ListingDetailController(ListingsApi &api, qint64 id, QWidget *screen = nullptr, QObject *parent = nullptr);

    qint64 id() const { return _id; }
    ListingsApi &api() const { return _api; }
    const std::optional<ListingDetail> &detail() const { return _detail; }
    bool loading() const { return _loading; }
    bool busy() const { return _busy; }
    const std::optional<QString> &error() const { return _error; }
    const QString &query() const { return _query; }
    ListingTab tab() const { return _tab; }

    void setQuery(const QString &query);
    void setTab(ListingTab tab);

    QList<ListingLine> lines() const;
    QList<ListingExcluded> excluded() const;
    QString title() const;
    QString statusLine() const;
    // The search rule: every word in name, code or number, else the compacted
    // query (3 characters or more) inside the compacted number.
    static bool match(const QString &query, const QString &name, const QString &vatNumber, const std::optional<QString> &code);

    QCoro::Task<void> load();
    // Runs `action` unless another runs; false when it was refused.
    QCoro::Task<bool> run(std::function<QCoro::Task<void>()> action);
    QCoro::Task<bool> regenerate();
    // Marks filed with the reference (trimmed by the service), or removes the mark.
    QCoro::Task<bool> markFiled(QString reference);
    QCoro::Task<bool> unmarkFiled();
    QCoro::Task<bool> exportXml();
    QCoro::Task<bool> exportIntracom();

signals:
    void changed();

private:
    void _report(const std::exception_ptr &error);
    QCoro::Task<void> _regenerate();
    QCoro::Task<void> _markFiled(QString reference);
    QCoro::Task<void> _unmarkFiled();
    QCoro::Task<void> _export(bool intracomYear);

    ListingsApi &_api;
    qint64 _id;
    QPointer<QWidget> _screen;
    std::optional<ListingDetail> _detail;
    bool _loading = true;
    bool _busy = false;
    std::optional<QString> _error;
    QString _query;
    ListingTab _tab = ListingTab::included;
    quint64 _loadSequence = 0;
};

} // namespace pv::listings
